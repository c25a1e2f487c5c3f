// Attack test, making and unmaking moves, perft and the search driver.
#include "analyse.h"

#include <cstring>

#include "biblio.h"
#include "eval.h"
#include "gencoups.h"
#include "globales.h"
#include "hash.h"
#include "horloge.h"
#include "parallele.h"
#include "recherche.h"
#include "recherche_forte.h"
#include "reseau.h"
#include "temps.h"

// Attackers as piece-code bit sets (bit p for piece code p).
static constexpr int BIT(int p) { return 1 << p; }
static constexpr int DROITE = BIT(TOUR) | BIT(DAME), DIAG = BIT(FOU) | BIT(DAME);

// One line from x in step di: the first piece met attacks x if it has
// colour e and is in loin, or in pres when it stands right next to x
// (pres adds the king, and the pawn on its capturing diagonals). With no
// piece kind in loin, the line is not walked past its first square.
static inline int ligne(long x, long di, int e, int pres, int loin) {
    long y = x + di;
    int p = echiquier[y];
    if (p == VIDE) {
        if (loin == 0) return 0;
        do {
            y += di;
            p = echiquier[y];
        } while (p == VIDE);
        return couleur[y] == e && ((loin >> p) & 1);
    }
    return couleur[y] == e && ((pres >> p) & 1);
}

static inline int cavalier(long y, int e) { return echiquier[y] == CAVALIER && couleur[y] == e; }

static constexpr int TOUTES_ESPECES =
    BIT(PION) | BIT(CAVALIER) | BIT(FOU) | BIT(TOUR) | BIT(DAME) | BIT(ROI);

// The attack test looking only for the enemy piece kinds in the bit set
// especes (bit p for piece code p); compiled apart for the full set, where
// the masks fold away.
template <bool TOUTES>
static inline int attaque(int c, int x, int especes) {
    if (TOUTES) especes = TOUTES_ESPECES;
    // Only a playing square can be examined: an edited position may leave
    // a king square at 0, and a scan from the frame would leave the board.
    if ((unsigned)(x - 21) > 77u || echiquier[x] == CADRE) return 0;
    const int e = OPP(c);
    const long s = x;
    // Enemy pawns take towards x from the diagonal squares ahead of a pawn
    // of colour c on x: x + 9 and x + 11 for white, x - 9 and x - 11 for black.
    const int haut = (DIAG | BIT(ROI) | (c == BLANC ? BIT(PION) : 0)) & especes;
    const int bas = (DIAG | BIT(ROI) | (c == BLANC ? 0 : BIT(PION))) & especes;
    const int droite = (DROITE | BIT(ROI)) & especes;
    const int droite_loin = DROITE & especes, diag_loin = DIAG & especes;
    if (ligne(s, 10, e, droite, droite_loin) || ligne(s, -10, e, droite, droite_loin) ||
        ligne(s, 1, e, droite, droite_loin) || ligne(s, -1, e, droite, droite_loin) ||
        ligne(s, 11, e, haut, diag_loin) || ligne(s, -11, e, bas, diag_loin) ||
        ligne(s, 9, e, haut, diag_loin) || ligne(s, -9, e, bas, diag_loin))
        return 1;
    if ((especes & BIT(CAVALIER)) == 0) return 0;
    return cavalier(s + 8, e) || cavalier(s - 8, e) || cavalier(s + 12, e) ||
           cavalier(s - 12, e) || cavalier(s + 19, e) || cavalier(s - 19, e) ||
           cavalier(s + 21, e) || cavalier(s - 21, e);
}

int atak(int c, int x) { return attaque<true>(c, x, TOUTES_ESPECES); }

// For each difference y - x between two squares (offset by 77), the step
// leading from x towards y when they share a rank, file or diagonal, else 0.
// On the 10-wide board the multiples of 1 (up to 7), 9, 10 and 11 that fit
// never coincide, so one entry serves every pair. A pair that only looks
// aligned (across the edge) has its walk stopped by the frame.
struct DIRECTIONS {
    signed char pas[155];
};
static constexpr DIRECTIONS fait_directions() {
    DIRECTIONS t{};
    for (int k = 1; k <= 8; k++)
        for (int n = 1; n <= 7; n++) t.pas[77 + n * d[k]] = (signed char)d[k];
    return t;
}
static constexpr DIRECTIONS direction = fait_directions();

