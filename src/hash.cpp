// MT19937-64 and the Zobrist keys of positions.
#include "hash.h"

#include <cstring>

#include "globales.h"

U64 hash_table[7][3][120];
U64 hash_ep[120];
U64 hash_petit_roque[3];
U64 hash_grand_roque[3];
U64 hash_side;

// MT19937-64 (Matsumoto and Nishimura, 2004).
static constexpr int NN = 312;
static constexpr int MM = 156;
static constexpr U64 MATRIX_A = 0xB5026F5AA96619E9ULL;
static constexpr U64 UM = 0xFFFFFFFF80000000ULL;  // most significant 33 bits
static constexpr U64 LM = 0x7FFFFFFFULL;          // least significant 31 bits

static U64 mt[NN];
static int mti = NN + 1;  // never seeded yet

// Fixed seed: every reset draws the same keys.
static U64 init_4[4] = {0x12345ULL, 0x23456ULL, 0x34567ULL, 0x45678ULL};
static U64 length = 4;

void init_genrand64(U64 seed) {
    mt[0] = seed;
    for (mti = 1; mti < NN; mti++)
        mt[mti] = 6364136223846793005ULL * (mt[mti - 1] ^ (mt[mti - 1] >> 62)) + (U64)mti;
}

void init_by_array64(U64 init_key[], U64 key_length) {
    init_genrand64(19650218ULL);
    if (key_length == 0) return;  // nothing to mix in
    U64 i = 1, j = 0;
    U64 k = (U64)NN > key_length ? (U64)NN : key_length;
    for (; k; k--) {
        mt[i] = (mt[i] ^ ((mt[i - 1] ^ (mt[i - 1] >> 62)) * 3935559000370003845ULL)) + init_key[j] + j;
        i++;
        j++;
        if (i >= (U64)NN) { mt[0] = mt[NN - 1]; i = 1; }
        if (j >= key_length) j = 0;
    }
    for (k = NN - 1; k; k--) {
        mt[i] = (mt[i] ^ ((mt[i - 1] ^ (mt[i - 1] >> 62)) * 2862933555777941757ULL)) - i;
        i++;
        if (i >= (U64)NN) { mt[0] = mt[NN - 1]; i = 1; }
    }
    mt[0] = 1ULL << 63;  // non-zero initial state
}

U64 genrand64_int64() {
    static const U64 mag01[2] = {0ULL, MATRIX_A};
    U64 x;
    if (mti >= NN) {
        if (mti == NN + 1) init_genrand64(5489ULL);
        int i;
        for (i = 0; i < NN - MM; i++) {
            x = (mt[i] & UM) | (mt[i + 1] & LM);
            mt[i] = mt[i + MM] ^ (x >> 1) ^ mag01[x & 1ULL];
        }
        for (; i < NN - 1; i++) {
            x = (mt[i] & UM) | (mt[i + 1] & LM);
            mt[i] = mt[i + (MM - NN)] ^ (x >> 1) ^ mag01[x & 1ULL];
        }
        x = (mt[NN - 1] & UM) | (mt[0] & LM);
        mt[NN - 1] = mt[MM - 1] ^ (x >> 1) ^ mag01[x & 1ULL];
        mti = 0;
    }
    x = mt[mti++];
    x ^= (x >> 29) & 0x5555555555555555ULL;
    x ^= (x << 17) & 0x71D67FFFEDA60000ULL;
    x ^= (x << 37) & 0xFFF7EEE000000000ULL;
    x ^= x >> 43;
    return x;
}

void init_hash_table() {
    // The fixed seed always draws the same keys: the first reset draws them
    // and keeps the generator's state as it left it; a later reset only
    // puts that state back.
    static bool tirees = false;
    static U64 mt_apres[NN];
    static int mti_apres;
    if (tirees) {
        memcpy(mt, mt_apres, sizeof mt);
        mti = mti_apres;
        return;
    }
    init_by_array64(init_4, length);
    // Piece code 0 and colour 0 keep zero keys.
    for (int p = 1; p <= 6; p++)
        for (int k = 1; k <= 2; k++)
            for (int s = 0; s < 120; s++) hash_table[p][k][s] = genrand64_int64();
    for (int s = 0; s < 120; s++) hash_ep[s] = genrand64_int64();
    hash_petit_roque[1] = genrand64_int64();
    hash_petit_roque[2] = genrand64_int64();
    hash_grand_roque[1] = genrand64_int64();
    hash_grand_roque[2] = genrand64_int64();
    hash_side = genrand64_int64();
    memcpy(mt_apres, mt, sizeof mt);
    mti_apres = mti;
    tirees = true;
}

U64 init_hash_position() {
    U64 h = 0;
    for (int s = 0; s < 120; s++) {
        int p = echiquier[s];
        if (p == VIDE || p == CADRE) continue;
        if (p < 0 || p > ROI || couleur[s] < 0 || couleur[s] > 2) continue;  // never on a sound board
        h ^= hash_table[p][couleur[s]][s];
    }
    return h;
}

U64 maj_hash_position(U64 y, int x) {
    const COUP& m = pile_coups[x];
    return cle_apres_coup(y, m.dep, m.arr, m.type, side, echiquier[m.dep], echiquier[m.arr]);
}
