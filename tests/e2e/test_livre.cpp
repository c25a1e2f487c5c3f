// The shipped opening book in play: run in the book's folder, the engine
// answers main-line positions from the book, for either colour, without
// searching.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_nelk.h"

namespace {

const std::string ENTETE_RECHERCHE = "  P    Noeuds     Score    Meilleur coup";
const std::string BIBLIO = "  ----> Bibliotheque\n";

// The moves the book offered: the first token of each "Bibliotheque" line.
std::vector<std::string> coups_offerts(const std::string& sortie) {
    std::vector<std::string> r;
    for (size_t p = sortie.find(BIBLIO); p != std::string::npos; p = sortie.find(BIBLIO, p + 1)) {
        const size_t debut = sortie.rfind('\n', p) + 1;  // npos + 1 is 0
        r.push_back(sortie.substr(debut, sortie.find(' ', debut) - debut));
    }
    return r;
}

// The engine's move, from its "move " line.
std::string coup_joue(const std::string& sortie) {
    const size_t p = sortie.find("\nmove ");
    if (p == std::string::npos) return "";
    const size_t debut = p + 6;
    return sortie.substr(debut, sortie.find('\n', debut) - debut);
}

TEST(Livre, TheEngineAnswersMainLinesFromTheBook) {
    struct Cas {
        const char* coups;  // played at the console before "on"
        int choix_min;      // the book offers at least this many moves
    } cas[] = {
        {"", 4},                                              // white: e4, d4, c4, Nf3
        {"e2e4", 5},                                          // black against 1.e4
        {"d2d4", 3},                                          // black against 1.d4
        {"e2e4 e7e5 g1f3 b8c6 f1b5", 3},                      // Ruy Lopez: a6, Nf6, f5
        {"e2e4 c7c5 g1f3 d7d6 d2d4 c5d4 f3d4 g8f6 b1c3 a7a6", 4},  // white in the Najdorf
        {"d2d4 g8f6 c2c4 e7e6 b1c3", 1},                      // Nimzo-Indian
        {"c2c4 e7e5 b1c3", 2},                                // English
        {"g1f3 d7d5 c2c4", 3},                                // Reti
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.coups);
        // A one-second budget keeps the test short should the book fail.
        const Resultat r = lance_nelk(std::string("st 1\n") + c.coups + "\non\n",
                                      NELK_SOURCE_DIR "/book");
        EXPECT_EQ(r.statut, 0);
        EXPECT_EQ(r.sortie.find(ENTETE_RECHERCHE), std::string::npos);
        EXPECT_EQ(r.sortie.find("Coup illegal"), std::string::npos);
        const std::vector<std::string> offerts = coups_offerts(r.sortie);
        EXPECT_GE(static_cast<int>(offerts.size()), c.choix_min);
        const std::string joue = coup_joue(r.sortie);
        ASSERT_EQ(joue.size(), 4u);
        bool trouve = false;
        for (const std::string& o : offerts) trouve = trouve || o == joue;
        EXPECT_TRUE(trouve) << "played " << joue << ", not a book move";
    }
}

}  // namespace