// Whether the mover's king on r is attacked once the piece from dep has
// left, for a move that is neither by the king nor en passant made from a
// position where that king was not in check. Only the line from r through
// dep can have opened: the arrival square now holds one of the mover's
// pieces, and a capture only takes an enemy piece away.
static inline int decouvert(int r, int dep, int e) {
    const int di = direction.pas[dep - r + 77];
    if (di == 0) return 0;
    const int tireurs = (di == 1 || di == -1 || di == 10 || di == -10) ? DROITE : DIAG;
    return ligne(r, di, e, tireurs, tireurs);
}

int atak_especes(int c, int x, int especes) { return attaque<false>(c, x, especes); }

// Makes refused (history full, or no such stack entry) and the half-move
// count they were refused at: each one's matching dejouer_coup must leave
// the position alone. A refused make changes nothing, so pending refusals
// are all at one count; a later successful make proves them stale.
static thread_local int coups_refuses;
static thread_local int niveau_refus;

thread_local int etape_roi_sauf = -1;
thread_local U64 cle_roi_sauf;

// The search's piece sets and counts after side s's move of type from dep
// to arr (sens -1), or before it when it is taken back (sens +1), with p
// the moving piece and prise the piece taken on arr (VIDE if none). The
// sets change the same way both ways; the counts change only when a piece
// leaves the board or a pawn is promoted.
static inline void suivi_coup(int s, int dep, int arr, int type, int p, int prise, int sens) {
    U64(&moi)[7] = suivi_pieces[s];
    const int o = OPP(s);
    const U64 bd = 1ULL << mail_box[dep], ba = 1ULL << mail_box[arr];
    if ((unsigned)(prise - PION) <= 5u) {
        suivi_pieces[o][prise] ^= ba;
        suivi_nb[o][prise] += sens;
    }
    switch (type) {
        case PETIT_ROQUE:
            moi[ROI] ^= bd | ba;
            moi[TOUR] ^= (1ULL << mail_box[arr + 1]) | (1ULL << mail_box[arr - 1]);
            break;
        case GRAND_ROQUE:
            moi[ROI] ^= bd | ba;
            moi[TOUR] ^= (1ULL << mail_box[arr - 2]) | (1ULL << mail_box[arr + 1]);
            break;
        case EN_PASSANT:
            moi[PION] ^= bd | ba;
            suivi_pieces[o][PION] ^= 1ULL << mail_box[arr - d_p[s][1]];
            suivi_nb[o][PION] += sens;
            break;
        case PROMO_DAME:
        case PROMO_TOUR:
        case PROMO_FOU:
        case PROMO_CAVALIER:
            moi[PION] ^= bd;
            moi[10 - type] ^= ba;
            suivi_nb[s][PION] += sens;
            suivi_nb[s][10 - type] -= sens;
            break;
        default:
            moi[p] ^= bd | ba;
            break;
    }
}

