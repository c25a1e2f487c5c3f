// Shared set-up of the fuzz targets.
#ifndef NELK_FUZZ_COMMUN_H
#define NELK_FUZZ_COMMUN_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include "temps.h"

// Nodes allowed per search: enough to reach a few plies, small enough
// that a run full of "go" commands stays fast.
constexpr uint64_t NOEUDS_FUZZ = 3000;

inline FILE* sortie_nulle() {
    static FILE* nul = fopen("/dev/null", "w");
    return nul;
}

inline FILE* ouvre_entree(const uint8_t* data, size_t size) {
    noeuds_max = NOEUDS_FUZZ;
    if (size == 0) return fopen("/dev/null", "r");
    return fmemopen(const_cast<uint8_t*>(data), size, "r");
}

#endif
