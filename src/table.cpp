// The transposition table of the strong search.
#include "table.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "globales.h"
#include "hash.h"

namespace {

// An entry as two 64-bit words: its data (move, score, evaluation, depth,
// bound and generation) and its key xor-ed with the data. The threads of a
// search read and write the words one at a time (relaxed atomics, plain
// moves on the machine): an entry whose two words come from two different
// writes fails the key test, so a torn entry is never taken for the
// position's.
struct CASE_TABLE {
    std::atomic<U64> cle_x;
    std::atomic<U64> donnees;
};
static_assert(sizeof(CASE_TABLE) == 16, "an entry is two words");

// Four entries share a bucket of 64 bytes, one cache line.
constexpr int PAR_SEAU = 4;
struct alignas(64) SEAU {
    CASE_TABLE e[PAR_SEAU];
};

U64 emballe(const ENTREE_TABLE& e) {
    return (U64)e.coup | (U64)(uint16_t)e.score << 16 | (U64)(uint16_t)e.eval << 32 | (U64)e.prof << 48 |
           (U64)e.borne_age << 56;
}

ENTREE_TABLE lit_case(const CASE_TABLE& c) {
    const U64 d = c.donnees.load(std::memory_order_relaxed);
    const U64 k = c.cle_x.load(std::memory_order_relaxed);
    ENTREE_TABLE e;
    e.cle = k ^ d;
    e.coup = (uint16_t)d;
    e.score = (int16_t)(uint16_t)(d >> 16);
    e.eval = (int16_t)(uint16_t)(d >> 32);
    e.prof = (uint8_t)(d >> 48);
    e.borne_age = (uint8_t)(d >> 56);
    return e;
}

void ecrit_case(CASE_TABLE& c, const ENTREE_TABLE& e) {
    const U64 d = emballe(e);
    c.donnees.store(d, std::memory_order_relaxed);
    c.cle_x.store(e.cle ^ d, std::memory_order_relaxed);
}
static_assert(sizeof(SEAU) == 64, "a bucket fills one cache line");

// The buckets start on a cache line: the block is taken one bucket larger
// than the table and the buckets start at its first 64-byte boundary. The
// block comes from calloc, whose zero pages are not touched until used.
void* bloc = nullptr;
SEAU* seaux = nullptr;
uint64_t nb_seaux = 0;
int mo_en_place = 0;
uint8_t age = 0;  // generation of the current search, 6 bits

// Keys of the terms the game's key leaves out, drawn at compile time
// (splitmix64) so that they never depend on the game's generator.
constexpr U64 melange(U64 x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}
struct CLES_SUPPLEMENTAIRES {
    U64 roques[16];  // bit 0 white king-side, 1 white queen-side, 2 and 3 black
    U64 ep[120];
};
constexpr CLES_SUPPLEMENTAIRES fait_cles() {
    CLES_SUPPLEMENTAIRES t{};
    t.roques[0] = 0;  // no right left: the game's key alone
    for (int i = 1; i < 16; i++) t.roques[i] = melange(0x524F51 + (U64)i);
    for (int i = 0; i < 120; i++) t.ep[i] = melange(0x4550000 + (U64)i);
    return t;
}
constexpr CLES_SUPPLEMENTAIRES cles = fait_cles();

// The generator's test of a castling right, without the squares between
// being empty and unattacked (the board in the key already says that):
// king and rook unmoved on their squares, no castling made; with the
// moves counts j and the castling flags pr and gr given (the board's own,
// or those of an earlier position of the same board).
int droits_roque_de(const int* j, const int* pr, const int* gr) {
    int droits = 0;
    for (int c = BLANC; c <= NOIR; c++) {
        const int x = pos_roi[c];
        if ((unsigned)(x - 25) > 70u || echiquier[x] != ROI || couleur[x] != c || j[x]) continue;
        const int bit = c == BLANC ? 1 : 4;
        if (!pr[c] && !j[x + 3] && echiquier[x + 3] == TOUR && couleur[x + 3] == c) droits |= bit;
        if (!gr[c] && !j[x - 4] && echiquier[x - 4] == TOUR && couleur[x - 4] == c) droits |= bit << 1;
    }
    return droits;
}

int droits_roque() { return droits_roque_de(jouee, petit_roque, grand_roque); }

// The en-passant square open to the side to move at history index n
// (the board's, or an earlier position of the same board) when one of its
// pawns stands to take on it, as the generator would, else 0.
int case_ep_prenable_de(int n) {
    const int e = n > 0 ? (n <= taille_histo ? ep[n - 1] : 0) : ep_depart;
    if (!case_valide(e) || echiquier[e] != VIDE) return 0;
    const int s = side, o = OPP(s), f = d_p[s][1];
    if (echiquier[e - f] != PION || couleur[e - f] != o) return 0;
    for (int k = 2; k <= 3; k++) {
        const int x = e - d_p[s][k];
        if (echiquier[x] == PION && couleur[x] == s) return e;
    }
    return 0;
}

int case_ep_prenable() { return case_ep_prenable_de(nb_coups); }

int score_vers_table(int score, int ply) {
    if (score > SCORE_MAT_MIN) return score + ply;
    if (score < -SCORE_MAT_MIN) return score - ply;
    return score;
}

int score_de_table(int score, int ply) {
    if (score > SCORE_MAT_MIN) return score - ply;
    if (score < -SCORE_MAT_MIN) return score + ply;
    return score;
}

SEAU& seau_de(U64 cle) { return seaux[(uint64_t)(((unsigned __int128)cle * nb_seaux) >> 64)]; }

int age_de(const ENTREE_TABLE& e) { return e.borne_age >> 2; }

// How much an entry is worth keeping: its depth, less for an entry of an
// older search, least for an empty one.
int valeur_garde(const ENTREE_TABLE& e) {
    if (e.cle == 0) return -1000;
    return e.prof - (age_de(e) == age ? 0 : 300);
}

}  // namespace

