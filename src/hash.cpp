// STUB: replaced by the real implementation.
#include "hash.h"
U64 hash_table[7][3][120];
U64 hash_ep[120];
U64 hash_petit_roque[3];
U64 hash_grand_roque[3];
U64 hash_side;
void init_genrand64(U64) {}
void init_by_array64(U64[], U64) {}
U64 genrand64_int64() { return 0; }
void init_hash_table() {}
U64 init_hash_position() { return 0; }
U64 maj_hash_position(U64 y, int) { return y; }
