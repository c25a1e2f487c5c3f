// Move text, the move parser, the board display, the game-end check, the
// best line, and the console's budget commands run in-process.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "analyse.h"
#include "eval.h"
#include "ecoute.h"
#include "globales.h"
#include "horloge.h"
#include "inits.h"
#include "partie.h"
#include "interface.h"
#include "nelk.h"
#include "position.h"
#include "recherche.h"
#include "recherche_forte.h"
#include "temps.h"

namespace {

// Output of f() printed through sortie.
template <class F>
std::string capture(F f) {
    FILE* tampon = tmpfile();
    sortie = tampon;
    f();
    fflush(tampon);
    std::string r;
    rewind(tampon);
    char b[4096];
    size_t n;
    while ((n = fread(b, 1, sizeof b, tampon)) > 0) r.append(b, n);
    fclose(tampon);
    sortie = stdout;
    return r;
}

// Runs the console on a script; returns what it printed.
std::string console(const std::string& script) {
    std::string copie = script.empty() ? std::string(" ") : script;
    FILE* in = fmemopen(&copie[0], copie.size(), "r");
    std::string r = capture([&] { boucle_console(in, sortie); });
    fclose(in);
    entree_ouvre(stdin);
    return r;
}

COUP coup(int dep, int arr, int type) {
    COUP c{};
    c.dep = dep;
    c.arr = arr;
    c.type = type;
    return c;
}

}  // namespace

TEST(MoveStr, Texts) {
    struct Cas {
        COUP c;
        const char* texte;
    } cas[] = {
        {coup(35, 55, NORMAL), "e2e4"},   {coup(65, 74, EN_PASSANT), "e5d6"},
        {coup(25, 27, PETIT_ROQUE), " o-o "}, {coup(95, 93, GRAND_ROQUE), "o-o-o"},
        {coup(82, 91, PROMO_CAVALIER), "b7a8n"}, {coup(85, 95, PROMO_DAME), "e7e8q"},
        {coup(85, 95, PROMO_TOUR), "e7e8r"},  {coup(85, 95, PROMO_FOU), "e7e8b"},
        {coup(21, 98, PRISE), "a1h8"},
    };
    init();
    for (const Cas& k : cas) EXPECT_STREQ(move_str(k.c), k.texte);
    // An unknown type leaves the previous text.
    move_str(coup(35, 55, NORMAL));
    EXPECT_STREQ(move_str(coup(35, 55, 9)), "e2e4");
}

TEST(VerifCoup, InitialPosition) {
    init();
    int m = verif_coup("e2e4");
    ASSERT_GE(m, 0);
    EXPECT_EQ(pile_coups[m].dep, 35);
    EXPECT_EQ(pile_coups[m].arr, 55);
    EXPECT_EQ(prof, 0);
    EXPECT_LT(m, limite_pile[1]);
    EXPECT_EQ(verif_coup("e2e4q"), m);
    EXPECT_EQ(verif_coup("e2e4 and more"), m);
    for (const char* s : {"e2e5", "i2i4", "e2", "E2E4", "e0e4", "e2e9", "e9e4", "", "e2e"})
        EXPECT_EQ(verif_coup(s), -1) << s;
    // Castling is typed as the king's squares.
    pose_position("r3k2r/8/8/8/8/8/8/R3K2R w");
    m = verif_coup("e1g1");
    ASSERT_GE(m, 0);
    EXPECT_EQ(pile_coups[m].type, PETIT_ROQUE);
    m = verif_coup("e1c1");
    ASSERT_GE(m, 0);
    EXPECT_EQ(pile_coups[m].type, GRAND_ROQUE);
}

