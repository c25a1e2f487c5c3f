// Starting, watching and stopping the engine's searches.
#include "pilotage.h"

#include <chrono>
#include <thread>

#include "analyse.h"
#include "biblio.h"
#include "globales.h"
#include "horloge.h"
#include "niveau.h"
#include "parallele.h"
#include "partie.h"
#include "recherche.h"
#include "recherche_forte.h"
#include "temps.h"

int arret;

static VEILLEUR veilleur;
static int longueur_veille;
// The root's legal moves, by index in the root list (the driver
// regenerates that list in the same order at every iteration).
static unsigned char legal_racine[TAILLE_PILE];
static int coups_racine;
static int en_recherche;
static int64_t fin_derniere;  // clock when the last search ended

static void veille() { entree_veille(veilleur, longueur_veille); }

// A level's search ends long before its budget: its move waits until the
// level's shortest think has passed since the search began, the input
// still watched (a stop, a move-now or a quit ends the wait). Only a
// budget from a clock or a time per move counts: a search to a depth or
// under a node cap (a harness's too) answers at once. The page paces its
// own moves.
static void attend_reflexion_minimale() {
#ifndef __EMSCRIPTEN__
    if (noeuds_max != 0) return;
    const int budget = budget_en_vigueur();
    const int64_t r = reflexion_minimale(temps_doux > 0 ? temps_doux : budget < TEMPS_DEFAUT ? budget : 0);
    while (arret == ARRET_AUCUN && get_ms() - debut < r) {
        if (veille_recherche) veille_recherche();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
#endif
}

int recherche_veillee(const RAPPORT* rapport, VEILLEUR v, int longueur_max, int illimitee) {
    veilleur = v;
    longueur_veille = longueur_max;
    const int m = recherche_guettee(rapport, v ? veille : nullptr, illimitee);
    entree_fin_veille();
    return m;
}

int recherche_guettee(const RAPPORT* rapport, void (*guet)(), int illimitee) {
    coups_racine = 0;
    compte_coups_legaux();
    for (int i = limite_pile[0]; i < limite_pile[1]; i++) {
        legal_racine[i] = (unsigned char)coup_legal(i);
        coups_racine += legal_racine[i];
    }
    arret = ARRET_AUCUN;
    veille_recherche = guet;
    sans_limite = illimitee;
    en_recherche = 1;
    const int m = nelk_joue(rapport);
    if (niveau_actif() && recherche_choisie && !illimitee && !coup_biblio) attend_reflexion_minimale();
    en_recherche = 0;
    fin_derniere = get_ms();
    veille_recherche = nullptr;
    sans_limite = 0;
    return m;
}

void arrete_recherche(int raison) {
    fin_recherche = 1;
    arret = raison;
}

void limite_recherche(int64_t depart) { fin = depart + budget_en_vigueur(); }

void etat_recherche(ETAT_RECHERCHE* e) {
    // Root moves not yet begun in the iteration under way: moves already
    // picked carry the picked mark of the search that runs.
    int restants = 0;
    if (en_recherche)
        for (int i = limite_pile[0]; i < limite_pile[1] && i < TAILLE_PILE; i++)
            restants += legal_racine[i] && pile_coups[i].val != DEJA_PRIS &&
                        pile_coups[i].val != PRIS_FORTE;
    e->ms = (en_recherche ? get_ms() : fin_derniere) - debut;
    e->noeuds = noeuds_total();
    e->profondeur = prof_iteration;
    e->restants = restants;
    e->total = coups_racine;
}

static COUP attendu;
static int attendu_valide;
static int nb_coups_attendu;
static U64 cle_attendue;

void retient_coup_attendu(const COUP& joue) {
    attendu_valide = longueur_retenue >= 2 && meme_coup(ligne_retenue[0], joue);
    attendu = ligne_retenue[1];
    nb_coups_attendu = nb_coups;
    cle_attendue = hash_code[nb_coups];
}

int coup_attendu(COUP* c) {
    if (!attendu_valide || nb_coups != nb_coups_attendu || hash_code[nb_coups] != cle_attendue)
        return 0;
    *c = attendu;
    return 1;
}
