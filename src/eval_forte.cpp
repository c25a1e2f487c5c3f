// The strong search's evaluation, over bit sets of pieces (bit b is the
// square of mail_box value b: a1 = 0, h1 = 7, a8 = 56).
#include "eval_forte.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "eval.h"
#include "globales.h"
#include "niveau.h"
#include "poids_forte.h"
#include "reseau.h"

namespace {

constexpr MG_EG operator+(MG_EG a, MG_EG b) { return {a.mg + b.mg, a.eg + b.eg}; }
constexpr MG_EG operator-(MG_EG a, MG_EG b) { return {a.mg - b.mg, a.eg - b.eg}; }
constexpr MG_EG operator*(int k, MG_EG a) { return {k * a.mg, k * a.eg}; }
MG_EG& operator+=(MG_EG& a, MG_EG b) { return a = a + b; }
MG_EG& operator-=(MG_EG& a, MG_EG b) { return a = a - b; }

// Weight of each piece in the game phase (24 for a full set).
constexpr int POIDS_PHASE[7] = {0, 0, 1, 1, 2, 4, 0};
constexpr int PHASE_TOTALE = 24;

// Mobility counts from squares reached beyond an average count.
constexpr int MOBILITE_MOYENNE[7] = {0, 0, 4, 6, 7, 13, 0};

constexpr U64 COLONNE_A = 0x0101010101010101ULL;
constexpr U64 COLONNE_H = COLONNE_A << 7;

constexpr int colonne(int b) { return b & 7; }
constexpr int rangee(int b) { return b >> 3; }
constexpr int proche_centre(int v) { return v < 4 ? v : 7 - v; }  // 0 on the edge, 3 in the centre

constexpr int demi_case(int b) { return rangee(b) * 4 + proche_centre(colonne(b)); }

// Set bits of a 64-bit set. Inline, as the builtin becomes a library call
// on a processor without a popcount instruction (the one the build targets).
inline int nb_bits(U64 x) {
    x -= (x >> 1) & 0x5555555555555555ULL;
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return (int)((x * 0x0101010101010101ULL) >> 56);
}

}  // namespace

constexpr MG_EG POIDS_FORTE_DEFAUT[NB_POIDS] = {
#include "poids_forte_valeurs.h"
};

