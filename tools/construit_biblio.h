// Opening book builder. Reads opening lines ("CODE Name: e2e4 e7e5 ..."),
// plays each one from the initial position through the engine's own move
// parser and make-move code, and produces the book text: one record per
// position and move along each line, both colours, as the 64-character
// position token and the four-character move, one record a text line.
// A record seen before (same position, same move) is written once, so the
// random pick among matching records weighs distinct moves equally.
// Header-only so that the unit tests run the very same code as the tool.
#ifndef NELK_CONSTRUIT_BIBLIO_H
#define NELK_CONSTRUIT_BIBLIO_H

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "analyse.h"
#include "biblio.h"
#include "globales.h"
#include "inits.h"
#include "partie.h"
#include "nelk.h"

// The engine looks the book up while at most 30 half-moves have been
// played: the 31st half-move of a line is the last one it can use.
constexpr int PROFONDEUR_BIBLIO = 31;
// Longest source line read, comment included.
constexpr int LIGNE_BIBLIO_MAX = 1024;

struct BilanBiblio {
    int lignes = 0;          // opening lines played
    int enregistrements = 0; // distinct records written
    int positions = 0;       // distinct position tokens among them
};

// A move text of the source: from-square and to-square, and an optional
// French promotion letter (only the squares go into the book).
inline int texte_coup_valide(const char* t) {
    const size_t n = strlen(t);
    if (n != 4 && n != 5) return 0;
    if (t[0] < 'a' || t[0] > 'h' || t[1] < '1' || t[1] > '8') return 0;
    if (t[2] < 'a' || t[2] > 'h' || t[3] < '1' || t[3] > '8') return 0;
    return n == 4 || strchr("dtfc", t[4]) != nullptr;
}

// Builds the book from the source into livre. Every fault is reported on
// erreurs with the source line's number and name; the result is the
// number of faults (the book is then incomplete and must not be written).
// Leaves the engine's game state at the end of the last line played.
inline int construit_biblio(FILE* source, std::string& livre, FILE* erreurs,
                            BilanBiblio* bilan = nullptr) {
    BilanBiblio b;
    livre.clear();
    std::unordered_set<std::string> vus;
    // Side to move of each position token: the token carries no side to
    // move, so a position reached with either side to move would hand the
    // engine a move of the wrong colour half of the time.
    std::unordered_map<std::string, int> trait;
    int fautes = 0;
    char ligne[LIGNE_BIBLIO_MAX + 1];
    for (int numero = 1; fgets(ligne, sizeof ligne, source); numero++) {
        size_t n = strlen(ligne);
        // Only a line cut by the buffer, or the file's last line, lacks its
        // line end; a cut line is refused and its rest skipped.
        if (n > 0 && ligne[n - 1] != '\n') {
            int ch = fgetc(source);
            if (ch != EOF) {
                fprintf(erreurs, "line %d: longer than %d characters\n", numero,
                        LIGNE_BIBLIO_MAX - 1);
                fautes++;
                while (ch != EOF && ch != '\n') ch = fgetc(source);
                continue;
            }
        }
        if (char* diese = strchr(ligne, '#')) *diese = 0;
        char* texte = ligne;
        while (*texte == ' ' || *texte == '\t') texte++;
        n = strlen(texte);
        while (n > 0 && strchr(" \t\r\n", texte[n - 1])) texte[--n] = 0;
        if (n == 0) continue;

        char* deux_points = strchr(texte, ':');
        if (deux_points == nullptr || deux_points == texte) {
            fprintf(erreurs, "line %d: expected \"CODE Name: moves\"\n", numero);
            fautes++;
            continue;
        }
        *deux_points = 0;
        const char* nom = texte;

        init();
        int coups = 0, faute = 0;
        for (char* t = strtok(deux_points + 1, " \t"); t && !faute; t = strtok(nullptr, " \t")) {
            coups++;
            if (coups > PROFONDEUR_BIBLIO) {
                fprintf(erreurs, "line %d (%s): more than %d half-moves\n", numero, nom,
                        PROFONDEUR_BIBLIO);
                faute = 1;
                break;
            }
            if (!texte_coup_valide(t)) {
                fprintf(erreurs, "line %d (%s): half-move %d: \"%s\" is no move text\n", numero,
                        nom, coups, t);
                faute = 1;
                break;
            }
            char e[65];
            position_texte(e);
            const int trait_avant = side;
            const int m = verif_coup(t);
            if (m < 0) {
                fprintf(erreurs, "line %d (%s): half-move %d: illegal move %s\n", numero, nom,
                        coups, t);
                faute = 1;
                break;
            }
            if (jouer_coup(m)) {
                dejouer_coup();
                fprintf(erreurs, "line %d (%s): half-move %d: illegal move %s (king attacked)\n",
                        numero, nom, coups, t);
                faute = 1;
                break;
            }
            const auto deja = trait.emplace(e, trait_avant);
            if (!deja.second && deja.first->second != trait_avant) {
                fprintf(erreurs,
                        "line %d (%s): half-move %d: position reached before with the other "
                        "side to move\n",
                        numero, nom, coups);
                faute = 1;
                break;
            }
            if (deja.second) b.positions++;
            std::string enregistrement = std::string(e) + ' ' + std::string(t, 4);
            if (vus.insert(enregistrement).second) {
                livre += enregistrement;
                livre += '\n';
                b.enregistrements++;
            }
        }
        if (!faute && coups == 0) {
            fprintf(erreurs, "line %d (%s): no moves\n", numero, nom);
            faute = 1;
        }
        fautes += faute;
        if (!faute) b.lignes++;
    }
    if (bilan) *bilan = b;
    return fautes;
}

#endif
