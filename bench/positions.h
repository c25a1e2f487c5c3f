// The benchmark's fixed set of positions and the code that sets them up
// and searches them. Shared by the benchmark program and the signature
// test, so that both search exactly the same trees.
//
// Each position is set up as a person or an interface would: moves typed
// from the start (move parser, make, game-end check, as the console does)
// or the edit sub-mode fed with the tokens an interface sends for a
// placement. The search runs with the depth setting and the reset budget,
// from an empty directory so that no opening book is found.
#ifndef NELK_BENCH_POSITIONS_H
#define NELK_BENCH_POSITIONS_H

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "analyse.h"
#include "biblio.h"
#include "definitions.h"
#include "edit.h"
#include "parallele.h"
#include "ecoute.h"
#include "globales.h"
#include "inits.h"
#include "partie.h"
#include "interface.h"
#include "nelk.h"
#include "temps.h"
#include "texte.h"

struct POSITION_BENCH {
    const char* nom;
    // Moves from the start as typed at the console, or nullptr.
    const char* coups;
    // Piece placement and side to move ("... w" or "... b"), entered
    // through the edit sub-mode, or nullptr.
    const char* placement;
    // Depth setting of the benchmark search.
    int profondeur;
};

// Opening, middlegames, sharp positions full of captures, a root in check
// with promotions, endgames, and a game of 83 half-moves (with a repeated
// position in it) so that the repetition scan has a long history to read.
inline constexpr POSITION_BENCH POSITIONS_BENCH[] = {
    {"espagnole",
     "e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 g8f6 e1g1", nullptr, 7},
    {"gambit_dame",
     "d2d4 d7d5 c2c4 e7e6 b1c3 g8f6 c1g5 f8e7 e2e3 e8g8 g1f3 b8d7 a1c1 c7c6 "
     "f1d3 d5c4 d3c4 f6d5", nullptr, 7},
    {"sicilienne",
     "e2e4 c7c5 g1f3 d7d6 d2d4 c5d4 f3d4 g8f6 b1c3 a7a6 c1g5 e7e6 f2f4 f8e7 "
     "d1f3 d8c7 e1c1 b8d7 g2g4 b7b5", nullptr, 7},
    {"en_passant",
     "e2e4 e7e6 d2d4 d7d5 e4e5 c7c5 c2c3 b8c6 g1f3 d8b6 a2a3 f7f5", nullptr, 7},
    {"longue_partie",
     "d2d4 g8f6 c2c4 e7e6 g1f3 d7d5 b1c3 f8e7 c1f4 e8g8 e2e3 c7c5 d4c5 e7c5 "
     "d1c2 b8c6 a2a3 d8a5 a1d1 f8e8 f3d2 e6e5 f4g5 d5d4 d2b3 a5b6 b3c5 b6c5 "
     "g5f6 g7f6 c3e4 c5e7 f1e2 f6f5 e4g3 c8d7 e1g1 a8c8 c2d2 g8h8 d2c2 h8g8 "
     "e3d4 e5d4 e2d3 e7f6 f1e1 e8e1 d1e1 c6e5 d3e2 c8c6 c2d2 e5g6 e2d3 g6f4 "
     "d3f1 c6c5 b2b4 c5e5 e1e5 f6e5 d2e1 e5f6 e1e4 d7c6 e4e8 g8g7 f2f3 h7h5 "
     "g1f2 h5h4 g3h1 f6g5 e8e5 f7f6 e5d4 g5h5 d4e3 f4g6 h2h3 g6e5 h1g3",
     nullptr, 7},
    {"kiwipete", nullptr,
     "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w", 6},
    {"promotions", nullptr,
     "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w", 6},
    {"milieu", nullptr,
     "r1bq1rk1/pp3ppp/2n1pn2/2bp4/2P5/2N1PN2/PPQ2PPP/R1B1KB1R w", 7},
    {"finale_tours", nullptr, "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w", 9},
    {"finale_pions", nullptr, "8/8/1p3k2/p1p2p2/P1P2P2/1P4K1/8/8 w", 11},
};
inline constexpr int NB_POSITIONS_BENCH =
    (int)(sizeof POSITIONS_BENCH / sizeof POSITIONS_BENCH[0]);

// The edit tokens an interface sends for a placement: "#", the white
// pieces, "c", the black pieces (upper-case letters, as the protocol
// wants), then "c" again when White is to move, and ".". Returns 0 when
// the text does not fit in n characters.
inline int placement_vers_edition(const char* fen, char* tampon, size_t n) {
    size_t l = 0;
    auto ajoute = [&](const char* t) {
        size_t k = strlen(t);
        if (l + k + 2 > n) return 0;
        memcpy(tampon + l, t, k);
        l += k;
        tampon[l++] = ' ';
        tampon[l] = '\0';
        return 1;
    };
    if (!ajoute("#")) return 0;
    for (int passe = 0; passe < 2; passe++) {  // white pieces, then black
        if (passe == 1 && !ajoute("c")) return 0;
        int rang = 8, col = 0;
        const char* p = fen;
        for (; *p && *p != ' '; p++) {
            if (*p == '/') { rang--; col = 0; continue; }
            if (*p >= '1' && *p <= '8') { col += *p - '0'; continue; }
            int noir = islower((unsigned char)*p) != 0;
            if (noir == passe && rang >= 1 && col <= 7) {
                char t[4] = {(char)toupper((unsigned char)*p), (char)('a' + col),
                             (char)('0' + rang), '\0'};
                if (!ajoute(t)) return 0;
            }
            col++;
        }
        if (passe == 1) {
            while (*p == ' ') p++;
            if (*p != 'b' && !ajoute("c")) return 0;
        }
    }
    return ajoute(".");
}

