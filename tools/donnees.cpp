// Training positions for a learned evaluation: games of the strong search
// against itself, their quiet positions written with the search's score
// and the game's result as 32-byte records (doc/donnees.md).
//
//   donnees [options] -o FILE        plays games, writes their positions
//   donnees texte FILE               prints a file's records as text,
//                                    "FEN;score;result" (white's result)
//
// Options: -n NODES per move (default 5000; 0 with -d: no cap), -d DEPTH
// per move (default: none), -g GAMES (default 100), -s SEED (default 1),
// -a PLIES of random moves after the opening position: between 0 and
// PLIES (default 8), -p FILE opening positions (default
// tools/ouvertures.fen; "depart": the initial position alone), -b SCORE
// keeps positions whose score is within SCORE (default 3000), -r SCORE
// PLIES adjudicates a win once both sides see SCORE for one side for PLIES
// plies in a row (default 1000 8), -N PLIES adjudicates a draw once both
// sides see a score within 10 for PLIES plies in a row from ply 80 on
// (default 20; 0 never), -l PLIES longest game, a draw (default 400),
// -m MB the search's table (default 1), -w WEIGHTS the strong evaluation's
// weights (default: compiled in), -o FILE the output (default: standard
// output), -q no summary on standard error.
// The same options give the same file: the seed draws each game's opening
// position and random moves, and each move is searched with the table and
// history cleared.
#include <chrono>
#include <ctime>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "definitions.h"
#include "format_donnees.h"
#include "globales.h"
#include "parties.h"
#include "poids_texte.h"