TEST(VerifCoup, PromotionLetters) {
    // The console reads only the French letters (any other gives a queen);
    // the interfaces' rule reads the English ones as well.
    pose_position("k7/4P3/8/8/8/8/8/K7 w");
    struct Cas {
        const char* texte;
        int console, anglais;
    } cas[] = {
        {"e7e8", PROMO_DAME, PROMO_DAME},      {"e7e8Q", PROMO_DAME, PROMO_DAME},
        {"e7e8x", PROMO_DAME, PROMO_DAME},     {"e7e8d", PROMO_DAME, PROMO_DAME},
        {"e7e8t", PROMO_TOUR, PROMO_TOUR},     {"e7e8f", PROMO_FOU, PROMO_FOU},
        {"e7e8c", PROMO_CAVALIER, PROMO_CAVALIER}, {"e7e8q", PROMO_DAME, PROMO_DAME},
        {"e7e8r", PROMO_DAME, PROMO_TOUR},     {"e7e8b", PROMO_DAME, PROMO_FOU},
        {"e7e8n", PROMO_DAME, PROMO_CAVALIER}, {"e7e8N", PROMO_DAME, PROMO_DAME},
    };
    for (const Cas& k : cas) {
        for (const LETTRES_PROMOTION l : {LETTRES_CONSOLE, LETTRES_ANGLAISES}) {
            const int type = l == LETTRES_CONSOLE ? k.console : k.anglais;
            int m = verif_coup(k.texte, l);
            ASSERT_GE(m, 0) << k.texte;
            EXPECT_EQ(pile_coups[m].type, type) << k.texte << " " << l;
            EXPECT_EQ(pile_coups[m].arr, 95) << k.texte;
            // The expected reply of pondering is matched by the same rule.
            for (int t = PROMO_DAME; t <= PROMO_CAVALIER; t++) {
                COUP c{};
                c.dep = 85;
                c.arr = 95;
                c.type = t;
                EXPECT_EQ(texte_designe(k.texte, c, l), t == type) << k.texte << " " << t;
            }
        }
    }
}

TEST(AfficheEchiquier, EmptyRankAndStateLines) {
    pose_position("4k3/8/8/8/8/8/8/4K3 b");
    std::string s = capture(affiche_echiquier);
    EXPECT_NE(s.find("5  |   |   |   |   |   |   |   |   |\n"), std::string::npos);
    EXPECT_NE(s.find("8  |   |   |   |   | r |   |   |   |\n"), std::string::npos);
    EXPECT_NE(s.find("1  |   |   |   |   | R |   |   |   |\n"), std::string::npos);
    EXPECT_NE(s.find("           |   NOIR JOUE   |\n"), std::string::npos);
    EXPECT_NE(s.find("nb coups   0\n"), std::string::npos);
    char cle[64];
    snprintf(cle, sizeof cle, "hash code : %20llu\n", (unsigned long long)hash_code[0]);
    EXPECT_NE(s.find(cle), std::string::npos);
}

TEST(AfficheResultat, PlacedPositions) {
    struct Cas {
        const char* position;
        const char* ligne;  // "" when nothing is printed
    } cas[] = {
        {"7k/5Q2/6K1/8/8/8/8/8 b", "1/2-1/2 {Stalemate}\n"},
        {"7k/6Q1/6K1/8/8/8/8/8 b", "1-0 {White mates}\n"},
        {"8/8/8/8/8/4k3/8/6Kq w", ""},  // the king takes the queen
        {"4k3/8/8/8/8/8/8/3NK3 b", "1/2-1/2 {Draw by insufficient material}\n"},
        {"4k3/8/8/8/8/8/8/2NNK3 b", ""},
        {"4kb2/8/8/8/8/8/8/4KB2 w", ""},
        {"4k3/8/8/8/8/8/8/4K3 w", "1/2-1/2 {Draw by insufficient material}\n"},
    };
    for (const Cas& k : cas) {
        pose_position(k.position);
        // Whatever ply a search left, the check generates at the root and
        // leaves the ply there for the next generator.
        prof = 5;
        EXPECT_EQ(capture(affiche_resultat), k.ligne) << k.position;
        EXPECT_EQ(prof, 0) << k.position;
    }
}

TEST(AfficheResultat, FiftyMoveRule) {
    pose_position("4k3/8/8/8/8/8/8/R3K3 w");
    regle_50[0] = 99;
    EXPECT_EQ(capture(affiche_resultat), "");
    regle_50[0] = 100;
    EXPECT_EQ(capture(affiche_resultat), "1/2-1/2 {Draw by fifty move rule}\n");
    // Mate takes precedence.
    pose_position("7k/6Q1/6K1/8/8/8/8/8 b");
    regle_50[0] = 100;
    EXPECT_EQ(capture(affiche_resultat), "1-0 {White mates}\n");
}

