// STUB: replaced by the real implementation.
#include "biblio.h"
int cd, ca;
int coup_biblio;
int biblio() { return 0; }
