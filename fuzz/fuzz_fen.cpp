// libFuzzer target: the FEN reader on arbitrary bytes. A refused text
// leaves the game exactly as it was; an accepted one is written back as a
// FEN that is accepted again and gives the same position, which the move
// generator and a short search then take on.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "analyse.h"
#include "fen.h"
#include "fuzz_commun.h"
#include "globales.h"
#include "inits.h"

// What a FEN sets, to compare two positions.
struct ETAT {
    char fen[TAILLE_FEN];
    int echiquier[120], couleur[120], jouee[120];
    int pos_roi[3], petit_roque[3], grand_roque[3];
    int side, nb_coups;
    U64 cle;
};

static void releve(ETAT& e) {
    ecrit_fen(e.fen);
    memcpy(e.echiquier, echiquier, sizeof e.echiquier);
    memcpy(e.couleur, couleur, sizeof e.couleur);
    memcpy(e.jouee, jouee, sizeof e.jouee);
    memcpy(e.pos_roi, pos_roi, sizeof e.pos_roi);
    memcpy(e.petit_roque, petit_roque, sizeof e.petit_roque);
    memcpy(e.grand_roque, grand_roque, sizeof e.grand_roque);
    e.side = side;
    e.nb_coups = nb_coups;
    e.cle = hash_code[nb_coups];
}

static void exige_egaux(const ETAT& a, const ETAT& b) {
    if (memcmp(&a, &b, sizeof a) != 0) abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static char texte[1024];
    static ETAT avant, apres, relu;
    if (size >= sizeof texte) return 0;
    memcpy(texte, data, size);
    texte[size] = '\0';
    sortie = sortie_nulle();
    noeuds_max = NOEUDS_FUZZ;
    init();
    // A game under way, so that a refusal has something to keep.
    pose_fen("r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQq - 5 9");
    memset(&avant, 0, sizeof avant);
    releve(avant);
    if (!pose_fen(texte)) {
        memset(&apres, 0, sizeof apres);
        releve(apres);
        exige_egaux(avant, apres);
        return 0;
    }
    memset(&apres, 0, sizeof apres);
    releve(apres);
    if (!pose_fen(apres.fen)) abort();
    memset(&relu, 0, sizeof relu);
    releve(relu);
    exige_egaux(apres, relu);
    perft(1);
    nelk_joue(nullptr);
    return 0;
}
