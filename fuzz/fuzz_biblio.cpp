// libFuzzer target: the opening book reader on arbitrary file contents.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <unistd.h>
#include "biblio.h"
#include "fuzz_commun.h"
#include "globales.h"
#include "inits.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool pret = false;
    if (!pret) {
        // The book is read from the working directory: use a private one.
        char modele[] = "/tmp/nelk_fuzz_biblio_XXXXXX";
        if (!mkdtemp(modele) || chdir(modele) != 0) return 0;
        pret = true;
    }
    FILE* f = fopen("nelkbiblio.txt", "wb");
    if (!f) return 0;
    if (size) fwrite(data, 1, size, f);
    fclose(f);
    sortie = sortie_nulle();
    init();
    biblio();
    return 0;
}
