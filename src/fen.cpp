// Positions as FEN text. A FEN is read into a scratch position, checked,
// and only then laid on the board; the one check that needs the attack
// test (the side not to move must not be in check) runs on the board and
// undoes the set-up when it fails.
#include "fen.h"

#include <cstdio>
#include <cstring>

#include "analyse.h"
#include "globales.h"
#include "hash.h"
#include "texte.h"

// Counters beyond this belong to no real game.
static constexpr int COMPTEUR_MAX = 999999;
static const char LETTRES[] = "PNBRQKpnbrqk";

struct FEN_LUE {
    int piece[120], coul[120];  // by mailbox square, playing squares only
    int trait;
    int petit[3], grand[3];  // castling rights per colour
    int case_ep;             // 0: none
    int regle_50, numero;
};

int case_initiale(int piece, int c, int x) {
    int rang = c == BLANC ? 20 : 90;  // first-rank offset of the colour
    int f = x - rang - 1;             // file 0..7 when on that rank
    switch (piece) {
        case PION: return x >= (c == BLANC ? 31 : 81) && x <= (c == BLANC ? 38 : 88);
        case CAVALIER: return f == 1 || f == 6;
        case FOU: return f == 2 || f == 5;
        case TOUR: return f == 0 || f == 7;
        case DAME: return f == 3;
        case ROI: return f == 4;
        default: return 0;
    }
}

// First square of colour c's back rank.
static int premiere_case(int c) { return c == BLANC ? 21 : 91; }

// Whether x (a square of the given pieces and colours) can be the
// en-passant target with trait to move: the enemy pawn has just come two
// squares past it, so x and the square it came from are empty.
static int ep_possible(int x, int trait, const int* piece, const int* coul) {
    if (!case_valide(x)) return 0;
    const int rang = x / 10 - 1;
    if (rang != (trait == BLANC ? 6 : 3)) return 0;
    const int vers_depart = trait == BLANC ? 10 : -10;
    const int pion = x - vers_depart, depart = x + vers_depart;
    return piece[x] == VIDE && piece[depart] == VIDE && piece[pion] == PION &&
           coul[pion] == OPP(trait);
}

// Whether colour c's king and the rook of one corner stand where castling
// on that side needs them.
static int roque_en_place(int c, int petit, const int* piece, const int* coul) {
    const int p = premiere_case(c), roi = p + 4, coin = petit ? p + 7 : p;
    return piece[roi] == ROI && coul[roi] == c && piece[coin] == TOUR && coul[coin] == c;
}

static int lit_pieces(const char* t, int n, FEN_LUE& f) {
    int rang = 8, col = 0;
    for (int i = 0; i < n; i++) {
        const char ch = t[i];
        if (ch == '/') {
            if (col != 8 || rang == 1) return 0;
            rang--;
            col = 0;
        } else if (ch >= '1' && ch <= '8') {
            col += ch - '0';
            if (col > 8) return 0;
        } else {
            const char* l = strchr(LETTRES, ch);
            if (!l || ch == '\0' || col >= 8) return 0;
            const int k = (int)(l - LETTRES);
            const int x = 10 * rang + 11 + col;
            f.piece[x] = k % 6 + 1;
            f.coul[x] = k < 6 ? BLANC : NOIR;
            col++;
        }
    }
    return rang == 1 && col == 8;
}

static int lit_droits(const char* t, int n, FEN_LUE& f) {
    if (n == 1 && t[0] == '-') return 1;
    if (n > 4) return 0;
    for (int i = 0; i < n; i++) {
        int* droit;
        switch (t[i]) {
            case 'K': droit = &f.petit[BLANC]; break;
            case 'Q': droit = &f.grand[BLANC]; break;
            case 'k': droit = &f.petit[NOIR]; break;
            case 'q': droit = &f.grand[NOIR]; break;
            default: return 0;
        }
        if (*droit) return 0;
        *droit = 1;
    }
    return 1;
}

// A counter of at most six digits.
static int lit_compteur(const char* t, int n, int* v) {
    if (n < 1 || n > 6) return 0;
    int x = 0;
    for (int i = 0; i < n; i++) {
        if (t[i] < '0' || t[i] > '9') return 0;
        x = 10 * x + (t[i] - '0');
    }
    *v = x;
    return x <= COMPTEUR_MAX;
}

