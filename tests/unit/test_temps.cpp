// The budget of one move as the UCI loop sets it from "go", run in-process
// (the console's and XBoard's are pinned beside their loops).
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

#include "ecoute.h"
#include "globales.h"
#include "horloge.h"
#include "nelk.h"
#include "recherche_forte.h"
#include "temps.h"

namespace {

// Runs the UCI loop on the given lines, its output thrown away.
void uci(const std::string& lignes) {
    std::string texte = lignes;
    FILE* poubelle = tmpfile();
    sortie = poubelle;
    entree_ouvre(fmemopen(&texte[0], texte.size(), "r"));
    boucle_uci();
    fclose(entree);
    entree_ouvre(stdin);
    sortie = stdout;
    fclose(poubelle);
}

TEST(BudgetUci, GoSetsTheBudgetFromTheClockOfTheSideToMove) {
    struct Cas {
        const char* position;
        const char* go;
        int temps, profondeur;  // profondeur -1: not looked at
    } cas[] = {
        // A thirtieth of the time left, plus nine tenths of the increment.
        {"startpos", "wtime 3000 btime 3000 winc 100 binc 100 depth 1", 190, -1},
        {"startpos", "wtime 300 btime 300 depth 1", 10, -1},
        // The moves to the control, and one more.
        {"startpos", "wtime 5000 btime 5000 movestogo 1 depth 1", 2500, -1},
        {"startpos moves e2e4", "wtime 100000 btime 60000 winc 1000 binc 2000 movestogo 20 depth 1",
         4657, -1},
        // Never into the reserve, and never nothing.
        {"startpos", "wtime 40 btime 40 depth 1", 10, -1},
        {"startpos", "wtime -200 btime -200 winc 100 binc 100 depth 1", 1, -1},
        {"startpos", "wtime 3000 btime 3000 movestogo 2147483647 depth 1", 750, -1},
        {"startpos", "wtime 1000 btime 1000 winc 2147483647 movestogo 99999999999 depth 1", 900,
         -1},
        {"startpos", "wtime 99999999999 btime 5 depth 1", 71582788, -1},
        // "movetime" as "st", "depth" as "sd".
        {"startpos", "movetime 1234", 1234, 100},
        {"startpos", "movetime -5", 0, 100},
        {"startpos", "wtime 5000 btime 5000 movetime 700", 700, 100},
        {"startpos", "depth 7", TEMPS_DEFAUT, 7},
        {"startpos", "depth 0", TEMPS_DEFAUT, 1},
        {"startpos", "depth 99999999999", TEMPS_DEFAUT, INT_MAX},
    };
    noeuds_max = 2000;
    for (const Cas& c : cas) {
        uci(std::string("position ") + c.position + "\ngo " + c.go + "\nquit\n");
        EXPECT_EQ(temps_max, c.temps) << c.position << " / " << c.go;
        if (c.profondeur >= 0) {
            EXPECT_EQ(prof_max, c.profondeur) << c.go;
        }
    }
    noeuds_max = 0;
    // The loop leaves the strong search chosen: later tests expect the classic one.
    choisit_recherche(0, 0);
}

TEST(BudgetUci, TheStrongSearchTakesItsLimitsFromTheClockAndTheOverhead) {
    // The limits of the strong search: the side to move's clock and
    // increment, the moves to go, the option's overhead, the full-move
    // number; "movetime" whole less the overhead, and no soft limit.
    const struct {
        const char* lignes;
        int64_t reste, increment, coups;
        int marge, numero;  // numero 0: no clock, doux and dur expected below
        int doux, dur;
    } cas[] = {
        {"position startpos\ngo wtime 1000 btime 9000 winc 10 binc 90\n", 1000, 10, 0, 30, 1, 0, 0},
        {"position startpos moves e2e4\ngo wtime 1000 btime 9000 winc 10 binc 90\n", 9000, 90, 0, 30, 1, 0, 0},
        {"position startpos moves e2e4 e7e5\ngo wtime 5000 btime 5000 movestogo 1\n", 5000, 0, 1, 30, 2, 0, 0},
        {"setoption name Move Overhead value 250\nposition startpos\ngo wtime 5000 btime 5000 movestogo 12\n",
         5000, 0, 12, 250, 1, 0, 0},
        {"position fen 4k3/8/8/8/8/8/4P3/4K3 w - - 0 57\ngo wtime 20 btime 20\n", 20, 0, 0, 30, 57, 0, 0},
        {"position startpos\ngo wtime -200 btime -200 winc 100 binc 100\n", -200, 100, 0, 30, 1, 0, 0},
        {"position startpos\ngo wtime 99999999999 btime 5 winc 99999999999\n", 99999999999LL, 99999999999LL, 0,
         30, 1, 0, 0},
        {"position startpos\ngo movetime 1000\n", 0, 0, 0, 0, 0, 0, 1000 - MARGE_COUP_DEFAUT},
        {"position startpos\ngo wtime 5000 btime 5000 movetime 700\n", 0, 0, 0, 0, 0, 0, 700 - MARGE_COUP_DEFAUT},
        {"position startpos\ngo movetime 10\n", 0, 0, 0, 0, 0, 0, 1},
        {"setoption name Move Overhead value 0\nposition startpos\ngo movetime 10\n", 0, 0, 0, 0, 0, 0, 10},
        {"position startpos\ngo depth 3\n", 0, 0, 0, 0, 0, 0, 0},
        // An overhead out of range is refused, the default kept.
        {"setoption name Move Overhead value 5001\nposition startpos\ngo movetime 1000\n", 0, 0, 0, 0, 0, 0,
         1000 - MARGE_COUP_DEFAUT},
        {"setoption name Move Overhead value -1\nposition startpos\ngo movetime 1000\n", 0, 0, 0, 0, 0, 0,
         1000 - MARGE_COUP_DEFAUT},
    };
    noeuds_max = 2000;
    for (const auto& c : cas) {
        uci(std::string(c.lignes) + "quit\n");
        if (c.numero) {
            const LIMITES_TEMPS l = limites_pendule(c.reste, c.increment, c.coups, c.marge, c.numero);
            EXPECT_EQ(temps_doux, l.douce) << c.lignes;
            EXPECT_EQ(temps_dur, l.dure) << c.lignes;
        } else {
            EXPECT_EQ(temps_doux, c.doux) << c.lignes;
            EXPECT_EQ(temps_dur, c.dur) << c.lignes;
        }
    }
    noeuds_max = 0;
    choisit_recherche(0, 0);
}

}  // namespace
