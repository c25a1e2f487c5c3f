// Position editing: tokens, the home-square rule, the castled flags and
// the acceptance check.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "edit.h"
#include "ecoute.h"
#include "globales.h"
#include "inits.h"

namespace {

// Feeds strings of editing tokens to edition() and checks the board, the flags, the return value
// and the printed echoes it leaves. The tokens drive everything: "#" empties the board, "c"
// changes the colour being placed, a capital piece letter with a square puts a piece there, "x"
// with a square empties it and "." ends. SetUp() starts from init() and turns the global sortie to
// a temporary file, edite() lends the tokens to entree for one call, and imprime() and echos()
// read the output back. Tests that run several edits call init() again between them, since the
// board and flags are globals that edition() does not reset.
class Edition : public ::testing::Test {
protected:
    // fmemopen() reads this buffer in place, so the string must not change until edite() has
    // closed the stream.
    std::string texte_entree;
    FILE* sortie_test = nullptr;

    void SetUp() override {
        init();
        sortie_test = tmpfile();
        sortie = sortie_test;
    }
    void TearDown() override {
        // The globals go back to the standard streams before the file is closed, so the next test
        // never inherits a closed stream.
        sortie = stdout;
        entree_ouvre(stdin);
        if (sortie_test) fclose(sortie_test);
    }

    // Runs edition() on the given tokens.
    int edite(const std::string& tokens) {
        texte_entree = tokens;
        // The size leaves out the terminating null, so end of input comes right after the last
        // token; the cases without a final "." depend on it.
        entree_ouvre(fmemopen(&texte_entree[0], texte_entree.size(), "r"));
        int r = edition();
        fclose(entree);
        entree_ouvre(stdin);
        return r;
    }

    std::string imprime() {
        // Each call returns the whole text since SetUp(): the flush makes pending output readable,
        // and reading to the end leaves the position where later output is appended.
        fflush(sortie_test);
        std::string s;
        rewind(sortie_test);
        char tampon[4096];
        size_t n;
        while ((n = fread(tampon, 1, sizeof tampon, sortie_test)) > 0) s.append(tampon, n);
        return s;
    }

    // The numbers of the echo lines ("%d \n"), in order.
    std::vector<int> echos() {
        std::vector<int> v;
        std::string s = imprime();
        size_t debut = 0;
        while (debut < s.size()) {
            size_t fin = s.find('\n', debut);
            if (fin == std::string::npos) fin = s.size();
            std::string l = s.substr(debut, fin - debut);
            // An echo is digits then one space: "25 " gives 25, while board lines fail because
            // their first non-digit comes before the end. The length test keeps a lone space from
            // reaching stoi(), which would throw.
            if (l.size() >= 2 && l.back() == ' ' &&
                l.find_first_not_of("0123456789") == l.size() - 1)
                v.push_back(std::stoi(l));
            debut = fin + 1;
        }
        return v;
    }

