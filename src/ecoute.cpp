// The front ends' input, read through one buffer. Outside a search the
// loops read words and lines from it; during a search the watch adds what
// has arrived without waiting and shows the new lines to the front end,
// which keeps them for later, deals with them at once, or stops the search.
#include "ecoute.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <unistd.h>

#include "globales.h"

int memoire_en_direct = 0;

// tampon[lu..fin) is unread input; during a watch the lines of
// tampon[lu..vu) have been shown already. One spare byte after fin lets a
// last line without end of line be shown zero-terminated.
static char tampon[TAILLE_TAMPON_ENTREE + 1];
static int lu, vu, fin;
static FILE* flux;
static int fd = -1;
static int fin_entree;  // the end of input has been met

void entree_ouvre(FILE* in) {
    entree = in;
    flux = in;
    fd = in ? fileno(in) : -1;
    lu = vu = fin = 0;
    fin_entree = 0;
}

// A loop given another stream through entree starts on it afresh.
static void suit_entree() {
    if (flux != entree) entree_ouvre(entree);
}

// Moves the unread input to the front of the buffer.
static void compacte() {
    if (lu == 0) return;
    memmove(tampon, tampon + lu, fin - lu);
    fin -= lu;
    vu = vu > lu ? vu - lu : 0;
    lu = 0;
}

// Reads once from the descriptor into the free room; the end of input, or
// an error, ends the input.
static void lit_descripteur() {
    ssize_t n;
    do {
        n = read(fd, tampon + fin, TAILLE_TAMPON_ENTREE - fin);
    } while (n < 0 && errno == EINTR);
    if (n <= 0)
        fin_entree = 1;
    else
        fin += (int)n;
}

// Reads one line (or what fits of it) from a memory stream.
static void lit_ligne_memoire() {
    while (fin < TAILLE_TAMPON_ENTREE) {
        const int ch = getc(flux);
        if (ch == EOF) {
            fin_entree = 1;
            return;
        }
        tampon[fin++] = (char)ch;
        if (ch == '\n') return;
    }
}

// Adds input, waiting for it; 0 when there is none to come or no room.
static int remplit() {
    compacte();
    if (fin_entree || fin == TAILLE_TAMPON_ENTREE || !flux) {
        if (!flux) fin_entree = 1;
        return 0;
    }
    const int avant = fin;
    if (fd >= 0)
        lit_descripteur();
    else
        lit_ligne_memoire();
    return fin > avant;
}

// Adds what has arrived, without waiting.
static void remplit_sans_attendre() {
    if (fin_entree || !flux) return;
    if (fin == TAILLE_TAMPON_ENTREE) compacte();
    if (fin == TAILLE_TAMPON_ENTREE) return;
    if (fd >= 0) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 0) > 0) lit_descripteur();
    } else if (memoire_en_direct) {
        lit_ligne_memoire();
    }
}

int entree_car() {
    suit_entree();
    if (lu == fin && !remplit()) return EOF;
    return (unsigned char)tampon[lu++];
}

void entree_rend_car() {
    if (lu > 0) lu--;
}

int lire_mot(char s[TAILLE_MOT]) {
    int ch;
    do {
        ch = entree_car();
    } while (ch != EOF && isspace(ch));
    if (ch == EOF) return 0;
    int n = 0;
    while (ch != EOF && !isspace(ch)) {
        if (n < TAILLE_MOT - 1) s[n++] = (char)ch;
        ch = entree_car();
    }
    s[n] = 0;
    // Like scanf, leave the whitespace that ended the word in the input.
    if (ch != EOF) entree_rend_car();
    return 1;
}

int entree_ligne(char* ligne, int taille, int* coupee) {
    suit_entree();
    int n = 0, coupe = 0, lu_un = 0;
    for (;;) {
        while (lu < fin) {
            const char ch = tampon[lu++];
            lu_un = 1;
            if (ch == '\n') goto fin_ligne;
            if (n < taille - 1)
                ligne[n++] = ch;
            else
                coupe = 1;
        }
        if (!remplit()) break;
    }
    if (!lu_un) return 0;
fin_ligne:
    ligne[n] = '\0';
    if (coupee) *coupee = coupe;
    return 1;
}

void entree_saute_blancs_fin_de_ligne() {
    suit_entree();
    remplit_sans_attendre();
    while (lu < fin && isspace((unsigned char)tampon[lu])) {
        if (tampon[lu++] == '\n') return;
    }
}

int entree_prete() {
    suit_entree();
    remplit_sans_attendre();
    return fin_entree || memchr(tampon + lu, '\n', fin - lu) != nullptr;
}

void entree_veille(VEILLEUR v, int longueur_max) {
    suit_entree();
    remplit_sans_attendre();
    if (vu < lu) vu = lu;
    while (vu < fin) {
        char* nl = (char*)memchr(tampon + vu, '\n', fin - vu);
        // A last line without its end of line counts once the input ends.
        if (!nl && !fin_entree) return;
        const int debut = vu;
        const int fin_ligne = nl ? (int)(nl - tampon) : fin;
        const int suite = nl ? fin_ligne + 1 : fin;
        // The watcher sees what a front end would read of the line.
        const int coupe = fin_ligne - debut > longueur_max ? debut + longueur_max : fin_ligne;
        const char garde = tampon[coupe];
        tampon[coupe] = '\0';
        const int r = v(tampon + debut);
        tampon[coupe] = garde;
        if (r == LIGNE_ARRET) return;
        if (r == LIGNE_GARDEE) {
            vu = suite;
        } else {
            memmove(tampon + debut, tampon + suite, fin - suite);
            fin -= suite - debut;
        }
    }
    if (fin_entree) v(nullptr);
}

void entree_fin_veille() { vu = lu; }
