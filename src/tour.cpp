// The engine's turn.
#include "tour.h"

#include "globales.h"
#include "partie.h"
#include "pilotage.h"

int joue_coup_nelk(int m, const ANNONCE_TOUR* annonce) {
    if (m < 0 || m >= TAILLE_PILE) {
        couleur_nelk = 0;
        return TOUR_SANS_COUP;
    }
    // Copied before jouer_coup, so the later steps do not depend on what the move does to
    // pile_coups.
    const COUP c = pile_coups[m];
    jouer_coup(m);
    retient_coup_attendu(c);
    if (annonce && annonce->coup) annonce->coup(c);
    const int fin = fin_de_partie();
    if (annonce && annonce->fin) annonce->fin(fin);
    return TOUR_JOUE;
}

int tour_nelk(const RAPPORT* rapport, VEILLEUR v, int longueur_max, const ANNONCE_TOUR* annonce) {
    // Checked before the search, so none is spent on a move the history could not hold.
    if (!place_pour_un_coup()) {
        couleur_nelk = 0;
        return TOUR_SANS_PLACE;
    }
    // Without a watcher, the search is the driver's own.
    const int m = v ? recherche_veillee(rapport, v, longueur_max, 0) : nelk_joue(rapport);
    // With any other value of arret, m is still played; this return leaves couleur_nelk as it is.
    if (v && (arret == ARRET_QUITTER || arret == ARRET_ABANDON)) return TOUR_ARRETE;
    return joue_coup_nelk(m, annonce);
}
