// The strong search under tiny clocks, through XBoard and UCI: every
// search answers with a move, before the lines sent after it are answered,
// down to a clock below the overhead and below zero.
#include <gtest/gtest.h>

#include <string>

#include "session_nelk.h"

namespace {

// One XBoard game where the engine plays both sides ("go" after each of
// its moves hands it the side to move), its clock in centiseconds shrinking
// move after move under the given "level".
void partie_xboard(const std::string& level) {
    Session s;
    s.envoie("xboard");
    s.envoie("protover 2");
    bool ok;
    s.attend("feature done=1", 20000, &ok);
    ASSERT_TRUE(ok);
    s.envoie("new");
    s.envoie("memory 16");
    s.envoie(level);
    const int pendules[] = {500, 300, 120, 60, 25, 10, 4, 3, 2, 1, 0, -5};
    int n = 0;
    for (int cs : pendules) {
        s.envoie("time " + std::to_string(cs));
        s.envoie("otim 500");
        s.envoie("go");
        s.envoie("ping " + std::to_string(++n));
        // The move comes first: "ping" waits for it.
        const std::string l = s.attend("(move [a-h][1-8][a-h][1-8][qrbn]?|pong [0-9]+)", 20000, &ok);
        ASSERT_TRUE(ok) << level << ", time " << cs << ": no move";
        EXPECT_EQ(l.compare(0, 5, "move "), 0) << level << ", time " << cs << ": " << l;
        s.attend("pong " + std::to_string(n), 20000, &ok);
        ASSERT_TRUE(ok) << level << ", time " << cs;
    }
    EXPECT_EQ(s.compte("(Illegal|Error).*"), 0);
}

TEST(Pendule, XBoardAnswersEveryMoveUnderATinyClockWithMovesPerControl) {
    partie_xboard("level 40 0:05 0");
}

TEST(Pendule, XBoardAnswersEveryMoveUnderATinyClockWithAnIncrement) {
    partie_xboard("level 0 0:01 0.01");
}

TEST(Pendule, UciAnswersEveryGoUnderATinyClock) {
    Session s;
    s.envoie("uci");
    bool ok;
    s.attend("uciok", 20000, &ok);
    ASSERT_TRUE(ok);
    s.envoie("setoption name Hash value 16");
    s.envoie("ucinewgame");
    const char* const gos[] = {
        "go wtime 1000 btime 1000 winc 10 binc 10",
        "go wtime 100 btime 100 winc 10 binc 10",
        "go wtime 40 btime 40",
        "go wtime 30 btime 30 winc 10 binc 10",
        "go wtime 5 btime 5",
        "go wtime 0 btime 0",
        "go wtime -50 btime -50 winc 100 binc 100",
        "go wtime 500 btime 500 movestogo 1",
        "go wtime 99999999999 btime 99999999999 winc 99999999999 binc 99999999999 depth 3",
        "go movetime 10",
        "go movetime 0",
    };
    for (const char* go : gos) {
        // A position a few moves into a game, so that no book move answers.
        s.envoie("position fen r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
        s.envoie(go);
        const std::string l = s.attend("bestmove .*", 20000, &ok);
        ASSERT_TRUE(ok) << go;
        EXPECT_NE(l, "bestmove 0000") << go;
        s.envoie("isready");
        s.attend("readyok", 20000, &ok);
        ASSERT_TRUE(ok) << go;
    }
    // An overhead larger than the clock: the move still comes.
    s.envoie("setoption name Move Overhead value 5000");
    s.envoie("position startpos moves e2e4 e7e5");
    s.envoie("go wtime 200 btime 200 winc 10 binc 10");
    s.attend("bestmove [a-h][1-8][a-h][1-8][qrbn]?( ponder .*)?", 20000, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(s.compte("info string .*"), 0);
}

}  // namespace