namespace {

// The weights in use, and what the evaluation derives from them: material
// plus piece square, by piece and square from white's side (black reads
// the square mirrored).
MG_EG poids[NB_POIDS] = {
#include "poids_forte_valeurs.h"
};
struct TABLES_CASES {
    MG_EG t[7][64];
};
constexpr MG_EG case_de(const MG_EG* w, int p, int b) {
    const MG_EG m = p == ROI ? MG_EG{0, 0} : w[P_MATERIEL + p - PION];
    return m + w[P_CASES + (p - PION) * CASES_PAR_PIECE + demi_case(b)];
}
constexpr TABLES_CASES fait_cases() {
    TABLES_CASES r{};
    for (int p = PION; p <= ROI; p++)
        for (int b = 0; b < 64; b++) r.t[p][b] = case_de(POIDS_FORTE_DEFAUT, p, b);
    return r;
}
TABLES_CASES cases = fait_cases();

MG_EG valeur_piece(int p) { return poids[P_MATERIEL + p - PION]; }

// Pawn masks: the squares ahead on the file, and ahead on the file and
// both neighbours (a pawn is passed when no enemy pawn stands there).
struct MASQUES_PIONS {
    U64 devant[3][64];
    U64 passe[3][64];
    U64 voisines[8];  // the files next to file f
};
constexpr MASQUES_PIONS fait_masques() {
    MASQUES_PIONS m{};
    for (int f = 0; f < 8; f++)
        m.voisines[f] = (f > 0 ? COLONNE_A << (f - 1) : 0) | (f < 7 ? COLONNE_A << (f + 1) : 0);
    for (int b = 0; b < 64; b++) {
        const int f = colonne(b), ra = rangee(b);
        for (int r = 0; r < 8; r++) {
            const int c = r > ra ? BLANC : r < ra ? NOIR : AUCUNE;
            if (c == AUCUNE) continue;
            for (int g = f - 1; g <= f + 1; g++) {
                if (g < 0 || g > 7) continue;
                const U64 bit = 1ULL << (8 * r + g);
                m.passe[c][b] |= bit;
                if (g == f) m.devant[c][b] |= bit;
            }
        }
    }
    return m;
}
constexpr MASQUES_PIONS masques = fait_masques();

// The pawn hash: the pawn terms of both sides and the passed pawns, keyed
// by the two pawn sets themselves (compared in full: no false hit).
struct ENTREE_PIONS {
    U64 blancs, noirs;
    U64 passes;
    MG_EG score;  // white's view
    uint32_t generation;  // of the pawn weights it was computed with
};
constexpr int TAILLE_PIONS = 1 << 14;
thread_local ENTREE_PIONS table_pions[TAILLE_PIONS];  // one per thread
// Bumped by a change of a pawn weight or a new game: older entries are
// then stale.
uint32_t generation_pions;

U64 attaques_pions(int c, U64 p) {
    return c == BLANC ? ((p << 7) & ~COLONNE_H) | ((p << 9) & ~COLONNE_A)
                      : ((p >> 9) & ~COLONNE_H) | ((p >> 7) & ~COLONNE_A);
}

// Rank of bit b counted from colour c's side (0: its first rank).
int rang_relatif(int c, int b) { return c == BLANC ? rangee(b) : 7 - rangee(b); }

const ENTREE_PIONS& pions(U64 blancs, U64 noirs) {
    U64 h = blancs * 0x9E3779B97F4A7C15ULL ^ (noirs + 0x632BE59BD9B4E019ULL) * 0xBF58476D1CE4E5B9ULL;
    ENTREE_PIONS& e = table_pions[(h ^ (h >> 29)) & (TAILLE_PIONS - 1)];
    // An empty entry (no pawns either side) is right as it is, until a
    // pawn weight changes.
    if (e.blancs == blancs && e.noirs == noirs && e.generation == generation_pions) return e;
    e.blancs = blancs;
    e.noirs = noirs;
    e.generation = generation_pions;
    e.passes = 0;
    e.score = {0, 0};
    for (int c = BLANC; c <= NOIR; c++) {
        const U64 miens = c == BLANC ? blancs : noirs, siens = c == BLANC ? noirs : blancs;
        MG_EG s = {0, 0};
        for (U64 m = miens; m; m &= m - 1) {
            const int b = __builtin_ctzll(m);
            if (masques.devant[c][b] & miens) s += poids[P_PION_DOUBLE];
            if (!(masques.voisines[colonne(b)] & miens)) s += poids[P_PION_ISOLE];
            if (!(masques.passe[c][b] & siens) && !(masques.devant[c][b] & miens)) {
                s += poids[P_PION_PASSE + rang_relatif(c, b) - 1];
                e.passes |= 1ULL << b;
            }
        }
        if (c == BLANC) e.score += s;
        else e.score -= s;
    }
    return e;
}

// Squares a slider on b reaches along steps k0..k1 with the squares occ
// occupied (the first piece met on each line included).
U64 portee(int b, int k0, int k1, U64 occ) {
    U64 a = 0;
    for (int k = k0; k <= k1; k++) {
        const U64 r = rayon[b][k];
        const U64 bloque = r & occ;
        if (!bloque) {
            a |= r;
            continue;
        }
        const int premier = d[k] > 0 ? __builtin_ctzll(bloque) : 63 - __builtin_clzll(bloque);
        a |= r ^ rayon[premier][k];
    }
    return a;
}

int distance_cases(int a, int b) {
    const int df = abs(colonne(a) - colonne(b)), dr = abs(rangee(a) - rangee(b));
    return df > dr ? df : dr;
}

// The piece sets of the board, when the search does not keep them.
thread_local U64 ensembles_plateau[3][7];
const U64 (*ensembles_du_plateau())[7] {
    for (int c = 0; c <= 2; c++)
        for (int p = 0; p <= 6; p++) ensembles_plateau[c][p] = 0;
    for (int x = 21; x <= 98; x++) {
        if (!case_valide(x)) continue;
        const int c = couleur[x], p = echiquier[x];
        if ((unsigned)(c - BLANC) > 1u || (unsigned)(p - PION) > 5u) continue;
        ensembles_plateau[c][p] |= 1ULL << mail_box[x];
    }
    return ensembles_plateau;
}

}  // namespace

MG_EG poids_forte(int i) { return (unsigned)i < (unsigned)NB_POIDS ? poids[i] : MG_EG{0, 0}; }

void change_poids_forte(int i, MG_EG v) {
    if ((unsigned)i >= (unsigned)NB_POIDS) return;
    poids[i] = v;
    const int p = i < P_CASES ? PION + i - P_MATERIEL : PION + (i - P_CASES) / CASES_PAR_PIECE;
    if (i < P_MOBILITE)
        for (int b = 0; b < 64; b++) cases.t[p][b] = case_de(poids, p, b);
    if (i == P_PION_DOUBLE || i == P_PION_ISOLE || (i >= P_PION_PASSE && i < P_TRAIT)) generation_pions++;
}

