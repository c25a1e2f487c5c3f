// The engine listening while it thinks, driven through pipes one line at a
// time: analysis, move now, stopping a search, ping and clock lines during
// a search, pondering, set-ups by FEN, and the console's analysis.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "session_nelk.h"

namespace {

// A thinking line: depth, score, centiseconds, nodes, then the best line.
const char* const REFLEXION = "[0-9]+ -?[0-9]+ [0-9]+ +[0-9]+  .*";
// The first thinking line of a search (its first iteration shows depth 2):
// a fresh search has started.
const char* const ENTETE = "2 -?[0-9]+ [0-9]+ +[0-9]+  .*";

// A session switched to the protocol.
struct SessionXBoard : Session {
    SessionXBoard() {
        envoie("xboard");
        envoie("protover 2");
        attend("feature done=1");
    }
    // A new game, 1.e4, and the engine thinking on Black's move for ten
    // minutes with its thinking shown: true once a thinking line came.
    bool pense_a_noir() {
        envoie("new");
        envoie("post");
        envoie("st 600");
        envoie("e2e4");
        bool ok;
        attend(REFLEXION, 20000, &ok);
        return ok;
    }
    // Sends a ping and reads everything up to its pong.
    void synchronise(int n = 99) {
        envoie("ping " + std::to_string(n));
        bool ok;
        attend("pong " + std::to_string(n), 20000, &ok);
        EXPECT_TRUE(ok) << "no pong " << n;
    }
};

TEST(Ecoute, AnalysisAnswersDotFollowsMovesAndTakebacksAndEndsOnExitAndQuit) {
    SessionXBoard s;
    s.envoie("new");
    s.envoie("force");
    s.envoie("analyze");
    bool ok;
    s.attend(REFLEXION, 20000, &ok);
    ASSERT_TRUE(ok);
    s.envoie(".");
    const std::string stat = s.attend("stat01: .*", 20000, &ok);
    ASSERT_TRUE(ok);
    // Centiseconds, nodes, depth, moves left, and the 20 moves of the start.
    EXPECT_TRUE(std::regex_match(stat, std::regex("stat01: [0-9]+ [1-9][0-9]* [1-9][0-9]* [0-9]+ 20")))
        << stat;
    // The analysis goes on after ".": another thinking line comes.
    s.attend(REFLEXION, 20000, &ok);
    EXPECT_TRUE(ok);

    // A move: the analysis starts again on Black's position.
    s.envoie("e2e4");
    s.attend(ENTETE, 20000, &ok);
    ASSERT_TRUE(ok);
    std::string l = s.attend(REFLEXION, 20000, &ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(std::regex_search(l, std::regex("  [a-h][78][a-h][5-8]  "))) << l;
    // Taken back: White's position again, 20 moves.
    s.envoie("undo");
    s.attend(ENTETE, 20000, &ok);
    ASSERT_TRUE(ok);
    l = s.attend(REFLEXION, 20000, &ok);
    EXPECT_TRUE(std::regex_search(l, std::regex("  [a-h][12][a-h][3-4]  "))) << l;
    s.envoie(".");
    EXPECT_TRUE(std::regex_match(s.attend("stat01: .*"), std::regex("stat01: .* 20")));

    s.envoie("exit");
    s.synchronise(1);
    EXPECT_EQ(s.compte("move.*"), 0);
    // Out of analysis the engine waits; quit ends it at once.
    s.envoie("quit");
    EXPECT_EQ(s.attend_fin(), 0);
}

TEST(Ecoute, QuitDuringAnalysisOrSearchEndsAtOnce) {
    for (const char* debut : {"analyze", "go"}) {
        SessionXBoard s;
        s.envoie("new");
        s.envoie("post");
        s.envoie("st 600");
        s.envoie(debut);
        bool ok;
        s.attend(REFLEXION, 20000, &ok);
        ASSERT_TRUE(ok) << debut;
        s.envoie("quit");
        EXPECT_EQ(s.attend_fin(), 0) << debut;
    }
}

TEST(Ecoute, AnalysisOfAMateSaysSoOnceAndWaits) {
    SessionXBoard s;
    s.envoie("new");
    s.envoie("force");
    for (const char* c : {"f2f3", "e7e5", "g2g4", "d8h4"}) s.envoie(c);
    s.envoie("analyze");
    s.laisse(500);
    s.envoie(".");
    s.synchronise(2);
    EXPECT_EQ(s.compte("0 -10000 0 0  checkmate"), 1);
    EXPECT_EQ(s.compte(ENTETE), 0);
    s.envoie("exit");
    s.envoie("quit");
    EXPECT_EQ(s.attend_fin(), 0);
}

// The fields of a "stat01" line: centiseconds, nodes, depth, moves left,
// total moves.
std::vector<long long> champs_stat01(const std::string& l) {
    std::smatch m;
    std::vector<long long> v;
    if (std::regex_match(l, m, std::regex("stat01: ([0-9]+) ([0-9]+) ([0-9]+) ([0-9]+) ([0-9]+)")))
        for (int i = 1; i <= 5; i++) v.push_back(std::stoll(m[i]));
    return v;
}

// Both searches mark the root moves they have begun: in an analysis of the
// start position, "." shows fewer moves left than the 20 there are once an
// iteration is under way (a request may fall between two iterations, so
// one of several is enough).
TEST(Ecoute, Stat01CountsTheRootMovesLeftInBothSearches) {
    for (const char* choix : {"memory 0", "memory 16"}) {
        SessionXBoard s;
        s.envoie(choix);
        s.envoie("new");
        s.envoie("force");
        s.envoie("analyze");
        bool ok;
        s.attend(REFLEXION, 20000, &ok);
        ASSERT_TRUE(ok) << choix;
        long long moins = 20;
        for (int i = 0; i < 5 && moins == 20; i++) {
            s.envoie(".");
            const std::vector<long long> v = champs_stat01(s.attend("stat01: .*", 20000, &ok));
            ASSERT_EQ(v.size(), 5u) << choix;
            EXPECT_EQ(v[4], 20) << choix;
            moins = std::min(moins, v[3]);
        }
        EXPECT_LT(moins, 20) << choix << ": no root move ever counted as begun";
        s.envoie("exit");
        s.envoie("quit");
        EXPECT_EQ(s.attend_fin(), 0);
    }
}

TEST(Ecoute, Stat01AfterAnAnalysisEndsByItselfKeepsTheDepthShown) {
    // Mate in one: the lines of depths 2 and 3 (the mate), then the search
    // ends. Every "stat01" after it reports at least the depth of the mate's
    // line, the nodes and time of the finished search, no move left of the
    // 43 legal ones.
    SessionXBoard s;
    s.envoie("new");
    s.envoie("force");
    s.envoie("setboard r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4");
    s.envoie("analyze");
    bool ok;
    const std::string mat = s.attend("[0-9]+ 9999 [0-9]+ +[0-9]+  h5f7  ", 20000, &ok);
    ASSERT_TRUE(ok);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(mat, m, std::regex("([0-9]+) 9999 [0-9]+ +([0-9]+)  h5f7  ")));
    const int profondeur = std::stoi(m[1]);
    const long long noeuds = std::stoll(m[2]);
    for (int i = 0; i < 3; i++) {
        s.envoie(".");
        const std::vector<long long> v = champs_stat01(s.attend("stat01: .*", 20000, &ok));
        ASSERT_TRUE(ok);
        ASSERT_EQ(v.size(), 5u);
        EXPECT_GE(v[2], profondeur) << i;
        EXPECT_EQ(v[1], noeuds) << i;
        EXPECT_EQ(v[3], 0) << i;
        EXPECT_EQ(v[4], 43) << i;
    }
    EXPECT_EQ(s.compte("[0-9]+ -?[0-9]+ [0-9]+ +[0-9]+  .*"), 2);

    // A mated position: nothing searched, and nothing of the last search
    // reported for it.
    s.envoie("h5f7");
    s.attend("0 -10000 0 0  checkmate", 20000, &ok);
    ASSERT_TRUE(ok);
    s.envoie(".");
    EXPECT_EQ(s.attend("stat01: .*"), "stat01: 0 0 0 0 0");
    // Taken back: the analysis of the first position again, its depth
    // counted afresh.
    s.envoie("undo");
    s.attend(ENTETE, 20000, &ok);
    ASSERT_TRUE(ok);
    s.attend("[0-9]+ 9999 [0-9]+ +[0-9]+  h5f7  ", 20000, &ok);
    ASSERT_TRUE(ok);
    s.envoie(".");
    const std::vector<long long> v = champs_stat01(s.attend("stat01: .*", 20000, &ok));
    ASSERT_EQ(v.size(), 5u);
    EXPECT_EQ(v[2], profondeur);
    s.envoie("quit");
    EXPECT_EQ(s.attend_fin(5000), 0);
}

TEST(Ecoute, MoveNowPlaysALegalMoveAtOnce) {
    SessionXBoard s;
    ASSERT_TRUE(s.pense_a_noir());
    bool ok;
    s.envoie("?");
    const std::string coup = s.attend("move .*", DELAI_FIN_MS, &ok);
    ASSERT_TRUE(ok);
    // One of Black's replies to 1.e4: a pawn move or a knight move.
    EXPECT_TRUE(std::regex_match(coup, std::regex("move ([a-h]7[a-h][56]|[bg]8[a-h]6)"))) << coup;
    // The game goes on: White's answer is accepted.
    s.envoie("force");
    s.envoie("d2d4");
    s.synchronise();
    EXPECT_EQ(s.compte("Illegal.*"), 0);
}

TEST(Ecoute, ForceNewResultAndSetboardStopTheSearchWithoutAMove) {
    for (const char* arret : {"force", "new", "result 1-0 {White resigns}",
                              "setboard 4k3/8/8/8/8/8/8/4K2R w K - 0 1"}) {
        SessionXBoard s;
        ASSERT_TRUE(s.pense_a_noir()) << arret;
        s.envoie(arret);
        s.synchronise();
        s.laisse(300);
        EXPECT_EQ(s.compte("move.*"), 0) << arret;
        s.envoie("quit");
        EXPECT_EQ(s.attend_fin(), 0) << arret;
    }
}

TEST(Ecoute, PingDuringASearchIsAnsweredAfterTheMove) {
    SessionXBoard s;
    s.envoie("new");
    s.envoie("post");
    s.envoie("st 1");
    s.envoie("e2e4");
    s.envoie("ping 7");
    bool ok;
    s.attend("pong 7", 20000, &ok);
    ASSERT_TRUE(ok);
    // The move came before the pong.
    EXPECT_EQ(s.compte("move .*"), 1);
}

TEST(Ecoute, ClockLinesDuringASearchApplyToTheNextMove) {
    SessionXBoard s;
    ASSERT_TRUE(s.pense_a_noir());
    bool ok;
    // A tenth of a second on the clock: a budget of a few milliseconds.
    s.envoie("time 10");
    s.envoie("otim 10");
    s.envoie("?");
    s.attend("move .*", DELAI_FIN_MS, &ok);
    ASSERT_TRUE(ok);
    // Had "time" been lost, this search would last ten minutes.
    s.envoie("d2d4");
    s.attend("move .*", 20000, &ok);
    EXPECT_TRUE(ok);
}

TEST(Ecoute, SetboardPositionsGiveTheEnginesMovesTheirRights) {
    struct Cas {
        const char* fen;
        const char* coup;  // the engine's move, or "" for none
        const char* fin;   // a result line, or ""
    } cas[] = {
        // Taking en passant is the only legal move; without the square,
        // White is mated.
        {"5r1k/8/2p5/2bpP3/4K3/8/8/2n5 w - d6 0 1", "move e5d6", ""},
        {"5r1k/8/2p5/2bpP3/4K3/8/8/2n5 w - - 0 1", "", ""},
        // Castling mates; without the right it is not played.
        {"8/8/8/1BN5/8/5k1P/3P3P/4K2R w K - 0 1", "move e1g1", "1-0 \\{White mates\\}"},
        {"8/8/8/6N1/6B1/1P1k4/1P3P2/R3K3 w Q - 0 1", "move e1c1", "1-0 \\{White mates\\}"},
    };
    for (const Cas& c : cas) {
        SessionXBoard s;
        s.envoie("new");
        s.envoie("force");
        s.envoie(std::string("setboard ") + c.fen);
        s.envoie("st 2");
        s.envoie("go");
        if (c.coup[0]) {
            bool ok;
            s.attend(c.coup, 20000, &ok);
            EXPECT_TRUE(ok) << c.fen;
        }
        if (c.fin[0]) {
            bool ok;
            s.attend(c.fin, 20000, &ok);
            EXPECT_TRUE(ok) << c.fen;
        }
        s.synchronise(3);
        if (!c.coup[0]) {
            EXPECT_EQ(s.compte("move.*"), 0) << c.fen;
        }
        EXPECT_EQ(s.compte("tellusererror.*"), 0) << c.fen;
    }
    // The same positions without the rights: castling is refused.
    SessionXBoard s;
    s.envoie("setboard 8/8/8/1BN5/8/5k1P/3P3P/4K2R w - - 0 1");
    s.envoie("e1g1");
    s.envoie("setboard 8/8/8/6N1/6B1/1P1k4/1P3P2/R3K3 w - - 0 1");
    s.envoie("e1c1");
    s.synchronise();
    EXPECT_EQ(s.compte("Illegal move: e1g1"), 1);
    EXPECT_EQ(s.compte("Illegal move: e1c1"), 1);
}

TEST(Ecoute, RefusedSetboardsTakeNoMoveUntilAPositionIsAccepted) {
    const char* const refus[] = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP w KQkq - 0 1",   // seven ranks
        "4k3/8/8/8/8/8/8/8 w - - 0 1",                      // no white king
        "4k3/8/8/8/8/8/8/3KK3 w - - 0 1",                   // two white kings
        "P3k3/8/8/8/8/8/8/4K3 w - - 0 1",                   // pawn on the last rank
        "4k3/4R3/8/8/8/8/8/4K3 w - - 0 1",                  // Black in check, White to move
        "4k3/8/8/8/8/Q7/PPPPPPPP/QQQQKQQQ w - - 0 1",       // seventeen pieces
        "4k3/8/8/8/8/8/8/R3K3 w K - 0 1",                   // no rook for the right
        "4k3/8/8/8/8/8/8/4K3 w - e6 0 1",                   // no pawn passed e6
    };
    for (const char* f : refus) {
        SessionXBoard s;
        s.envoie("new");
        s.envoie("force");
        s.envoie("e2e4");
        s.envoie(std::string("setboard ") + f);
        // The interface's board is the refused one: no move is taken on the
        // engine's, and the engine does not play from it.
        s.envoie("e7e5");
        s.envoie("go");
        s.synchronise(1);
        EXPECT_EQ(s.compte("tellusererror Illegal position: " + std::string(f)), 1) << f;
        EXPECT_EQ(s.compte("Illegal move: e7e5"), 1) << f;
        EXPECT_EQ(s.compte("Error \\(command not legal now\\): go"), 1) << f;
        EXPECT_EQ(s.compte("move .*"), 0) << f;
        // A position accepted: play goes on from it.
        s.envoie("setboard rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1");
        s.envoie("e7e5");
        s.envoie("g1f3");
        s.synchronise(2);
        EXPECT_EQ(s.compte("Illegal move.*"), 1) << f;
    }
}

