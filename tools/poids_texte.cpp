// The strong evaluation's weights as text.
#include "poids_texte.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Converts the strong evaluation's weights between text, an array indexed by weight number, and
// the engine's live values. Text lines are matched by name, so their order is free, while the
// header form relies on index order. Reading fills only the caller's array; the engine changes
// when pose_poids runs.
int lit_poids(const char* chemin, MG_EG poids[NB_POIDS]) {
    if (!strcmp(chemin, "defaut")) {
        for (int i = 0; i < NB_POIDS; i++) poids[i] = POIDS_FORTE_DEFAUT[i];
        return 1;
    }
    FILE* f = fopen(chemin, "r");
    if (!f) {
        fprintf(stderr, "%s: cannot read\n", chemin);
        return 0;
    }
    char ligne[256];
    int n = 0, ok = 1;
    while (ok && fgets(ligne, sizeof ligne, f)) {
        n++;
        // A final line lacking its newline is accepted.
        if (!strchr(ligne, '\n') && !feof(f)) {
            fprintf(stderr, "%s:%d: line too long\n", chemin, n);
            ok = 0;
            break;
        }
        char* diese = strchr(ligne, '#');
        if (diese) *diese = '\0';
        char nom[TAILLE_NOM_POIDS + 1];
        int mg, eg;
        char reste;
        // The trailing %c catches extra text: "nom 10 20" gives 3, "nom 10 20 x" gives 4 and is
        // refused. Blank or comment-only lines give EOF and are skipped.
        const int lus = sscanf(ligne, "%32s %d %d %c", nom, &mg, &eg, &reste);
        if (lus <= 0) continue;
        if (lus != 3) {
            fprintf(stderr, "%s:%d: expected \"name mg eg\"\n", chemin, n);
            ok = 0;
            break;
        }
        int i = 0;
        char connu[TAILLE_NOM_POIDS];
        for (; i < NB_POIDS; i++) {
            nom_poids_forte(i, connu);
            if (!strcmp(connu, nom)) break;
        }
        if (i == NB_POIDS) {
            fprintf(stderr, "%s:%d: no weight named %s\n", chemin, n, nom);
            ok = 0;
            break;
        }
        // Stored at once: a repeated name keeps its last values, and a later bad line leaves
        // earlier changes in poids.
        poids[i] = {mg, eg};
    }
    fclose(f);
    return ok;
}

int ecrit_poids(const char* chemin, const MG_EG poids[NB_POIDS], int entete, const char* commentaire) {
    FILE* f = fopen(chemin, "w");
    if (!f) return 0;
    if (entete && commentaire) fputs(commentaire, f);
    char nom[TAILLE_NOM_POIDS];
    for (int i = 0; i < NB_POIDS; i++) {
        nom_poids_forte(i, nom);
        if (entete) fprintf(f, "{%d, %d},  // %s\n", poids[i].mg, poids[i].eg, nom);
        else fprintf(f, "%s %d %d\n", nom, poids[i].mg, poids[i].eg);
    }
    // Buffered writes can fail as late as the close.
    return fclose(f) == 0;
}

void pose_poids(const MG_EG poids[NB_POIDS]) {
    for (int i = 0; i < NB_POIDS; i++) {
        const MG_EG v = poids_forte(i);
        if (v.mg != poids[i].mg || v.eg != poids[i].eg) change_poids_forte(i, poids[i]);
    }
}
