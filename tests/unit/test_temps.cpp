// The budget of one move as the UCI loop sets it from "go", run in-process
// (the console's and XBoard's are pinned beside their loops).
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

#include "ecoute.h"
#include "globales.h"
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

}  // namespace
