// The UCI front end driven through pipes, one line at a time: the
// handshake, every form of "go", isready and stop during a search,
// pondering, positions from FEN and from long move lists, refusals, the
// book options, and input no interface should send.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <regex>
#include <string>
#include <unistd.h>

#include "../partie_longue.h"
#include "session_nelk.h"

namespace {

const char* const INFO =
    "info depth [0-9]+ seldepth [0-9]+ score (cp -?[0-9]+|mate -?[0-9]+) nodes [0-9]+ nps [0-9]+( hashfull [0-9]+)? "
    "time [0-9]+ pv( [a-h][1-8][a-h][1-8][qrbn]?)+";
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
              "option name Clear Hash type button\n"
              "option name Classic Search type check default false\n"
              "option name UCI_AnalyseMode type check default false\n"
              "option name Threads type spin default 1 min 1 max 256\n"
              "option name Move Overhead type spin default 30 min 0 max 5000\n"
              "option name MultiPV type spin default 1 min 1 max 256\n"
              "option name UCI_LimitStrength type check default false\n"
              "option name UCI_Elo type spin default 1500 min 800 max 2200\n"
              "option name Level Seed type spin default 0 min 0 max 2147483647\n"
              "option name Use NNUE type check default true\n"
              "option name EvalFile type string default <default>\n"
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
    s.attend("info depth [0-9]+ seldepth [0-9]+ score mate 1 .*", 20000, &ok);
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

TEST(Uci, LongMoveListsOfRepetitionsAreKept) {
    // 600 half-moves of knight shuffles, then 1.e4: Black to move, in the
    // initial position with e4 played, past what the console holds.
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

TEST(Uci, MoveListsOfThousandsOfHalfMoves) {
    namespace pl = partie_longue;
    const std::string depart = std::string("position fen ") + pl::FEN + " moves ";
    SessionUCI s;
    // The whole game: its mate in one, found and scored as a mate.
    s.envoie(depart + pl::joint(pl::coups(), " "));
    s.envoie("go depth 3");
    EXPECT_EQ(s.meilleur(), pl::MAT);
    EXPECT_GE(s.compte("info depth .* score mate 1 .*"), 1);
    // The position after 494 half-moves stands again after 498: Black,
    // lost otherwise, repeats it a third time, a draw the search scores 0.
    std::vector<std::string> c = pl::avec_repetition(494);
    const std::string nulle = c.back();
    c.pop_back();
    s.envoie(depart + pl::joint(c, " "));
    s.envoie("go depth 4");
    EXPECT_EQ(s.meilleur(), nulle);
    EXPECT_EQ(s.compte("info depth 4 .* score cp 0 .*"), 1);
    EXPECT_EQ(s.compte("info string.*"), 0);
}

TEST(Uci, MoveListsBeyondTheLongestGameAreCutWithAMessage) {
    // 12,000 half-moves of knight shuffles are kept whole (White to move in
    // the initial position); the 12,001st and the moves after it are not,
    // and the engine says so and searches the position it keeps.
    const char* cycle[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
    std::string coups;
    for (int i = 0; i < 12000; i++) coups += std::string(" ") + cycle[i % 4];
    SessionUCI s;
    s.envoie("position startpos moves" + coups);
    s.envoie("go depth 2");
    EXPECT_TRUE(std::regex_match(s.meilleur(), DEBUT_BLANC));
    EXPECT_EQ(s.compte("info string.*"), 0);
    s.envoie("position startpos moves" + coups + " e2e4 e7e5 d2d4");
    s.envoie("go depth 2");
    EXPECT_TRUE(std::regex_match(s.meilleur(), DEBUT_BLANC));
    EXPECT_EQ(s.compte("info string game too long \\(12000 half-moves at most\\), e2e4 and the moves after "
                       "it are ignored"),
              1);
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

// A folder whose book answers the start position with a2a3, a move no
// search of Nelk's plays; removed with the object.
struct DossierLivre {
    DossierLivre() {
        char modele[] = "/tmp/nelk_uci_livre_XXXXXX";
        if (mkdtemp(modele)) chemin = modele;
        const char* depart = "tcfdrfct" "pppppppp" "................................" "PPPPPPPP" "TCFDRFCT";
        if (FILE* f = fopen((chemin + "/nelkbiblio.txt").c_str(), "w")) {
            fprintf(f, "%s a2a3\n", depart);
            fclose(f);
        }
    }
    ~DossierLivre() {
        unlink((chemin + "/nelkbiblio.txt").c_str());
        rmdir(chemin.c_str());
    }
    std::string chemin;
};

TEST(Uci, OnlyATimedGoPlaysFromTheBookAnalysisSearches) {
    DossierLivre livre;
    struct Cas {
        const char* option;  // a setoption line sent first, or ""
        const char* go;
        bool livre;          // the book's move, without a search
        bool stop;           // the search runs until it is stopped
    } cas[] = {
        {"", "go wtime 1000 btime 1000", true, false},
        {"", "go movetime 300", true, false},
        {"", "go infinite", false, true},
        {"", "go", false, true},
        {"", "go depth 3", false, false},
        {"", "go nodes 3000", false, false},
        {"setoption name UCI_AnalyseMode value true", "go infinite", false, true},
        {"setoption name UCI_AnalyseMode value true", "go wtime 1000 btime 1000", false, false},
        {"setoption name UCI_AnalyseMode value false", "go wtime 1000 btime 1000", true, false},
    };
    for (const Cas& c : cas) {
        SessionUCI s(livre.chemin);
        if (*c.option) s.envoie(c.option);
        s.envoie("position startpos");
        s.envoie(c.go);
        if (c.stop) {
            // Analysis shows its lines before any stop.
            bool ok;
            s.attend(INFO, 20000, &ok);
            EXPECT_TRUE(ok) << c.option << " " << c.go;
            s.envoie("stop");
        }
        const std::string m = s.meilleur(DELAI_FIN_MS);
        EXPECT_TRUE(std::regex_match(m, DEBUT_BLANC)) << c.go << ": " << m;
        if (c.livre) {
            EXPECT_EQ(m, "a2a3") << c.go;
            EXPECT_EQ(s.compte("info string book"), 1) << c.go;
            EXPECT_EQ(s.compte(INFO), 0) << c.go;
        } else {
            EXPECT_EQ(s.compte("info string book"), 0) << c.option << " " << c.go;
            EXPECT_GE(s.compte(INFO), 1) << c.option << " " << c.go;
        }
    }
    // Pondering under a clock holds the book's move until ponderhit.
    SessionUCI s(livre.chemin);
    s.envoie("position startpos");
    s.envoie("go ponder wtime 1000 btime 1000");
    s.laisse(300);
    EXPECT_EQ(s.compte(BESTMOVE), 0);
    s.envoie("ponderhit");
    EXPECT_EQ(s.meilleur(), "a2a3");
}

TEST(Uci, OptionsOfTheWrongKindOrUnknownAreRefusedAndLeftUnchanged) {
    DossierLivre livre;
    SessionUCI s(livre.chemin);
    // Each line: the info string it gets (empty: none, the option taken).
    struct Cas {
        const char* ligne;
        const char* reponse;
    } cas[] = {
        {"setoption name Ponder value true", ""},
        {"setoption name OwnBook value true", ""},
        {"setoption name Hash value 16", ""},
        {"setoption name UCI_AnalyseMode value false", ""},
        {"setoption name Clear Hash", ""},
        {"setoption name classic search value false", ""},
        {"setoption name Ponder value on", "info string Ponder takes true or false, not \"on\": unchanged"},
        {"setoption name OwnBook value maybe", "info string OwnBook takes true or false, not \"maybe\": unchanged"},
        {"setoption name Classic Search value 1",
         "info string Classic Search takes true or false, not \"1\": unchanged"},
        {"setoption name Recherche classique value truest",
         "info string Recherche classique takes true or false, not \"truest\": unchanged"},
        {"setoption name UCI_AnalyseMode", "info string UCI_AnalyseMode takes true or false, not \"\": unchanged"},
        {"setoption name Hash value -1", "info string Hash from 0 to 65536 MB, ignored"},
        {"setoption name Hash value 16MB", "info string Hash from 0 to 65536 MB, ignored"},
        {"setoption name Hash value 99999999999",
         "info string Hash from 0 to 65536 MB, ignored"},
        {"setoption name MultiPV value 2", ""},
        {"setoption name MultiPV value 0", "info string MultiPV from 1 to 256, set to 1"},
        {"setoption name MultiPV value -1", "info string MultiPV from 1 to 256, set to 1"},
        {"setoption name MultiPV value 99999", "info string MultiPV from 1 to 256, set to 256"},
        {"setoption name MultiPV value abc", "info string MultiPV from 1 to 256, not \"abc\": unchanged"},
        {"setoption name MultiPV value 2.5", "info string MultiPV from 1 to 256, not \"2.5\": unchanged"},
        {"setoption name MultiPV", "info string MultiPV from 1 to 256, not \"\": unchanged"},
        {"setoption name MultiPV value 1", ""},
        {"setoption name UCI_Elo value 1500", ""},
        {"setoption name UCI_Elo value 799", "info string UCI_Elo from 800 to 2200, not \"799\": unchanged"},
        {"setoption name UCI_Elo value 2201", "info string UCI_Elo from 800 to 2200, not \"2201\": unchanged"},
        {"setoption name UCI_Elo value strong",
         "info string UCI_Elo from 800 to 2200, not \"strong\": unchanged"},
        {"setoption name UCI_Elo value 1500.5",
         "info string UCI_Elo from 800 to 2200, not \"1500.5\": unchanged"},
        {"setoption name UCI_Elo", "info string UCI_Elo from 800 to 2200, not \"\": unchanged"},
        {"setoption name UCI_LimitStrength value false", ""},
        {"setoption name UCI_LimitStrength value 1",
         "info string UCI_LimitStrength takes true or false, not \"1\": unchanged"},
        {"setoption name Level Seed value 12", ""},
        {"setoption name Level Seed value -3",
         "info string Level Seed from 0 to 2147483647, not \"-3\": unchanged"},
        {"setoption name Level Seed value 2147483648",
         "info string Level Seed from 0 to 2147483647, not \"2147483648\": unchanged"},
        {"setoption name UCI_Strength value 1500", "info string no option named \"UCI_Strength\", ignored"},
        {"setoption name Use NNUE value false", ""},
        {"setoption name Use NNUE value yes", "info string Use NNUE takes true or false, not \"yes\": unchanged"},
        {"setoption name EvalFile value <default>", "info string EvalFile: network <default> loaded"},
        {"setoption name EvalFile value nelk_pas_de_reseau.nnue",
         "info string EvalFile \"nelk_pas_de_reseau.nnue\" refused: no such file, or it cannot be read; "
         "network <default> kept"},
        {"setoption name UCI_Chess960 value true", "info string no option named \"UCI_Chess960\", ignored"},
        {"setoption name", "info string setoption without a name, ignored"},
        {"setoption", "info string setoption without a name, ignored"},
        {"setoption value 3", "info string setoption without a name, ignored"},
    };
    for (const Cas& c : cas) {
        const size_t avant = s.position();
        s.envoie(c.ligne);
        s.synchronise();
        const int n = s.compte("info string .*", avant);
        if (!*c.reponse) {
            EXPECT_EQ(n, 0) << c.ligne;
        } else {
            EXPECT_EQ(n, 1) << c.ligne;
            EXPECT_EQ(std::count(s.lignes().begin() + avant, s.lignes().begin() + s.position(), c.reponse), 1)
                << c.ligne;
        }
    }
    // Every option as the valid lines left it: the book on, the strong
    // search with its table, the ponder move given.
    s.envoie("position startpos");
    s.envoie("go wtime 1000 btime 1000");
    EXPECT_EQ(s.meilleur(), "a2a3");
    s.envoie("position startpos moves e2e4");
    const size_t avant = s.position();
    s.envoie("go depth 5");
    EXPECT_FALSE(s.meilleur().empty());
    EXPECT_FALSE(s.ponder.empty());
    EXPECT_GE(s.compte("info depth .* hashfull [0-9]+ .*", avant), 1);
}

// The fields of a line: "info depth 7 seldepth 12 ..." gives depth 7,
// seldepth 12, ...; -1 for a field that is not there.
int champ(const std::string& ligne, const std::string& nom) {
    std::smatch m;
    if (!std::regex_search(ligne, m, std::regex(" " + nom + " (-?[0-9]+)"))) return -1;
    return std::stoi(m[1]);
}

TEST(Uci, InfoLinesGiveSeldepthHashfullAndTheRootMoveAfterASecond) {
    const char* const COURANT = "info currmove [a-h][1-8][a-h][1-8][qrbn]? currmovenumber [0-9]+";
    for (const bool classique : {false, true}) {
        SessionUCI s;
        if (classique) s.envoie("setoption name Classic Search value true");
        // A short search: no root move is shown.
        s.envoie("position startpos moves e2e4");
        s.envoie("go depth 4");
        EXPECT_FALSE(s.meilleur().empty());
        EXPECT_EQ(s.compte("info currmove.*"), 0) << classique;
        // A longer one shows them past its first second.
        s.envoie("go movetime 2500");
        EXPECT_FALSE(s.meilleur(DELAI_FIN_MS).empty());
        int courants = 0, infos = 0;
        for (size_t i = 0; i < s.position(); i++) {
            const std::string& l = s.lignes()[i];
            if (std::regex_match(l, std::regex(COURANT))) {
                courants++;
                const int n = champ(l, "currmovenumber");
                EXPECT_TRUE(n >= 1 && n <= 20) << l;
            } else if (l.compare(0, 11, "info depth ") == 0) {
                infos++;
                EXPECT_TRUE(std::regex_match(l, std::regex(INFO))) << l;
                EXPECT_GE(champ(l, "seldepth"), champ(l, "depth")) << l;
                const int plein = champ(l, "hashfull");
                // The classic search has no table.
                if (classique) {
                    EXPECT_EQ(plein, -1) << l;
                } else {
                    EXPECT_TRUE(plein >= 0 && plein <= 1000) << l;
                }
            } else if (l.compare(0, 5, "info ") == 0) {
                ADD_FAILURE() << l;
            }
        }
        EXPECT_GE(infos, 2) << classique;
        EXPECT_GE(courants, 1) << classique;
        // Quiescence reaches past the nominal depth in a real search.
        std::string der;
        for (size_t i = 0; i < s.position(); i++)
            if (s.lignes()[i].compare(0, 11, "info depth ") == 0) der = s.lignes()[i];
        EXPECT_GT(champ(der, "seldepth"), champ(der, "depth")) << der;
    }
}

TEST(Uci, PonderhitCountsTheTimeSpentPonderingAsTheMovesOwn) {
    // Two engines ponder, one under a clock (a budget of some 5 s) and one
    // under a time per move, for longer than their budgets; after ponderhit
    // both answer before a third engine can end a search of 2 s begun at
    // the same moment. Were their budgets counted from ponderhit, each
    // would think seconds more.
    SessionUCI horloge, fixe, temoin;
    const std::string partie = "position startpos moves e2e4 e7e5 g1f3 b8c6";
    horloge.envoie(partie);
    horloge.envoie("go ponder wtime 10000 btime 10000 movestogo 1");
    fixe.envoie(partie);
    fixe.envoie("go ponder movetime 5000");
    bool ok;
    horloge.attend(INFO, 20000, &ok);
    ASSERT_TRUE(ok);
    fixe.attend(INFO, 20000, &ok);
    ASSERT_TRUE(ok);
    horloge.laisse(5500);
    fixe.laisse(200);
    EXPECT_EQ(horloge.compte(BESTMOVE), 0);
    EXPECT_EQ(fixe.compte(BESTMOVE), 0);
    temoin.envoie(partie);
    temoin.envoie("go movetime 2000");
    horloge.envoie("ponderhit");
    fixe.envoie("ponderhit");
    EXPECT_FALSE(horloge.meilleur(DELAI_FIN_MS).empty());
    EXPECT_FALSE(fixe.meilleur(DELAI_FIN_MS).empty());
    temoin.laisse(200);
    const bool avant_temoin = temoin.compte(BESTMOVE) == 0;
    EXPECT_TRUE(avant_temoin) << "the engines that pondered answered after a 2 s search";
    if (avant_temoin) {
        EXPECT_FALSE(temoin.meilleur(DELAI_FIN_MS).empty());
    }

    // A ponder to a fixed depth that ends by itself waits for ponderhit.
    SessionUCI s;
    s.envoie(partie);
    s.envoie("go ponder depth 3");
    s.attend("info depth 3 .*", 20000, &ok);
    ASSERT_TRUE(ok);
    s.laisse(300);
    EXPECT_EQ(s.compte(BESTMOVE), 0);
    EXPECT_EQ(s.compte("info depth 4 .*"), 0);
    s.envoie("ponderhit");
    EXPECT_FALSE(s.meilleur().empty());
}

TEST(Uci, StandardOutputHoldsOnlyUciAnswers) {
    // With the real book, through a game's commands: from the handshake on
    // every line is one the protocol knows.
    Session s(NELK_SOURCE_DIR "/book");
    const char* lignes[] = {
        "uci", "isready", "setoption name Ponder value true", "ucinewgame", "position startpos",
        "go wtime 60000 btime 60000", "position startpos moves e2e4", "go wtime 60000 btime 60000",
        "position startpos moves e2e4 e7e5", "go infinite", "isready", "stop",
        "setoption name BookFile value nelkbiblio.txt", "setoption name OwnBook value false", "go depth 6",
        "setoption name OwnBook value true", "setoption name Classic Search value true",
        "position startpos moves h2h4 a7a5 h4h5", "go movetime 1500", "setoption name Classic Search value false",
        "go ponder wtime 60000 btime 60000", "ponderhit", "position fen 5r1k/8/2p5/2bpP3/4K3/8/8/2n5 w - - 0 1",
        "go depth 3", "position fen 7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "go depth 3", "setoption name Bogus",
        "position startpos moves e2e5", "ucinewgame", "position startpos", "go depth 4", "isready",
    };
    // Each search's answer is awaited before the next line: that of "go
    // infinite" after its "stop", that of "go ponder" after its "ponderhit".
    for (const char* l : lignes) {
        s.envoie(l);
        const bool attendue = !strncmp(l, "go", 2) && strcmp(l, "go infinite") && strncmp(l, "go ponder", 9);
        if (attendue || !strcmp(l, "stop") || !strcmp(l, "ponderhit")) {
            bool ok;
            s.attend("bestmove .*", DELAI_FIN_MS, &ok);
            EXPECT_TRUE(ok) << l;
        }
    }
    bool ok;
    s.attend("readyok", 20000, &ok);
    ASSERT_TRUE(ok);
    s.envoie("quit");
    EXPECT_EQ(s.attend_fin(), 0);
    s.laisse(100);
    const std::regex uci(
        "id (name|author) .+|option name .+ type (check|spin|string|button)( .*)?|uciok|readyok|info .+|"
        "bestmove [a-h1-8qrbn0]{4,5}( ponder [a-h][1-8][a-h][1-8][qrbn]?)?");
    bool dedans = false;
    int n = 0;
    for (const std::string& l : s.lignes()) {
        // What comes before the handshake is the console's start.
        if (l.compare(0, 8, "id name ") == 0) dedans = true;
        if (!dedans) continue;
        n++;
        EXPECT_TRUE(std::regex_match(l, uci)) << "not a UCI answer: \"" << l << "\"";
    }
    EXPECT_GT(n, 20);
    EXPECT_EQ(s.compte("bestmove .*"), 9);
}

}  // namespace

namespace {

// The info lines of the last search (from index depuis), by depth: each
// line's multipv rank (0 without the field), score in centipawns (a mate
// far above or below every evaluation) and first move.
struct LigneMulti {
    int rang, score;
    std::string premier;
};
std::map<int, std::vector<LigneMulti>> lignes_par_profondeur(const Session& s, size_t depuis) {
    std::map<int, std::vector<LigneMulti>> r;
    const std::regex re("info depth ([0-9]+) seldepth [0-9]+ (multipv ([0-9]+) )?score (cp|mate) (-?[0-9]+) .* pv "
                        "([a-h][1-8][a-h][1-8][qrbn]?).*");
    for (size_t i = depuis; i < s.position(); i++) {
        std::smatch m;
        const std::string& l = s.lignes()[i];
        if (!std::regex_match(l, m, re)) continue;
        const int v = std::stoi(m[5]);
        const int score = m[4] == "cp" ? v : v > 0 ? 100000 - v : -100000 - v;
        r[std::stoi(m[1])].push_back({m[3].matched ? std::stoi(m[3]) : 0, score, m[6]});
    }
    return r;
}

}  // namespace

// Several lines: at every depth, k lines numbered 1 to k (or one per legal
// move when there are fewer), distinct first moves, best first, and the
// move played heads the first line. The legality of every line is checked
// by the chess.js cross-check (tests/js/multipv.test.mjs).
TEST(Uci, MultiPvGivesTheBestLinesOfEveryDepthInOrder) {
    struct Cas {
        const char* fen;  // "" for the start position
        int lignes, attendues;
    } cas[] = {
        {"", 3, 3},
        {"r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3", 4, 4},
        // Two legal moves: MultiPV 5 gives both, at every depth.
        {"7k/8/8/8/8/8/7p/7K w - - 0 1", 5, 2},
        // One legal move.
        {"7k/8/8/8/8/8/6q1/K7 w - - 0 1", 3, 1},
    };
    for (const char* fils : {"1", "2"}) {
        SessionUCI s;
        s.envoie(std::string("setoption name Threads value ") + fils);
        for (const Cas& c : cas) {
            s.envoie("setoption name MultiPV value " + std::to_string(c.lignes));
            s.envoie(*c.fen ? std::string("position fen ") + c.fen : "position startpos");
            const size_t depuis = s.position();
            s.envoie("go depth 5");
            const std::string joue = s.meilleur();
            const auto par_prof = lignes_par_profondeur(s, depuis);
            ASSERT_EQ(par_prof.size(), 5u) << c.fen;
            for (const auto& [d, l] : par_prof) {
                ASSERT_EQ((int)l.size(), c.attendues) << c.fen << " depth " << d;
                std::set<std::string> premiers;
                for (int i = 0; i < (int)l.size(); i++) {
                    EXPECT_EQ(l[i].rang, i + 1) << c.fen << " depth " << d;
                    if (i > 0) {
                        EXPECT_LE(l[i].score, l[i - 1].score) << c.fen << " depth " << d;
                    }
                    premiers.insert(l[i].premier);
                }
                EXPECT_EQ((int)premiers.size(), c.attendues) << c.fen << " depth " << d;
            }
            EXPECT_EQ(joue, par_prof.rbegin()->second[0].premier) << c.fen;
        }
        // Back to one line: no multipv field.
        s.envoie("setoption name MultiPV value 1");
        s.envoie("position startpos");
        const size_t depuis = s.position();
        s.envoie("go depth 4");
        s.meilleur();
        const auto par_prof = lignes_par_profondeur(s, depuis);
        ASSERT_EQ(par_prof.size(), 4u);
        for (const auto& [d, l] : par_prof) {
            ASSERT_EQ(l.size(), 1u);
            EXPECT_EQ(l[0].rang, 0);
        }
    }
}

// A refused value leaves the count as it was; a count out of range is
// brought to the nearest bound. The classic search says it shows one line.
TEST(Uci, MultiPvOutOfRangeIsClampedAndAWrongValueLeavesItUnchanged) {
    SessionUCI s;
    const auto lignes_a_prof_2 = [&](const std::vector<std::string>& avant) {
        for (const std::string& l : avant) s.envoie(l);
        s.envoie("position startpos");
        const size_t depuis = s.position();
        s.envoie("go depth 2");
        EXPECT_FALSE(s.meilleur().empty());
        const auto par_prof = lignes_par_profondeur(s, depuis);
        return par_prof.count(2) ? (int)par_prof.at(2).size() : -1;
    };
    EXPECT_EQ(lignes_a_prof_2({"setoption name MultiPV value 3", "setoption name MultiPV value abc"}), 3);
    EXPECT_EQ(lignes_a_prof_2({"setoption name MultiPV value 0"}), 1);
    EXPECT_EQ(lignes_a_prof_2({"setoption name MultiPV value 99999"}), 20);
    EXPECT_EQ(lignes_a_prof_2({"setoption name MultiPV value -5"}), 1);
    // The classic search finds one line, and says so.
    const size_t avant = s.position();
    EXPECT_EQ(lignes_a_prof_2({"setoption name MultiPV value 3", "setoption name Classic Search value true"}), 1);
    EXPECT_EQ(s.compte("info string MultiPV 3: the classic search shows one line", avant), 1);
}

// "go searchmoves": the move played is one of those given, in both
// searches; moves that are not legal are named and left out, and a list
// with no legal move searches every move.
TEST(Uci, SearchmovesRestrictsTheRootMoves) {
    struct Cas {
        const char* go;
        std::set<std::string> permis;  // empty: any move
        int refus;                     // info strings naming a refused move
    } cas[] = {
        {"go depth 4 searchmoves a2a3 h2h4", {"a2a3", "h2h4"}, 0},
        {"go searchmoves g1h3 depth 3", {"g1h3"}, 0},
        {"go depth 3 searchmoves e2e5 zz b1a3 e1e2", {"b1a3"}, 3},
        {"go depth 3 searchmoves e2e5", {}, 1},
    };
    for (const char* classique : {"false", "true"}) {
        SessionUCI s;
        s.envoie(std::string("setoption name Classic Search value ") + classique);
        for (const Cas& c : cas) {
            s.envoie("position startpos");
            const size_t avant = s.position();
            s.envoie(c.go);
            const std::string m = s.meilleur();
            ASSERT_FALSE(m.empty()) << c.go;
            if (!c.permis.empty()) {
                EXPECT_EQ(c.permis.count(m), 1u) << c.go << " played " << m;
            }
            EXPECT_EQ(s.compte("info string searchmoves: .* is not a legal move here, ignored", avant), c.refus)
                << c.go;
            EXPECT_EQ(s.compte("info string searchmoves: no legal move given, every move searched", avant),
                      c.permis.empty() ? 1 : 0)
                << c.go;
            // Every line shown starts with an allowed move.
            for (const auto& [d, l] : lignes_par_profondeur(s, avant)) {
                for (const LigneMulti& x : l) {
                    if (!c.permis.empty()) {
                        EXPECT_EQ(c.permis.count(x.premier), 1u) << c.go;
                    }
                }
            }
        }
    }
}

// "go mate 2" in a position with a mate in two: the search ends by itself
// (no stop) on the mating move, the score a mate in two.
TEST(Uci, GoMateEndsOnTheMate) {
    SessionUCI s;
    s.envoie("position fen 7k/8/8/8/8/8/8/RR2K3 w - - 0 1");
    const size_t avant = s.position();
    s.envoie("go mate 2");
    const std::string m = s.meilleur(60000);
    EXPECT_TRUE(m == "a1a7" || m == "b1b7") << m;
    EXPECT_GE(s.compte("info depth .* score mate 2 .* pv " + m + " .*", avant), 1);
    // A mate further away than asked: the search goes on until stopped.
    s.envoie("position fen 7k/8/8/8/8/8/8/R3K3 w - - 0 1");
    s.envoie("go mate 1");
    s.laisse(300);
    EXPECT_EQ(s.compte(BESTMOVE, avant), 1);
    s.envoie("stop");
    EXPECT_FALSE(s.meilleur().empty());
}
