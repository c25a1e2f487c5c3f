// construit_biblio <source> <output>: builds the opening book file from the
// opening lines of <source> (see construit_biblio.h). Any illegal or
// malformed line is reported on standard error and nothing is written.
#include <cstdio>
#include <string>

#include "construit_biblio.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: construit_biblio <source> <output>\n");
        return 2;
    }
    FILE* source = fopen(argv[1], "r");
    if (source == nullptr) {
        perror(argv[1]);
        return 1;
    }
    // The engine's routines print on sortie; none of it belongs here.
    sortie = fopen("/dev/null", "w");
    if (sortie == nullptr) {
        perror("/dev/null");
        return 1;
    }
    std::string livre;
    BilanBiblio bilan;
    const int fautes = construit_biblio(source, livre, stderr, &bilan);
    fclose(source);
    if (fautes) {
        fprintf(stderr, "%d faulty line(s) in %s; %s not written\n", fautes, argv[1], argv[2]);
        return 1;
    }
    FILE* f = fopen(argv[2], "w");
    if (f == nullptr) {
        perror(argv[2]);
        return 1;
    }
    const bool ecrit = fwrite(livre.data(), 1, livre.size(), f) == livre.size();
    if (fclose(f) != 0 || !ecrit) {
        perror(argv[2]);
        return 1;
    }
    printf("%d lines, %d records, %d positions written to %s\n", bilan.lignes,
           bilan.enregistrements, bilan.positions, argv[2]);
    return 0;
}
