// The XBoard protocol loop: a graphical interface drives the engine over
// entree/sortie, one line at a time.
#include <cctype>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "analyse.h"
#include "edit.h"
#include "gencoups.h"
#include "globales.h"
#include "inits.h"
#include "interface.h"
#include "nelk.h"
#include "temps.h"

static const char version[] = "1.75";

// Characters of a line that count; the rest of a longer line is skipped.
static const int LONGUEUR_LIGNE = 255;

// Reads one line from entree into ligne without its end of line, keeping
// its first LONGUEUR_LIGNE characters and skipping the rest of it.
// Returns 0 at end of input when nothing was read.
static int lire_ligne(char ligne[LONGUEUR_LIGNE + 1]) {
    int n = 0;
    int ch = getc(entree);
    if (ch == EOF) return 0;
    while (ch != EOF && ch != '\n') {
        if (n < LONGUEUR_LIGNE) ligne[n++] = (char)ch;
        ch = getc(entree);
    }
    ligne[n] = '\0';
    return 1;
}

// First whitespace-delimited word of the line (it fits: the line is no
// longer than the word buffer). Returns a pointer just past the word.
static const char* premier_mot(const char* ligne, char mot[LONGUEUR_LIGNE + 1]) {
    const char* p = ligne;
    while (*p && isspace((unsigned char)*p)) p++;
    int n = 0;
    while (*p && !isspace((unsigned char)*p)) mot[n++] = *p++;
    mot[n] = '\0';
    return p;
}

static int borne_int(long long v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return (int)v;
}

// The integer that follows a command word, clamped to the range of an
// int. Returns 0 when there is none, leaving *n alone.
static int lire_nombre(const char* texte, int* n) {
    char* fin_nombre;
    long long v = strtoll(texte, &fin_nombre, 10);
    if (fin_nombre == texte) return 0;
    *n = borne_int(v);
    return 1;
}

// Room in the history for one more game move and the game-end check
// that follows it (each make writes the entry after the current one).
static int place_pour_un_coup() {
    return nb_coups + 2 < TAILLE_HISTO;
}

// A fresh ply-0 list of the side to move.
static void genere_racine() {
    prof = 0;
    limite_pile[0] = 0;
    gen_coups();
}

// The engine plays its move for the side to move, or stops playing when
// it has none (or the game has no room left for it).
static void tour_nelk(int post) {
    int m = place_pour_un_coup() ? nelk_joue(post) : -1;
    if (m < 0 || m >= TAILLE_PILE) {
        couleur_nelk = 0;
        return;
    }
    fprintf(sortie, "move   %s\n", move_str(pile_coups[m]));
    jouer_coup(m);
    affiche_resultat();
}

// A line that is no command: a move of the side to move. Once the game
// history is full every move is refused, legal or not.
static void coup_recu(const char* ligne) {
    if (!place_pour_un_coup()) {
        fprintf(sortie, "Error (game too long): %s\n", ligne);
        return;
    }
    int m = verif_coup(ligne);
    if (m < 0) {
        fprintf(sortie, "Illegal move: %s\n\n", ligne);
    } else if (jouer_coup(m)) {
        fprintf(sortie, "Illegal move : %s\n\n", ligne);
        dejouer_coup(m);
    }
    affiche_resultat();
}

void boucle_xboard() {
    char ligne[LONGUEUR_LIGNE + 1];
    char commande[LONGUEUR_LIGNE + 1];
    int post = 0;
    int analyze_mode = 0;

    signal(SIGINT, SIG_IGN);
    fprintf(sortie, "\n");
    init();
    genere_racine();
    couleur_nelk = 0;

    for (;;) {
        fflush(sortie);
        if (side == couleur_nelk) {
            tour_nelk(post);
            continue;
        }
        if (!lire_ligne(ligne)) return;
        const char* suite = premier_mot(ligne, commande);
        // Empty lines and lines of blanks carry no command.
        if (commande[0] == '\0') continue;

        int n;
        if (!strcmp(commande, "xboard")) {
        } else if (!strcmp(commande, "protover")) {
            fprintf(sortie, "feature done=0\n");
            fprintf(sortie, "feature myname=\"Nelk %s\"\n", version);
            fprintf(sortie, "feature done=1\n");
        } else if (!strcmp(commande, "analyze")) {
            if (!analyze_mode) {
                analyze_mode = 1;
                couleur_nelk = side;
                temps_max = TEMPS_ANALYSE;
                prof_max = 100;
            }
        } else if (!strcmp(commande, "exit")) {
            if (analyze_mode) {
                couleur_nelk = 0;
                analyze_mode = 0;
            }
        } else if (!strcmp(commande, "new")) {
            init();
            genere_racine();
            couleur_nelk = 2;
        } else if (!strcmp(commande, "quit")) {
            return;
        } else if (!strcmp(commande, "edit")) {
            // Interfaces place White first whatever the side to move, and
            // expect the side to move to survive the edit (they play a2a3
            // first to set up a position with Black to move).
            int trait = side;
            side = BLANC;
            if (!edition()) fprintf(sortie, "position non valide , recommencer\n");
            side = trait;
            fflush(sortie);
        } else if (!strcmp(commande, "force")) {
            couleur_nelk = 0;
        } else if (!strcmp(commande, "white")) {
            side = 1;
            genere_racine();
            couleur_nelk = 2;
        } else if (!strcmp(commande, "black")) {
            side = 2;
            genere_racine();
            couleur_nelk = 1;
        } else if (!strcmp(commande, "st")) {
            if (lire_nombre(suite, &n)) {
                temps_max = borne_int(n * 1000LL);
                prof_max = 32;
            }
        } else if (!strcmp(commande, "sd")) {
            if (lire_nombre(suite, &n)) {
                prof_max = n;
                temps_max = TEMPS_DEFAUT;
            }
        } else if (!strcmp(commande, "time")) {
            // Centiseconds left on the engine's clock; a thirtieth of it.
            if (lire_nombre(suite, &n)) {
                temps_max = borne_int(n * 10LL / 30);
                prof_max = 32;
            }
        } else if (!strcmp(commande, "otim") || !strcmp(commande, "random") ||
                   !strcmp(commande, "level") || !strcmp(commande, "hard") ||
                   !strcmp(commande, "computer")) {
        } else if (!strcmp(commande, "go")) {
            couleur_nelk = side;
        } else if (!strcmp(commande, "hint") || !strcmp(commande, "undo") ||
                   !strcmp(commande, "easy") || !strcmp(commande, "remove")) {
        } else if (!strcmp(commande, "post")) {
            post = 2;
        } else if (!strcmp(commande, "nopost")) {
            post = 0;
        } else {
            coup_recu(ligne);
        }
    }
}
