// STUB: replaced by the real implementation.
#include "nelk.h"
void boucle_xboard() {}
