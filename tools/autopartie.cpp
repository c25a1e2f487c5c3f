// Games of the strong search against itself at a fixed node count per
// move, from the opening positions and a few random moves after them.
//
//   autopartie donnees [-w WEIGHTS] [options] > positions.txt
//       writes the quiet positions of each game with its result, one
//       "FEN;r" a line (r: 1, 0.5 or 0, white's score), both sides
//       searching with the weights of file WEIGHTS (default: compiled in);
//   autopartie match A B [options]
//       plays the weights of file A against those of file B ("defaut": the
//       compiled-in ones), every opening twice, colours reversed, and
//       prints A's wins, losses, draws and Elo difference.
//
// Options: -n NODES per move (default 5000), -g GAMES (default 100; a
// match rounds up to pairs), -s SEED (default 1), -a PLIES of random moves
// after the opening position: between 0 and PLIES (default 8),
// -p FILE opening positions (default tools/ouvertures.fen).
// The same options give the same games: each move is searched with the
// table and history cleared.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "fen.h"
#include "parties.h"
#include "poids_texte.h"

namespace {

constexpr int SCORE_BRUIT = 2000;  // positions with a score past it are not kept

struct OPTIONS {
    long noeuds = 5000;
    long parties = 100;
    unsigned long graine = 1;
    int aleatoires = 8;
    const char* ouvertures = "tools/ouvertures.fen";
};

// A position kept for tuning, waiting for its game's result.
struct GARDEE {
    char fen[TAILLE_FEN];
};

// Keeps the quiet positions of a game, as FEN.
void garde_calme(void* gardees, const COUP& c, int score, int) {
    if (!position_calme(c, score, SCORE_BRUIT)) return;
    std::vector<GARDEE>& g = *static_cast<std::vector<GARDEE>*>(gardees);
    g.emplace_back();
    ecrit_fen(g.back().fen);
}

void usage() {
    fputs("usage: autopartie donnees [-w WEIGHTS] [-n NODES] [-g GAMES] [-s SEED] [-a PLIES] [-p FILE]\n"
          "       autopartie match A B [-n NODES] [-g GAMES] [-s SEED] [-a PLIES] [-p FILE]\n",
          stderr);
}

// Elo difference of a score fraction.
double elo(double s) { return -400.0 * std::log10(1.0 / s - 1.0); }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        usage();
        return 2;
    }
    const int match = !strcmp(argv[1], "match");
    if (!match && strcmp(argv[1], "donnees")) {
        usage();
        return 2;
    }
    int i = 2;
    MG_EG poids_a[NB_POIDS], poids_b[NB_POIDS];
    if (match) {
        if (argc < 4) {
            usage();
            return 2;
        }
        if (!lit_poids("defaut", poids_a) || !lit_poids(argv[2], poids_a)) return 2;
        if (!lit_poids("defaut", poids_b) || !lit_poids(argv[3], poids_b)) return 2;
        i = 4;
    } else {
        lit_poids("defaut", poids_a);
        lit_poids("defaut", poids_b);
        if (argc >= 4 && !strcmp(argv[2], "-w")) {
            if (!lit_poids(argv[3], poids_a)) return 2;
            i = 4;
        }
    }
    OPTIONS o;
    for (; i < argc; i++) {
        long v;
        const char* a = argv[i];
        const int suivant = i + 1 < argc;
        if (!strcmp(a, "-n") && suivant && entier(argv[i + 1], 1, 100000000, &v)) o.noeuds = v;
        else if (!strcmp(a, "-g") && suivant && entier(argv[i + 1], 1, 10000000, &v)) o.parties = v;
        else if (!strcmp(a, "-s") && suivant && entier(argv[i + 1], 0, 1L << 30, &v)) o.graine = (unsigned long)v;
        else if (!strcmp(a, "-a") && suivant && entier(argv[i + 1], 0, 40, &v)) o.aleatoires = (int)v;
        else if (!strcmp(a, "-p") && suivant) o.ouvertures = argv[i + 1];
        else {
            usage();
            return 2;
        }
        i++;
    }
    const std::vector<std::string> ouvertures = lit_ouvertures(o.ouvertures);
    if (ouvertures.empty()) {
        fprintf(stderr, "autopartie: no opening position in %s\n", o.ouvertures);
        return 2;
    }

    if (!prepare_autopartie(1)) {
        fputs("autopartie: cannot set up the search\n", stderr);
        return 1;
    }
    REGLES_PARTIE regles;
    regles.noeuds = o.noeuds;
    std::mt19937_64 alea(o.graine);
    std::vector<GARDEE> gardees;
    long positions = 0, gains = 0, pertes = 0, nulles = 0, parties = 0;
    const long total = match ? (o.parties + 1) / 2 * 2 : o.parties;
    for (long k = 0; parties < total && k < total * 4; k++) {
        const std::string& fen = ouvertures[(size_t)(k % (long)ouvertures.size())];
        const int aleatoires = o.aleatoires ? (int)(alea() % (uint64_t)(o.aleatoires + 1)) : 0;
        if (!match) {
            gardees.clear();
            const double r = joue_partie(fen.c_str(), aleatoires, alea, poids_a, poids_a, regles, garde_calme, &gardees);
            if (r < 0) continue;
            parties++;
            for (const GARDEE& g : gardees) printf("%s;%g\n", g.fen, r);
            positions += (long)gardees.size();
            continue;
        }
        // The same opening moves for both games of the pair.
        const uint64_t graine_paire = alea();
        std::mt19937_64 alea1(graine_paire), alea2(graine_paire);
        const double r1 = joue_partie(fen.c_str(), aleatoires, alea1, poids_a, poids_b, regles, nullptr, nullptr);
        if (r1 < 0) continue;
        const double r2 = 1.0 - joue_partie(fen.c_str(), aleatoires, alea2, poids_b, poids_a, regles, nullptr, nullptr);
        for (double s : {r1, r2}) {
            if (s > 0.75) gains++;
            else if (s < 0.25) pertes++;
            else nulles++;
        }
        parties += 2;
        if (parties % 20 == 0) fprintf(stderr, "%ld games: +%ld -%ld =%ld\n", parties, gains, pertes, nulles);
    }
    if (!match) {
        fprintf(stderr, "autopartie: %ld games, %ld positions\n", parties, positions);
        return 0;
    }
    // Score and its 95 % margin from the spread of the game scores.
    const double n = (double)parties, s = (gains + 0.5 * nulles) / n;
    const double var = (gains * (1 - s) * (1 - s) + pertes * s * s + nulles * (0.5 - s) * (0.5 - s)) / n;
    const double marge = 1.96 * std::sqrt(var / n);
    const double bas = s - marge > 0.001 ? s - marge : 0.001, haut = s + marge < 0.999 ? s + marge : 0.999;
    printf("games %ld: A wins %ld, losses %ld, draws %ld, score %.1f %%\n", parties, gains, pertes, nulles, 100 * s);
    if (s > 0 && s < 1)
        printf("Elo difference A - B: %+.1f (95 %%: %+.1f to %+.1f)\n", elo(s), elo(bas), elo(haut));
    return 0;
}