    int pieces_sur_echiquier() {
        int n = 0;
        // Squares run from a1 = 21 to h8 = 98, ten to a rank, so border squares such as 29 and 30
        // fall inside the range and must be filtered out.
        for (int s = 21; s <= 98; s++)
            if (case_valide(s) && echiquier[s] != VIDE) n++;
        return n;
    }
};

TEST_F(Edition, KingsAndRooksOnHomeSquaresAreAcceptedAndMayCastle) {
    side = BLANC;
    // The flags start at 1 so that a 0 afterwards can only come from the edit.
    petit_roque[BLANC] = grand_roque[BLANC] = 1;
    petit_roque[NOIR] = grand_roque[NOIR] = 1;
    EXPECT_EQ(edite("# Ke1 Ra1 Rh1 c Ke8 ."), 1);
    EXPECT_EQ(side, NOIR);
    EXPECT_EQ(pieces_sur_echiquier(), 4);
    EXPECT_EQ(echiquier[25], ROI);
    EXPECT_EQ(couleur[25], BLANC);
    EXPECT_EQ(echiquier[95], ROI);
    EXPECT_EQ(couleur[95], NOIR);
    EXPECT_EQ(echiquier[21], TOUR);
    EXPECT_EQ(echiquier[28], TOUR);
    EXPECT_EQ(pos_roi[BLANC], 25);
    EXPECT_EQ(pos_roi[NOIR], 95);
    for (int s : {21, 25, 28, 95}) EXPECT_EQ(jouee[s], 0) << s;
    EXPECT_EQ(petit_roque[BLANC], 0);
    EXPECT_EQ(grand_roque[BLANC], 0);
    // Black's flags clear although a8 and h8 are empty: an empty corner counts as unmoved.
    EXPECT_EQ(petit_roque[NOIR], 0);
    EXPECT_EQ(grand_roque[NOIR], 0);
    // One echo per token; tokens naming no square echo 0.
    EXPECT_EQ(echos(), (std::vector<int>{0, 25, 21, 28, 0, 95, 0}));
}

TEST_F(Edition, KingOnHomeSquareClearsOnlyTheFlagsOfUnmovedCorners) {
    side = BLANC;
    petit_roque[BLANC] = grand_roque[BLANC] = 1;
    // A bishop on h1 is off its home square, so that corner counts as moved.
    EXPECT_EQ(edite("# Bh1 Ke1 c Ke8 ."), 1);
    EXPECT_EQ(jouee[28], 1);
    EXPECT_EQ(petit_roque[BLANC], 1);
    EXPECT_EQ(grand_roque[BLANC], 0);
}

TEST_F(Edition, KingOffItsHomeSquareLeavesTheFlags) {
    side = BLANC;
    petit_roque[BLANC] = grand_roque[BLANC] = 1;
    petit_roque[NOIR] = grand_roque[NOIR] = 1;
    EXPECT_EQ(edite("# Kf1 c Kd8 ."), 1);
    EXPECT_EQ(petit_roque[BLANC], 1);
    EXPECT_EQ(grand_roque[BLANC], 1);
    EXPECT_EQ(petit_roque[NOIR], 1);
    EXPECT_EQ(grand_roque[NOIR], 1);
    EXPECT_EQ(jouee[26], 1);
    EXPECT_EQ(jouee[94], 1);
}

TEST_F(Edition, HomeSquaresDecideWhetherAPieceCountsAsMoved) {
    struct Cas {
        const char* jeton;
        int couleur_posee;
        int case_;
        int piece;
        int jouee_attendue;
    };
    const Cas cas[] = {
        {"Pe2", BLANC, 35, PION, 0},     {"Pe3", BLANC, 45, PION, 1},
        {"Pd7", NOIR, 84, PION, 0},      {"Pd2", NOIR, 34, PION, 1},
        {"Pd7", BLANC, 84, PION, 1},     {"Nb1", BLANC, 22, CAVALIER, 0},
        {"Ng1", BLANC, 27, CAVALIER, 0}, {"Nb8", BLANC, 92, CAVALIER, 1},
        {"Ng8", NOIR, 97, CAVALIER, 0},  {"Nc1", BLANC, 23, CAVALIER, 1},
        {"Bc1", BLANC, 23, FOU, 0},      {"Bf8", NOIR, 96, FOU, 0},
        {"Bb1", BLANC, 22, FOU, 1},      {"Ra1", BLANC, 21, TOUR, 0},
        {"Rh8", NOIR, 98, TOUR, 0},      {"Rh1", NOIR, 28, TOUR, 1},
        {"Qd1", BLANC, 24, DAME, 0},     {"Qd8", NOIR, 94, DAME, 0},
        {"Qd8", BLANC, 94, DAME, 1},     {"Qe1", BLANC, 25, DAME, 1},
        {"Ke8", NOIR, 95, ROI, 0},       {"Ke1", NOIR, 25, ROI, 1},
    };
    for (const Cas& c : cas) {
        init();
        // No "c" token is used here, so the side set beforehand decides the colour of the piece.
        side = c.couleur_posee;
        // The result is not checked, since a board with a single piece lacks a king and is
        // refused; the square is filled all the same.
        edite(std::string("# ") + c.jeton + " .");
        EXPECT_EQ(echiquier[c.case_], c.piece) << c.jeton;
        EXPECT_EQ(couleur[c.case_], c.couleur_posee) << c.jeton;
        EXPECT_EQ(jouee[c.case_], c.jouee_attendue) << c.jeton;
    }
}

TEST_F(Edition, CountCheckAndMissingKings) {
    // Nine pawns and a king make only ten pieces, so the limit of eight pawns alone can cause the
    // refusal.
    std::string neuf_pions_blancs = "Pa2 Pb2 Pc2 Pd2 Pe2 Pf2 Pg2 Ph2 Pa3 ";
    std::string neuf_pions_noirs = "Pa7 Pb7 Pc7 Pd7 Pe7 Pf7 Pg7 Ph7 Pa6 ";
    std::string quinze_dames;
    // All fifteen land on one square: the board shows one queen, but with the king the counter
    // reaches 16.
    for (int i = 0; i < 15; i++) quinze_dames += "Qa3 ";
    struct Cas {
        std::string jetons;
        int attendu;
    };
    const Cas cas[] = {
        {"# Ke1 c Ke8 .", 1},
        // Counters only grow: a king removed and placed again is a second.
        {"# Ke1 xe1 Ke1 c Ke8 .", 0},
        {"# Ke1 Kd1 c Ke8 .", 0},
        {"# Ke1 c Ke8 Kd8 .", 0},
        {"# Ke1 " + neuf_pions_blancs + "c Ke8 .", 0},
        {"# Ke1 c Ke8 " + neuf_pions_noirs + ".", 0},
        {"# Ke1 Pa2 Pb2 Pc2 Pd2 Pe2 Pf2 Pg2 Ph2 c Ke8 .", 1},
        // Sixteen pieces a side pass, seventeen fail (overwrites count).
        {"# Ke1 " + quinze_dames + "c Ke8 .", 1},
        {"# Ke1 " + quinze_dames + "Qa3 c Ke8 .", 0},
        {"# Ke1 c Ke8 " + quinze_dames + ".", 1},
        {"# Ke1 c Ke8 " + quinze_dames + "Qb3 .", 0},
        // A position needs a king of each colour, where pos_roi says.
        {"# .", 0},
        {"# Ke1 .", 0},
        {"# c Ke8 .", 0},
        {"# Ke1 c Ke8 xe8 .", 0},
        {"# Ke1 Qe1 c Ke8 .", 0},
        // End of input ends the edit like ".".
        {"# Ke1 c Ke8", 1},
        {"# Ke1", 0},
    };
    for (const Cas& c : cas) {
        init();
        EXPECT_EQ(edite(c.jetons), c.attendu) << c.jetons;
    }
}

TEST_F(Edition, TheBoardStaysAsEditedWhenRefused) {
    EXPECT_EQ(edite("# Ke1 Kd1 Pe4 c Ke8 ."), 0);
    EXPECT_EQ(echiquier[24], ROI);
    EXPECT_EQ(echiquier[25], ROI);
    EXPECT_EQ(echiquier[55], PION);
    // With two white kings, pos_roi follows the one placed last, on d1.
    EXPECT_EQ(pos_roi[BLANC], 24);
    EXPECT_EQ(side, NOIR);
}

TEST_F(Edition, EditingWithoutClearingChangesOnlyTheSquaresNamed) {
    int nb = nb_coups;
    U64 cle = hash_code[0];
    EXPECT_EQ(edite("xe2 Pe4 ."), 1);
    EXPECT_EQ(echiquier[35], VIDE);
    EXPECT_EQ(couleur[35], AUCUNE);
    EXPECT_EQ(echiquier[55], PION);
    EXPECT_EQ(couleur[55], BLANC);
    EXPECT_EQ(jouee[55], 1);
    EXPECT_EQ(echiquier[25], ROI);
    EXPECT_EQ(pos_roi[BLANC], 25);
    EXPECT_EQ(pos_roi[NOIR], 95);
    EXPECT_EQ(pieces_sur_echiquier(), 32);
    EXPECT_EQ(side, BLANC);
    // An edit is not a move: the half-move count and the stored key stay as they were, though the
    // pawn has changed squares.
    EXPECT_EQ(nb_coups, nb);
    EXPECT_EQ(hash_code[0], cle);
}

TEST_F(Edition, ColourSwitchTwiceLeavesTheSide) {
    side = NOIR;
    edite("c c .");
    EXPECT_EQ(side, NOIR);
    init();
    side = BLANC;
    edite("c .");
    EXPECT_EQ(side, NOIR);
}

TEST_F(Edition, TokensNamingNoSquareOrNoActionAreIgnoredAfterTheirEcho) {
    // pe7 and Ae2 have no action; Pi9, Pe9, Pe0, xz1 and Pe name no square.
    EXPECT_EQ(edite("# Ke1 c Ke8 pe7 Ae2 Pi9 Pe9 Pe0 xz1 Pe xe8 ."), 0);
    // Thirteen tokens give thirteen echoes. The square is read apart from the action, so pe7 and
    // Ae2 echo 85 and 35 and still place nothing.
    EXPECT_EQ(echos(), (std::vector<int>{0, 25, 0, 95, 85, 35, 0, 0, 0, 0, 0, 95, 0}));
    EXPECT_EQ(echiquier[85], VIDE);
    EXPECT_EQ(echiquier[35], VIDE);
    EXPECT_EQ(echiquier[95], VIDE);
    EXPECT_EQ(pieces_sur_echiquier(), 1);
    // xe8 removed the king without moving pos_roi.
    EXPECT_EQ(pos_roi[NOIR], 95);
}

TEST_F(Edition, BoardShownBeforeEveryToken) {
    edite("# Ke1 c Ke8 .");
    std::string s = imprime();
    size_t n = 0;
    // Both banners are counted because "c" changes the side midway; five tokens give five boards,
    // with none after the final ".".
    for (size_t p = s.find("BLANC JOUE"); p != std::string::npos; p = s.find("BLANC JOUE", p + 1)) n++;
    for (size_t p = s.find("NOIR JOUE"); p != std::string::npos; p = s.find("NOIR JOUE", p + 1)) n++;
    EXPECT_EQ(n, 5u);
}

TEST_F(Edition, LongTokensAreCutAndTheirTailIsNotAnotherToken) {
    // The first 255 characters are a rook token for a1; what follows in the
    // same word would place a king on d4 if it were read as a new token.
    std::string long_mot = "Ra1" + std::string(252, 'y') + "Kd4" + std::string(5000, 'z');
    // A king read from the tail would be White's second and turn this result into 0.
    EXPECT_EQ(edite("# Ke1 " + long_mot + " c Ke8 ."), 1);
    EXPECT_EQ(echiquier[21], TOUR);
    EXPECT_EQ(echiquier[64], VIDE);
    EXPECT_EQ(echos().size(), 6u);
}

}  // namespace
