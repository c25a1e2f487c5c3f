// The UCI front end driven through pipes, one line at a time: the
// handshake, every form of "go", isready and stop during a search,
// pondering, positions from FEN and from long move lists, refusals, the
// book options, and input no interface should send.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <unistd.h>

#include "session_nelk.h"

namespace {

const char* const INFO = "info depth [0-9]+ score (cp -?[0-9]+|mate -?[0-9]+) nodes [0-9]+ nps [0-9]+ time [0-9]+ pv( [a-h][1-8][a-h][1-8][qrbn]?)+";
const char* const BESTMOVE = "bestmove .*";

struct SessionUCI : Session {
    explicit SessionUCI(const std::string& dossier = "") : Session(dossier) {
        envoie("uci");
        attend("uciok");
    }
    // The move of "bestmove m [ponder p]", or "" when none came.
    std::string meilleur(int ms = 20000) {
        bool ok;
        const std::string l = attend(BESTMOVE, ms, &ok);
        if (!ok) return "";
        std::smatch m;
        const std::regex r("bestmove (\\S+)( ponder (\\S+))?");
        if (!std::regex_match(l, m, r)) return "?" + l;
        ponder = m[3];
        return m[1];
    }
    void synchronise() {
        envoie("isready");
        bool ok;
        attend("readyok", 20000, &ok);
        EXPECT_TRUE(ok);
    }
    std::string ponder;
};

// A move of White's from the start: a pawn step or a knight jump.
const std::regex DEBUT_BLANC("[a-h]2[a-h][34]|[bg]1[a-h]3");

TEST(Uci, HandshakeDeclaresTheNameAndTheOptions) {
    Session s;
    s.envoie("uci");
    bool ok;
    s.attend("uciok", 20000, &ok);
    ASSERT_TRUE(ok);
    std::string uci;
    bool dedans = false;
    for (size_t i = 0; i < s.position(); i++) {
        const std::string& l = s.lignes()[i];
        if (l.compare(0, 8, "id name ") == 0) dedans = true;
        if (dedans) uci += l + "\n";
    }
    EXPECT_EQ(uci,
              "id name Nelk 1.75\n"
              "id author the Nelk developers\n"
              "option name OwnBook type check default true\n"
              "option name BookFile type string default nelkbiblio.txt\n"
              "option name Ponder type check default false\n"
              "option name Hash type spin default 16 min 0 max 65536\n"
              "option name Recherche classique type check default false\n"
              "option name Threads type spin default 1 min 1 max 256\n"
              "uciok\n");
    // Unknown lines are ignored; isready is answered.
    s.envoie("debug on");
    s.envoie("frobnicate 3");
    s.envoie("stop");
    s.envoie("ponderhit");
    s.envoie("isready");
    s.attend("readyok", 20000, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(s.lignes().size(), s.position());
    s.envoie("quit");
    EXPECT_EQ(s.attend_fin(), 0);
}

TEST(Uci, EveryFormOfGoGivesALegalBestmove) {
    struct Cas {
        const char* go;
        int profondeur;  // the last info line's depth, or 0 to leave it
    } cas[] = {
        {"go wtime 3000 btime 3000 winc 100 binc 100", 0},
        {"go wtime 300 btime 300", 0},
        {"go wtime 5000 btime 5000 movestogo 1", 0},
        {"go movetime 200", 0},
        {"go depth 4", 4},
        {"go nodes 3000", 0},
        // Limits out of range are the smallest, never none.
        {"go wtime -200 btime -200 winc 100 binc 100", 0},
        {"go movetime -5", 0},
        {"go nodes 0", 0},
        {"go depth 0", 0},
        {"go wtime 3000 btime 3000 movestogo 2147483647", 0},
        {"go wtime 1000 btime 1000 winc 2147483647 movestogo 99999999999", 0},
    };
    for (const Cas& c : cas) {
        SessionUCI s;
        s.envoie("position startpos");
        s.envoie(c.go);
        const std::string m = s.meilleur();
        EXPECT_TRUE(std::regex_match(m, DEBUT_BLANC)) << c.go << ": " << m;
        EXPECT_GE(s.compte(INFO), 1) << c.go;
        if (c.profondeur) {
            EXPECT_EQ(s.compte("info depth 4 .*"), 1) << c.go;
            EXPECT_EQ(s.compte("info depth 5 .*"), 0) << c.go;
        }
    }
}

TEST(Uci, IsreadyDuringASearchAndStopAfterGoInfinite) {
    SessionUCI s;
    s.envoie("position startpos moves e2e4");
    s.envoie("go infinite");
    bool ok;
    s.attend(INFO, 20000, &ok);
    ASSERT_TRUE(ok);
    s.envoie("isready");
    s.attend("readyok", 20000, &ok);
    ASSERT_TRUE(ok);
    // The search goes on: no bestmove without stop.
    s.laisse(300);
    EXPECT_EQ(s.compte(BESTMOVE), 0);
    s.envoie("stop");
    const std::string m = s.meilleur(DELAI_FIN_MS);
    EXPECT_TRUE(std::regex_match(m, std::regex("[a-h]7[a-h][56]|[bg]8[a-h]6"))) << m;

    // Stopped before its first iteration ends, a search still has a move.
    s.envoie("position startpos");
    s.envoie("go infinite");
    s.envoie("stop");
    EXPECT_TRUE(std::regex_match(s.meilleur(DELAI_FIN_MS), DEBUT_BLANC));
}

TEST(Uci, GoInfiniteThatEndsByItselfWaitsForStop) {
    SessionUCI s;
    // Mate in one: the search ends at once, but the bestmove waits.
    s.envoie("position fen 8/8/8/1BN5/8/5k1P/3P3P/4K2R w K - 0 1");
    s.envoie("go infinite");
    bool ok;
    s.attend("info depth [0-9]+ score mate 1 .*", 20000, &ok);
    ASSERT_TRUE(ok);
    s.laisse(300);
    EXPECT_EQ(s.compte(BESTMOVE), 0);
    s.envoie("isready");
    s.attend("readyok", 20000, &ok);
    EXPECT_TRUE(ok);
    s.envoie("stop");
    EXPECT_EQ(s.meilleur(), "e1g1");
}

TEST(Uci, PonderhitTurnsPonderingIntoTheEnginesSearch) {
    SessionUCI s;
    s.envoie("setoption name Ponder value true");
    s.envoie("position startpos moves e2e4");
    s.envoie("go wtime 2000 btime 2000");
    const std::string m = s.meilleur();
    ASSERT_FALSE(m.empty());
    ASSERT_FALSE(s.ponder.empty()) << "no ponder move";
    // The interface plays the engine's move and the expected reply.
    const size_t avant = s.position();
    s.envoie("position startpos moves e2e4 " + m + " " + s.ponder);
    s.envoie("go ponder wtime 2000 btime 2000");
    bool ok;
    s.attend(INFO, 20000, &ok);
    ASSERT_TRUE(ok);
    s.laisse(500);
    EXPECT_EQ(s.compte(BESTMOVE, avant), 0);
    s.envoie("ponderhit");
    const std::string r = s.meilleur();
    EXPECT_TRUE(std::regex_match(r, std::regex("[a-h][1-8][a-h][1-8]"))) << r;

    // Pondering stopped: a bestmove all the same.
    s.envoie("position startpos moves e2e4 e7e5");
    s.envoie("go ponder wtime 2000 btime 2000");
    s.attend(INFO, 20000, &ok);
    s.envoie("stop");
    EXPECT_FALSE(s.meilleur(DELAI_FIN_MS).empty());
}

TEST(Uci, PositionsFromFenWithCastlingAndEnPassant) {
    struct Cas {
        const char* fen;
        const char* coup;
    } cas[] = {
        {"8/8/8/1BN5/8/5k1P/3P3P/4K2R w K - 0 1", "e1g1"},
        {"8/8/8/6N1/6B1/1P1k4/1P3P2/R3K3 w Q - 0 1", "e1c1"},
        {"5r1k/8/2p5/2bpP3/4K3/8/8/2n5 w - d6 0 1", "e5d6"},
        // White is mated: no move.
        {"5r1k/8/2p5/2bpP3/4K3/8/8/2n5 w - - 0 1", "0000"},
        // The same position reached by moves from a FEN, en passant after a
        // double step in the list.
        {"5r1k/3p4/2p5/2b1P3/4K3/8/8/2n5 b - - 0 1 moves d7d5", "e5d6"},
    };
    for (const Cas& c : cas) {
        SessionUCI s;
        s.envoie(std::string("position fen ") + c.fen);
        s.envoie("go depth 3");
        EXPECT_EQ(s.meilleur(), c.coup) << c.fen;
        EXPECT_EQ(s.compte("info string.*"), 0) << c.fen;
    }
}

TEST(Uci, MalformedFenAndBadMovesAreRefusedAndTheEngineStaysUsable) {
    SessionUCI s;
    s.envoie("position fen 8/8/8/8/8/8/8/8 w - - 0 1");
    s.envoie("position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 0");
    s.envoie("position fen");
    s.envoie("position startpos moves e2e4 e7e5 e1e3 g1f3");
    s.envoie("go depth 2");
    const std::string m = s.meilleur();
    // The list stopped before e1e3: White to move after 1.e4 e5.
    EXPECT_TRUE(std::regex_match(m, std::regex("[a-h][1-2][a-h][1-8]"))) << m;
    EXPECT_EQ(s.compte("info string illegal FEN, position unchanged"), 3);
    EXPECT_EQ(s.compte("info string illegal move e1e3, the moves after it are ignored"), 1);
    s.envoie("position startpos moves e7e5");
    s.envoie("position startpos moves e2e4 e7e5 e5e4 xyz e2e4q e7e8x");
    s.envoie("go depth 1");
    EXPECT_FALSE(s.meilleur().empty());
    EXPECT_EQ(s.compte("info string illegal move .*"), 3);
}

TEST(Uci, LongMoveListsAreRebuiltFromTheirLatestMoves) {
    // 600 half-moves of knight shuffles, then 1.e4: Black to move, in the
    // initial position with e4 played, far beyond the game history.
    std::string coups;
    const char* cycle[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
    for (int i = 0; i < 600; i++) coups += std::string(" ") + cycle[i % 4];
    SessionUCI s;
    s.envoie("position startpos moves" + coups + " e2e4");
    s.envoie("go depth 3");
    const std::string m = s.meilleur();
    EXPECT_TRUE(std::regex_match(m, std::regex("[a-h]7[a-h][56]|[bg]8[a-h]6"))) << m;
    EXPECT_EQ(s.compte("info string.*"), 0);
    // Back in the initial position, after repetitions galore: still a move.
    s.envoie("position startpos moves" + coups);
    s.envoie("go wtime 1000 btime 1000");
    EXPECT_TRUE(std::regex_match(s.meilleur(), DEBUT_BLANC));
}

TEST(Uci, OwnBookAndBookFileChooseTheBook) {
    char modele[] = "/tmp/nelk_uci_livre_XXXXXX";
    ASSERT_NE(mkdtemp(modele), nullptr);
    const std::string dossier = modele;
    const char* depart = "tcfdrfct" "pppppppp" "................................" "PPPPPPPP" "TCFDRFCT";
    FILE* f = fopen((dossier + "/nelkbiblio.txt").c_str(), "w");
    ASSERT_NE(f, nullptr);
    fprintf(f, "%s a2a3\n", depart);
    fclose(f);
    f = fopen((dossier + "/autre.txt").c_str(), "w");
    ASSERT_NE(f, nullptr);
    fprintf(f, "%s h2h4\n", depart);
    fclose(f);
    {
        SessionUCI s(dossier);
        s.envoie("position startpos");
        s.envoie("go wtime 1000 btime 1000");
        EXPECT_EQ(s.meilleur(), "a2a3");
        EXPECT_EQ(s.compte("info string book"), 1);
        EXPECT_EQ(s.compte(INFO), 0);
        s.envoie("setoption name BookFile value " + dossier + "/autre.txt");
        s.envoie("go wtime 1000 btime 1000");
        EXPECT_EQ(s.meilleur(), "h2h4");
        s.envoie("setoption name BookFile value nelkbiblio.txt");
        s.envoie("setoption name OwnBook value false");
        s.envoie("go depth 2");
        const std::string m = s.meilleur();
        EXPECT_NE(m, "a2a3");
        EXPECT_GE(s.compte(INFO), 1);
        // Nothing of the book's own messages reaches the interface.
        EXPECT_EQ(s.compte(".*Bibliotheque.*"), 0);
        EXPECT_EQ(s.compte(".*bibliotheque.*"), 0);
    }
    unlink((dossier + "/nelkbiblio.txt").c_str());
    unlink((dossier + "/autre.txt").c_str());
    rmdir(dossier.c_str());
}

TEST(Uci, InputOfAnyLengthAndAnyBytesIsReadSafely) {
    SessionUCI s;
    s.envoie(std::string(200000, 'x'));
    s.envoie("position startpos moves" + std::string(70000, ' ') + "e2e4");
    s.envoie(std::string("\x01\x02\xff\xfe position \x7f go", 16));
    s.envoie("setoption name " + std::string(10000, 'B') + " value " + std::string(10000, 'v'));
    s.envoie("setoption name BookFile value " + std::string(5000, 'p'));
    s.envoie("go depth 1");
    EXPECT_TRUE(std::regex_match(s.meilleur(), DEBUT_BLANC));
    s.envoie("quit");
    EXPECT_EQ(s.attend_fin(), 0);
}

TEST(Uci, QuitDuringASearchEndsAtOnce) {
    SessionUCI s;
    s.envoie("position startpos");
    s.envoie("go infinite");
    bool ok;
    s.attend(INFO, 20000, &ok);
    ASSERT_TRUE(ok);
    s.envoie("quit");
    EXPECT_EQ(s.attend_fin(), 0);
}

}  // namespace
