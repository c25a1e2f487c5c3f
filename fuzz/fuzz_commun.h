// Shared set-up of the fuzz targets.
#ifndef NELK_FUZZ_COMMUN_H
#define NELK_FUZZ_COMMUN_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include "nelk.h"
#include "temps.h"

// Nodes allowed per search (the search stops at the poll of node 1022):
// a few plies with quiescence, and a run full of "go" commands stays fast.
constexpr uint64_t NOEUDS_FUZZ = 1000;
// Deepest console perft: a few thousand nodes from the initial position.
constexpr int PERFT_FUZZ = 3;

inline FILE* sortie_nulle() {
    static FILE* nul = fopen("/dev/null", "w");
    return nul;
}

inline FILE* ouvre_entree(const uint8_t* data, size_t size) {
    noeuds_max = NOEUDS_FUZZ;
    perft_prof_max = PERFT_FUZZ;
    if (size == 0) return fopen("/dev/null", "r");
    return fmemopen(const_cast<uint8_t*>(data), size, "r");
}

#endif
