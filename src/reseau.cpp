// The learned evaluation: the weights, their loading and checks, the
// accumulators kept per ply of each search thread, and the integer
// arithmetic, in vector instructions where the processor has them and in
// plain code that gives the same numbers.
#include "reseau.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#if defined(__AVX2__)
#include <immintrin.h>
#define NELK_RESEAU_AVX2 1
#elif defined(__SSE2__)
#include <emmintrin.h>
#define NELK_RESEAU_SSE2 1
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#define NELK_RESEAU_WASM 1
#endif

#include "eval.h"
#include "eval_forte.h"
#include "globales.h"
#include "table.h"

// The network compiled into the program (a file generated from
// reseau/defaut.nnue when building).
extern const unsigned char reseau_integre_octets[];
extern const size_t reseau_integre_taille;

namespace {

constexpr int N = RESEAU_CACHEE;

struct RESEAU {
    alignas(64) int16_t w1[RESEAU_ENTREES][N];
    alignas(64) int16_t b1[N];
    alignas(64) int16_t w2[RESEAU_SEAUX][2 * N];
    int32_t b2[RESEAU_SEAUX];
};

// The network in place, and where a load is read and checked before it
// replaces it: a refused file never leaves half a network.
RESEAU reseau;
RESEAU lu;
int integre_en_place = 0;
char nom_en_place[TAILLE_CHEMIN_RESEAU] = "";
// Bumped by every load: accumulators computed with older weights are
// stale.
uint32_t generation = 0;

// The file read whole, and one byte more to tell a longer file.
constexpr size_t TAILLE_MAX_FICHIER =
    RESEAU_TAILLE_FICHIER > RESEAU_TAILLE_FICHIER_V1 ? RESEAU_TAILLE_FICHIER : RESEAU_TAILLE_FICHIER_V1;
unsigned char tampon[TAILLE_MAX_FICHIER + 1];

uint32_t lit32(const unsigned char* p) {
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}
int16_t lit16(const unsigned char* p) { return (int16_t)(uint16_t)(p[0] | p[1] << 8); }

uint32_t fnv1a(const unsigned char* p, size_t n) {
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < n; i++) {
        h ^= p[i];
        h *= 16777619u;
    }
    return h;
}

// ---------------------------------------------------------------------------
// Arithmetic. plus and moins are rows of the first layer: the accumulator
// dst is src plus the rows of plus, less the rows of moins. The int16 sums
// wrap the same way in both codes (a checked network never wraps).

void applique_scalaire(const int16_t* src, int16_t* dst, const int* plus, int np, const int* moins, int nm) {
    for (int j = 0; j < N; j++) {
        int16_t x = src[j];
        for (int i = 0; i < np; i++) x = (int16_t)(uint16_t)((uint16_t)x + (uint16_t)reseau.w1[plus[i]][j]);
        for (int i = 0; i < nm; i++) x = (int16_t)(uint16_t)((uint16_t)x - (uint16_t)reseau.w1[moins[i]][j]);
        dst[j] = x;
    }
}

// Output before scaling: B2 plus the clipped accumulators weighed by the
// second layer of the bucket, the side to move's first. The load checks
// that no sum can leave an int32.
int32_t sortie_scalaire(const int16_t* trait, const int16_t* autre, int seau) {
    const int16_t* w2 = reseau.w2[seau];
    int32_t s = reseau.b2[seau];
    for (int j = 0; j < N; j++) {
        const int a = trait[j] < 0 ? 0 : trait[j] > RESEAU_QA ? RESEAU_QA : trait[j];
        const int b = autre[j] < 0 ? 0 : autre[j] > RESEAU_QA ? RESEAU_QA : autre[j];
        s += a * w2[j] + b * w2[N + j];
    }
    return s;
}