namespace {

struct OPTIONS {
    long parties = 100;
    unsigned long graine = 1;
    int aleatoires = 8;
    int borne = 3000;
    int muet = 0;
    long mo = 1;
    const char* ouvertures = "tools/ouvertures.fen";
    const char* sortie = nullptr;
    const char* poids = "defaut";
};

void usage() {
    fputs("usage: donnees [-n NODES] [-d DEPTH] [-g GAMES] [-s SEED] [-a PLIES] [-p FILE|depart]\n"
          "               [-b SCORE] [-r SCORE PLIES] [-N PLIES] [-l PLIES] [-m MB] [-w WEIGHTS]\n"
          "               [-o FILE] [-q]\n"
          "       donnees texte FILE\n",
          stderr);
}

// The game's identifier, drawn from the seed and its number (splitmix64):
// the games of different seeds are told apart when their files are joined.
uint32_t identifiant(unsigned long graine, long k) {
    uint64_t z = ((uint64_t)graine << 32 ^ (uint64_t)k) + 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return (uint32_t)(z ^ (z >> 31));
}

// The positions of the game being played, waiting for its result.
struct PARTIE_EN_COURS {
    std::vector<ENREG> enregs;
    int borne;
    uint32_t partie;
};

void garde(void* contexte, const COUP& c, int score, int) {
    PARTIE_EN_COURS& p = *static_cast<PARTIE_EN_COURS*>(contexte);
    if (!position_calme(c, score, p.borne)) return;
    ENREG e;
    for (int b = 0; b < 64; b++) {
        const int x = case_de_bit.x[b];
        e.cases[b] = couleur[x] ? (int8_t)(echiquier[x] - PION + (couleur[x] == NOIR ? 8 : 0)) : CASE_VIDE;
    }
    e.trait = side == BLANC ? 0 : 1;
    e.score = (int16_t)score;
    e.resultat = 0;
    e.partie = p.partie;
    p.enregs.push_back(e);
}

// donnees texte FILE
int affiche(const char* chemin) {
    FILE* f = fopen(chemin, "rb");
    if (!f) {
        fprintf(stderr, "donnees: cannot read %s\n", chemin);
        return 2;
    }
    LECTEUR_DONNEES l;
    ouvre_lecteur(&l, f);
    ENREG e;
    int r;
    char fen[100];
    while ((r = lit_enreg(&l, &e)) == 1) {
        fen_enreg(e, fen);
        printf("%s;%d;%g\n", fen, e.score, e.resultat / 2.0);
    }
    fclose(f);
    if (r < 0) {
        fprintf(stderr, "donnees: %s: %s\n", chemin, l.message);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && !strcmp(argv[1], "texte")) return affiche(argv[2]);
    OPTIONS o;
    REGLES_PARTIE regles;
    regles.plies_nulle = 20;
    for (int i = 1; i < argc; i++) {
        long v, w;
        const char* a = argv[i];
        const char* s = i + 1 < argc ? argv[i + 1] : "";
        int pris = 1;  // values taken after the option
        if (!strcmp(a, "-n") && entier(s, 0, 1000000000, &v)) regles.noeuds = v;
        else if (!strcmp(a, "-d") && entier(s, 1, PROF_LIMITE - 1, &v)) regles.profondeur = (int)v;
        else if (!strcmp(a, "-g") && entier(s, 1, 100000000, &v)) o.parties = v;
        else if (!strcmp(a, "-s") && entier(s, 0, 1L << 30, &v)) o.graine = (unsigned long)v;
        else if (!strcmp(a, "-a") && entier(s, 0, 40, &v)) o.aleatoires = (int)v;
        else if (!strcmp(a, "-p") && *s) o.ouvertures = s;
        else if (!strcmp(a, "-b") && entier(s, 1, SCORE_ENREG_MAX, &v)) o.borne = (int)v;
        else if (!strcmp(a, "-r") && entier(s, 1, 9000, &v) && i + 2 < argc && entier(argv[i + 2], 1, 1000, &w)) {
            regles.score_gagne = (int)v;
            regles.plies_gagne = (int)w;
            pris = 2;
        } else if (!strcmp(a, "-N") && entier(s, 0, 1000, &v)) regles.plies_nulle = (int)v;
        else if (!strcmp(a, "-l") && entier(s, 1, 2000, &v)) regles.plies_max = (int)v;
        else if (!strcmp(a, "-m") && entier(s, 1, 4096, &v)) o.mo = v;
        else if (!strcmp(a, "-w") && *s) o.poids = s;
        else if (!strcmp(a, "-o") && *s) o.sortie = s;
        else if (!strcmp(a, "-q")) {
            o.muet = 1;
            pris = 0;
        } else {
            usage();
            return 2;
        }
        i += pris;
    }
    if (regles.noeuds == 0 && regles.profondeur == 0) {
        fputs("donnees: -n 0 needs a depth (-d)\n", stderr);
        return 2;
    }
    std::vector<std::string> ouvertures;
    if (!strcmp(o.ouvertures, "depart")) ouvertures.push_back("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    else ouvertures = lit_ouvertures(o.ouvertures);
    if (ouvertures.empty()) {
        fprintf(stderr, "donnees: no opening position in %s\n", o.ouvertures);
        return 2;
    }
    MG_EG poids[NB_POIDS];
    if (!lit_poids("defaut", poids) || !lit_poids(o.poids, poids)) return 2;
    FILE* sortie_donnees = o.sortie ? fopen(o.sortie, "wb") : stdout;
    if (!sortie_donnees) {
        fprintf(stderr, "donnees: cannot write %s\n", o.sortie);
        return 2;
    }
    if (!prepare_autopartie((int)o.mo)) {
        fputs("donnees: cannot set up the search\n", stderr);
        return 1;
    }

    const auto debut = std::chrono::steady_clock::now();
    const std::clock_t debut_cpu = std::clock();
    std::mt19937_64 alea(o.graine);
    PARTIE_EN_COURS p;
    p.borne = o.borne;
    long parties = 0, positions = 0, resultats[3] = {0, 0, 0};
    for (long k = 0; parties < o.parties && k < o.parties * 4; k++) {
        const std::string& fen = ouvertures[(size_t)(alea() % ouvertures.size())];
        const int aleatoires = o.aleatoires ? (int)(alea() % (uint64_t)(o.aleatoires + 1)) : 0;
        p.enregs.clear();
        p.partie = identifiant(o.graine, k);
        const double r = joue_partie(fen.c_str(), aleatoires, alea, poids, poids, regles, garde, &p);
        if (r < 0) continue;
        parties++;
        const uint8_t resultat = (uint8_t)(r * 2 + 0.5);
        resultats[resultat]++;
        for (ENREG& e : p.enregs) {
            e.resultat = resultat;
            if (!ecrit_enreg(sortie_donnees, e)) {
                fputs("donnees: write error\n", stderr);
                return 1;
            }
        }
        positions += (long)p.enregs.size();
    }
    if (fflush(sortie_donnees) != 0 || (o.sortie && fclose(sortie_donnees) != 0)) {
        fputs("donnees: write error\n", stderr);
        return 1;
    }
    // Positions per second of processor time: the rate of one core, even
    // on a machine shared with other work.
    const double secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    const double cpu = (double)(std::clock() - debut_cpu) / CLOCKS_PER_SEC;
    if (!o.muet)
        fprintf(stderr,
                "donnees: seed %lu: %ld games (+%ld =%ld -%ld for white), %ld positions, %.1f s (%.1f s of processor),"
                " %.0f positions per processor second\n",
                o.graine, parties, resultats[2], resultats[1], resultats[0], positions, secondes, cpu,
                cpu > 0 ? positions / cpu : 0.0);
    return 0;
}