// HORS_ECHEC: the caller knows the mover is not in check and its king is in
// place, so the legality test after an ordinary move only looks along the
// line the move may open.
// SUIVI: the search's piece sets follow the move.
template <bool HORS_ECHEC, bool SUIVI = false>
static inline int joue(int x) {
    const int n = nb_coups;
    // A make writes entry n + 1 of the history: with no room left (or a
    // stack index that names no move) nothing is made, the move reads as
    // illegal and its takeback is a no-op.
    if ((unsigned)n >= (unsigned)(taille_histo - 1) || (unsigned)x >= (unsigned)TAILLE_PILE) {
        coups_refuses++;
        niveau_refus = n;
        return 1;
    }
    coups_refuses = 0;
    // The record's fields, the side and the pieces on both squares are
    // read into locals first: the board writes below could otherwise
    // alias them.
    const COUP& c = pile_coups[x];
    const int s = side;
    const int dep = c.dep, arr = c.arr, type = c.type, piece_jouee = c.piece_jouee, c_ep = c.ep;
    const int p = echiquier[dep], cp = couleur[dep];
    const int prise = echiquier[arr], c_prise = couleur[arr];

    regle_50[n + 1] = (piece_jouee == PION || type == PRISE || type == EN_PASSANT) ? 0 : regle_50[n] + 1;
    // The side-to-move term is folded in at once: nothing reads the key
    // before the move is complete.
    hash_code[n + 1] = cle_apres_coup(hash_code[n], dep, arr, type, s, p, prise) ^ hash_side;

    PARTIE& h = coups[n];
    h.pile_coups = c;
    h.cap = prise;
    h.coul = c_prise;
    if (SUIVI) suivi_coup(s, dep, arr, type, p, prise, -1);
    if (SUIVI && reseau_suivi) reseau_note_coup(s, dep, arr, type, p, prise, hash_code[n + 1]);

    echiquier[arr] = p;
    couleur[arr] = cp;
    echiquier[dep] = VIDE;
    couleur[dep] = AUCUNE;
    jouee[dep]++;
    jouee[arr]++;

    if (p == ROI) pos_roi[cp] = arr;

    // Ordinary moves and captures, most of all moves, pass one test.
    if (type > PRISE) {
        if (type > EN_PASSANT) {
            echiquier[arr] = 10 - type;  // 5, 4, 3, 2 for types 5..8
        } else if (type == PETIT_ROQUE) {
            echiquier[arr + 1] = VIDE;
            echiquier[arr - 1] = TOUR;
            couleur[arr + 1] = AUCUNE;
            couleur[arr - 1] = cp;
            jouee[arr + 1]++;
            jouee[arr - 1]++;
            petit_roque[s] = 1;
        } else if (type == GRAND_ROQUE) {
            echiquier[arr - 2] = VIDE;
            echiquier[arr + 1] = TOUR;
            couleur[arr - 2] = AUCUNE;
            couleur[arr + 1] = cp;
            jouee[arr - 2]++;
            jouee[arr + 1]++;
            grand_roque[s] = 1;
        } else {
            const int v = arr - d_p[s][1];
            echiquier[v] = VIDE;
            couleur[v] = AUCUNE;
        }
    }

    ep[n] = c_ep;
    prof++;
    nb_coups = n + 1;
    side = OPP(s);
    const int r = pos_roi[s];
    // Any other move by s leaves its king on r (see roi_en_place).
    if (HORS_ECHEC && p != ROI && type != EN_PASSANT) return decouvert(r, dep, OPP(s));
    return atak(s, r);
}

int jouer_coup(int x) { return joue<false>(x); }

int jouer_coup_hors_echec(int x) { return joue<true>(x); }

int jouer_coup_recherche(int x, int hors_echec) {
    return hors_echec && roi_en_place(side) ? joue<true, true>(x) : joue<false, true>(x);
}

template <bool SUIVI>
static inline void defait() {
    if (coups_refuses > 0 && nb_coups == niveau_refus) {
        coups_refuses--;
        return;
    }
    if (nb_coups <= 0) return;  // nothing to take back
    const int n = --nb_coups;
    prof--;
    const int s = OPP(side);
    side = s;
    const PARTIE& h = coups[n];
    const int dep = h.pile_coups.dep, arr = h.pile_coups.arr, type = h.pile_coups.type;
    const int cap = h.cap, coul = h.coul;
    const int p = echiquier[arr];
    if (SUIVI) suivi_coup(s, dep, arr, type, p, cap, +1);

    if (p == ROI) pos_roi[couleur[arr]] = dep;
    echiquier[dep] = p;
    echiquier[arr] = cap;
    couleur[dep] = s;
    couleur[arr] = coul;
    jouee[dep]--;
    jouee[arr]--;

    if (type > PRISE) {
        if (type > EN_PASSANT) {
            echiquier[dep] = PION;
        } else if (type == PETIT_ROQUE) {
            echiquier[dep + 3] = TOUR;
            echiquier[dep + 1] = VIDE;
            couleur[dep + 3] = s;
            couleur[dep + 1] = AUCUNE;
            jouee[dep + 3]--;
            jouee[dep + 1]--;
            petit_roque[s] = 0;
        } else if (type == GRAND_ROQUE) {
            echiquier[dep - 4] = TOUR;
            echiquier[dep - 1] = VIDE;
            couleur[dep - 4] = s;
            couleur[dep - 1] = AUCUNE;
            jouee[dep - 4]--;
            jouee[dep - 1]--;
            grand_roque[s] = 0;
        } else {
            const int v = arr - d_p[s][1];
            echiquier[v] = PION;
            couleur[v] = OPP(s);
        }
    }
}

void dejouer_coup() { defait<false>(); }

void dejouer_coup_recherche() { defait<true>(); }

int coup_legal(int x) {
    const int r = jouer_coup(x) == 0;
    dejouer_coup();
    return r;
}

