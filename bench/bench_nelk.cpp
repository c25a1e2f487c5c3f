// Nelk's benchmark: perft from the start position and a fixed-depth search
// over a fixed set of positions, both through the engine's own code.
// Prints one figure a line, then a one-line summary.
//
//   bench_nelk [--perft-only | --search-only] [--perft-depth N] [--quick]
//              [--reduce K] [--deeper K] [--verbose] [--threads N] [--network]
//
// Under `valgrind --tool=callgrind --collect-atstart=no` the program
// collects only inside perft and inside the searches, and dumps each part
// separately ("perft", then "search"), which tools/callgrind.sh reads.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(nom)
#endif

#include "positions.h"
#include "parallele.h"
#include "recherche_forte.h"
#include "reseau.h"
#include "table.h"

// Total node count of the search set at the benchmark depths (no
// reduction). It changes whenever the search tree changes: a change that
// alters it on purpose updates it here, and the test's figures, with a
// note in the commit saying why.
static constexpr uint64_t SIGNATURE_BENCH = 8664898;
// Fingerprint of every progress line of those searches (depth, nodes,
// score, best line): an optimisation leaves it as it is too.
static constexpr uint64_t EMPREINTE_BENCH = 0xf355364b25a0c580ULL;
// Total node count of the strong search over the same positions and
// depths, its table cleared before each: it changes whenever the strong
// search's tree changes, and is updated on purpose when it does.
static constexpr uint64_t SIGNATURE_FORTE = 152079;
// The same with the strong search evaluating with the network compiled in
// (--network): it changes with the search's tree and with that network
// (reseau/defaut.nnue).
static constexpr uint64_t SIGNATURE_RESEAU = 166169;

// Leaves of the legal move tree from the start position, by depth.
static constexpr long long PERFT_DEPART[] = {1, 20, 400, 8902, 197281, 4865609,
                                             119060324, 3195901860LL};

// Allocation counter: the engine must allocate nothing while it counts or
// searches. The program's own malloc family forwards to the C library's
// and counts the calls made while `compte_allocations` is set. (Left out
// under the sanitizers, which bring their own allocator.)
static volatile int compte_allocations = 0;
static volatile long nb_allocations = 0;
#if !defined(__SANITIZE_ADDRESS__)
extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);
extern "C" void* malloc(size_t n) {
    if (compte_allocations) nb_allocations = nb_allocations + 1;
    return __libc_malloc(n);
}
extern "C" void* calloc(size_t k, size_t n) {
    if (compte_allocations) nb_allocations = nb_allocations + 1;
    return __libc_calloc(k, n);
}
extern "C" void* realloc(void* p, size_t n) {
    if (compte_allocations) nb_allocations = nb_allocations + 1;
    return __libc_realloc(p, n);
}
#endif

// What one pass over the search positions found.
struct PASSE {
    uint64_t signature = 0, empreinte = EMPREINTE_DEPART;
    double temps = 0;
    int echec = 0;
};

static double secondes_depuis(std::chrono::steady_clock::time_point t0);

// The search positions searched once, by the classic search or (forte) by
// the strong one with its table cleared for each.
static PASSE passe_recherche(int forte, int reduction, FILE* journal, int bavard) {
    PASSE r;
    for (int i = 0; i < NB_POSITIONS_BENCH; i++) {
        const POSITION_BENCH& p = POSITIONS_BENCH[i];
        int profondeur = p.profondeur - reduction < 1 ? 1 : p.profondeur - reduction;
        if (!prepare_position(p)) {
            printf("position %s: set-up FAILED\n", p.nom);
            r.echec = 1;
            continue;
        }
        if (forte) nouvelle_partie_forte();
        RESULTAT_BENCH res;
        auto t0 = std::chrono::steady_clock::now();
        compte_allocations = 1;
        CALLGRIND_TOGGLE_COLLECT;
        cherche_position(profondeur, journal, &res, &r.empreinte);
        CALLGRIND_TOGGLE_COLLECT;
        compte_allocations = 0;
        double t = secondes_depuis(t0);
        r.temps += t;
        r.signature += res.noeuds;
        if (bavard)
            printf("%sposition %-14s depth %2d  %10llu nodes  %7.3f s  | %s\n", forte ? "strong " : "",
                   p.nom, profondeur, (unsigned long long)res.noeuds, t, res.derniere_ligne);
        if (res.coup < 0) {
            printf("position %s: no move found\n", p.nom);
            r.echec = 1;
        }
    }
    return r;
}