TEST(FinDePartie, BitsOfEveryEnd) {
    struct Cas {
        const char* position;
        const char* coups;  // played from it with joue_texte
        int fin;
    } cas[] = {
        {"7k/6Q1/6K1/8/8/8/8/8 b", "", FIN_MAT},
        {"7k/5Q2/6K1/8/8/8/8/8 b", "", FIN_PAT},
        {"4k3/8/8/8/8/8/8/R3K3 w", "", 0},
        {"4k3/8/8/8/8/8/8/3NK3 b", "", FIN_MATERIEL},
        // Both draws at once: bare kings back where they stood, a third time.
        {"4k3/8/8/8/8/8/8/4K3 w", "e1e2 e8e7 e2e1 e7e8 e1e2 e8e7 e2e1 e7e8",
         FIN_REPETITION | FIN_MATERIEL},
        // The rook's first step gives up queen-side castling: the starting
        // position is not the one that comes back, which stands a third
        // time only after twelve half-moves.
        {"4k3/8/8/8/8/8/8/R3K3 w", "a1a2 e8e7 a2a1 e7e8 a1a2 e8e7 a2a1 e7e8", 0},
        {"4k3/8/8/8/8/8/8/R3K3 w", "a1a2 e8e7 a2a1 e7e8 a1a2 e8e7 a2a1 e7e8 a1a2 e8e7 a2a1 e7e8", FIN_REPETITION},
    };
    for (const Cas& k : cas) {
        pose_position(k.position);
        std::string coups = k.coups;
        for (size_t p = 0; p < coups.size(); p += 5)
            ASSERT_EQ(joue_texte(coups.substr(p, 4).c_str()), COUP_JOUE) << k.coups;
        EXPECT_EQ(fin_de_partie(), k.fin) << k.position << " " << k.coups;
    }
    // Fifty moves, unless the side to move is mated.
    pose_position("4k3/8/8/8/8/8/8/R3K3 w");
    regle_50[0] = 100;
    EXPECT_EQ(fin_de_partie(), FIN_CINQUANTE);
    pose_position("7k/6Q1/6K1/8/8/8/8/8 b");
    regle_50[0] = 100;
    EXPECT_EQ(fin_de_partie(), FIN_MAT);
}

TEST(AfficheResultat, NoKingReadsNothingOutside) {
    // An edited board without kings: any answer (a read outside a table
    // shows under the sanitizers), and the game as it was, shown whole.
    pose_position("8/8/8/3p4/4P3/8/8/8 w");
    int plateau[120];
    memcpy(plateau, echiquier, sizeof plateau);
    capture(affiche_resultat);
    EXPECT_EQ(memcmp(plateau, echiquier, sizeof plateau), 0);
    EXPECT_EQ(nb_coups, 0);
    EXPECT_EQ(side, BLANC);
    const std::string e = capture(affiche_echiquier);
    EXPECT_NE(e.find("5  |   |   |   | p |   |   |   |   |\n"), std::string::npos) << e;
    EXPECT_NE(e.find("4  |   |   |   |   | P |   |   |   |\n"), std::string::npos) << e;
}

TEST(MeilleureSuite, PrintsRowZeroUpToItsFirstStaleEntry) {
    struct Cas {
        int cases[4];  // from- and to-squares of row zero's last two entries
        int longueur;
        const char* attendu;
    } cas[] = {
        {{85, 65, 27, 46}, 2, "e2e4  e7e5  \n"},  // g1f3 lies beyond the line's end
        {{85, 65, 27, 46}, 3, "e2e4  e7e5  g1f3  \n"},
        {{0, 0, 27, 46}, 3, "e2e4  \n"},          // an empty entry ends the line
        {{35, 55, 27, 46}, 3, "e2e4  \n"},        // e2e4 again: no move of Black's
        {{85, 65, 85, 65}, 3, "e2e4  e7e5  \n"},  // e7e5 again: no move of White's
        {{85, 65, 27, 46}, 0, "\n"},
    };
    for (const Cas& c : cas) {
        init();
        memset(vp, 0, sizeof vp);
        vp[0][0] = {35, 55, 0, 0, 0, 0, 0};
        vp[0][1] = {c.cases[0], c.cases[1], 0, 0, 0, 0, 0};
        vp[0][2] = {c.cases[2], c.cases[3], 0, 0, 0, 0, 0};
        longueur_vp[0] = c.longueur;
        retient_ligne(vp[0], longueur_vp[0]);
        EXPECT_EQ(capture([] { affichage_meilleure_suite(ligne_retenue, longueur_retenue); }),
                  c.attendu)
            << c.longueur;
        // The position is as before.
        EXPECT_EQ(nb_coups, 0);
        EXPECT_EQ(echiquier[35], PION);
    }
}

