// STUB: replaced by the real implementation.
#include "inits.h"
void init() {}
