// STUB: replaced by the real implementation.
#include "nelk.h"
#include <chrono>
#include "globales.h"
int64_t get_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
int verif_coup(const char*) { return -1; }
void boucle_console(FILE* in, FILE* out) { entree = in; sortie = out; }