long long perft(int p) {
    if (p == 0) return 1;
    // Each level needs a ply of limite_pile (plies 0..99).
    if (p < 0 || (unsigned)prof >= (unsigned)(TAILLE_LIMITE - 1)) return 0;
    gen_coups();
    const int s = side;
    const int complet = !roi_en_place(s) || atak(s, pos_roi[s]);
    // The list's bounds and the mover are read once: every make writes
    // globals the compiler would otherwise read again.
    const int fin_liste = limite_pile[prof + 1];
    long long n = 0;
    for (int i = limite_pile[prof]; i < fin_liste; i++) {
        const COUP& c = pile_coups[i];
        const int type = c.type, piece = c.piece_jouee;
        if (complet ? jouer_coup(i) : jouer_coup_hors_echec(i)) {
            dejouer_coup();
            continue;
        }
        if (type == EN_PASSANT) pep[s]++;
        nbp[s][piece]++;
        n += p == 1 ? 1 : perft(p - 1);
        dejouer_coup();
    }
    return n;
}

// ---------------------------------------------------------------------------
// Search driver

int biblio_active = 1;
thread_local int prof_iteration;
thread_local int prof_selective;
void (*debut_coup_racine)(int indice, int numero);
COUP ligne_retenue[TAILLE_MEILLEUR];
int longueur_retenue;
int lignes_voulues = 1;
COUP coups_cherches[COUPS_CHERCHES_MAX];
int nb_coups_cherches;
int mat_cherche;
int racine_restreinte;
unsigned char racine_exclue[TAILLE_PILE_RACINE];

// An entry of vp[0] can be stale: left there by an earlier iteration, or
// copied from a node that returned before it set its own line.
// The walk reads the board, not the search's piece sets, which every move
// it makes and takes back leaves as they were.
// The first moves of ligne legal one after the other from the current
// position, copied to dest; returns how many.
static int ligne_legale(const COUP* ligne, int longueur, COUP* dest) {
    const int lim = longueur < TAILLE_MEILLEUR - 1 ? longueur : TAILLE_MEILLEUR - 1;
    const int suivi = suivi_actif;
    suivi_actif = 0;
    int n = 0;
    for (; n < lim && place_dans_histo(); n++) {
        gen_coups();
        int trouve = -1;
        for (int i = limite_pile[prof]; i < limite_pile[prof + 1] && trouve < 0; i++)
            if (meme_coup(pile_coups[i], ligne[n])) trouve = i;
        if (trouve < 0) break;
        if (jouer_coup(trouve)) {
            dejouer_coup();
            break;
        }
        dest[n] = pile_coups[trouve];
    }
    const int longueur_legale = n;
    while (n-- > 0) dejouer_coup();
    suivi_actif = suivi;
    return longueur_legale;
}

void retient_ligne(const COUP* ligne, int longueur) { longueur_retenue = ligne_legale(ligne, longueur, ligne_retenue); }

int meme_coup(const COUP& a, const COUP& b) {
    const int pa = a.type >= PROMO_DAME ? a.type : 0, pb = b.type >= PROMO_DAME ? b.type : 0;
    return a.dep == b.dep && a.arr == b.arr && pa == pb;
}

// Tells the search's starter that the iteration of depth d has completed.
static void rapporte_iteration(const RAPPORT* rapport, int d, int score, const COUP* ligne = ligne_retenue,
                               int longueur = longueur_retenue, int multipv = 0) {
    if (!rapport || !rapport->iteration) return;
    const ITERATION it{d, score, noeuds_total(), get_ms() - debut, ligne, longueur, prof_selective, multipv};
    rapport->iteration(it);
}

// The strong search's iterations, reported as the classic search's are:
// its line is kept (and checked move by move) before it is passed on.
static const RAPPORT* rapport_forte;
// With several lines, the best (multipv 1, reported first) is the one kept;
// each of the others is checked into a buffer of its own for its report.
static void iteration_forte(int d, int score, const COUP* ligne, int longueur, int multipv) {
    if (multipv <= 1) {
        retient_ligne(ligne, longueur);
        rapporte_iteration(rapport_forte, d, score, ligne_retenue, longueur_retenue, multipv);
        return;
    }
    static COUP autre[TAILLE_MEILLEUR];
    const int n = ligne_legale(ligne, longueur, autre);
    rapporte_iteration(rapport_forte, d, score, autre, n, multipv);
}

// A legal book move for the current position, or -1.
static int coup_de_bibliotheque() {
    if (nb_coups > 30 || !biblio()) return -1;
    for (int i = limite_pile[0]; i < limite_pile[1]; i++) {
        if (pile_coups[i].dep != cd || pile_coups[i].arr != ca) continue;
        coup_biblio = 1;
        return coup_legal(i) ? i : -1;
    }
    return -1;
}

