// Position editing: the edit sub-protocol shared by the console and the
// XBoard loop.
#include "edit.h"

#include <cstdio>
#include "fen.h"
#include "globales.h"
#include "interface.h"
#include "ecoute.h"

static int code_piece(char lettre) {
    switch (lettre) {
        case 'P': return PION;
        case 'N': return CAVALIER;
        case 'B': return FOU;
        case 'R': return TOUR;
        case 'Q': return DAME;
        case 'K': return ROI;
        default: return VIDE;
    }
}

// Exactly one king of colour c on the board, standing where pos_roi says:
// attack tests and the evaluation start from that square.
static int roi_en_place(int c) {
    int rois = 0;
    for (int i = 0; i < 64; i++) {
        int x = mailbox64[i];
        if (echiquier[x] == ROI && couleur[x] == c) rois++;
    }
    int r = pos_roi[c];
    return rois == 1 && case_valide(r) && echiquier[r] == ROI && couleur[r] == c;
}

int edition(int bavarde) {
    char mot[TAILLE_MOT];
    // Pieces placed during this edit; they only grow.
    int nb[3] = {0, 0, 0};
    int nb_pieces_edit[7][3] = {};
    // The board no longer follows from a set-up's first move.
    ep_depart = 0;

    for (;;) {
        if (bavarde) affiche_echiquier();
        if (!lire_mot(mot)) break;
        int x = 0;
        if (mot[0] != '\0' && mot[1] != '\0') x = case_de_texte(mot[1], mot[2]);
        if (bavarde) fprintf(sortie, "%d \n", x);

        int c = side == NOIR ? NOIR : BLANC;
        char action = mot[0];
        if (action == '.') break;
        if (action == '#') {
            for (int i = 0; i < 64; i++) {
                int s = mailbox64[i];
                echiquier[s] = VIDE;
                couleur[s] = AUCUNE;
                jouee[s] = 0;
            }
            pos_roi[BLANC] = pos_roi[NOIR] = 0;
        } else if (action == 'c') {
            side = OPP(side);
        } else if (action == 'x') {
            if (x == 0) continue;
            echiquier[x] = VIDE;
            couleur[x] = AUCUNE;
            jouee[x] = 0;
        } else {
            int piece = code_piece(action);
            if (piece == VIDE || x == 0) continue;
            nb[c]++;
            nb_pieces_edit[piece][c]++;
            echiquier[x] = piece;
            couleur[x] = c;
            jouee[x] = case_initiale(piece, c, x) ? 0 : 1;
            if (piece == ROI) {
                pos_roi[c] = x;
                // A king on its home square may castle with a rook still
                // on its corner.
                int premier = c == BLANC ? 21 : 91;
                if (x == premier + 4) {
                    if (jouee[premier] == 0) grand_roque[c] = 0;
                    if (jouee[premier + 7] == 0) petit_roque[c] = 0;
                }
            }
        }
    }

    for (int c = BLANC; c <= NOIR; c++) {
        if (nb_pieces_edit[ROI][c] > 1 || nb_pieces_edit[PION][c] > 8 || nb[c] > 16) return 0;
        if (!roi_en_place(c)) return 0;
    }
    return 1;
}