static double secondes_depuis(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

static void usage() {
    fputs("usage: bench_nelk [--perft-only | --search-only] [--perft-depth N] [--quick]\n"
          "                  [--reduce K] [--deeper K] [--verbose] [--threads N]\n"
          "  --perft-depth N  perft depth from the start position (default 6)\n"
          "  --quick          perft depth 5\n"
          "  --reduce K       search every position K plies shallower (default 0;\n"
          "                   the signature is checked only at 0)\n"
          "  --deeper K       the strong search K plies deeper (0 to 12), for timing\n"
          "                   thread counts on longer searches; no signature check\n"
          "  --verbose        one line per position: nodes, score and best line\n"
          "  --threads N      the strong search on N threads (default 1; its node\n"
          "                   count then varies from run to run and is not checked)\n"
          "  --network        the strong search once more, evaluating with the\n"
          "                   network compiled in\n",
          stderr);
}

static int lit_entier(const char* s, int min, int max, int* v) {
    char* fin = nullptr;
    long x = strtol(s, &fin, 10);
    if (!*s || *fin || x < min || x > max) return 0;
    *v = (int)x;
    return 1;
}

int main(int argc, char** argv) {
    int faire_perft = 1, faire_recherche = 1, profondeur_perft = 6, reduction = 0;
    int bavard = 0, fils = 1, reseau = 0, plus_profond = 0;
    for (int i = 1; i < argc; i++) {
        const char* a = argv[i];
        if (!strcmp(a, "--perft-only")) faire_recherche = 0;
        else if (!strcmp(a, "--search-only")) faire_perft = 0;
        else if (!strcmp(a, "--quick")) profondeur_perft = 5;
        else if (!strcmp(a, "--verbose")) bavard = 1;
        else if (!strcmp(a, "--network")) reseau = 1;
        else if (!strcmp(a, "--perft-depth") && i + 1 < argc &&
                 lit_entier(argv[i + 1], 0, 7, &profondeur_perft)) i++;
        else if (!strcmp(a, "--reduce") && i + 1 < argc &&
                 lit_entier(argv[i + 1], 0, 20, &reduction)) i++;
        else if (!strcmp(a, "--deeper") && i + 1 < argc &&
                 lit_entier(argv[i + 1], 0, 12, &plus_profond)) i++;
        else if (!strcmp(a, "--threads") && i + 1 < argc &&
                 lit_entier(argv[i + 1], 1, FILS_MAX, &fils)) i++;
        else {
            usage();
            return 2;
        }
    }
    if (!faire_perft && !faire_recherche) {
        usage();
        return 2;
    }

    // The engine's printing goes to a sink; the progress lines of the
    // searches go to a journal with a static buffer, so writing them
    // allocates nothing.
    FILE* puits = fopen("/dev/null", "w");
    FILE* journal = tmpfile();
    static char tampon_journal[1 << 16];
    if (!puits || !journal || setvbuf(journal, tampon_journal, _IOFBF, sizeof tampon_journal)) {
        fputs("bench_nelk: cannot open its output files\n", stderr);
        return 1;
    }
    sortie = puits;
    int echec = 0;
    long long feuilles = 0;
    double t_perft = 0;
    long alloc_perft = 0, alloc_recherche = 0;

    if (faire_perft) {
        init();
        auto t0 = std::chrono::steady_clock::now();
        compte_allocations = 1;
        CALLGRIND_TOGGLE_COLLECT;
        feuilles = perft(profondeur_perft);
        CALLGRIND_TOGGLE_COLLECT;
        compte_allocations = 0;
        alloc_perft = nb_allocations;
        nb_allocations = 0;
        t_perft = secondes_depuis(t0);
        CALLGRIND_DUMP_STATS_AT("perft");
        printf("perft depth: %d\n", profondeur_perft);
        printf("perft leaves: %lld\n", feuilles);
        printf("perft time (s): %.3f\n", t_perft);
        printf("perft leaves per second: %.0f\n", t_perft > 0 ? feuilles / t_perft : 0.0);
        if (feuilles != PERFT_DEPART[profondeur_perft]) {
            printf("perft check: FAILED (expected %lld)\n", PERFT_DEPART[profondeur_perft]);
            echec = 1;
        }
    }

    PASSE classique, forte, forte_reseau;
    if (faire_recherche) {
        char ancien[4096], vide[64];
        if (!entre_dossier_vide(ancien, sizeof ancien, vide, sizeof vide)) {
            fputs("bench_nelk: cannot create an empty working directory\n", stderr);
            return 1;
        }
        classique = passe_recherche(0, reduction, journal, bavard);
        CALLGRIND_DUMP_STATS_AT("search");
        // The strong search's table is allocated before counting starts.
        if (!choisit_recherche(1, TABLE_MO_DEFAUT)) {
            fputs("bench_nelk: cannot allocate the strong search's table\n", stderr);
            return 1;
        }
        // The helper threads start before counting starts too.
        if (fixe_fils_recherche(fils) != fils) {
            fputs("bench_nelk: cannot start the helper threads\n", stderr);
            return 1;
        }
        forte = passe_recherche(1, reduction - plus_profond, journal, bavard);
        if (reseau) {
            if (charge_reseau_integre() != RESEAU_OK) {
                fputs("bench_nelk: the network compiled in is refused\n", stderr);
                return 1;
            }
            choisit_reseau(1);
            forte_reseau = passe_recherche(1, reduction - plus_profond, journal, bavard);
            choisit_reseau(0);
        }
        fixe_fils_recherche(1);
        CALLGRIND_DUMP_STATS_AT("strong search");
        choisit_recherche(0, 0);
        alloc_recherche = nb_allocations;
        sort_dossier_vide(ancien, vide);
        echec |= classique.echec | forte.echec | forte_reseau.echec;
        printf("search positions: %d\n", NB_POSITIONS_BENCH);
        if (reduction) printf("search depth reduction: %d\n", reduction);
        if (plus_profond) printf("strong search depth increase: %d\n", plus_profond);
        printf("search nodes (signature): %llu\n", (unsigned long long)classique.signature);
        printf("search fingerprint: %016llx\n", (unsigned long long)classique.empreinte);
        printf("search time (s): %.3f\n", classique.temps);
        printf("search nodes per second: %.0f\n",
               classique.temps > 0 ? classique.signature / classique.temps : 0.0);
        if (fils > 1) printf("strong search threads: %d\n", fils);
        printf("strong search nodes (signature): %llu\n", (unsigned long long)forte.signature);
        printf("strong search time (s): %.3f\n", forte.temps);
        printf("strong search nodes per second: %.0f\n",
               forte.temps > 0 ? forte.signature / forte.temps : 0.0);
        if (reseau) {
            printf("strong search with network nodes (signature): %llu\n",
                   (unsigned long long)forte_reseau.signature);
            printf("strong search with network time (s): %.3f\n", forte_reseau.temps);
            printf("strong search with network nodes per second: %.0f\n",
                   forte_reseau.temps > 0 ? forte_reseau.signature / forte_reseau.temps : 0.0);
        }
        if (reduction == 0 && plus_profond == 0) {
            const int meme = classique.signature == SIGNATURE_BENCH && classique.empreinte == EMPREINTE_BENCH;
            if (meme) printf("signature check: ok\n");
            else printf("signature check: CHANGED (recorded %llu, fingerprint %016llx)\n",
                        (unsigned long long)SIGNATURE_BENCH, (unsigned long long)EMPREINTE_BENCH);
            const int meme_forte = fils > 1 || forte.signature == SIGNATURE_FORTE;
            if (fils > 1) printf("strong signature check: skipped (%d threads)\n", fils);
            else if (meme_forte) printf("strong signature check: ok\n");
            else printf("strong signature check: CHANGED (recorded %llu)\n", (unsigned long long)SIGNATURE_FORTE);
            echec |= !meme || !meme_forte;
            if (reseau && fils == 1) {
                const int meme_reseau = forte_reseau.signature == SIGNATURE_RESEAU;
                if (meme_reseau) printf("network signature check: ok\n");
                else printf("network signature check: CHANGED (recorded %llu)\n",
                            (unsigned long long)SIGNATURE_RESEAU);
                echec |= !meme_reseau;
            }
        }
    }

    struct rusage ru;
    getrusage(RUSAGE_SELF, &ru);
    printf("peak memory (KB): %ld\n", ru.ru_maxrss);
    if (faire_perft) printf("allocations during perft: %ld\n", alloc_perft);
    // A search at most 30 half-moves into the game looks for the book
    // file first; it is read with open/read through a fixed buffer, so
    // even that allocates nothing.
    if (faire_recherche) printf("allocations during search: %ld\n", alloc_recherche);
    // Counting and searching must allocate nothing: any allocation fails.
    if (alloc_perft || alloc_recherche) {
        printf("allocation check: FAILED\n");
        echec = 1;
    }

    printf("summary:");
    if (faire_perft)
        printf(" perft %d %lld leaves %.1f M/s;", profondeur_perft, feuilles,
               t_perft > 0 ? feuilles / t_perft / 1e6 : 0.0);
    if (faire_recherche) {
        printf(" search %llu nodes %.2f M/s;", (unsigned long long)classique.signature,
               classique.temps > 0 ? classique.signature / classique.temps / 1e6 : 0.0);
        printf(" strong search %llu nodes %.2f M/s;", (unsigned long long)forte.signature,
               forte.temps > 0 ? forte.signature / forte.temps / 1e6 : 0.0);
        if (reseau)
            printf(" with network %llu nodes %.2f M/s;", (unsigned long long)forte_reseau.signature,
                   forte_reseau.temps > 0 ? forte_reseau.signature / forte_reseau.temps / 1e6 : 0.0);
    }
    printf(" peak %ld KB%s\n", ru.ru_maxrss, echec ? "; FAILED" : "");
    fclose(journal);
    fclose(puits);
    return echec;
}