TEST(BoucleConsole, BudgetCommands) {
    struct Cas {
        const char* script;
        int temps, profondeur;
    } cas[] = {
        {"st 10", 10000, 100},
        {"sd 6", 33554432, 6},
        {"level 40 5 0", 7000, 100},
        {"level 0 2 12", 13000, 100},
        {"st 10 new", 33554432, 4},
        // Clamped, never wrapped.
        {"st 3000000", INT_MAX, 100},
        {"st 99999999999999999999", INT_MAX, 100},
        {"st -99999999999", INT_MIN, 100},
        {"sd 99999999999", 33554432, INT_MAX},
        // A number that cannot be read changes nothing.
        {"st 10 st", 10000, 100},
        {"st 10 st x", 10000, 100},
        {"st 10 sd -", 10000, 100},
        {"sd 6 level 40 5 x", 33554432, 6},
        {"sd 6 level 40", 33554432, 6},
        // A conventional control has no increment; the share is whole seconds.
        {"level 40 5 3", 7000, 100},
        {"level 7 1 0", 8000, 100},
        {"level -40 5 0", -7000, 100},
        {"level 0 5 -2", 1000, 100},
    };
    for (const Cas& k : cas) {
        console(k.script);
        EXPECT_EQ(temps_max, k.temps) << k.script;
        EXPECT_EQ(prof_max, k.profondeur) << k.script;
    }
    console("level 40 5 0");
    EXPECT_EQ(mps, 40);
    EXPECT_EQ(base, 5);
    EXPECT_EQ(inc, 0);
}

TEST(BoucleConsole, LevelGivesTheStrongSearchAClockOfItsOwn) {
    // "level 2 1 0": two moves a minute. The engine's clock starts at a
    // minute, loses what each move took and gets a minute more after its
    // second move: its second move is the last before the control (at most
    // half the clock, more than a third of it), its third the first of a
    // new control on nearly two minutes. The classic budget stays 30 s.
    noeuds_max = 2000;
    console("recherche 1 level 2 1 0 on e7e5");
    EXPECT_EQ(temps_max, 30000);
    EXPECT_LE(temps_dur, (60000 - MARGE_COUP_DEFAUT) / 2);
    EXPECT_GT(temps_dur, limites_pendule(60000, 0, 2, MARGE_COUP_DEFAUT, 2).dure);
    console("recherche 1 level 2 1 0 on e7e5 b8c6");
    EXPECT_GT(temps_dur, (60000 - MARGE_COUP_DEFAUT) / 2);
    EXPECT_LE(temps_dur, (120000 - MARGE_COUP_DEFAUT) / 3);
    // A time per move set later ends the clock.
    console("recherche 1 level 2 1 0 st 5 on");
    EXPECT_EQ(temps_dur, 0);
    EXPECT_EQ(temps_doux, 0);
    noeuds_max = 0;
    choisit_recherche(0, 0);
}

TEST(BoucleConsole, RunsAgainFromAFreshGame) {
    // Each call starts a new game, whatever the last one left behind.
    console("e2e4 e7e5 sd 3 st");
    EXPECT_EQ(nb_coups, 2);
    std::string s = console("d");
    EXPECT_NE(s.find("nb coups   0\n"), std::string::npos);
    EXPECT_EQ(nb_coups, 0);
    EXPECT_EQ(side, 1);
    EXPECT_EQ(couleur_nelk, 0);
    // A token pushed back at the end of one session is not seen by the next.
    console("st x");
    s = console("");
    EXPECT_EQ(s.find("Coup illegal"), std::string::npos);
}

TEST(BoucleConsole, UndoKeepsThePlyInRange) {
    console("e2e4 e7e5 undo undo");
    EXPECT_EQ(nb_coups, 0);
    EXPECT_EQ(prof, 0);
}
