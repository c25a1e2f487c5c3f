// Move text, the board display, the best line and the game's result.
#include "interface.h"

#include <cstring>

#include "eval.h"
#include "globales.h"
#include "partie.h"

// File letter and rank digit of a square, read through mail_box. Indices
// outside the board arrays read as a1 rather than past the table.
static char colonne(int s) { return (char)('a' + ((s >= 0 && s < 120 ? mail_box[s] : 0) & 7)); }
// mail_box numbers the playing squares 0 to 63 from a1, rank by rank, so the low three bits give
// the file and the next three the rank: square 45 holds 20, file 4 and rank index 2, hence e3.
// Frame squares hold 0 and read as a1 too.
static char rangee(int s) { return (char)('1' + (((s >= 0 && s < 120 ? mail_box[s] : 0) >> 3) & 7)); }

// Writes the four characters of a move's squares at t.
static void ecrit_cases(char* t, int dep, int arr) {
    // Exactly four characters and no terminating zero: each caller ends the string itself.
    t[0] = colonne(dep);
    t[1] = rangee(dep);
    t[2] = colonne(arr);
    t[3] = rangee(arr);
}

// The text lives in one static buffer, overwritten by the next call: print or copy it before
// asking for another move.
char* move_str(COUP c) {
    static char str[6];
    static const char promo[] = "qrbn";
    switch (c.type) {
        case NORMAL:
        case PRISE:
        case EN_PASSANT:
            ecrit_cases(str, c.dep, c.arr);
            str[4] = 0;
            break;
        case PETIT_ROQUE:
            // Both castling texts are five characters plus the zero, so six bytes fill the buffer
            // exactly.
            memcpy(str, " o-o ", 6);
            break;
        case GRAND_ROQUE:
            memcpy(str, "o-o-o", 6);
            break;
        case PROMO_DAME:
        case PROMO_TOUR:
        case PROMO_FOU:
        case PROMO_CAVALIER:
            ecrit_cases(str, c.dep, c.arr);
            // Relies on the four promotion types being consecutive, in the order queen, rook,
            // bishop, knight.
            str[4] = promo[c.type - PROMO_DAME];
            str[5] = 0;
            break;
        default:
            break;  // unknown type: the previous text stays
    }
    return str;
}

static void ligne_bord() { fprintf(sortie, "   +---+---+---+---+---+---+---+---+\n"); }

void affiche_echiquier() {
    // Displaying the board also updates the global PHASE, printed further down.
    PHASE = phase_en_cours();
    for (int r = 8; r >= 1; r--) {
        ligne_bord();
        fprintf(sortie, "%d  |", r);
        for (int f = 0; f < 8; f++) {
            // mailbox64 is read from the top rank down: its entries 0 to 7 are printed as rank 8,
            // whereas mail_box counts from rank 1.
            int s = mailbox64[f + 8 * (8 - r)];
            int p = echiquier[s];
            if (p == VIDE) {
                fprintf(sortie, "   |");
            } else if (p >= PION && p <= ROI) {
                // nom_piece holds the six white letters, then the six black ones: code 1 reads
                // entry 0 for White and 6 for Black.
                fprintf(sortie, " %c |", nom_piece[couleur[s] == BLANC ? p - 1 : p + 5]);
            } else {
                fprintf(sortie, " ? |");
            }
        }
        fprintf(sortie, "\n");
    }
    ligne_bord();
    fprintf(sortie, "\n     A   B   C   D   E   F   G   H\n\n");
    fprintf(sortie, "           -----------------\n");
    fprintf(sortie, side == BLANC ? "           |   BLANC JOUE  |\n"
                                  : "           |   NOIR JOUE   |\n");
    fprintf(sortie, "           -----------------\n\n");
    fprintf(sortie, "nbre coups (pour rd 50 coups) : %d\n", regle_50[nb_coups]);
    fprintf(sortie, "nb coups   %d\n", nb_coups);
    fprintf(sortie, "materiel blanc et noir : %d  %d \n", materiel[1], materiel[2]);
    fprintf(sortie, "phase     : %d\n", PHASE);
    fprintf(sortie, "hash code : %20llu\n", (unsigned long long)hash_code[nb_coups]);
}

// The reasons are separate bits, so several lines may come out. On mate, side is the mated player,
// hence 0-1 with White to move.
void affiche_fin(int fin) {
    if (fin & FIN_MAT)
        fprintf(sortie, side == BLANC ? "0-1 {Black mates}\n" : "1-0 {White mates}\n");
    if (fin & FIN_PAT) fprintf(sortie, "1/2-1/2 {Stalemate}\n");
    if (fin & FIN_CINQUANTE) fprintf(sortie, "1/2-1/2 {Draw by fifty move rule}\n");
    if (fin & FIN_REPETITION) fprintf(sortie, "1/2-1/2 {Draw by threefold repetition}\n");
    if (fin & FIN_MATERIEL) fprintf(sortie, "1/2-1/2 {Draw by insufficient material}\n");
}

void affiche_resultat() { affiche_fin(fin_de_partie()); }

void texte_uci(const COUP& c, char t[6]) {
    ecrit_cases(t, c.dep, c.arr);
    t[4] = c.type >= PROMO_DAME && c.type <= PROMO_CAVALIER ? "qrbn"[c.type - PROMO_DAME] : '\0';
    t[5] = '\0';
}

void affiche_entete_recherche() { fprintf(sortie, "  P    Noeuds     Score    Meilleur coup\n\n"); }

void affichage_meilleure_suite(const COUP* ligne, int longueur, int promotions) {
    // Zero-filled because ecrit_cases leaves t[4] alone: without promotions, that zero ends each
    // move's text.
    char t[6] = {0};
    for (int i = 0; i < longueur; i++) {
        ecrit_cases(t, ligne[i].dep, ligne[i].arr);
        if (promotions) texte_uci(ligne[i], t);
        fprintf(sortie, "%s  ", t);
    }
    fprintf(sortie, "\n");
}
