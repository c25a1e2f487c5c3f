// The XBoard loop run in-process: the budgets it sets, promotions received,
// and a fresh start on every call.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

#include "ecoute.h"
#include "globales.h"
#include "horloge.h"
#include "nelk.h"
#include "temps.h"

namespace {

class BoucleXBoard : public ::testing::Test {
protected:
    std::string texte_entree;
    FILE* sortie_test = nullptr;

    void SetUp() override {
        sortie_test = tmpfile();
        sortie = sortie_test;
        // Keeps any search these tests start short.
        noeuds_max = 2000;
    }
    void TearDown() override {
        noeuds_max = 0;
        sortie = stdout;
        entree_ouvre(stdin);
        if (sortie_test) fclose(sortie_test);
    }

    // Runs the loop on the given lines and returns what it printed.
    std::string xboard(const std::string& lignes) {
        texte_entree = lignes;
        entree_ouvre(fmemopen(&texte_entree[0], texte_entree.size(), "r"));
        long debut = ftell(sortie_test);
        boucle_xboard();
        fclose(entree);
        entree_ouvre(stdin);
        fflush(sortie_test);
        fseek(sortie_test, debut, SEEK_SET);
        std::string s;
        char tampon[4096];
        size_t n;
        while ((n = fread(tampon, 1, sizeof tampon, sortie_test)) > 0) s.append(tampon, n);
        return s;
    }
};

TEST_F(BoucleXBoard, TimeCommandsSetTheBudget) {
    struct Cas {
        const char* lignes;
        int temps;
        int profondeur;
    };
    const Cas cas[] = {
        {"", TEMPS_DEFAUT, 4},
        {"st 5\n", 5000, 32},
        {"sd 6\n", TEMPS_DEFAUT, 6},
        {"st 5\nsd 6\n", TEMPS_DEFAUT, 6},
        {"time 6000\n", 2000, 32},
        {"time 3000\n", 1000, 32},
        {"time 29\n", 9, 32},
        {"st 5\nnew\n", TEMPS_DEFAUT, 4},
        {"level 40 5 0\notim 100\n", TEMPS_DEFAUT, 4},
        // No number: the budget stays as it was.
        {"st\n", TEMPS_DEFAUT, 4},
        {"st abc\n", TEMPS_DEFAUT, 4},
        {"st 5\nst\n", 5000, 32},
        {"sd\n", TEMPS_DEFAUT, 4},
        {"st 5\nsd x\n", 5000, 32},
        {"time\n", TEMPS_DEFAUT, 4},
        // Numbers beyond an int are clamped, never wrapped.
        {"st 3000000\n", INT_MAX, 32},
        {"st 99999999999999999999999\n", INT_MAX, 32},
        {"st -99999999999\n", INT_MIN, 32},
        {"sd 99999999999\n", TEMPS_DEFAUT, INT_MAX},
        {"time 99999999999\n", 715827882, 32},
        {"time -3000\n", -1000, 32},
    };
    for (const Cas& c : cas) {
        xboard(c.lignes);
        EXPECT_EQ(temps_max, c.temps) << c.lignes;
        EXPECT_EQ(prof_max, c.profondeur) << c.lignes;
    }
}

TEST_F(BoucleXBoard, WithoutATimeCommandTheEnginesMovesGetAFewSeconds) {
    // The engine's move with no "time", "st" or "sd" received: a share of
    // three seconds rather than the reset's four plies; any of them, once
    // received, is kept ("level" is not one: the budget comes from "time").
    const struct {
        const char* lignes;
        int temps, profondeur, fixe;
    } cas[] = {
        {"new\ngo\n", 3000, 32, 0},
        {"new\nlevel 40 5 0\ngo\n", 3000, 32, 0},
        {"new\nst 5\ngo\n", 5000, 32, 1},
        {"new\nsd 6\ngo\n", TEMPS_DEFAUT, 6, 0},
        {"new\ntime 6000\ngo\n", 2000, 32, 0},
    };
    for (const auto& c : cas) {
        const std::string s = xboard(c.lignes);
        EXPECT_EQ(s.compare(0, 5, "move "), 0) << c.lignes << s;
        EXPECT_EQ(temps_max, c.temps) << c.lignes;
        EXPECT_EQ(prof_max, c.profondeur) << c.lignes;
        EXPECT_EQ(temps_fixe, c.fixe) << c.lignes;
    }
}

TEST_F(BoucleXBoard, AnalyzeSearchesTheSideToMoveAndNeverMoves) {
    // Each analysis here ends at the node cap; the moves received update
    // the position, and out of analysis the engine does not play.
    std::string s = xboard("new\nforce\nanalyze\ne2e4\nexit\ne7e5\n");
    EXPECT_EQ(temps_max, TEMPS_ANALYSE);
    EXPECT_EQ(prof_max, 100);
    EXPECT_EQ(s.find("move"), std::string::npos);
    EXPECT_EQ(s.find("Illegal"), std::string::npos);
    EXPECT_EQ(nb_coups, 2);
    EXPECT_EQ(couleur_nelk, 0);
    // Two analyses, each with its thinking lines (and no console header).
    EXPECT_EQ(s.compare(0, 2, "2 "), 0) << s;
    EXPECT_NE(s.find("\n2 "), std::string::npos);
    EXPECT_EQ(s.find("Noeuds"), std::string::npos);
}

TEST_F(BoucleXBoard, MemoryInputArrivesDuringTheSearchOnlyWhenAsked) {
    // Depth 4 of the start position takes 1195 nodes; the first clock poll
    // is at node 511. Waiting lines leave the search to its node cap;
    // arriving ones stop it at the first poll.
    const char* script = "new\npost\nst 1000\ngo\n?\n";
    std::string s = xboard(script);
    EXPECT_NE(s.find(" 1195  "), std::string::npos);
    EXPECT_NE(s.find("move "), std::string::npos);
    memoire_en_direct = 1;
    s = xboard(script);
    EXPECT_EQ(s.find(" 1195  "), std::string::npos);
    EXPECT_NE(s.find("move "), std::string::npos);
    // Analysis answers "." while it runs, and stops for the next line.
    s = xboard("new\nforce\nanalyze\n.\nexit\n");
    memoire_en_direct = 0;
    EXPECT_NE(s.find("stat01: "), std::string::npos);
    EXPECT_EQ(s.find("move"), std::string::npos);
}

TEST_F(BoucleXBoard, AnalysisOfAPositionWithoutMovesSaysWhyOnce) {
    const struct {
        const char* fen;
        const char* ligne;
    } cas[] = {{"7k/6Q1/6K1/8/8/8/8/8 b - - 0 1", "0 -10000 0 0  checkmate\n"},
               {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "0 0 0 0  stalemate\n"}};
    for (const auto& c : cas) {
        const std::string s = xboard(std::string("new\nforce\nsetboard ") + c.fen + "\nanalyze\n.\n");
        EXPECT_EQ(s, std::string(c.ligne) + "stat01: 0 0 0 0 0\n") << c.fen;
    }
}

TEST_F(BoucleXBoard, PromotionLettersOfTheProtocolNameThePiece) {
    // English letters as interfaces send them, French ones as the console
    // reads them; none, or another letter, gives a queen.
    const struct {
        const char* lettre;
        int piece;
    } cas[] = {{"q", DAME}, {"r", TOUR},     {"b", FOU}, {"n", CAVALIER}, {"", DAME},
               {"d", DAME}, {"t", TOUR},     {"f", FOU}, {"c", CAVALIER}, {"x", DAME}};
    for (const auto& c : cas) {
        std::string s = xboard(std::string("new\nforce\nedit\n#\nKe1\nPa7\nc\nKh6\n.\na7a8") +
                               c.lettre + "\n");
        EXPECT_EQ(s.find("Illegal"), std::string::npos) << c.lettre;
        EXPECT_EQ(echiquier[91], c.piece) << c.lettre;
        EXPECT_EQ(couleur[91], BLANC) << c.lettre;
    }
}

TEST_F(BoucleXBoard, EditPlacesWhiteFirstAndKeepsTheSideToMove) {
    // Black to move after a2a3: the first pieces are still White's.
    std::string s = xboard("new\nforce\na2a3\nedit\n#\nKe1\nPe2\nc\nKe8\nPd7\n.\n");
    EXPECT_EQ(s.find("position non valide"), std::string::npos);
    EXPECT_EQ(side, NOIR);
    EXPECT_EQ(couleur[25], BLANC);
    EXPECT_EQ(couleur[35], BLANC);
    EXPECT_EQ(couleur[95], NOIR);
    EXPECT_EQ(couleur[84], NOIR);
    EXPECT_EQ(pos_roi[BLANC], 25);
    EXPECT_EQ(pos_roi[NOIR], 95);
    // Refused or not, the side to move is the one before the edit.
    xboard("new\nforce\nedit\n#\nKe1\nc\nKe8\nKd8\n.\n");
    EXPECT_EQ(side, BLANC);
}

TEST_F(BoucleXBoard, TheStrongSearchTakesItsLimitsFromLevelTimeAndTheOverhead) {
    // The limits of the engine's move: the clock of "time", the moves per
    // control and the increment of "level" (its base in minutes or
    // minutes:seconds, its increment in seconds with a fraction), the
    // moves the engine has made since the control began, the overhead of
    // the option; "st" less the overhead; "sd" none. The classic search's
    // budget stays a thirtieth of the clock.
    const struct {
        const char* lignes;
        int64_t reste, increment;
        int coups, marge, numero;  // numero 0: no clock, doux and dur expected below
        int doux, dur;
    } cas[] = {
        {"new\nlevel 40 0:05 0\ntime 500\ngo\n", 5000, 0, 40, 30, 1, 0, 0},
        {"new\nlevel 0 1 0.5\ntime 6000\ngo\n", 60000, 500, 0, 30, 1, 0, 0},
        {"new\nlevel 0 0:01 0.01\ntime 100\ngo\n", 1000, 10, 0, 30, 1, 0, 0},
        {"new\nlevel 0 2 .25\ntime 12000\ngo\n", 120000, 250, 0, 30, 1, 0, 0},
        // Four half-moves made: two of the engine's, one left of three.
        {"new\nlevel 3 0:10 0\nforce\ne2e4\ne7e5\ng1f3\nb8c6\ntime 700\ngo\n", 7000, 0, 1, 30, 3, 0, 0},
        // Six: three made, a new control of three.
        {"new\nlevel 3 0:10 0\nforce\ne2e4\ne7e5\ng1f3\nb8c6\nf1c4\nf8c5\ntime 700\ngo\n", 7000, 0, 3, 30,
         4, 0, 0},
        // As Black: one half-move made, none of them the engine's.
        {"new\nlevel 2 0:03 0\ntime 300\ne2e4\n", 3000, 0, 2, 30, 1, 0, 0},
        {"new\noption Move Overhead=200\nlevel 40 0:05 0\ntime 500\ngo\n", 5000, 0, 40, 200, 1, 0, 0},
        // A "level" not of the expected shape changes nothing.
        {"new\nlevel 40 x 0\ntime 500\ngo\n", 5000, 0, 0, 30, 1, 0, 0},
        {"new\nlevel 40 0:05 -1\ntime 500\ngo\n", 5000, 0, 0, 30, 1, 0, 0},
        {"new\nlevel 0 1 0.01\nlevel 40 5\ntime 500\ngo\n", 5000, 10, 0, 30, 1, 0, 0},
        {"new\nst 2\ngo\n", 0, 0, 0, 0, 0, 0, 2000 - MARGE_COUP_DEFAUT},
        {"new\noption Move Overhead=5000\nst 2\ngo\n", 0, 0, 0, 0, 0, 0, 1},
        {"new\ntime 500\nsd 3\ngo\n", 0, 0, 0, 0, 0, 0, 0},
        {"new\ngo\n", 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cas) {
        const std::string s = xboard(std::string("memory 1\n") + c.lignes);
        EXPECT_NE(s.find("move "), std::string::npos) << c.lignes << s;
        if (c.numero) {
            const LIMITES_TEMPS l = limites_pendule(c.reste, c.increment, c.coups, c.marge, c.numero);
            EXPECT_EQ(temps_doux, l.douce) << c.lignes;
            EXPECT_EQ(temps_dur, l.dure) << c.lignes;
            EXPECT_EQ(temps_max, (int)(c.reste / 30)) << c.lignes;
        } else {
            EXPECT_EQ(temps_doux, c.doux) << c.lignes;
            EXPECT_EQ(temps_dur, c.dur) << c.lignes;
        }
    }
    EXPECT_NE(xboard("option Move Overhead=5001\n").find("Error"), std::string::npos);
    EXPECT_NE(xboard("protover 2\n").find("feature option=\"Move Overhead -spin 30 0 5000\""), std::string::npos);
}

TEST_F(BoucleXBoard, EveryCallStartsAfresh) {
    // The first call leaves thinking output on, analysis on and a game in
    // progress; the second must start from the initial position in force
    // mode with thinking output off.
    xboard("new\npost\nanalyze\ne7e5\n");
    std::string s = xboard("e2e4\ne7e5\nsd 3\ngo\n");
    EXPECT_EQ(s.find("Illegal"), std::string::npos);
    // The move alone.
    EXPECT_EQ(s.compare(0, 5, "move "), 0) << s;
    size_t n = 0;
    for (size_t p = s.find('\n'); p != std::string::npos; p = s.find('\n', p + 1)) n++;
    EXPECT_EQ(n, 1u) << s;
}

}  // namespace