#if defined(NELK_RESEAU_AVX2) || defined(NELK_RESEAU_SSE2) || defined(NELK_RESEAU_WASM)
#if defined(NELK_RESEAU_AVX2)
typedef __m256i VEC;
constexpr int LARGEUR = 16;
inline VEC charge(const int16_t* p) { return _mm256_load_si256((const VEC*)p); }
inline void range(int16_t* p, VEC v) { _mm256_store_si256((VEC*)p, v); }
inline VEC ajoute16(VEC a, VEC b) { return _mm256_add_epi16(a, b); }
inline VEC retire16(VEC a, VEC b) { return _mm256_sub_epi16(a, b); }
inline VEC borne(VEC x) {
    return _mm256_min_epi16(_mm256_max_epi16(x, _mm256_setzero_si256()), _mm256_set1_epi16(RESEAU_QA));
}
inline VEC zero32() { return _mm256_setzero_si256(); }
inline VEC produit(VEC s, VEC a, VEC w) { return _mm256_add_epi32(s, _mm256_madd_epi16(a, w)); }
inline int32_t somme32(VEC s) {
    const __m128i h = _mm_add_epi32(_mm256_castsi256_si128(s), _mm256_extracti128_si256(s, 1));
    const __m128i q = _mm_add_epi32(h, _mm_shuffle_epi32(h, 0x4E));
    return _mm_cvtsi128_si32(_mm_add_epi32(q, _mm_shuffle_epi32(q, 0xB1)));
}
#elif defined(NELK_RESEAU_SSE2)
typedef __m128i VEC;
constexpr int LARGEUR = 8;
inline VEC charge(const int16_t* p) { return _mm_load_si128((const VEC*)p); }
inline void range(int16_t* p, VEC v) { _mm_store_si128((VEC*)p, v); }
inline VEC ajoute16(VEC a, VEC b) { return _mm_add_epi16(a, b); }
inline VEC retire16(VEC a, VEC b) { return _mm_sub_epi16(a, b); }
inline VEC borne(VEC x) { return _mm_min_epi16(_mm_max_epi16(x, _mm_setzero_si128()), _mm_set1_epi16(RESEAU_QA)); }
inline VEC zero32() { return _mm_setzero_si128(); }
inline VEC produit(VEC s, VEC a, VEC w) { return _mm_add_epi32(s, _mm_madd_epi16(a, w)); }
inline int32_t somme32(VEC s) {
    const __m128i q = _mm_add_epi32(s, _mm_shuffle_epi32(s, 0x4E));
    return _mm_cvtsi128_si32(_mm_add_epi32(q, _mm_shuffle_epi32(q, 0xB1)));
}
#else
typedef v128_t VEC;
constexpr int LARGEUR = 8;
inline VEC charge(const int16_t* p) { return wasm_v128_load(p); }
inline void range(int16_t* p, VEC v) { wasm_v128_store(p, v); }
inline VEC ajoute16(VEC a, VEC b) { return wasm_i16x8_add(a, b); }
inline VEC retire16(VEC a, VEC b) { return wasm_i16x8_sub(a, b); }
inline VEC borne(VEC x) { return wasm_i16x8_min(wasm_i16x8_max(x, wasm_i16x8_splat(0)), wasm_i16x8_splat(RESEAU_QA)); }
inline VEC zero32() { return wasm_i32x4_splat(0); }
inline VEC produit(VEC s, VEC a, VEC w) { return wasm_i32x4_add(s, wasm_i32x4_dot_i16x8(a, w)); }
inline int32_t somme32(VEC s) {
    return wasm_i32x4_extract_lane(s, 0) + wasm_i32x4_extract_lane(s, 1) + wasm_i32x4_extract_lane(s, 2) +
           wasm_i32x4_extract_lane(s, 3);
}
#endif
static_assert(N % LARGEUR == 0, "whole vectors");

void applique(const int16_t* src, int16_t* dst, const int* plus, int np, const int* moins, int nm) {
    for (int j = 0; j < N; j += LARGEUR) {
        VEC x = charge(src + j);
        for (int i = 0; i < np; i++) x = ajoute16(x, charge(&reseau.w1[plus[i]][j]));
        for (int i = 0; i < nm; i++) x = retire16(x, charge(&reseau.w1[moins[i]][j]));
        range(dst + j, x);
    }
}

int32_t sortie_vec(const int16_t* trait, const int16_t* autre, int seau) {
    const int16_t* w2 = reseau.w2[seau];
    VEC s = zero32();
    for (int j = 0; j < N; j += LARGEUR) {
        s = produit(s, borne(charge(trait + j)), charge(w2 + j));
        s = produit(s, borne(charge(autre + j)), charge(w2 + N + j));
    }
    return reseau.b2[seau] + somme32(s);
}
const char NOM_SIMD[] =
#if defined(NELK_RESEAU_AVX2)
    "avx2";
#elif defined(NELK_RESEAU_SSE2)
    "sse2";