void nom_poids_forte(int i, char nom[TAILLE_NOM_POIDS]) {
    static const char* const pieces[6] = {"pion", "cavalier", "fou", "tour", "dame", "roi"};
    static const char* const seuls[] = {"paire_fous", "tour_ouverte", "tour_demi_ouverte", "tour_septieme",
                                        "pion_double", "pion_isole"};
    static const char* const derniers[] = {"securite_max", "abri_absent", "abri_loin",
                                           "passe_roi_adverse", "passe_roi_propre", "passe_bloque",
                                           "menace_pion", "menace_mineure"};
    static_assert(P_PION_PASSE - P_PAIRE_FOUS == 6 && NB_POIDS - P_SECURITE_MAX == 8, "weight names");
    if (i < 0 || i >= NB_POIDS) snprintf(nom, TAILLE_NOM_POIDS, "?");
    else if (i < P_CASES) snprintf(nom, TAILLE_NOM_POIDS, "materiel.%s", pieces[i - P_MATERIEL]);
    else if (i < P_MOBILITE) {
        const int k = (i - P_CASES) % CASES_PAR_PIECE;
        snprintf(nom, TAILLE_NOM_POIDS, "cases.%s.%c%d", pieces[(i - P_CASES) / CASES_PAR_PIECE], 'a' + k % 4,
                 k / 4 + 1);
    } else if (i < P_PAIRE_FOUS) snprintf(nom, TAILLE_NOM_POIDS, "mobilite.%s", pieces[i - P_MOBILITE + 1]);
    else if (i < P_PION_PASSE) snprintf(nom, TAILLE_NOM_POIDS, "%s", seuls[i - P_PAIRE_FOUS]);
    else if (i < P_TRAIT) snprintf(nom, TAILLE_NOM_POIDS, "passe.%d", i - P_PION_PASSE + 2);
    else if (i == P_TRAIT) snprintf(nom, TAILLE_NOM_POIDS, "trait");
    else if (i < P_SECURITE_MAX) snprintf(nom, TAILLE_NOM_POIDS, "unites_attaque.%s", pieces[i - P_UNITES_ATTAQUE + 1]);
    else snprintf(nom, TAILLE_NOM_POIDS, "%s", derniers[i - P_SECURITE_MAX]);
}

void vide_pions_forte() {
    // Entries of an older generation are never read, so a new generation
    // forgets them all at once; the table is cleared only when the count
    // wraps round to the generation of a cleared entry.
    if (++generation_pions == 0)
        for (ENTREE_PIONS& e : table_pions) e = ENTREE_PIONS{};
}

// No pawns and at most a minor piece each: nobody can mate. Whichever
// evaluation is in use, such a position is a draw.
static bool materiel_insuffisant(const U64 (*e)[7]) {
    if (e[BLANC][PION] | e[NOIR][PION]) return false;
    for (int c = BLANC; c <= NOIR; c++) {
        int non_pions = 0;
        for (int p = CAVALIER; p <= DAME; p++) non_pions += nb_bits(e[c][p]) * valeur_piece(p).mg;
        if (non_pions > valeur_piece(FOU).mg) return false;
    }
    return true;
}