// Resets the game and sets position p up. Everything the front ends would
// print goes to sortie, which the caller points at a sink. Returns 1 when
// every move was accepted (or the edit was accepted).
inline int prepare_position(const POSITION_BENCH& p) {
    init();
    if (p.coups) {
        char coup[16];
        const char* s = p.coups;
        const char* debut;
        for (int k; (k = prochain_mot(&s, &debut)) > 0;) {
            if (k >= (int)sizeof coup) return 0;
            memcpy(coup, debut, k);
            coup[k] = '\0';
            int m = verif_coup(coup);
            if (m < 0) return 0;
            if (jouer_coup(m)) {
                dejouer_coup();
                return 0;
            }
            affiche_resultat();
        }
        return 1;
    }
    char jetons[512];
    if (!placement_vers_edition(p.placement, jetons, sizeof jetons)) return 0;
    FILE* ancienne = entree;
    entree_ouvre(fmemopen(jetons, strlen(jetons), "r"));
    if (!entree) {
        entree_ouvre(ancienne);
        return 0;
    }
    int ok = edition();
    fclose(entree);
    entree_ouvre(ancienne);
    return ok;
}

// What one search left: the move chosen, the nodes, and the last progress
// line with its time field dropped ("depth nodes score line").
struct RESULTAT_BENCH {
    int coup;
    uint64_t noeuds;
    char derniere_ligne[512];
};

// A progress line "depth nodes score seconds line..." with the seconds
// dropped and blanks squeezed; "" for any other line (the header).
inline void ligne_sans_temps(const char* ligne, char* dest, size_t n) {
    dest[0] = '\0';
    const char* s = ligne;
    while (*s == ' ') s++;
    if (!isdigit((unsigned char)*s)) return;
    size_t l = 0;
    int champ = 0;
    while (*s && *s != '\n') {
        size_t k = strcspn(s, " \n");
        if (champ != 3 && l + k + 2 < n) {
            if (l) dest[l++] = ' ';
            memcpy(dest + l, s, k);
            l += k;
        }
        champ++;
        s += k;
        while (*s == ' ') s++;
    }
    dest[l] = '\0';
}

// FNV-1a, to fold every progress line into one fingerprint.
inline uint64_t empreinte_ajoute(uint64_t h, const char* s) {
    for (; *s; s++) h = (h ^ (unsigned char)*s) * 1099511628211ULL;
    return (h ^ '\n') * 1099511628211ULL;
}
inline constexpr uint64_t EMPREINTE_DEPART = 14695981039346656037ULL;

// Searches the position on the board to `profondeur` plies with the
// console's progress lines written to journal (a temporary file the
// caller owns, rewound here). Folds every progress line into *empreinte.
inline void cherche_position(int profondeur, FILE* journal, RESULTAT_BENCH* r,
                             uint64_t* empreinte) {
    temps_max = TEMPS_DEFAUT;
    prof_max = profondeur;
    noeuds_max = 0;  // no node cap: the depth alone ends the search
    rewind(journal);
    FILE* ancienne = sortie;
    sortie = journal;
    r->coup = nelk_joue(&rapport_console);
    sortie = ancienne;
    r->noeuds = noeuds_total();  // all threads'
    long fin_journal = ftell(journal);
    rewind(journal);
    char ligne[1024], propre[512];
    r->derniere_ligne[0] = '\0';
    long lu = 0;
    while (lu < fin_journal && fgets(ligne, sizeof ligne, journal)) {
        lu += (long)strlen(ligne);
        ligne_sans_temps(ligne, propre, sizeof propre);
        if (!propre[0]) continue;
        *empreinte = empreinte_ajoute(*empreinte, propre);
        memcpy(r->derniere_ligne, propre, strlen(propre) + 1);
    }
}

// Moves into a fresh empty directory, and forgets the installed book, so
// that no opening book is read; `ancien` receives the directory to come
// back to, `vide` the new one.
inline int entre_dossier_vide(char* ancien, size_t n_ancien, char* vide, size_t n_vide) {
    biblio_installee = nullptr;
    if (!getcwd(ancien, n_ancien) || n_vide < 32) return 0;
    snprintf(vide, n_vide, "/tmp/nelk_bench_XXXXXX");
    if (!mkdtemp(vide)) return 0;
    if (chdir(vide) != 0) {
        rmdir(vide);
        return 0;
    }
    return 1;
}
inline void sort_dossier_vide(const char* ancien, const char* vide) {
    if (chdir(ancien) != 0) { /* nothing sensible to do */ }
    rmdir(vide);
}

#endif
