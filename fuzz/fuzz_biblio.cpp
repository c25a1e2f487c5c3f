// libFuzzer target: the opening book reader on arbitrary file contents,
// and the driver playing along the book while it knows the position.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include "analyse.h"
#include "biblio.h"
#include "fuzz_commun.h"
#include "globales.h"
#include "inits.h"

static char dossier[] = "/tmp/nelk_fuzz_biblio_XXXXXX";

static void nettoie() {
    unlink("nelkbiblio.txt");
    rmdir(dossier);
}

// Book moves followed from the initial position, at most.
static const int COUPS_SUIVIS = 8;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool pret = false;
    if (!pret) {
        // The book is read from the working directory: use a private one.
        // (libFuzzer reads its seeds after this first run: give it absolute
        // corpus paths.)
        if (!mkdtemp(dossier) || chdir(dossier) != 0) return 0;
        atexit(nettoie);
        pret = true;
    }
    FILE* f = fopen("nelkbiblio.txt", "wb");
    if (!f) return 0;
    if (size) fwrite(data, 1, size, f);
    fclose(f);
    sortie = sortie_nulle();
    noeuds_max = NOEUDS_FUZZ;
    init();
    // While the book knows the position, the driver must cope with
    // whatever move it names (kept, or refused and searched instead).
    for (int i = 0; i < COUPS_SUIVIS && biblio(); i++) {
        coup_biblio = 0;
        const int m = nelk_joue(0);
        if (m < 0 || coup_biblio == 0) break;
        jouer_coup(m);
    }
    return 0;
}
