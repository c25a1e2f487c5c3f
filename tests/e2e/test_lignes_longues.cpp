// Lines longer than the input buffer, arriving while the engine thinks: the
// engine keeps reading, drops the line's excess up to its end of line with
// the answer its front end gives to a long line, and handles the lines
// after it. Driven through pipes, one line at a time.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "session_nelk.h"

namespace {

// Lengths around and well past the 64 KiB buffer.
const int LONGUEURS[] = {65535, 65536, 200000};

const char* const REFLEXION_XBOARD = "[0-9]+ -?[0-9]+ [0-9]+ +[0-9]+  .*";

// A session switched to the protocol, thinking lines shown.
struct SessionXBoard : Session {
    SessionXBoard() {
        envoie("xboard");
        envoie("protover 2");
        attend("feature done=1");
        envoie("new");
        envoie("post");
    }
    bool synchronise(int n) {
        envoie("ping " + std::to_string(n));
        bool ok;
        attend("pong " + std::to_string(n), 20000, &ok);
        return ok;
    }
};

// Sends the lines that start a search, then waits for its first thinking
// line (matching motif).
bool pense(Session& s, std::initializer_list<const char*> lignes, const char* motif) {
    for (const char* l : lignes) s.envoie(l);
    bool ok;
    s.attend(motif, 20000, &ok);
    return ok;
}

// What XBoard reads of a long line: its first 255 characters, an unknown
// command here.
std::string refus_xboard(char c) { return "Error \\(unknown command\\): " + std::string(255, c); }

TEST(LignesLongues, XBoardAnalysisGoesOnAfterALongLineAndEndsOnExitAndQuit) {
    for (int n : LONGUEURS) {
        SessionXBoard s;
        ASSERT_TRUE(pense(s, {"force", "analyze"}, REFLEXION_XBOARD)) << n;
        bool ok;
        ASSERT_TRUE(s.envoie(std::string(n, 'a'))) << n << ": the engine stopped reading";
        // The line stops the analysis and is read (cut), then the analysis
        // starts again.
        s.attend(refus_xboard('a'), 20000, &ok);
        EXPECT_TRUE(ok) << n;
        s.attend(REFLEXION_XBOARD, 20000, &ok);
        EXPECT_TRUE(ok) << n;
        // A long "." is answered during the analysis, which goes on.
        const size_t avant = s.position();
        ASSERT_TRUE(s.envoie("." + std::string(n, ' '))) << n;
        s.attend("stat01: .*", 20000, &ok);
        EXPECT_TRUE(ok) << n;
        s.envoie("exit");
        EXPECT_TRUE(s.synchronise(1)) << n;
        EXPECT_EQ(s.compte("(Illegal move|Error).*", avant), 0) << n;
        s.envoie("quit");
        EXPECT_EQ(s.attend_fin(20000), 0) << n;
    }
}

TEST(LignesLongues, XBoardMoveNowAfterALongLineThenTheLineIsRead) {
    for (int n : LONGUEURS) {
        SessionXBoard s;
        ASSERT_TRUE(pense(s, {"st 600", "e2e4"}, REFLEXION_XBOARD)) << n;
        bool ok;
        // Kept for after the move, which "?" asks for at once.
        ASSERT_TRUE(s.envoie(std::string(n, 'b'))) << n << ": the engine stopped reading";
        s.envoie("?");
        s.attend("move .*", 20000, &ok);
        EXPECT_TRUE(ok) << n;
        s.attend(refus_xboard('b'), 20000, &ok);
        EXPECT_TRUE(ok) << n;
        s.envoie("quit");
        EXPECT_EQ(s.attend_fin(20000), 0) << n;
    }
}

TEST(LignesLongues, UciInfiniteSearchAnswersAndStopsAfterALongLine) {
    // An empty folder: no book answers the start position before a search.
    for (int n : LONGUEURS) {
        // A command with blanks after it, and one long word.
        for (const std::string& longue : {"position startpos moves" + std::string(n, ' '), std::string(n, 'x')}) {
            Session s;
            ASSERT_TRUE(pense(s, {"uci", "go infinite"}, "info depth .*")) << n;
            bool ok;
            ASSERT_TRUE(s.envoie(longue)) << n << ": the engine stopped reading";
            s.envoie("isready");
            s.attend("readyok", 20000, &ok);
            EXPECT_TRUE(ok) << n;
            s.envoie("stop");
            s.attend("bestmove .*", 20000, &ok);
            EXPECT_TRUE(ok) << n;
            // The long line waited for the bestmove.
            s.attend("info string line too long, ignored", 20000, &ok);
            EXPECT_TRUE(ok) << n;
            s.envoie("isready");
            s.attend("readyok", 20000, &ok);
            EXPECT_TRUE(ok) << n;
            s.envoie("quit");
            EXPECT_EQ(s.attend_fin(20000), 0) << n;
        }
    }
}

TEST(LignesLongues, UciLinesKeptPastTheBufferEndAnInfiniteSearchAndAreAllRead) {
    // Lines kept for after the bestmove, more than the buffer holds: the
    // search cannot watch for "stop" any more, so it ends and the lines are
    // read; none is lost.
    Session s;
    ASSERT_TRUE(pense(s, {"uci", "go infinite"}, "info depth .*"));
    bool ok;
    std::string lignes;
    for (int i = 0; i < 3000; i++) lignes += "setoption name Ponder value true\n";
    ASSERT_TRUE(s.envoie(lignes + "position startpos moves e2e4")) << "the engine stopped reading";
    s.attend("bestmove .*", 20000, &ok);
    EXPECT_TRUE(ok);
    s.envoie("go depth 2");
    // After 1.e4, and with pondering on: a reply of Black's and a move to ponder.
    const std::string coup = s.attend("bestmove .*", 20000, &ok);
    EXPECT_TRUE(std::regex_match(coup, std::regex("bestmove [a-h][78][a-h][56] ponder [a-h][1-8][a-h][1-8]"))) << coup;
    s.envoie("quit");
    EXPECT_EQ(s.attend_fin(20000), 0);
}

TEST(LignesLongues, ConsoleAnalysisPlaysThenReadsTheLongLineOnce) {
    for (int n : LONGUEURS) {
        Session s;
        ASSERT_TRUE(pense(s, {"analyze"}, "  [0-9].*")) << n;
        bool ok;
        const size_t avant = s.position();
        ASSERT_TRUE(s.envoie(std::string(n, 'c'))) << n << ": the engine stopped reading";
        s.attend("move [a-h][1-8][a-h][1-8]", 20000, &ok);
        EXPECT_TRUE(ok) << n;
        s.envoie("off");
        s.envoie("bye");
        s.attend("au revoir!", 20000, &ok);
        EXPECT_TRUE(ok) << n;
        EXPECT_EQ(s.compte("Coup illegal! \\(inconnu\\)", avant), 1) << n;
        EXPECT_EQ(s.attend_fin(20000), 0) << n;
    }
}

}  // namespace
