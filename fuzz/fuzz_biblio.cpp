// libFuzzer target: the opening book reader on arbitrary file contents,
// and the driver playing along the book while it knows the position.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include "analyse.h"
#include "biblio.h"
#include "fuzz_commun.h"
#include "globales.h"
#include "inits.h"

// The book's private working directory: in memory where there is a tmpfs,
// as a file on disk truncated at every input is written back to the disk
// at every input.
static char en_memoire[] = "/dev/shm/nelk_fuzz_biblio_XXXXXX";
static char sur_disque[] = "/tmp/nelk_fuzz_biblio_XXXXXX";
static const char* dossier;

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
        dossier = mkdtemp(en_memoire);
        if (!dossier) dossier = mkdtemp(sur_disque);
        if (!dossier || chdir(dossier) != 0) return 0;
        atexit(nettoie);
        pret = true;
    }
    // Plain system calls: a FILE would be allocated at every input.
    const int fd = open("nelkbiblio.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return 0;
    for (size_t ecrits = 0; ecrits < size;) {
        const ssize_t n = write(fd, data + ecrits, size - ecrits);
        if (n <= 0) break;
        ecrits += (size_t)n;
    }
    close(fd);
    sortie = sortie_nulle();
    noeuds_max = NOEUDS_FUZZ;
    init();
    // While the book knows the position, the driver must cope with
    // whatever move it names (kept, or refused and searched instead).
    for (int i = 0; i < COUPS_SUIVIS && biblio(); i++) {
        coup_biblio = 0;
        const int m = nelk_joue(nullptr);
        if (m < 0 || coup_biblio == 0) break;
        jouer_coup(m);
    }
    return 0;
}