// First legal move of the root list, or -1. The root list keeps its order
// and indices through the search, only the ordering values are spent.
static int premier_coup_legal() {
    for (int i = limite_pile[0]; i < limite_pile[1]; i++)
        if (!(racine_restreinte && racine_exclue[i - limite_pile[0]]) && coup_legal(i)) return i;
    return -1;
}

static int cherche(const RAPPORT* rapport);

// The root list's moves left out by coups_cherches: every move that is not
// one of them. A list naming no legal move restricts nothing.
static void restreint_racine() {
    racine_restreinte = 0;
    if (nb_coups_cherches <= 0) return;
    const int n = nb_coups_cherches < COUPS_CHERCHES_MAX ? nb_coups_cherches : COUPS_CHERCHES_MAX;
    int permis = 0;
    for (int i = limite_pile[0]; i < limite_pile[1] && i - limite_pile[0] < TAILLE_PILE_RACINE; i++) {
        int cite = 0;
        for (int j = 0; j < n && !cite; j++) cite = meme_coup(pile_coups[i], coups_cherches[j]);
        racine_exclue[i - limite_pile[0]] = !cite;
        if (cite && coup_legal(i)) permis++;
    }
    racine_restreinte = permis > 0;
}

// The search runs with the census's piece sets built from the board and
// kept by its make and unmake; outside it the census reads the board.
int nelk_joue(const RAPPORT* rapport) {
    suivi_reconstruit();
    const int m = cherche(rapport);
    suivi_actif = 0;
    return m;
}

static int cherche(const RAPPORT* rapport) {
    for (int i = 0; i < 100; i++) limite_pile[i] = 0;
    eval();
    PAS_DE_NUL_MOVE = (materiel[1] + materiel[2] <= 19) ? 1 : 0;
    prof = 0;
    limite_pile[0] = 0;
    gen_coups();
    meilleur[0] = -1;
    longueur_retenue = 0;
    restreint_racine();

    int livre = biblio_active ? coup_de_bibliotheque() : -1;
    if (livre != -1 && racine_restreinte && racine_exclue[livre - limite_pile[0]]) livre = -1;
    if (livre != -1) {
        meilleur[0] = livre;
        return livre;
    }

    coup_biblio = 0;
    fin_recherche = 0;
    debut = get_ms();
    // A search without limit runs until it is stopped.
    fin = sans_limite ? INT64_MAX / 2 : debut + budget_en_vigueur();
    noeuds = 0;
    prof = 0;
    memset(mhh, 0, sizeof mhh);

    if (rapport && rapport->depart) rapport->depart();
    if (recherche_choisie) {
        rapport_forte = rapport;
        const int m = recherche_forte(iteration_forte);
        // A move that came from an unfinished iteration has its own line,
        // which is kept in place of the last completed one's: the reply
        // kept for pondering is then one to the move played.
        if (m >= 0 && (longueur_retenue == 0 || !meme_coup(ligne_retenue[0], pile_coups[m]))) {
            int n = 0;
            const COUP* l = ligne_racine_forte(&n);
            if (n > 0 && meme_coup(l[0], pile_coups[m])) retient_ligne(l, n);
            else longueur_retenue = 0;
        }
        return m;
    }
    // The classic search's best lines (285 KB: cleared for it alone).
    memset(vp, 0, sizeof vp);

    int d = 1, temp = -1, premiere = 1;
    for (;;) {
        prof_iteration = d;
        prof_selective = 0;
        suite_vp = 1;
        foundPV = 0;
        const int score = alpha_beta(-10000, 10000, d, 1);
        // A cut-off first iteration still offers the best root move so far,
        // or failing that any legal move: a caller told "no move" stops
        // playing, and a GUI would then wait until the engine loses on time.
        if (fin_recherche == 1) {
            if (!premiere) return temp;
            return meilleur[0] != -1 ? meilleur[0] : premier_coup_legal();
        }
        temp = meilleur[0];
        // No root move was ever searched: mate, stalemate, or no room left
        // in the game history. Nothing later can change that.
        if (premiere && temp == -1) return -1;
        premiere = 0;
        if (score <= -10000 || score >= 10000) continue;
        retient_ligne(vp[0], longueur_vp[0]);
        rapporte_iteration(rapport, d, score);
        d++;
        if (score > 9000 || score < -9000) return temp;
        if (d - 1 >= prof_max) return temp;
    }
}