#else
    "wasm simd128";
#endif
#else
void applique(const int16_t* src, int16_t* dst, const int* plus, int np, const int* moins, int nm) {
    applique_scalaire(src, dst, plus, np, moins, nm);
}
int32_t sortie_vec(const int16_t* trait, const int16_t* autre, int seau) {
    return sortie_scalaire(trait, autre, seau);
}
const char NOM_SIMD[] = "scalaire";
#endif

// Centipawns for the side to move from the output, truncated toward zero
// as the trainer does, then bounded.
int centipions(int32_t sortie) {
    const int64_t v = (int64_t)sortie * 400 / (RESEAU_QA * RESEAU_QB);
    return v > EVAL_FORTE_MAX ? EVAL_FORTE_MAX : v < -EVAL_FORTE_MAX ? -EVAL_FORTE_MAX : (int)v;
}

// ---------------------------------------------------------------------------
// Inputs. Square index b of a mailbox square (a1 = 0, h8 = 63), and the
// input of a piece of colour c and code p on b from each side's view.

struct BITS_CASES {
    signed char b[120];
};
constexpr BITS_CASES fait_bits() {
    BITS_CASES t{};
    for (int x = 0; x < 120; x++) t.b[x] = case_valide(x) ? (signed char)((x / 10 - 2) * 8 + x % 10 - 1) : -1;
    return t;
}
constexpr BITS_CASES bit_case = fait_bits();

inline int entree_de_piece(int vue, int c, int p, int b) {
    return vue == 0 ? (c == BLANC ? 0 : 384) + 64 * (p - PION) + b : (c == NOIR ? 0 : 384) + 64 * (p - PION) + (b ^ 56);
}

// The output bucket of a position with n pieces (kings included).
inline int seau_de(int n) {
    const int k = (n - 2) / 4;
    return k < 0 ? 0 : k >= RESEAU_SEAUX ? RESEAU_SEAUX - 1 : k;
}

// The number of pieces the inputs count: from the kept counts inside a
// search, else from the board.
int nombre_pieces() {
    int n = 0;
    if (suivi_actif) {
        for (int c = BLANC; c <= NOIR; c++)
            for (int p = PION; p <= ROI; p++) n += suivi_nb[c][p];
        return n;
    }
    for (int x = 21; x <= 98; x++) {
        if (bit_case.b[x] < 0) continue;
        if ((unsigned)(couleur[x] - BLANC) <= 1u && (unsigned)(echiquier[x] - PION) <= 5u) n++;
    }
    return n;
}

// The inputs of the board, for both views; returns their count.
int entrees_plateau(int dest[2][64]) {
    int n = 0;
    for (int x = 21; x <= 98; x++) {
        const int b = bit_case.b[x];
        if (b < 0) continue;
        const int c = couleur[x], p = echiquier[x];
        if ((unsigned)(c - BLANC) > 1u || (unsigned)(p - PION) > 5u || n >= 64) continue;
        dest[0][n] = entree_de_piece(0, c, p, b);
        dest[1][n] = entree_de_piece(1, c, p, b);
        n++;
    }
    return n;
}

void frais(int16_t dest[2][N], int scalaire) {
    int e[2][64];
    const int n = entrees_plateau(e);
    for (int v = 0; v < 2; v++) {
        if (scalaire) applique_scalaire(reseau.b1, dest[v], e[v], n, nullptr, 0);
        else applique(reseau.b1, dest[v], e[v], n, nullptr, 0);
    }
}

// ---------------------------------------------------------------------------
// The accumulators of each search thread, one entry per ply. An entry is
// either computed (for the weights of its generation), or holds the inputs
// its move changed from the ply before (worked out when first needed), or
// nothing. Each carries the key of its position: an entry is used only
// for the position the board's history has at its ply.

enum { VIDE_ACC = 0, DIFFERENCE = 1, CALCULE = 2 };
constexpr int DIFF_MAX = 3;

struct alignas(64) ENTREE_ACC {
    int16_t v[2][N];
    U64 cle;
    uint32_t generation;
    int etat;
    int nb_plus, nb_moins;
    int plus[2][DIFF_MAX], moins[2][DIFF_MAX];
};
constexpr int TAILLE_PILE_ACC = TAILLE_LIMITE + 1;
thread_local ENTREE_ACC pile_acc[TAILLE_PILE_ACC];
// Past the stack (never in a search, which stops short of it), or outside
// a search: computed afresh here.
thread_local ENTREE_ACC hors_pile;

