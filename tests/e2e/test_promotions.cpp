// Promotions through every front end and both searches: the move played
// is the first move of the last line printed, promotion piece included,
// and the reply kept for pondering (UCI's ponder move, XBoard's hint) is
// the line's second move.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "run_nelk.h"
#include "session_nelk.h"

namespace {

// White and Black, with and without a capture; the best piece differs.
const struct Promotion {
    const char* fen;
    const char* note;
    int profondeur;
} PROMOTIONS[] = {
    {"8/4P3/8/8/8/2k5/8/K7 w - - 0 1", "queen", 5},
    {"r3k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "queen, taking", 5},
    {"k7/8/8/8/8/8/3p4/K3R3 b - - 0 1", "queen, taking, Black", 5},
    // The knight forks king and queen; a queen would be lost or drawn.
    {"8/3q1P1k/8/8/8/8/8/K7 w - - 0 1", "knight fork", 5},
    {"k7/8/8/8/8/8/3Q1p1K/8 b - - 0 1", "knight fork, Black", 5},
    {"k7/8/8/8/8/8/3Q2pK/5R2 b - - 0 1", "knight fork, taking, Black", 5},
    // A queen or a bishop on g8 (g1) would stalemate; the rook mates in
    // two, which a shallower search does not see (a king move wins too).
    {"8/6P1/8/8/8/8/2K5/k7 w - - 0 1", "rook", 7},
    {"K7/2k5/8/8/8/8/6p1/8 b - - 0 1", "rook, Black", 7},
};

std::vector<std::string> mots(const std::string& l) {
    std::istringstream in(l);
    std::vector<std::string> m;
    for (std::string w; in >> w;) m.push_back(w);
    return m;
}

// The moves of a line printed by the console or XBoard after n numbers.
std::vector<std::string> coups_apres(const std::string& l, size_t n) {
    std::vector<std::string> m = mots(l);
    return m.size() > n ? std::vector<std::string>(m.begin() + n, m.end()) : std::vector<std::string>{};
}

const std::regex LIGNE_CONSOLE(" *[0-9]+ +[0-9]+ +-?[0-9]+ [0-9]+ +.*");
const std::regex LIGNE_XBOARD("[0-9]+ -?[0-9]+ [0-9]+ +[0-9]+ +.*");

class Promotions : public ::testing::TestWithParam<bool> {};

TEST_P(Promotions, TheMovePlayedHeadsTheLinePrintedInUCI) {
    const bool classique = GetParam();
    std::set<char> pieces;
    Session s;
    s.envoie("uci");
    s.attend("uciok");
    s.envoie("setoption name Ponder value true");
    s.envoie(std::string("setoption name Recherche classique value ") + (classique ? "true" : "false"));
    for (const Promotion& p : PROMOTIONS) {
        s.envoie("ucinewgame");
        s.envoie(std::string("position fen ") + p.fen);
        const size_t depuis = s.position();
        s.envoie("go depth " + std::to_string(p.profondeur));
        bool ok;
        const std::string fin = s.attend("bestmove .*", 60000, &ok);
        ASSERT_TRUE(ok) << p.fen;
        std::vector<std::string> pv;
        for (size_t i = depuis; i < s.lignes().size() && s.lignes()[i] != fin; i++) {
            const std::vector<std::string> m = mots(s.lignes()[i]);
            for (size_t k = 0; k < m.size(); k++)
                if (m[k] == "pv") pv.assign(m.begin() + k + 1, m.end());
        }
        const std::vector<std::string> b = mots(fin);
        ASSERT_GE(pv.size(), 2u) << p.fen << " (" << p.note << ")";
        EXPECT_EQ(b[1], pv[0]) << p.fen << " (" << p.note << ")";
        ASSERT_EQ(b.size(), 4u) << fin;
        EXPECT_EQ(b[3], pv[1]) << p.fen << " (" << p.note << ")";
        if (b[1].size() == 5) pieces.insert(b[1][4]);
    }
    // The table is what it says: the engine promotes to each of these.
    EXPECT_EQ(pieces, (std::set<char>{'n', 'q', 'r'}));
}

TEST_P(Promotions, TheMovePlayedHeadsTheLinePrintedInXBoard) {
    const bool classique = GetParam();
    Session s;
    s.envoie("xboard");
    s.envoie("protover 2");
    s.attend("feature done=1");
    s.envoie("post");
    if (!classique) s.envoie("memory 16");
    for (const Promotion& p : PROMOTIONS) {
        s.envoie("new");
        s.envoie("force");
        s.envoie(std::string("setboard ") + p.fen);
        s.envoie("sd " + std::to_string(p.profondeur));
        const size_t depuis = s.position();
        s.envoie("go");
        bool ok;
        const std::string coup = s.attend("move +[a-h][1-8][a-h][1-8][qrbn]?", 60000, &ok);
        ASSERT_TRUE(ok) << p.fen;
        std::vector<std::string> ligne;
        for (size_t i = depuis; i < s.lignes().size() && s.lignes()[i] != coup; i++)
            if (std::regex_match(s.lignes()[i], LIGNE_XBOARD)) ligne = coups_apres(s.lignes()[i], 4);
        ASSERT_GE(ligne.size(), 2u) << p.fen << " (" << p.note << ")";
        EXPECT_EQ(mots(coup)[1], ligne[0]) << p.fen << " (" << p.note << ")";
        s.envoie("hint");
        const std::string hint = s.attend("Hint: .*", 20000, &ok);
        ASSERT_TRUE(ok) << p.fen;
        EXPECT_EQ(mots(hint)[1], ligne[1]) << p.fen << " (" << p.note << ")";
    }
}

// The console prints the squares of each move alone.
TEST_P(Promotions, TheMovePlayedHeadsTheLinePrintedAtTheConsole) {
    const bool classique = GetParam();
    for (const Promotion& p : PROMOTIONS) {
        // The hand-written evaluation: with the network the strong search
        // may take the king move that wins too.
        const Resultat r = lance_nelk(std::string(classique ? "" : "recherche 16\nreseau 0\n") + "setboard " + p.fen +
                                      "\nsd " + std::to_string(p.profondeur) + "\non\nbye\n");
        std::istringstream in(r.sortie);
        std::vector<std::string> ligne;
        std::string coup;
        for (std::string l; std::getline(in, l);) {
            if (std::regex_match(l, LIGNE_CONSOLE)) ligne = coups_apres(l, 4);
            if (l.rfind("move ", 0) == 0) coup = mots(l)[1];
        }
        ASSERT_FALSE(ligne.empty()) << p.fen;
        ASSERT_EQ(coup.size(), 5u) << p.fen;
        EXPECT_EQ(coup.substr(0, 4), ligne[0]) << p.fen << " (" << p.note << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(DeuxRecherches, Promotions, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Classique" : "Forte"; });

}  // namespace
