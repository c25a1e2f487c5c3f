// STUB: replaced by the real implementation.
#include "analyse.h"
int atak(int, int) { return 0; }
int jouer_coup(int) { return 0; }
void dejouer_coup(int) {}
int coup_legal(int) { return 0; }
long long perft(int) { return 0; }
// ---- search driver (owned by the search work) ----
int nelk_joue(int) { return -1; }