std::atomic<long> nb_controles{0}, nb_ecarts{0};

// Whether the entry at ply k is the one of the position i half-moves back
// in the history.
inline bool entree_de(const ENTREE_ACC& e, int recul) {
    const int h = nb_coups - recul;
    return h >= 0 && e.etat != VIDE_ACC && e.cle == hash_code[h];
}

void note_frais(ENTREE_ACC& e) {
    frais(e.v, 0);
    e.cle = hash_code[nb_coups];
    e.generation = generation;
    e.etat = CALCULE;
}

void controle(const ENTREE_ACC& e) {
    int16_t f[2][N];
    frais(f, 1);
    nb_controles.fetch_add(1, std::memory_order_relaxed);
    if (memcmp(f, e.v, sizeof f) != 0) nb_ecarts.fetch_add(1, std::memory_order_relaxed);
}

// The accumulators of the position on the board: from the stack inside a
// search, each entry worked out from the nearest computed one below it;
// computed afresh when the chain is broken.
const ENTREE_ACC& accumulateurs() {
    if (!suivi_actif || !reseau_suivi || (unsigned)prof >= (unsigned)TAILLE_PILE_ACC) {
        note_frais(hors_pile);
        return hors_pile;
    }
    ENTREE_ACC& haut = pile_acc[prof];
    int k = prof;
    for (;;) {
        const ENTREE_ACC& e = pile_acc[k];
        if (!entree_de(e, prof - k)) break;
        if (e.etat == CALCULE && e.generation == generation) break;
        if (e.etat != DIFFERENCE || k == 0) {
            k = -1;
            break;
        }
        k--;
    }
    if (k < 0 || !entree_de(pile_acc[k], prof - k)) {
        note_frais(haut);
        return haut;
    }
    for (int j = k + 1; j <= prof; j++) {
        ENTREE_ACC& e = pile_acc[j];
        for (int v = 0; v < 2; v++)
            applique(pile_acc[j - 1].v[v], e.v[v], e.plus[v], e.nb_plus, e.moins[v], e.nb_moins);
        e.etat = CALCULE;
        e.generation = generation;
    }
    // The board is the top entry's position.
    if (reseau_controle) controle(haut);
    return haut;
}

// Checks the weights of lu, read from a file's bytes, as the arithmetic
// needs them.
int valeurs_valides(const RESEAU& r) {
    for (int f = 0; f < RESEAU_ENTREES; f++)
        for (int j = 0; j < N; j++)
            if (r.w1[f][j] > RESEAU_POIDS_MAX || r.w1[f][j] < -RESEAU_POIDS_MAX) return 0;
    for (int j = 0; j < N; j++) {
        if (r.b1[j] > RESEAU_POIDS_MAX || r.b1[j] < -RESEAU_POIDS_MAX) return 0;
    }
    // Every partial sum of each output stays inside an int32.
    for (int k = 0; k < RESEAU_SEAUX; k++) {
        int64_t borne_sortie = r.b2[k] < 0 ? -(int64_t)r.b2[k] : r.b2[k];
        for (int j = 0; j < 2 * N; j++)
            borne_sortie += (int64_t)RESEAU_QA * (r.w2[k][j] < 0 ? -r.w2[k][j] : r.w2[k][j]);
        if (borne_sortie > INT32_MAX) return 0;
    }
    return 1;
}