int table_taille(int mo) {
    if (mo < 0 || mo > TABLE_MO_MAX) return 0;
    if (mo == mo_en_place) return 1;
    // Never more than half the machine's memory: a larger table would be
    // given by the system on paper and then kill the process when used.
    const long pages = sysconf(_SC_PHYS_PAGES), page = sysconf(_SC_PAGE_SIZE);
    const uint64_t octets = (uint64_t)mo << TABLE_DECALAGE_MO;
    if (pages > 0 && page > 0 && octets > (uint64_t)pages * (uint64_t)page / 2) return 0;
    void* nouveau = nullptr;
    SEAU* nouveaux = nullptr;
    if (mo > 0) {
        nouveau = calloc(octets / sizeof(SEAU) + 1, sizeof(SEAU));
        if (!nouveau) return 0;
        const uintptr_t a = reinterpret_cast<uintptr_t>(nouveau);
        nouveaux = reinterpret_cast<SEAU*>((a + alignof(SEAU) - 1) & ~(uintptr_t)(alignof(SEAU) - 1));
    }
    free(bloc);
    bloc = nouveau;
    seaux = nouveaux;
    nb_seaux = octets / sizeof(SEAU);
    mo_en_place = mo;
    return 1;
}

int table_mo() { return mo_en_place; }

const void* table_adresse() { return seaux; }

void table_vide() {
    if (seaux) memset(static_cast<void*>(seaux), 0, nb_seaux * sizeof(SEAU));
    age = 0;
}

void table_nouvelle_recherche() { age = (uint8_t)((age + 1) & 63); }

U64 cle_table() {
    const int n = nb_coups < taille_histo ? nb_coups : taille_histo - 1;
    return hash_code[n] ^ cles.roques[droits_roque()] ^ cles.ep[case_ep_prenable()];
}

