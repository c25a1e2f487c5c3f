// Shared set-up of the fuzz targets.
#ifndef NELK_FUZZ_COMMUN_H
#define NELK_FUZZ_COMMUN_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdio_ext.h>
#include <sys/types.h>
#include "ecoute.h"
#include "nelk.h"
#include "temps.h"

// Nodes allowed per search (the fuzzing build polls every 64 nodes, so the
// search stops at node 256): from the initial position the first two
// iterations and part of the third, with quiescence and reductions; from
// sparse edited positions deeper. About a tenth of a millisecond under the
// sanitizers, so that inputs full of "go" commands stay fast.
constexpr uint64_t NOEUDS_FUZZ = 256;
static_assert(NOEUDS_FUZZ % NOEUDS_PAR_CONTROLE == 0, "the cap falls on a poll");
// Inputs longer than this (a long move list, many commands) cost the most;
// a target may give their searches a smaller cap.
constexpr size_t TAILLE_LONGUE_FUZZ = 512;
// Deepest console perft: a few thousand nodes from the initial position.
constexpr int PERFT_FUZZ = 3;

// The engine's streams are opened once and reused: under AddressSanitizer
// a stream opened per input (its structure and buffer landing on fresh
// pages, as freed memory is held in quarantine) costs more than a short
// input's whole run.

// What the input stream reads: a fixed prefix, then the input's bytes.
struct LECTURE_FUZZ {
    const char* prefixe;
    size_t taille_prefixe;
    const uint8_t* data;
    size_t size;
    size_t pos;  // over prefix and data
};

inline ssize_t lit_fuzz(void* c, char* buf, size_t n) {
    LECTURE_FUZZ& l = *static_cast<LECTURE_FUZZ*>(c);
    size_t lus = 0;
    while (lus < n && l.pos < l.taille_prefixe + l.size) {
        buf[lus++] = (char)(l.pos < l.taille_prefixe ? l.prefixe[l.pos]
                                                      : l.data[l.pos - l.taille_prefixe]);
        l.pos++;
    }
    return (ssize_t)lus;
}

inline ssize_t ecrit_fuzz(void*, const char*, size_t n) { return (ssize_t)n; }

// Output that goes nowhere, without a system call.
inline FILE* sortie_nulle() {
    static FILE* nul = [] {
        static char tampon[1 << 16];
        FILE* f = fopencookie(nullptr, "w", {nullptr, ecrit_fuzz, nullptr, nullptr});
        if (f) setvbuf(f, tampon, _IOFBF, sizeof tampon);
        return f;
    }();
    return nul;
}

// The input stream reading prefixe then the input, and the thinking caps
// (noeuds: the node cap of each search).
inline FILE* ouvre_entree(const uint8_t* data, size_t size, const char* prefixe = "",
                          uint64_t noeuds = NOEUDS_FUZZ) {
    static LECTURE_FUZZ lecture;
    static FILE* f = [] {
        static char tampon[4096];
        FILE* g = fopencookie(&lecture, "r", {lit_fuzz, nullptr, nullptr, nullptr});
        if (g) setvbuf(g, tampon, _IOFBF, sizeof tampon);
        return g;
    }();
    if (!f) return nullptr;
    // Whatever the last input left unread or pushed back goes, and its end
    // of file with it.
    __fpurge(f);
    clearerr(f);
    lecture = {prefixe, strlen(prefixe), data, size, 0};
    // Inputs of odd length have their lines arrive while the engine thinks
    // (a move now, a status request, a ponder hit, a stop at any point);
    // the others wait for each search to end.
    memoire_en_direct = (int)(size & 1);
    noeuds_max = noeuds;
    perft_prof_max = PERFT_FUZZ;
    return f;
}

#endif
