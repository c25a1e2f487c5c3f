// The opening book "nelkbiblio.txt" and the driver's use of it.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "analyse.h"
#include "dossier_vide.h"
#include "biblio.h"
#include "globales.h"
#include "interface.h"
#include "nelk.h"
#include "position.h"
#include "temps.h"

namespace {

// A search reported as XBoard's "nopost" does: the header alone.
const RAPPORT entete_seule = {affiche_entete_recherche, nullptr};

const char* const INITIALE = "tcfdrfctpppppppp................................PPPPPPPPTCFDRFCT";
// After 1. e2e4, black to move.
const char* const APRES_E4 = "tcfdrfctpppppppp....................P...........PPPP.PPPTCFDRFCT";

// The book is written in the test's own directory.
class Biblio : public DossierVide {
protected:
    void SetUp() override {
        DossierVide::SetUp();
        cd = ca = 12345;
    }
    void livre(const std::string& contenu) {
        FILE* f = fopen("nelkbiblio.txt", "w");
        ASSERT_NE(f, nullptr);
        fputs(contenu.c_str(), f);
        fclose(f);
    }
    static int nb_lignes_biblio(const std::string& s) {
        int n = 0;
        for (size_t p = 0; (p = s.find("----> Bibliotheque\n", p)) != std::string::npos; p++) n++;
        return n;
    }
};

TEST_F(Biblio, MissingFileIsNoBookAndPrintsNothing) {
    EXPECT_EQ(biblio(), 0);
    EXPECT_EQ(sortie_texte(), "");
    EXPECT_EQ(cd, 12345);
    EXPECT_EQ(ca, 12345);
}

TEST_F(Biblio, EmptyFile) {
    livre("");
    EXPECT_EQ(biblio(), 0);
    EXPECT_EQ(sortie_texte(), "0 positions dans la bibliotheque\n");
    EXPECT_EQ(cd, 12345);
}

TEST_F(Biblio, NamedFileThenWorkingDirectoryThenInstalledBook) {
    // A named book has three records, the installed one two, a working-
    // directory book one: the position count printed tells which was read.
    const std::string installee = std::string(dossier) + "/installee.txt";
    const std::string nommee = std::string(dossier) + "/nommee.txt";
    struct Cas {
        bool nomme;            // a book file is named (UCI's BookFile)
        const char* courant;   // move of the working directory's book; null: no file
        bool installe;         // the installed book exists
        const char* attendu;   // move offered; null: no book move
        const char* bilan;     // last line printed ("" when nothing is)
    } cas[] = {
        {false, nullptr, true, "g1f3", "2 positions dans la bibliotheque\n"},
        {false, "e2e4", true, "e2e4", "1 positions dans la bibliotheque\n"},
        {false, "", true, nullptr, "0 positions dans la bibliotheque\n"},   // empty, still first
        {false, nullptr, false, nullptr, ""},
        {true, "e2e4", true, "d2d4", "3 positions dans la bibliotheque\n"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.nomme ? "named + " : "") + (c.courant ? c.courant : "(none)") +
                     (c.installe ? " + installed" : ""));
        unlink("nelkbiblio.txt");
        if (c.courant) livre(*c.courant ? std::string(INITIALE) + " " + c.courant + "\n" : "");
        unlink(installee.c_str());
        if (c.installe) {
            FILE* f = fopen(installee.c_str(), "w");
            ASSERT_NE(f, nullptr);
            fprintf(f, "%s g1f3\n%s c7c5\n", INITIALE, APRES_E4);
            fclose(f);
        }
        biblio_installee = installee.c_str();
        if (c.nomme) {
            FILE* f = fopen(nommee.c_str(), "w");
            ASSERT_NE(f, nullptr);
            fprintf(f, "%s d2d4\n%s e7e5\n%s c7c5\n", INITIALE, APRES_E4, APRES_E4);
            fclose(f);
        }
        ASSERT_EQ(choisit_biblio(c.nomme ? nommee.c_str() : ""), 1);
        nouvelle_sortie();
        cd = ca = 12345;
        EXPECT_EQ(biblio(), c.attendu != nullptr);
        const std::string s = sortie_texte();
        EXPECT_EQ(s.substr(s.rfind('\n', s.size() - 2) + 1), c.bilan) << s;
        if (c.attendu) {
            EXPECT_EQ(s.rfind(std::string(c.attendu) + "  --->  ", 0), 0u) << s;
            EXPECT_EQ(nb_lignes_biblio(s), 1) << s;
            EXPECT_EQ(cd, 10 * (c.attendu[1] - '0') + 11 + (c.attendu[0] - 'a'));
            EXPECT_EQ(ca, 10 * (c.attendu[3] - '0') + 11 + (c.attendu[2] - 'a'));
        } else {
            EXPECT_EQ(cd, 12345);
        }
    }
    choisit_biblio("");
    unlink(installee.c_str());
    unlink(nommee.c_str());
}

TEST_F(Biblio, OneMatchingRecordAmongThree) {
    livre(std::string(APRES_E4) + " e7e5\n" + INITIALE + "   e2e4\r\n\n" + APRES_E4 + "\tc7c5\n");
    EXPECT_EQ(biblio(), 1);
    EXPECT_EQ(cd, 35);
    EXPECT_EQ(ca, 55);
    const std::string s = sortie_texte();
    int note = -1;
    char fin[64];
    ASSERT_EQ(sscanf(s.c_str(), "e2e4  --->  %d  ----> Bibliotheque\n%63[^\n]", &note, fin), 2) << s;
    EXPECT_GE(note, 0);
    EXPECT_STREQ(fin, "3 positions dans la bibliotheque");
    EXPECT_EQ(nb_lignes_biblio(s), 1);
}

