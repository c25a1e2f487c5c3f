// libFuzzer target: the network loader on damaged files. An input patches
// the program's own network file: its first byte says whether the
// checksum is then made right again (so that the checks after it are
// reached) and how the size changes, the next two where the rest of the
// input is written. A refused file must leave the network in place
// exactly as it was; an accepted one must give the same numbers in the
// vector and the plain code.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "fen.h"
#include "fuzz_commun.h"
#include "globales.h"
#include "inits.h"
#include "reseau.h"

extern const unsigned char reseau_integre_octets[];

namespace {

const char* const POSITIONS[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R b KQkq - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
};
constexpr int NB_POSITIONS = sizeof POSITIONS / sizeof POSITIONS[0];

// Scores of the network in place, the vector and plain code each.
void scores(int dest[2 * NB_POSITIONS]) {
    for (int i = 0; i < NB_POSITIONS; i++) {
        if (!pose_fen(POSITIONS[i])) abort();
        dest[2 * i] = eval_reseau();
        dest[2 * i + 1] = eval_reseau_scalaire();
    }
}

uint32_t fnv1a(const unsigned char* p, size_t n) {
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < n; i++) h = (h ^ p[i]) * 16777619u;
    return h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static unsigned char fichier[RESEAU_TAILLE_FICHIER + 1];
    static bool pret = false;
    static int attendus[2 * NB_POSITIONS];
    sortie = sortie_nulle();
    if (!pret) {
        init();
        scores(attendus);
        pret = true;
    }
    if (size < 3) return 0;
    memcpy(fichier, reseau_integre_octets, RESEAU_TAILLE_FICHIER);
    size_t taille = RESEAU_TAILLE_FICHIER;
    const int mode = data[0];
    const size_t debut = ((size_t)data[1] | (size_t)data[2] << 8) * 7 % RESEAU_TAILLE_FICHIER;
    for (size_t i = 3; i < size; i++) fichier[(debut + i - 3) % RESEAU_TAILLE_FICHIER] = data[i];
    if (mode & 1) {
        const uint32_t h = fnv1a(fichier, RESEAU_TAILLE_FICHIER - 4);
        for (int i = 0; i < 4; i++) fichier[RESEAU_TAILLE_FICHIER - 4 + i] = (unsigned char)(h >> (8 * i));
    }
    switch ((mode >> 1) & 3) {
        case 1: taille -= 1 + (size_t)(mode >> 3) * 997; break;
        case 2: fichier[taille++] = 0; break;
        case 3: taille = size; break;
        default: break;
    }
    const int r = charge_reseau_octets(fichier, taille);
    int apres[2 * NB_POSITIONS];
    scores(apres);
    if (r != RESEAU_OK) {
        // Nothing of a refused file came in.
        if (memcmp(apres, attendus, sizeof apres) != 0 || !reseau_integre_en_place()) abort();
        return 0;
    }
    for (int i = 0; i < NB_POSITIONS; i++)
        if (apres[2 * i] != apres[2 * i + 1]) abort();
    if (charge_reseau_integre() != RESEAU_OK) abort();
    return 0;
}