// Loads the network from the static buffer or the embedded bytes. The
// header is read in the order that tells what size the file must have:
// magic, then version.
int charge_depuis(const unsigned char* o, size_t taille) {
    if (taille < 24) return RESEAU_TAILLE;
    if (memcmp(o, "NELKNNUE", 8) != 0) return RESEAU_MAGIE;
    const uint32_t version = lit32(o + 8);
    if (version != 1 && version != 2) return RESEAU_VERSION;
    if (taille != (version == 1 ? RESEAU_TAILLE_FICHIER_V1 : RESEAU_TAILLE_FICHIER)) return RESEAU_TAILLE;
    if (lit32(o + 12) != (uint32_t)RESEAU_ENTREES || lit32(o + 16) != (uint32_t)N) return RESEAU_DIMENSIONS;
    if (version == 2 && lit32(o + 20) != (uint32_t)RESEAU_SEAUX) return RESEAU_DIMENSIONS;
    const int seaux = version == 1 ? 1 : RESEAU_SEAUX;
    if (fnv1a(o, taille - 4) != lit32(o + taille - 4)) return RESEAU_SOMME;
    const unsigned char* p = o + (version == 1 ? 20 : 24);
    for (int f = 0; f < RESEAU_ENTREES; f++)
        for (int j = 0; j < N; j++, p += 2) lu.w1[f][j] = lit16(p);
    for (int j = 0; j < N; j++, p += 2) lu.b1[j] = lit16(p);
    for (int k = 0; k < seaux; k++)
        for (int j = 0; j < 2 * N; j++, p += 2) lu.w2[k][j] = lit16(p);
    for (int k = 0; k < seaux; k++, p += 4) lu.b2[k] = (int32_t)lit32(p);
    // A single output serves every bucket.
    for (int k = seaux; k < RESEAU_SEAUX; k++) {
        memcpy(lu.w2[k], lu.w2[0], sizeof lu.w2[0]);
        lu.b2[k] = lu.b2[0];
    }
    if (!valeurs_valides(lu)) return RESEAU_VALEURS;
    memcpy(&reseau, &lu, sizeof reseau);
    generation++;
    return RESEAU_OK;
}

// The program's own network, in place before anything runs.
struct DEPART_RESEAU {
    DEPART_RESEAU() { charge_reseau_integre(); }
} depart_reseau;

}  // namespace

int reseau_utilise = 0;
thread_local int reseau_suivi = 0;
int reseau_controle = 0;

const char* message_reseau(int code) {
    switch (code) {
        case RESEAU_OK: return "loaded";
        case RESEAU_ABSENT: return "no such file, or it cannot be read";
        case RESEAU_TAILLE: return "wrong size (a network file has 401980 bytes, 394780 in version 1)";
        case RESEAU_MAGIE: return "not a network file (no NELKNNUE header)";
        case RESEAU_VERSION: return "unknown version (this program reads versions 1 and 2)";
        case RESEAU_DIMENSIONS: return "wrong layer sizes (768 inputs, 256 hidden, 8 outputs)";
        case RESEAU_SOMME: return "damaged file (bad checksum)";
        case RESEAU_VALEURS: return "weights out of range";
        default: return "?";
    }
}

const char* message_reseau_fr(int code) {
    switch (code) {
        case RESEAU_OK: return "charge";
        case RESEAU_ABSENT: return "fichier absent ou illisible";
        case RESEAU_TAILLE: return "taille fausse (un reseau fait 401980 octets, 394780 en version 1)";
        case RESEAU_MAGIE: return "pas un fichier de reseau (entete NELKNNUE absente)";
        case RESEAU_VERSION: return "version inconnue (ce programme lit les versions 1 et 2)";
        case RESEAU_DIMENSIONS: return "tailles des couches fausses (768 entrees, 256 cachees, 8 sorties)";
        case RESEAU_SOMME: return "fichier abime (somme de controle fausse)";
        case RESEAU_VALEURS: return "poids hors des bornes";
        default: return "?";
    }
}

int charge_reseau_octets(const unsigned char* octets, size_t taille) {
    const int r = charge_depuis(octets, taille);
    if (r == RESEAU_OK) {
        integre_en_place = 0;
        snprintf(nom_en_place, sizeof nom_en_place, "(memory)");
    }
    return r;
}

int charge_reseau_integre() {
    const int r = charge_depuis(reseau_integre_octets, reseau_integre_taille);
    if (r == RESEAU_OK) {
        integre_en_place = 1;
        snprintf(nom_en_place, sizeof nom_en_place, "<default>");
    }
    return r;
}

int charge_reseau(const char* chemin) {
    if (!chemin || !*chemin || !strcmp(chemin, "<default>")) return charge_reseau_integre();
    FILE* f = fopen(chemin, "rb");
    if (!f) return RESEAU_ABSENT;
    const size_t n = fread(tampon, 1, sizeof tampon, f);
    const int erreur = ferror(f);
    fclose(f);
    if (erreur) return RESEAU_ABSENT;
    const int r = charge_depuis(tampon, n);
    if (r == RESEAU_OK) {
        integre_en_place = 0;
        snprintf(nom_en_place, sizeof nom_en_place, "%s", chemin);
    }
    return r;
}