TEST(Ecoute, TakebacksInForceModeThenGo) {
    SessionXBoard s;
    s.envoie("new");
    s.envoie("force");
    for (const char* c : {"e2e4", "e7e5", "g1f3", "b8c6"}) s.envoie(c);
    s.envoie("undo");     // b8c6
    s.envoie("remove");   // g1f3 and e7e5
    s.envoie("remove");   // only e2e4 is left: nothing changes
    s.envoie("d7d5");     // Black to move after 1.e4
    s.envoie("undo");
    s.envoie("undo");
    s.envoie("undo");     // nothing left to take back
    s.envoie("st 1");
    s.envoie("go");       // the engine plays White from the start
    bool ok;
    const std::string coup = s.attend("move .*", 20000, &ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(std::regex_match(coup, std::regex("move ([a-h]2[a-h][34]|[bg]1[a-h]3)"))) << coup;
    s.synchronise();
    EXPECT_EQ(s.compte("Illegal.*"), 0);
}

TEST(Ecoute, PonderingHitGoesOnAndMissSearchesAfresh) {
    SessionXBoard s;
    s.envoie("new");
    s.envoie("post");
    s.envoie("hard");
    s.envoie("st 1");
    s.envoie("e2e4");
    bool ok;
    s.attend("move .*", 20000, &ok);
    ASSERT_TRUE(ok);
    s.envoie("hint");
    const std::string hint = s.attend("Hint: .*", 20000, &ok);
    ASSERT_TRUE(ok);
    const std::string attendu = hint.substr(6);
    // Pondering: the expected reply is being searched.
    s.attend(REFLEXION, 20000, &ok);
    ASSERT_TRUE(ok);
    s.laisse(1500);
    // A hit: the search goes on, no fresh search starts, and the move comes.
    const size_t avant = s.position();
    s.envoie("time 6000");
    s.envoie("otim 6000");
    s.envoie(attendu);
    s.attend("move .*", 20000, &ok);
    ASSERT_TRUE(ok) << attendu;
    EXPECT_EQ(s.compte(ENTETE, avant), 0);
    EXPECT_EQ(s.compte("Illegal.*"), 0);

    // A miss: another reply starts a fresh search.
    s.envoie("hint");
    const std::string hint2 = s.attend("Hint: .*", 20000, &ok);
    ASSERT_TRUE(ok);
    // Pondering on the expected reply, so that the next move is a miss.
    s.attend(REFLEXION, 20000, &ok);
    ASSERT_TRUE(ok) << "no pondering on " << hint2;
    const size_t avant2 = s.position();
    // Any legal move but the expected one: a rook's pawn is never expected
    // here more than one of them.
    const std::string autre = hint2.substr(6) == "a2a3" ? "h2h3" : "a2a3";
    s.envoie(autre);
    s.attend("move .*", 20000, &ok);
    ASSERT_TRUE(ok);
    EXPECT_GE(s.compte(ENTETE, avant2), 1);
    s.synchronise();
    EXPECT_EQ(s.compte("Illegal.*"), 0);
    s.envoie("quit");
    EXPECT_EQ(s.attend_fin(), 0);
}

TEST(Ecoute, ConsoleAnalysisEndsWhenALineIsTyped) {
    Session s;
    s.envoie("analyze");
    bool ok;
    s.attend("  [0-9].*", 20000, &ok);  // a progress line of the console
    ASSERT_TRUE(ok);
    s.envoie("d");
    // The best move so far is played, then the typed line is read.
    s.attend("move [a-h][1-8][a-h][1-8]", DELAI_FIN_MS, &ok);
    ASSERT_TRUE(ok);
    s.attend("           \\|   NOIR JOUE   \\|", 20000, &ok);
    EXPECT_TRUE(ok);
    s.envoie("off");
    s.envoie("bye");
    s.attend("au revoir!", 20000, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(s.attend_fin(), 0);
}

}  // namespace