static int lit_fen(const char* texte, FEN_LUE& f) {
    memset(&f, 0, sizeof f);
    const char* p = texte;
    const char* t;
    int n = prochain_mot(&p, &t);
    if (!lit_pieces(t, n, f)) return 0;
    n = prochain_mot(&p, &t);
    if (n != 1 || (t[0] != 'w' && t[0] != 'b')) return 0;
    f.trait = t[0] == 'w' ? BLANC : NOIR;
    n = prochain_mot(&p, &t);
    if (n == 0 || !lit_droits(t, n, f)) return 0;
    n = prochain_mot(&p, &t);
    if (n == 1 && t[0] == '-') {
        f.case_ep = 0;
    } else {
        if (n != 2) return 0;
        f.case_ep = case_de_texte(t[0], t[1]);
        if (f.case_ep == 0) return 0;
    }
    // The two counters may be left out together.
    f.regle_50 = 0;
    f.numero = 1;
    n = prochain_mot(&p, &t);
    if (n > 0) {
        if (!lit_compteur(t, n, &f.regle_50)) return 0;
        n = prochain_mot(&p, &t);
        if (!lit_compteur(t, n, &f.numero)) return 0;
        if (f.numero == 0) f.numero = 1;  // some writers start at 0
    }
    n = prochain_mot(&p, &t);
    return n == 0;
}

// Everything but the attack test.
static int fen_plausible(const FEN_LUE& f) {
    int rois[3] = {0, 0, 0}, pions[3] = {0, 0, 0}, pieces[3] = {0, 0, 0};
    for (int x = 21; x <= 98; x++) {
        if (!case_valide(x) || f.piece[x] == VIDE) continue;
        const int c = f.coul[x];
        pieces[c]++;
        if (f.piece[x] == ROI) rois[c]++;
        if (f.piece[x] == PION) {
            pions[c]++;
            const int rang = x / 10 - 1;
            if (rang == 1 || rang == 8) return 0;
        }
    }
    for (int c = BLANC; c <= NOIR; c++) {
        if (rois[c] != 1 || pions[c] > 8 || pieces[c] > 16) return 0;
        if (f.petit[c] && !roque_en_place(c, 1, f.piece, f.coul)) return 0;
        if (f.grand[c] && !roque_en_place(c, 0, f.piece, f.coul)) return 0;
    }
    return f.case_ep == 0 || ep_possible(f.case_ep, f.trait, f.piece, f.coul);
}

// The part of the game a set-up replaces, kept to undo a refused one.
struct POSITION_GARDEE {
    int echiquier[120], couleur[120], jouee[120];
    int pos_roi[3], petit_roque[3], grand_roque[3];
    int side, nb_coups, regle_50, ep_depart, numero_depart;
    U64 cle;
};

static void garde(POSITION_GARDEE& g) {
    memcpy(g.echiquier, echiquier, sizeof g.echiquier);
    memcpy(g.couleur, couleur, sizeof g.couleur);
    memcpy(g.jouee, jouee, sizeof g.jouee);
    memcpy(g.pos_roi, pos_roi, sizeof g.pos_roi);
    memcpy(g.petit_roque, petit_roque, sizeof g.petit_roque);
    memcpy(g.grand_roque, grand_roque, sizeof g.grand_roque);
    g.side = side;
    g.nb_coups = nb_coups;
    g.regle_50 = regle_50[0];
    g.ep_depart = ep_depart;
    g.numero_depart = numero_depart;
    g.cle = hash_code[0];
}

static void rend(const POSITION_GARDEE& g) {
    memcpy(echiquier, g.echiquier, sizeof g.echiquier);
    memcpy(couleur, g.couleur, sizeof g.couleur);
    memcpy(jouee, g.jouee, sizeof g.jouee);
    memcpy(pos_roi, g.pos_roi, sizeof g.pos_roi);
    memcpy(petit_roque, g.petit_roque, sizeof g.petit_roque);
    memcpy(grand_roque, g.grand_roque, sizeof g.grand_roque);
    side = g.side;
    nb_coups = g.nb_coups;
    regle_50[0] = g.regle_50;
    ep_depart = g.ep_depart;
    numero_depart = g.numero_depart;
    hash_code[0] = g.cle;
}

