// Move text, the board display, the best line and the game-end check.
#include "interface.h"

#include <cstring>

#include "analyse.h"
#include "eval.h"
#include "gencoups.h"
#include "globales.h"
#include "recherche.h"

// File letter and rank digit of a square, read through mail_box. Indices
// outside the board arrays read as a1 rather than past the table.
static char colonne(int s) { return (char)('a' + ((s >= 0 && s < 120 ? mail_box[s] : 0) & 7)); }
static char rangee(int s) { return (char)('1' + (((s >= 0 && s < 120 ? mail_box[s] : 0) >> 3) & 7)); }

// Writes the four characters of a move's squares at t.
static void ecrit_cases(char* t, int dep, int arr) {
    t[0] = colonne(dep);
    t[1] = rangee(dep);
    t[2] = colonne(arr);
    t[3] = rangee(arr);
}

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
    PHASE = phase_en_cours();
    for (int r = 8; r >= 1; r--) {
        ligne_bord();
        fprintf(sortie, "%d  |", r);
        for (int f = 0; f < 8; f++) {
            int s = mailbox64[f + 8 * (8 - r)];
            int p = echiquier[s];
            if (p == VIDE) {
                fprintf(sortie, "   |");
            } else if (p >= PION && p <= ROI) {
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

void affiche_resultat() {
    prof = 0;
    for (int i = 0; i <= 99; i++) limite_pile[i] = 0;
    // Trying a move writes the history entry above nb_coups.
    if (nb_coups >= TAILLE_HISTO - 1) return;
    gen_coups();

    int legal = 0;
    for (int i = limite_pile[0]; i < limite_pile[1] && !legal; i++) {
        legal = !jouer_coup(i);
        dejouer_coup(i);
    }
    if (!legal) {
        if (atak(side, pos_roi[side]))
            fprintf(sortie, side == BLANC ? "0-1 {Black mates}\n" : "1-0 {White mates}\n");
        else
            fprintf(sortie, "1/2-1/2 {Stalemate}\n");
        return;
    }
    if (regle_50[nb_coups] > 99) {
        fprintf(sortie, "1/2-1/2 {Draw by fifty move rule}\n");
        return;
    }
    eval();
    if (repetition() == 3) fprintf(sortie, "1/2-1/2 {Draw by threefold repetition}\n");
    if (PHASE == 8) fprintf(sortie, "1/2-1/2 {Draw by insufficient material}\n");
}

void texte_uci(const COUP& c, char t[6]) {
    ecrit_cases(t, c.dep, c.arr);
    t[4] = c.type >= PROMO_DAME && c.type <= PROMO_CAVALIER ? "qrbn"[c.type - PROMO_DAME] : '\0';
    t[5] = '\0';
}

void affiche_entete_recherche() { fprintf(sortie, "  P    Noeuds     Score    Meilleur coup\n\n"); }

void affichage_meilleure_suite(const COUP* ligne, int longueur) {
    char t[5] = {0};
    for (int i = 0; i < longueur; i++) {
        ecrit_cases(t, ligne[i].dep, ligne[i].arr);
        fprintf(sortie, "%s  ", t);
    }
    fprintf(sortie, "\n");
}
