// STUB: replaced by the real implementation.
#include "gencoups.h"
void gen_coups() {}
void gen_prises() {}
int eval_rapide(int, int, int) { return 0; }
