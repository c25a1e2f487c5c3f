// Words and numbers read from a line of text.
#include "texte.h"

#include <cctype>
#include <climits>
#include <cstdlib>

// On "  e2e4 d", *debut lands on the first e, 4 is returned and *p stops at the blank before d.
int prochain_mot(const char** p, const char** debut) {
    const char* s = *p;
    while (*s && isspace((unsigned char)*s)) s++;
    *debut = s;
    while (*s && !isspace((unsigned char)*s)) s++;
    *p = s;
    return (int)(s - *debut);
}

int mot_suivant(const char** p, char* mot, int taille) {
    const char* debut;
    const int n = prochain_mot(p, &debut);
    // Needs taille of at least 1. One place is kept for the zero: a 10-character word with taille
    // 8 gives k = 7.
    const int k = n < taille - 1 ? n : taille - 1;
    for (int i = 0; i < k; i++) mot[i] = debut[i];
    mot[k] = '\0';
    return n > 0;
}

int borne_int(long long v) { return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : (int)v; }

int borne_positif(long long v) { return v > INT_MAX ? INT_MAX : v < 0 ? 0 : (int)v; }

int lit_nombre(const char** p, long long* v) {
    char* fin;
    const long long n = strtoll(*p, &fin, 10);
    // With no digits to convert, strtoll sets fin back to *p, even past blanks.
    if (fin == *p) return 0;
    *v = n;
    *p = fin;
    return 1;
}

int lit_entier(const char** p, int* v) {
    long long n;
    // n is unset on failure, so it must not be read.
    if (!lit_nombre(p, &n)) return 0;
    *v = borne_int(n);
    return 1;
}
