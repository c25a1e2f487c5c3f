// libFuzzer target: the training positions' reader on arbitrary bytes. It
// reads records until the end or a refusal; every record it accepts is
// written back to the very bytes it came from (one encoding per record),
// and a refusal names the offset of the record it stopped at.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "format_donnees.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (!f) return 0;
    LECTEUR_DONNEES l;
    ouvre_lecteur(&l, f);
    ENREG e;
    uint8_t octets[TAILLE_ENREG];
    int r;
    size_t lus = 0;
    while ((r = lit_enreg(&l, &e)) == 1) {
        if (defaut_enreg(e)) abort();
        code_enreg(e, octets);
        if (memcmp(octets, data + lus, TAILLE_ENREG) != 0) abort();
        char fen[100];
        fen_enreg(e, fen);
        if (strlen(fen) >= sizeof fen - 1) abort();
        lus += TAILLE_ENREG;
    }
    fclose(f);
    if (r == 0 && lus != size) abort();
    if (r < 0) {
        char attendu[40];
        snprintf(attendu, sizeof attendu, "byte offset %zu: ", lus);
        if (strncmp(l.message, attendu, strlen(attendu)) != 0) abort();
    }
    return 0;
}
