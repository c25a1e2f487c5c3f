// STUB: replaced by the real implementation.
#include "edit.h"
int edition() { return 1; }