int meme_position_que(int k) {
    const int n = nb_coups;
    if (k < 0 || k >= n || n >= taille_histo) return 0;
    // The moves counts and castling flags of position k: those of now,
    // less what the moves since have added.
    int j[120], pr[3], gr[3];
    memcpy(j, jouee, sizeof j);
    memcpy(pr, petit_roque, sizeof pr);
    memcpy(gr, grand_roque, sizeof gr);
    const auto defait = [&j](int x) {
        if ((unsigned)x < 120u) j[x]--;
    };
    for (int m = n - 1; m >= k; m--) {
        const COUP& c = coups[m].pile_coups;
        const int s = (n - m) % 2 == 0 ? side : OPP(side);
        defait(c.dep);
        defait(c.arr);
        if (c.type == PETIT_ROQUE) {
            defait(c.arr + 1);
            defait(c.arr - 1);
            pr[s] = 0;
        } else if (c.type == GRAND_ROQUE) {
            defait(c.arr - 2);
            defait(c.arr + 1);
            gr[s] = 0;
        }
    }
    return droits_roque_de(j, pr, gr) == droits_roque() && case_ep_prenable_de(k) == case_ep_prenable();
}

int table_sonde(U64 cle, int ply, ENTREE_TABLE* e) {
    if (!seaux) return 0;
    const SEAU& s = seau_de(cle);
    for (const CASE_TABLE& c : s.e) {
        const ENTREE_TABLE t = lit_case(c);
        if (t.cle != cle) continue;
        *e = t;
        e->score = (int16_t)score_de_table(t.score, ply);
        return 1;
    }
    return 0;
}

void table_range(U64 cle, int ply, int p, int borne, int score, int eval, int coup) {
    if (!seaux) return;
    SEAU& s = seau_de(cle);
    if (p < 0) p = 0;
    if (p > 255) p = 255;
    // The bucket as read now: another thread may write it meanwhile, and
    // then one of the two writes is lost, never mixed with the other.
    ENTREE_TABLE v[PAR_SEAU];
    for (int i = 0; i < PAR_SEAU; i++) v[i] = lit_case(s.e[i]);
    int cible = -1;
    for (int i = 0; i < PAR_SEAU; i++)
        if (v[i].cle == cle) cible = i;
    if (cible >= 0) {
        // The same position: a shallower bound does not push out a deeper
        // result of this search, but the move is kept either way.
        if (coup == 0) coup = v[cible].coup;
        if (borne != BORNE_EXACTE && age_de(v[cible]) == age && p + 2 < v[cible].prof) {
            v[cible].coup = (uint16_t)coup;
            ecrit_case(s.e[cible], v[cible]);
            return;
        }
    } else {
        // The weakest of the entries kept by depth gives way if the new one
        // is worth as much; it then moves to the always-replaced entry.
        int faible = 0;
        for (int i = 1; i < PAR_SEAU - 1; i++)
            if (valeur_garde(v[i]) < valeur_garde(v[faible])) faible = i;
        if (p >= valeur_garde(v[faible])) {
            if (v[faible].cle != 0 && age_de(v[faible]) == age) ecrit_case(s.e[PAR_SEAU - 1], v[faible]);
            cible = faible;
        } else {
            cible = PAR_SEAU - 1;
        }
    }
    ENTREE_TABLE n;
    n.cle = cle;
    n.coup = (uint16_t)coup;
    n.score = (int16_t)score_vers_table(score, ply);
    n.eval = (int16_t)eval;
    n.prof = (uint8_t)p;
    n.borne_age = (uint8_t)((age << 2) | (borne & 3));
    ecrit_case(s.e[cible], n);
}

int code_coup(const COUP& c) {
    const int promo = c.type >= PROMO_DAME ? c.type - PROMO_DAME : 0;
    return c.dep | (c.arr << 7) | (promo << 14);
}

int coup_de_code(int code) {
    if (code == 0 || prof < 0 || prof >= TAILLE_LIMITE - 1) return -1;
    for (int i = limite_pile[prof]; i < limite_pile[prof + 1]; i++)
        if (code_coup(pile_coups[i]) == code) return i;
    return -1;
}

int table_remplissage() {
    if (!seaux) return 0;
    const uint64_t n = nb_seaux < 250 ? nb_seaux : 250;
    int pris = 0;
    for (uint64_t i = 0; i < n; i++)
        for (const CASE_TABLE& c : seaux[i].e) {
            const ENTREE_TABLE t = lit_case(c);
            pris += t.cle != 0 && age_de(t) == age;
        }
    return (int)(pris * 1000 / (n * PAR_SEAU));
}
