// The front ends' input, read through one buffer. Outside a search the
// loops read words and lines from it; during a search the watch adds what
// has arrived without waiting and shows the new lines to the front end,
// which keeps them for later, deals with them at once, or stops the search.
// A line that cannot fit while a search watches is cut short and the rest
// of it dropped as it arrives, so that the lines after it are still seen.
#include "ecoute.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <unistd.h>

#include "globales.h"

int memoire_en_direct = 0;

// Bytes of input held. The fuzzing build holds fewer, so that short inputs
// reach the limit.
#ifndef NELK_TAMPON_ENTREE
#define NELK_TAMPON_ENTREE TAILLE_TAMPON_ENTREE
#endif
static constexpr int TAILLE_TAMPON = NELK_TAMPON_ENTREE;
static_assert(TAILLE_TAMPON <= TAILLE_TAMPON_ENTREE, "a line held whole fits a front end's line");
// Characters kept at most of a line cut during a watch: what the front
// ends look at, leaving room for the lines after it.
static constexpr int LONGUEUR_COUPEE = TAILLE_TAMPON / 16;

// tampon[lu..fin) is unread input; during a watch the lines of
// tampon[lu..vu) have been shown already. One spare byte after fin lets a
// last line without end of line be shown zero-terminated.
static char tampon[TAILLE_TAMPON + 1];
// 1 at the end of line of a line cut during a watch, which entree_ligne
// reports as cut (moved along with the bytes).
static unsigned char fin_coupee[TAILLE_TAMPON + 1];
static int lu, vu, fin;
static FILE* flux;
static int fd = -1;
static int fin_entree;  // the end of input has been met
static int a_jeter;     // the rest of a cut line is dropped as it arrives

void entree_ouvre(FILE* in) {
    entree = in;
    flux = in;
    fd = in ? fileno(in) : -1;
    lu = vu = fin = 0;
    fin_entree = 0;
    a_jeter = 0;
}

// A loop given another stream through entree starts on it afresh.
static void suit_entree() {
    if (flux != entree) entree_ouvre(entree);
}

// Takes tampon[debut..fin) out of the input, with its marks.
static void retire(int debut, int suite) {
    memmove(tampon + debut, tampon + suite, fin - suite);
    memmove(fin_coupee + debut, fin_coupee + suite, fin - suite);
    fin -= suite - debut;
}

// Moves the unread input to the front of the buffer.
static void compacte() {
    if (lu == 0) return;
    const int l = lu;
    vu = vu > l ? vu - l : 0;
    lu = 0;
    retire(0, l);
}

// After bytes were added from avant on: while the rest of a cut line is
// dropped, they go up to its end of line, which then ends the cut line (a
// last cut line gets one at the end of input).
static void apres_lecture(int avant) {
    memset(fin_coupee + avant, 0, fin - avant);
    if (!a_jeter) return;
    const char* nl = (const char*)memchr(tampon + avant, '\n', fin - avant);
    if (nl) {
        retire(avant, (int)(nl - tampon));
    } else {
        fin = avant;
        if (!fin_entree) return;
        tampon[fin++] = '\n';
    }
    fin_coupee[avant] = 1;
    a_jeter = 0;
}

// Reads once from the descriptor into the free room; the end of input, or
// an error, ends the input.
static void lit_descripteur() {
    const int avant = fin;
    ssize_t n;
    do {
        n = read(fd, tampon + fin, TAILLE_TAMPON - fin);
    } while (n < 0 && errno == EINTR);
    if (n <= 0)
        fin_entree = 1;
    else
        fin += (int)n;
    apres_lecture(avant);
}

// Reads one line (or what fits of it) from a memory stream.
static void lit_ligne_memoire() {
    const int avant = fin;
    while (fin < TAILLE_TAMPON) {
        const int ch = getc(flux);
        if (ch == EOF) {
            fin_entree = 1;
            break;
        }
        tampon[fin++] = (char)ch;
        if (ch == '\n') break;
    }
    apres_lecture(avant);
}

// Adds input, waiting for it; 0 when there is none to come or no room.
static int remplit() {
    compacte();
    if (!flux) fin_entree = 1;
    const int avant = fin;
    // Input that only continues a dropped line adds nothing: read on.
    while (fin == avant && !fin_entree && fin < TAILLE_TAMPON) {
        if (fd >= 0)
            lit_descripteur();
        else
            lit_ligne_memoire();
    }
    return fin > avant;
}

// Adds what has arrived, without waiting.
static void remplit_sans_attendre() {
    if (fin_entree || !flux) return;
    if (fin == TAILLE_TAMPON) compacte();
    if (fin == TAILLE_TAMPON) return;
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
            if (ch == '\n') {
                coupe |= fin_coupee[lu - 1];
                goto fin_ligne;
            }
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
    // What is kept of a line cut for want of room.
    const int gardee = longueur_max < LONGUEUR_COUPEE ? longueur_max : LONGUEUR_COUPEE;
    while (vu < fin) {
        char* nl = (char*)memchr(tampon + vu, '\n', fin - vu);
        // A last line without its end of line counts once the input ends.
        if (!nl && !fin_entree) {
            // With no room left for the rest of it, the line is cut: it
            // keeps what a front end reads of it, and the rest is dropped
            // as it arrives.
            if (fin == TAILLE_TAMPON && fin - vu > gardee) {
                fin = vu + gardee;
                a_jeter = 1;
            }
            if (fin < TAILLE_TAMPON) return;
            break;
        }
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
            retire(debut, suite);
        }
    }
    // Nor can later lines be watched once the lines kept fill the buffer.
    if (fin_entree || fin == TAILLE_TAMPON) v(nullptr);
}

void entree_fin_veille() { vu = lu; }