// Lays a checked FEN on the board. Pieces count as unmoved on their home
// squares (a pawn on its second rank may advance two squares); a castling
// right that is absent marks its corner as moved and its side as having
// castled there, so that no such castling is generated.
static void pose(const FEN_LUE& f) {
    for (int x = 21; x <= 98; x++) {
        if (!case_valide(x)) continue;
        echiquier[x] = f.piece[x];
        couleur[x] = f.coul[x];
        jouee[x] = f.piece[x] != VIDE && !case_initiale(f.piece[x], f.coul[x], x);
        if (f.piece[x] == ROI) pos_roi[f.coul[x]] = x;
    }
    for (int c = BLANC; c <= NOIR; c++) {
        const int p = premiere_case(c);
        petit_roque[c] = !f.petit[c];
        grand_roque[c] = !f.grand[c];
        if (!f.petit[c]) jouee[p + 7] = 1;
        if (!f.grand[c]) jouee[p] = 1;
    }
    side = f.trait;
    nb_coups = 0;
    regle_50[0] = f.regle_50;
    ep_depart = f.case_ep;
    numero_depart = f.numero;
    hash_code[0] = init_hash_position() ^ (side == NOIR ? hash_side : 0);
    prof = 0;
    limite_pile[0] = 0;
}

int pose_fen(const char* texte) {
    static FEN_LUE f;
    if (!lit_fen(texte, f) || !fen_plausible(f)) return 0;
    static POSITION_GARDEE g;
    garde(g);
    pose(f);
    const int autre = OPP(side);
    if (atak(autre, pos_roi[autre])) {
        rend(g);
        return 0;
    }
    return 1;
}

static int droit_roque(int c, int petit) {
    const int p = premiere_case(c), coin = petit ? p + 7 : p;
    return (petit ? petit_roque[c] : grand_roque[c]) == 0 && jouee[p + 4] == 0 &&
           jouee[coin] == 0 && roque_en_place(c, petit, echiquier, couleur);
}

void ecrit_fen(char fen[TAILLE_FEN]) {
    int n = 0;
    for (int rang = 8; rang >= 1; rang--) {
        int vides = 0;
        for (int col = 0; col < 8; col++) {
            const int x = 10 * rang + 11 + col, p = echiquier[x];
            if (p < PION || p > ROI) {
                vides++;
                continue;
            }
            if (vides) fen[n++] = (char)('0' + vides);
            vides = 0;
            fen[n++] = LETTRES[p - 1 + (couleur[x] == NOIR ? 6 : 0)];
        }
        if (vides) fen[n++] = (char)('0' + vides);
        if (rang > 1) fen[n++] = '/';
    }
    fen[n++] = ' ';
    fen[n++] = side == NOIR ? 'b' : 'w';
    fen[n++] = ' ';
    const int debut_droits = n;
    if (droit_roque(BLANC, 1)) fen[n++] = 'K';
    if (droit_roque(BLANC, 0)) fen[n++] = 'Q';
    if (droit_roque(NOIR, 1)) fen[n++] = 'k';
    if (droit_roque(NOIR, 0)) fen[n++] = 'q';
    if (n == debut_droits) fen[n++] = '-';
    fen[n++] = ' ';
    const int h = nb_coups < 0 ? 0 : nb_coups < taille_histo ? nb_coups : taille_histo - 1;
    const int x = h > 0 ? ep[h - 1] : ep_depart;
    if (ep_possible(x, side, echiquier, couleur)) {
        fen[n++] = (char)('a' + (x % 10 - 1));
        fen[n++] = (char)('0' + (x / 10 - 1));
    } else {
        fen[n++] = '-';
    }
    // The side that moved first: the one to move now, or the other after
    // an odd number of half-moves.
    const int premier = h % 2 == 0 ? side : OPP(side);
    snprintf(fen + n, TAILLE_FEN - n, " %d %d", regle_50[h],
             numero_depart + (h + (premier == NOIR ? 1 : 0)) / 2);
}
