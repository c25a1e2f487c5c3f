// Opening book: the file an interface names, or "nelkbiblio.txt" in the
// working directory, else the book installed with the program; pairs of a
// 64-character position token (rank 8 first, files a to h) and a move.
#include "biblio.h"

#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "globales.h"

int cd, ca;
int coup_biblio;
int biblio_muette;

// CMake compiles in the installed book's path from the install prefix; a
// build without it knows no installed book.
#ifndef NELK_BIBLIO_INSTALLEE
#define NELK_BIBLIO_INSTALLEE nullptr
#endif
const char* biblio_installee = NELK_BIBLIO_INSTALLEE;

static constexpr int TAILLE_POSITION = 64;
static constexpr int TAILLE_COUP = 4;

// The book is read with open/read through a fixed buffer: a FILE would be
// allocated (even by a failed open) while the engine plays.
struct LIVRE {
    int fd;
    int pos, fin;
    char tampon[4096];
};

// Next character of the book, or EOF at its end (or on a read error).
static int lire_car(LIVRE& l) {
    if (l.pos == l.fin) {
        ssize_t n;
        do n = read(l.fd, l.tampon, sizeof l.tampon);
        while (n < 0 && errno == EINTR);
        if (n <= 0) return EOF;
        l.pos = 0;
        l.fin = (int)n;
    }
    return (unsigned char)l.tampon[l.pos++];
}

// Reads the next whitespace-separated token of the book, keeping its first
// taille characters in buf (zero-filled behind them) and discarding the
// rest. Returns 0 at the end of the file.
static int lire_jeton(LIVRE& f, char* buf, int taille) {
    memset(buf, 0, taille + 1);
    int ch;
    do {
        ch = lire_car(f);
    } while (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f');
    if (ch == EOF) return 0;
    int n = 0;
    while (ch != EOF && ch != ' ' && ch != '\t' && ch != '\n' && ch != '\r' &&
           ch != '\v' && ch != '\f') {
        if (n < taille) buf[n++] = static_cast<char>(ch);
        ch = lire_car(f);
    }
    return 1;
}

// Mailbox square named by a file letter and a rank digit, -1 when the two
// characters name none (such a book move then matches no generated move).
static int case_texte(char f, char r) {
    const int x = case_de_texte(f, r);
    return x ? x : -1;
}

void position_texte(char e[65]) {
    int n = 0;
    for (int rang = 90; rang >= 20; rang -= 10) {
        for (int x = rang + 1; x <= rang + 8; x++) {
            const int piece = echiquier[x];
            char ch = '.';
            if (piece >= 1 && piece <= 6)
                ch = nom_piece[couleur[x] == BLANC ? piece - 1 : piece + 5];
            else if (piece != 0)
                ch = '?';
            e[n++] = ch;
        }
    }
    e[n] = 0;
}

static char chemin_choisi[TAILLE_CHEMIN_BIBLIO];

int choisit_biblio(const char* chemin) {
    const size_t n = strlen(chemin);
    if (n >= sizeof chemin_choisi) return 0;
    memcpy(chemin_choisi, chemin, n + 1);
    if (!strcmp(chemin_choisi, "nelkbiblio.txt")) chemin_choisi[0] = '\0';
    return 1;
}

// The one place that opens the book: the file an interface named, else
// "nelkbiblio.txt" of the working directory, which wins over the installed
// book so that a player (or a test) can always bring their own. -1 when
// none opens.
static int ouvre_biblio() {
    if (chemin_choisi[0]) return open(chemin_choisi, O_RDONLY);
    int fd = open("nelkbiblio.txt", O_RDONLY);
    if (fd < 0 && biblio_installee) fd = open(biblio_installee, O_RDONLY);
    return fd;
}

int biblio() {
    char e[TAILLE_POSITION + 1];
    char p[TAILLE_POSITION + 1];
    char c[TAILLE_COUP + 1];
    position_texte(e);

    static LIVRE f;
    f.fd = ouvre_biblio();
    if (f.fd < 0) return 0;  // no book
    f.pos = f.fin = 0;

    int valeur = -10000, pos = 0;
    while (lire_jeton(f, p, TAILLE_POSITION) && lire_jeton(f, c, TAILLE_COUP)) {
        pos++;
        int occur = 0;
        for (int i = 0; i < TAILLE_POSITION; i++)
            if (p[i] == e[i]) occur++;
        if (occur == TAILLE_POSITION) {
            const int note_coup = rand();
            if (!biblio_muette) fprintf(sortie, "%s  --->  %d  ----> Bibliotheque\n", c, note_coup);
            if (note_coup > valeur) {
                valeur = note_coup;
                cd = case_texte(c[0], c[1]);
                ca = case_texte(c[2], c[3]);
            }
        }
    }
    if (!biblio_muette) fprintf(sortie, "%d positions dans la bibliotheque\n", pos);
    close(f.fd);
    return valeur != -10000;
}
