#include "globales.h"

#include <cstring>

thread_local int echiquier[120];
thread_local int couleur[120];
thread_local int jouee[120];
int mail_box[120];
thread_local int pos_roi[3];
thread_local int petit_roque[3];
thread_local int grand_roque[3];
thread_local int side = 1;
int couleur_nelk;

thread_local COUP pile_coups[TAILLE_PILE];
thread_local int limite_pile[TAILLE_LIMITE];
thread_local int prof;
int meilleur[TAILLE_MEILLEUR];

thread_local int nb_coups;

namespace {
// The main thread's history: zero pages until a game reaches them.
PARTIE coups_partie[TAILLE_HISTO];
int ep_partie[TAILLE_HISTO];
int regle_50_partie[TAILLE_HISTO];
U64 hash_code_partie[TAILLE_HISTO];
// A helper's: the game's end and the search's plies.
thread_local PARTIE coups_aide[TAILLE_HISTO_AIDE];
thread_local int ep_aide[TAILLE_HISTO_AIDE];
thread_local int regle_50_aide[TAILLE_HISTO_AIDE];
thread_local U64 hash_code_aide[TAILLE_HISTO_AIDE];
}  // namespace

// Every thread starts on the main thread's history (a constant start, so
// reads cost no initialisation check); helpers move to their own in
// pose_partie before they make a move.
thread_local PARTIE* coups = coups_partie;
thread_local int* ep = ep_partie;
thread_local int* regle_50 = regle_50_partie;
thread_local U64* hash_code = hash_code_partie;
thread_local int taille_histo = TAILLE_HISTO;
thread_local int ep_depart;
int numero_depart = 1;

int mhh[99][99];

long long nbp[3][7];
long long pep[3];

FILE* entree = stdin;
FILE* sortie = stdout;

void copie_partie(COPIE_PARTIE* c) {
    memcpy(c->echiquier, echiquier, sizeof echiquier);
    memcpy(c->couleur, couleur, sizeof couleur);
    memcpy(c->jouee, jouee, sizeof jouee);
    memcpy(c->pos_roi, pos_roi, sizeof pos_roi);
    memcpy(c->petit_roque, petit_roque, sizeof petit_roque);
    memcpy(c->grand_roque, grand_roque, sizeof grand_roque);
    c->side = side;
    // The entries from s up to the current one (a make writes the next),
    // renumbered from 0; the en-passant square open at s is the one its
    // move left.
    const int haut = nb_coups < taille_histo ? nb_coups : taille_histo - 1;
    const int s = haut > FENETRE_AIDE ? haut - FENETRE_AIDE : 0;
    const int n = haut - s + 1;
    c->nb_coups = haut - s;
    c->ep_depart = s > 0 ? ep[s - 1] : ep_depart;
    memcpy(c->coups, coups + s, n * sizeof coups[0]);
    memcpy(c->ep, ep + s, n * sizeof ep[0]);
    memcpy(c->regle_50, regle_50 + s, n * sizeof regle_50[0]);
    memcpy(c->hash_code, hash_code + s, n * sizeof hash_code[0]);
}

void pose_partie(const COPIE_PARTIE& c) {
    memcpy(echiquier, c.echiquier, sizeof echiquier);
    memcpy(couleur, c.couleur, sizeof couleur);
    memcpy(jouee, c.jouee, sizeof jouee);
    memcpy(pos_roi, c.pos_roi, sizeof pos_roi);
    memcpy(petit_roque, c.petit_roque, sizeof petit_roque);
    memcpy(grand_roque, c.grand_roque, sizeof grand_roque);
    side = c.side;
    nb_coups = c.nb_coups;
    ep_depart = c.ep_depart;
    coups = coups_aide;
    ep = ep_aide;
    regle_50 = regle_50_aide;
    hash_code = hash_code_aide;
    taille_histo = TAILLE_HISTO_AIDE;
    const int n = nb_coups + 1;
    memcpy(coups, c.coups, n * sizeof coups[0]);
    memcpy(ep, c.ep, n * sizeof ep[0]);
    memcpy(regle_50, c.regle_50, n * sizeof regle_50[0]);
    memcpy(hash_code, c.hash_code, n * sizeof hash_code[0]);
    prof = 0;
    limite_pile[0] = 0;
}
