// The engine at its limits, through the nelk binary at the console and in
// XBoard mode: games longer than the history, crowded and broken edited
// positions searched, numbers beyond an int. Under the sanitizers these
// prove that nothing reads or writes outside a table; everywhere they
// check that the engine answers and the game stays usable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_nelk.h"

namespace {

const std::string INVITE = "<--- Nelk attend votre coup --->\n";
const std::string PLEIN = "Coup impossible! (historique de la partie plein)\n";
const std::string REFUS_EDIT = "position non valide , recommencer\n";

// The protocol output of "xboard" followed by the given lines; the
// process must end normally.
std::string protocole(const std::string& lignes) {
    Resultat r = lance_nelk("xboard\n" + lignes);
    EXPECT_EQ(r.statut, 0) << lignes.substr(0, 200);
    size_t p = r.sortie.find(INVITE);
    return p == std::string::npos ? "" : r.sortie.substr(p + INVITE.size());
}

// The moves the engine announced, at the console ("move e2e4") or in the
// protocol ("move e2e4").
std::vector<std::string> coups_moteur(const std::string& texte) {
    std::vector<std::string> v;
    for (size_t p = texte.find("move "); p != std::string::npos; p = texte.find("move ", p + 1)) {
        if (p > 0 && texte[p - 1] != '\n') continue;
        size_t q = texte.find_first_not_of(' ', p + 5);
        v.push_back(texte.substr(q, texte.find('\n', q) - q));
    }
    return v;
}

// n half-moves of knights going out and back, one per line.
std::string navettes(int n) {
    static const char* const cycle[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
    std::string s;
    for (int i = 0; i < n; i++) s += std::string(cycle[i % 4]) + "\n";
    return s;
}

// Edit tokens, one per line, placing fifteen queens and the king of each
// side on their first two ranks; White to move.
std::string quinze_dames() {
    std::string s = "edit\n#\n";
    for (const char* r : {"1", "2"})
        for (char f = 'a'; f <= 'h'; f++) s += std::string(f == 'e' && *r == '1' ? "K" : "Q") + f + r + "\n";
    s += "c\n";
    for (const char* r : {"8", "7"})
        for (char f = 'a'; f <= 'h'; f++) s += std::string(f == 'e' && *r == '8' ? "K" : "Q") + f + r + "\n";
    return s + "c\n.\n";
}

TEST(Limites, ConsoleGameOfSixHundredHalfMoves) {
    // The history holds 498 half-moves of a game: every move typed after
    // that is refused with its message, and the position stays.
    Resultat r = lance_nelk(navettes(600) + "d\n");
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(compte(r.sortie, PLEIN), 102);
    // Shown after the 498th half-move and by "d" at the end.
    EXPECT_EQ(compte(r.sortie, "nb coups   498\n"), 2);
    EXPECT_EQ(compte(r.sortie, "nb coups   499"), 0);
}

TEST(Limites, ConsoleEngineNearTheEndOfTheHistory) {
    // Two half-moves of room: the engine searches four plies deep from 496
    // and plays; Black answers; then the engine has no room left, says so
    // and stops; the next move typed is refused likewise, and the game goes
    // on after a takeback.
    Resultat r = lance_nelk(navettes(496) + "sd 4\non\nh7h6\na7a6\nd\nundo\nd\n");
    EXPECT_EQ(r.statut, 0);
    std::vector<std::string> coups = coups_moteur(r.sortie);
    ASSERT_EQ(coups.size(), 1u);
    EXPECT_EQ(compte(r.sortie, PLEIN), 2);
    EXPECT_EQ(compte(r.sortie, "nb coups   497\n"), 3);
    EXPECT_EQ(compte(r.sortie, "nb coups   498\n"), 2);
    EXPECT_EQ(compte(r.sortie, "nb coups   499"), 0);
}

// Half-moves of the longest game in protocol mode.
constexpr int PARTIE_MAX = 12000;

TEST(Limites, XBoardGameOfMoreThanTheLongest) {
    // The console's limit means nothing here: moves beyond the longest game
    // get the protocol's error form; a new game afterwards is played
    // normally.
    std::string s = protocole("new\nforce\n" + navettes(PARTIE_MAX + 102) + "new\nsd 2\ngo\nquit\n");
    EXPECT_EQ(compte(s, "Illegal"), 0);
    EXPECT_EQ(compte(s, "Error (game too long): "), 102);
    EXPECT_EQ(compte(s, "Error (game too long): f6g8\n"), 25);
    std::vector<std::string> coups = coups_moteur(s);
    ASSERT_EQ(coups.size(), 1u);
    EXPECT_TRUE(coups[0][1] == '1' || coups[0][1] == '2') << coups[0];
}

TEST(Limites, XBoardEngineNearTheEndOfTheLongestGame) {
    // Two half-moves short of the longest game the engine plays one move
    // for White, receives Black's answer, and then has no room: it stops
    // (force mode) and White's next move is refused with the error form
    // (one of the two pawn moves is legal whatever the engine played).
    std::string s = protocole("new\nforce\n" + navettes(PARTIE_MAX - 2) + "sd 4\ngo\nh7h6\na2a3\nh2h3\n");
    EXPECT_EQ(coups_moteur(s).size(), 1u);
    EXPECT_GE(compte(s, "Error (game too long): "), 1);
    EXPECT_EQ(compte(s, "Illegal move: h7h6"), 0);
}

TEST(Limites, FifteenQueensASideSearched) {
    // Long capture chains and full lists at every ply; the budget keeps
    // each search short. After the search the game goes on.
    Resultat r = lance_nelk(quinze_dames() + "st 1\non\nd\ne\noff\nd\n");
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(compte(r.sortie, REFUS_EDIT), 0);
    EXPECT_EQ(coups_moteur(r.sortie).size(), 1u);
    EXPECT_NE(r.sortie.find("scores proxi blancs et noirs"), std::string::npos);

    std::string s = protocole("new\nforce\n" + quinze_dames() + "time 100\ngo\ntime 100\ngo\n");
    EXPECT_EQ(compte(s, "tellusererror"), 0);
    EXPECT_EQ(coups_moteur(s).size(), 2u);
    EXPECT_EQ(compte(s, "Illegal"), 0);
}

// Edits that leave boards the rules never reach. Each is followed, at the
// console and in XBoard mode, by moves (legal or not), the evaluation, the
// board and a search.
struct BordCasse {
    const char* nom;
    const char* edition;  // tokens after "edit", "." included
    bool refuse;          // whether the edit is reported as refused
    const char* coups;    // moves tried afterwards, one per line
};

const BordCasse BORDS[] = {
    {"no kings", "#\nQd1\nRa1\nc\nQd8\nc\n.\n", true, "d1d8\na1a8\n"},
    {"one king", "#\nKe1\nQd1\nc\nQd8\nc\n.\n", true, "d1d8\ne1e2\n"},
    {"pawns on back ranks", "#\nKe1\nPa8\nPh1\nc\nKe8\nPa1\nPb8\nc\n.\n", false,
     "h1h2\na8a7\nh1h3\n"},
    {"king en prise", "#\nKe1\nQe7\nc\nKe8\nc\n.\n", false, "e7e8\ne1d1\n"},
    {"kings side by side", "#\nKe4\nc\nKe5\nc\n.\n", false, "e4e5\ne4d3\n"},
    {"two kings of a colour", "#\nKe1\nKh1\nRa1\nc\nKe8\nc\n.\n", true, "e1g1\na1a8\nh1h2\n"},
    {"too many pieces",
     "#\nKe1\nNa3\nNb3\nNc3\nNd3\nNe3\nNf3\nNg3\nNh3\nPa2\nPb2\nPc2\nPd2\nPe2\nPf2\nPg2\nPh2\n"
     "Pa4\nPb4\nc\nKe8\nQa6\nQb6\nQc6\nQd6\nQe6\nQf6\nQg6\nQh6\nc\n.\n",
     true, "a4b5\nb2b4\nc3d5\n"},
};

TEST(Limites, BrokenBoardsAtTheConsole) {
    for (const BordCasse& b : BORDS) {
        // A few moves of a game first, so that a takeback after the edit
        // reads history written for another board.
        Resultat r = lance_nelk(std::string("e2e4\ne7e5\nedit\n") + b.edition + b.coups +
                                "e\nd\nsd 2\non\noff\nundo\nundo\nundo\nd\ne\nsd 1\non\nd\n");
        EXPECT_EQ(r.statut, 0) << b.nom;
        EXPECT_EQ(compte(r.sortie, REFUS_EDIT), b.refuse ? 1 : 0) << b.nom;
        EXPECT_EQ(compte(r.sortie, "scores proxi blancs et noirs"), 2) << b.nom;
        EXPECT_NE(r.sortie.rfind("nb coups"), std::string::npos) << b.nom;
    }
}

TEST(Limites, BrokenBoardsInXBoardMode) {
    for (const BordCasse& b : BORDS) {
        std::string s = protocole(std::string("new\nforce\ne2e4\ne7e5\nedit\n") + b.edition + b.coups +
                                  "sd 2\ngo\nforce\nsd 1\nwhite\ngo\nforce\nnew\nsd 1\ngo\nquit\n");
        EXPECT_EQ(compte(s, "tellusererror Illegal position\n"), b.refuse ? 1 : 0) << b.nom;
        // Whatever happened on the broken board, the new game gets a move.
        std::vector<std::string> coups = coups_moteur(s);
        ASSERT_FALSE(coups.empty()) << b.nom;
        EXPECT_TRUE(coups.back()[1] == '1' || coups.back()[1] == '2') << b.nom << coups.back();
    }
}

TEST(Limites, NumbersBeyondAnIntThenSearch) {
    // Clamped budgets: the most negative one stops the search at its first
    // poll, and the engine still plays; an unbounded one is replaced before
    // the search.
    Resultat r = lance_nelk(
        "st 99999999999\nsd 99999999999\nsd -99999999999\nlevel 0 99999999999 99999999999\n"
        "level 99999999999 1 0\nlevel 1 -99999999999 0\n"
        "perft 99999999999\nperft -99999999999\nst -99999999999\non\nd\n");
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(compte(r.sortie, "perft : profondeur invalide"), 2);
    EXPECT_EQ(compte(r.sortie, "temps incremental : temps par coups = 2147483647\n"), 1);
    EXPECT_EQ(compte(r.sortie, "temps conventionnel : temps par coups = 0\n"), 1);
    EXPECT_EQ(compte(r.sortie, "temps conventionnel : temps par coups = -2147483648\n"), 1);
    EXPECT_EQ(coups_moteur(r.sortie).size(), 1u);

    std::string s = protocole(
        "new\nforce\nst 99999999999\nsd 99999999999\ntime 99999999999\n"
        "level 99999999999 99999999999 99999999999\notim -99999999999\n"
        "time -99999999999\ngo\nsd -99999999999\ngo\nst -99999999999\ngo\n");
    EXPECT_EQ(compte(s, "Illegal"), 0);
    EXPECT_EQ(coups_moteur(s).size(), 3u);
}

}  // namespace