TEST_F(Biblio, SideToMoveIsNotPartOfTheToken) {
    // Black to move in the initial placement still matches.
    pose_position("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b");
    livre(std::string(INITIALE) + " e2e4\n");
    EXPECT_EQ(biblio(), 1);
}

TEST_F(Biblio, LongAndShortTokens) {
    // Only the first 64 characters of a position and the first 4 of a move
    // count; the rest of a long token is skipped, never read as a token.
    const std::string longue = std::string(INITIALE) + std::string(3000, 'x');
    const std::string courte = std::string(INITIALE).substr(0, 63);
    livre(courte + " a2a3\n" + longue + " g1f3" + std::string(5000, 'z') + "\n" +
          std::string(INITIALE) + "\n");   // last position without a move: no record
    EXPECT_EQ(biblio(), 1);
    EXPECT_EQ(cd, 27);
    EXPECT_EQ(ca, 46);
    const std::string s = sortie_texte();
    EXPECT_EQ(nb_lignes_biblio(s), 1);
    EXPECT_EQ(s.rfind("g1f3  --->  ", 0), 0u) << s;
    EXPECT_NE(s.find("\n2 positions dans la bibliotheque\n"), std::string::npos) << s;
}

TEST_F(Biblio, MoveTextNamingNoSquareMatchesNoMove) {
    // "k0a1" would give a1 by the bare formula; "e2" has no to-square.
    for (const char* coup : {"k0a1", "e2", "e9e4", "E2E4"}) {
        livre(std::string(INITIALE) + " " + coup + "\n");
        cd = ca = 12345;
        EXPECT_EQ(biblio(), 1) << coup;
        EXPECT_TRUE(cd == -1 || ca == -1) << coup;
    }
}

TEST_F(Biblio, RandomPickAmongMatchingRecords) {
    livre(std::string(INITIALE) + " e2e4\n" + INITIALE + " d2d4\n" + INITIALE + " c2c4\n");
    srand(7);
    ASSERT_EQ(biblio(), 1);
    // The winner is the record with the highest draw, the first on ties.
    const std::string s = sortie_texte();
    char coup[8];
    int note, meilleure = -1;
    std::string choisi;
    const char* p = s.c_str();
    int lues = 0;
    while (sscanf(p, "%4s  --->  %d  ----> Bibliotheque\n", coup, &note) == 2) {
        if (note > meilleure) { meilleure = note; choisi = coup; }
        p = strchr(p, '\n') + 1;
        lues++;
    }
    EXPECT_EQ(lues, 3);
    EXPECT_EQ(cd, 10 * (choisi[1] - '0') + 11 + (choisi[0] - 'a'));
    EXPECT_EQ(ca, 10 * (choisi[3] - '0') + 11 + (choisi[2] - 'a'));
}

TEST_F(Biblio, DriverPlaysALegalBookMoveWithoutSearching) {
    livre(std::string(INITIALE) + " g1f3\n");
    temps_max = TEMPS_DEFAUT;
    const int m = nelk_joue(&rapport_console);
    ASSERT_NE(m, -1);
    EXPECT_EQ(pile_coups[m].dep, 27);
    EXPECT_EQ(pile_coups[m].arr, 46);
    EXPECT_EQ(coup_biblio, 1);
    EXPECT_EQ(meilleur[0], m);
    EXPECT_EQ(prof, 0);
    EXPECT_EQ(nb_coups, 0);
    const std::string s = sortie_texte();
    EXPECT_EQ(s.find("Meilleur coup"), std::string::npos);
    EXPECT_NE(s.find("1 positions dans la bibliotheque\n"), std::string::npos);
}

TEST_F(Biblio, DriverFallsBackToTheSearch) {
    // A move that is not in the list, a move that is illegal, and a game
    // past its thirtieth half-move (the book is not read at all).
    struct Cas { const char* position; const char* coup; } cas[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w", "e2e5"},
        {"4k3/8/8/8/8/8/4r3/R3K3 w", "a1a2"},   // king in check from e2
    };
    const std::string jetons[] = {INITIALE,
                                  "....r..." + std::string(40, '.') + "....t..." + "T...R..."};
    for (int i = 0; i < 2; i++) {
        pose_position(cas[i].position);
        livre(jetons[i] + " " + cas[i].coup + "\n");
        nouvelle_sortie();
        prof_max = 1;
        temps_max = TEMPS_DEFAUT;
        const int m = nelk_joue(&entete_seule);
        ASSERT_NE(m, -1) << cas[i].coup;
        EXPECT_EQ(coup_biblio, 0);
        const std::string s = sortie_texte();
        EXPECT_EQ(nb_lignes_biblio(s), 1) << s;
        EXPECT_NE(s.find("  P    Noeuds     Score    Meilleur coup\n\n"), std::string::npos) << s;
    }

    init();
    const char* tour[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
    for (int i = 0; i < 32; i++) {
        int m = trouve_coup(tour[i % 4]);
        ASSERT_EQ(jouer_coup(m), 0);
    }
    livre(std::string(INITIALE) + " e2e4\n");
    nouvelle_sortie();
    prof_max = 1;
    ASSERT_NE(nelk_joue(&entete_seule), -1);
    EXPECT_EQ(sortie_texte().find("Bibliotheque"), std::string::npos);
}

}  // namespace
