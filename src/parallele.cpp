// A pool of helper threads, started when the count is set and parked on a
// condition variable between searches: a search costs no thread start,
// and each helper keeps its pawn hash and history from one search to the
// next, as the main thread does.
#include "parallele.h"

#include <atomic>
#include <condition_variable>
#include <cctype>
#include <mutex>
#include <system_error>
#include <thread>

#include "temps.h"
#include "texte.h"

thread_local int numero_fil = 0;

namespace {

std::thread aides[FILS_MAX - 1];
int nb_aides = 0;       // helpers running in the pool
int fils_voulus = 1;    // count asked for, applied between searches
bool en_recherche = false;

std::mutex verrou;
std::condition_variable reveil, fini;
uint64_t tour = 0;      // searches started: a helper works once per new value
int au_travail = 0;     // helpers still in travail
bool quitter = false;
void (*travail_en_cours)(int) = nullptr;

std::atomic<uint64_t> noeuds_publies[FILS_MAX];

void boucle_aide(int numero, uint64_t vu) {
    numero_fil = numero;
    std::unique_lock<std::mutex> l(verrou);
    for (;;) {
        reveil.wait(l, [&] { return quitter || tour != vu; });
        if (quitter) return;
        vu = tour;
        void (*travail)(int) = travail_en_cours;
        l.unlock();
        travail(numero);
        publie_noeuds();
        l.lock();
        if (--au_travail == 0) fini.notify_one();
    }
}

void arrete_pool() {
    {
        std::lock_guard<std::mutex> l(verrou);
        quitter = true;
    }
    reveil.notify_all();
    for (int i = 0; i < nb_aides; i++) aides[i].join();
    nb_aides = 0;
    quitter = false;
}

// Brings the pool to fils_voulus - 1 helpers; a thread the system will not
// start leaves the pool with those it has, and the count asked for drops
// to what was had.
void ajuste_pool() {
    const int voulus = fils_voulus - 1;
    if (voulus == nb_aides) return;
    arrete_pool();
    uint64_t t;
    {
        std::lock_guard<std::mutex> l(verrou);
        t = tour;
    }
    while (nb_aides < voulus) {
        try {
            aides[nb_aides] = std::thread(boucle_aide, nb_aides + 1, t);
        } catch (const std::system_error&) {
            break;
        }
        nb_aides++;
    }
    fils_voulus = nb_aides + 1;
}

// At exit the helpers are parked: they are stopped and joined, as a
// std::thread still joinable at its destruction ends the program.
struct FIN_POOL {
    ~FIN_POOL() {
        fin_recherche = 1;
        arrete_pool();
    }
} fin_pool;

}  // namespace

int fils_recherche() { return fils_voulus; }

int fixe_fils_recherche(int n) {
    fils_voulus = n < 1 ? 1 : n > FILS_MAX ? FILS_MAX : n;
    if (!en_recherche) ajuste_pool();
    return fils_voulus;
}

int lit_fils(const char* texte, int* n) {
    int v;
    if (!lit_entier(&texte, &v)) return 0;
    while (isspace((unsigned char)*texte)) texte++;
    if (*texte) return 0;
    *n = v;
    return 1;
}

void lance_aides(void (*travail)(int)) {
    en_recherche = true;
    ajuste_pool();
    if (nb_aides == 0) return;
    for (int i = 1; i <= nb_aides; i++) noeuds_publies[i].store(0, std::memory_order_relaxed);
    {
        std::lock_guard<std::mutex> l(verrou);
        travail_en_cours = travail;
        au_travail = nb_aides;
        tour++;
    }
    reveil.notify_all();
}

void attend_aides() {
    en_recherche = false;
    if (nb_aides == 0) return;
    const int avant = fin_recherche;
    fin_recherche = 1;
    {
        std::unique_lock<std::mutex> l(verrou);
        fini.wait(l, [] { return au_travail == 0; });
    }
    fin_recherche = avant;
}

void publie_noeuds() {
    if (numero_fil > 0 && numero_fil < FILS_MAX)
        noeuds_publies[numero_fil].store(noeuds, std::memory_order_relaxed);
}

uint64_t noeuds_total() {
    uint64_t n = noeuds;
    for (int i = 1; i <= nb_aides; i++) n += noeuds_publies[i].load(std::memory_order_relaxed);
    return n;
}