int eval_forte() {
    const U64(*e)[7] = suivi_actif ? suivi_pieces : ensembles_du_plateau();
    if (materiel_insuffisant(e)) return 0;
    // The levels' strengths were measured with the hand-written evaluation.
    if (reseau_utilise && !niveau_actif()) return eval_reseau();
    U64 tous[3];
    for (int c = BLANC; c <= NOIR; c++)
        tous[c] = e[c][PION] | e[c][CAVALIER] | e[c][FOU] | e[c][TOUR] | e[c][DAME] | e[c][ROI];
    const U64 occ = tous[BLANC] | tous[NOIR];

    int phase = 0, non_pions[3] = {0, 0, 0};
    for (int c = BLANC; c <= NOIR; c++)
        for (int p = CAVALIER; p <= DAME; p++) {
            const int n = nb_bits(e[c][p]);
            phase += n * POIDS_PHASE[p];
            non_pions[c] += n * valeur_piece(p).mg;
        }
    if (phase > PHASE_TOTALE) phase = PHASE_TOTALE;

    const ENTREE_PIONS& ep_pions = pions(e[BLANC][PION], e[NOIR][PION]);
    MG_EG total = ep_pions.score;
    const U64 att_pions[3] = {0, attaques_pions(BLANC, e[BLANC][PION]), attaques_pions(NOIR, e[NOIR][PION])};
    U64 att_mineures[3] = {0, 0, 0};  // squares the knights and bishops attack

    for (int c = BLANC; c <= NOIR; c++) {
        const int o = OPP(c);
        const int miroir = c == BLANC ? 0 : 56;
        MG_EG s = {0, 0};
        const U64 permis = ~tous[c] & ~att_pions[o];
        const int roi_adverse = e[o][ROI] ? __builtin_ctzll(e[o][ROI]) : 0;
        const U64 zone = e[o][ROI] ? voisins_roi[roi_adverse] | e[o][ROI] : 0;
        int attaquants = 0, unites = 0;
        for (int p = PION; p <= ROI; p++) {
            for (U64 m = e[c][p]; m; m &= m - 1) {
                const int b = __builtin_ctzll(m);
                s += cases.t[p][b ^ miroir];
                if (p == PION || p == ROI) continue;
                U64 a = 0;
                switch (p) {
                    case CAVALIER: a = sauts_cavalier[b]; break;
                    case FOU: a = portee(b, 5, 8, occ); break;
                    case TOUR: a = portee(b, 1, 4, occ); break;
                    default: a = portee(b, 1, 8, occ); break;
                }
                s += (nb_bits(a & permis) - MOBILITE_MOYENNE[p]) * poids[P_MOBILITE + p - CAVALIER];
                if (p <= FOU) att_mineures[c] |= a;
                if (a & zone) {
                    attaquants++;
                    unites += poids[P_UNITES_ATTAQUE + p - CAVALIER].mg * nb_bits(a & zone);
                }
                if (p == TOUR) {
                    const U64 col = COLONNE_A << colonne(b);
                    if (!(col & e[c][PION])) s += (col & e[o][PION]) ? poids[P_TOUR_DEMI_OUVERTE] : poids[P_TOUR_OUVERTE];
                    if (rang_relatif(c, b) == 6) s += poids[P_TOUR_SEPTIEME];
                }
            }
        }
        if (nb_bits(e[c][FOU]) >= 2) s += poids[P_PAIRE_FOUS];
        // The attack on the enemy king counts once two pieces join in.
        if (attaquants >= 2) {
            const int penalite = unites * unites * 3 / 2, borne = poids[P_SECURITE_MAX].mg;
            s.mg += penalite < borne ? penalite : borne;
        }
        // The pawn shield before a king on its first two ranks.
        if (e[c][ROI]) {
            const int r = __builtin_ctzll(e[c][ROI]);
            if (rang_relatif(c, r) <= 1) {
                for (int f = colonne(r) - 1; f <= colonne(r) + 1; f++) {
                    if (f < 0 || f > 7) continue;
                    const U64 col = (COLONNE_A << f) & e[c][PION] & masques.passe[c][r];
                    if (!col) {
                        s += poids[P_ABRI_ABSENT];
                        continue;
                    }
                    const int b = c == BLANC ? __builtin_ctzll(col) : 63 - __builtin_clzll(col);
                    if (distance_cases(b, r) > 1) s += poids[P_ABRI_LOIN];
                }
            }
        }
        // Passed pawns in the end game: better the nearer the own king and
        // the farther the enemy king from the square ahead.
        for (U64 m = ep_pions.passes & e[c][PION]; m; m &= m - 1) {
            const int b = __builtin_ctzll(m);
            const int devant = c == BLANC ? b + 8 : b - 8;
            if (devant < 0 || devant > 63) continue;
            const int rr = rang_relatif(c, b);
            const int k = rr > 2 ? rr - 2 : 0;
            if (e[o][ROI]) s += k * distance_cases(roi_adverse, devant) * poids[P_PASSE_ROI_ADVERSE];
            if (e[c][ROI]) s += k * distance_cases(__builtin_ctzll(e[c][ROI]), devant) * poids[P_PASSE_ROI_PROPRE];
            if (occ & (1ULL << devant)) s += k * poids[P_PASSE_BLOQUE];
        }
        if (c == BLANC) total += s;
        else total -= s;
    }
    // Threats: pieces that a pawn attacks, rooks and queens that a minor
    // piece attacks (both sides' attacks known only now).
    for (int c = BLANC; c <= NOIR; c++) {
        const int o = OPP(c);
        const U64 pieces = e[c][CAVALIER] | e[c][FOU] | e[c][TOUR] | e[c][DAME];
        const MG_EG s = nb_bits(att_pions[o] & pieces) * poids[P_MENACE_PION] +
                        nb_bits(att_mineures[o] & (e[c][TOUR] | e[c][DAME])) * poids[P_MENACE_MINEURE];
        if (c == BLANC) total += s;
        else total -= s;
    }
    if (side == BLANC) total += poids[P_TRAIT];
    else total -= poids[P_TRAIT];

    int score = (total.mg * phase + total.eg * (PHASE_TOTALE - phase)) / PHASE_TOTALE;
    // Without pawns, the side ahead by less than a rook rarely wins.
    const int fort = score > 0 ? BLANC : NOIR;
    if (!e[fort][PION] && non_pions[fort] - non_pions[OPP(fort)] < valeur_piece(TOUR).mg) score /= 4;
    if (score > EVAL_FORTE_MAX) score = EVAL_FORTE_MAX;
    if (score < -EVAL_FORTE_MAX) score = -EVAL_FORTE_MAX;
    return side == BLANC ? score : -score;
}