int reseau_integre_en_place() { return integre_en_place; }
const char* nom_reseau() { return nom_en_place; }

void choisit_reseau(int oui) {
    oui = oui != 0;
    if (oui == reseau_utilise) return;
    reseau_utilise = oui;
    table_vide();
}

int choisit_fichier_reseau(const char* chemin) {
    const int r = charge_reseau(chemin);
    if (r == RESEAU_OK && reseau_utilise) table_vide();
    return r;
}

void reseau_par_defaut() {
    choisit_reseau(1);
    if (!integre_en_place) charge_reseau_integre();
}

int eval_reseau() {
    const ENTREE_ACC& e = accumulateurs();
    const int t = side == NOIR ? 1 : 0;
    return centipions(sortie_vec(e.v[t], e.v[1 - t], seau_de(nombre_pieces())));
}

int eval_reseau_scalaire() {
    int16_t a[2][N];
    frais(a, 1);
    const int t = side == NOIR ? 1 : 0;
    return centipions(sortie_scalaire(a[t], a[1 - t], seau_de(nombre_pieces())));
}

void accumulateurs_courants(int16_t dest[2][RESEAU_CACHEE]) { memcpy(dest, accumulateurs().v, sizeof(int16_t) * 2 * N); }

void accumulateurs_frais(int16_t dest[2][RESEAU_CACHEE], int scalaire) {
    alignas(64) int16_t a[2][N];
    frais(a, scalaire);
    memcpy(dest, a, sizeof a);
}

const char* simd_reseau() { return NOM_SIMD; }

long reseau_controles() { return nb_controles.load(); }
long reseau_ecarts() { return nb_ecarts.load(); }

void reseau_nouvelle_racine() {
    reseau_suivi = reseau_utilise;
    for (ENTREE_ACC& e : pile_acc) e.etat = VIDE_ACC;
    if (reseau_suivi && (unsigned)prof < (unsigned)TAILLE_PILE_ACC) note_frais(pile_acc[prof]);
}

void reseau_note_coup(int s, int dep, int arr, int type, int p, int prise, U64 cle) {
    const int k = prof + 1;
    if ((unsigned)k >= (unsigned)TAILLE_PILE_ACC) return;
    ENTREE_ACC& e = pile_acc[k];
    e.cle = cle;
    e.etat = DIFFERENCE;
    e.nb_plus = e.nb_moins = 0;
    const auto ote = [&e](int c, int q, int x) {
        if ((unsigned)(q - PION) > 5u || bit_case.b[x] < 0 || e.nb_moins >= DIFF_MAX) return;
        e.moins[0][e.nb_moins] = entree_de_piece(0, c, q, bit_case.b[x]);
        e.moins[1][e.nb_moins++] = entree_de_piece(1, c, q, bit_case.b[x]);
    };
    const auto met = [&e](int c, int q, int x) {
        if ((unsigned)(q - PION) > 5u || bit_case.b[x] < 0 || e.nb_plus >= DIFF_MAX) return;
        e.plus[0][e.nb_plus] = entree_de_piece(0, c, q, bit_case.b[x]);
        e.plus[1][e.nb_plus++] = entree_de_piece(1, c, q, bit_case.b[x]);
    };
    const int o = OPP(s);
    ote(s, p, dep);
    ote(o, prise, arr);
    switch (type) {
        case PETIT_ROQUE:
            met(s, p, arr);
            ote(s, TOUR, arr + 1);
            met(s, TOUR, arr - 1);
            break;
        case GRAND_ROQUE:
            met(s, p, arr);
            ote(s, TOUR, arr - 2);
            met(s, TOUR, arr + 1);
            break;
        case EN_PASSANT:
            met(s, p, arr);
            ote(o, PION, arr - d_p[s][1]);
            break;
        case PROMO_DAME:
        case PROMO_TOUR:
        case PROMO_FOU:
        case PROMO_CAVALIER:
            met(s, 10 - type, arr);
            break;
        default:
            met(s, p, arr);
            break;
    }
}

void reseau_note_nul(U64 cle) {
    const int k = prof + 1;
    if ((unsigned)k >= (unsigned)TAILLE_PILE_ACC) return;
    ENTREE_ACC& e = pile_acc[k];
    e.cle = cle;
    e.etat = DIFFERENCE;
    e.nb_plus = e.nb_moins = 0;
}
