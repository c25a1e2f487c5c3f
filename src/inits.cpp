// The game reset.
#include "inits.h"
#include <cstdlib>
#include <cstring>
#include <ctime>
#include "globales.h"
#include "hash.h"
#include "horloge.h"
#include "eval.h"
#include "temps.h"

void init() {
    // Frame everywhere, then the 64 playing squares over it.
    for (int s = 0; s < 120; s++) {
        echiquier[s] = CADRE;
        couleur[s] = AUCUNE;
        jouee[s] = 0;
        mail_box[s] = 0;
    }
    int k = 0;
    for (int debut_rang = 21; debut_rang <= 91; debut_rang += 10)
        for (int s = debut_rang; s < debut_rang + 8; s++, k++) {
            echiquier[s] = init_pieces[k];
            couleur[s] = init_couleur[k];
            jouee[s] = 0;
            mail_box[s] = k;
        }

    // The entries the game and a search from its position have written
    // (nothing reads an entry above the position before a make writes it):
    // the long history's other pages are left alone, never made resident.
    const int ecrites = nb_coups > 0 && nb_coups < taille_histo ? nb_coups + PROF_LIMITE + 2 : PROF_LIMITE + 2;
    for (int i = 0; i < ecrites && i < taille_histo; i++) {
        regle_50[i] = 0;
        ep[i] = 0;
        hash_code[i] = 0;
    }

    pos_roi[1] = 25;
    pos_roi[2] = 95;

    couleur_nelk = 0;
    side = BLANC;
    nb_coups = 0;
    ep_depart = 0;
    numero_depart = 1;
    PHASE = 1;

    petit_roque[1] = petit_roque[2] = 0;
    grand_roque[1] = grand_roque[2] = 0;

    temps_max = TEMPS_DEFAUT;
    temps_fixe = 0;
    prof_max = 4;
    efface_limites_fortes();

    srand((unsigned)time(nullptr));

    memset(mhh, 0, sizeof mhh);

    init_hash_table();
    hash_code[0] = init_hash_position();

    init_tables_eval();

    memset(nbp, 0, sizeof nbp);
    pep[1] = pep[2] = 0;
}
