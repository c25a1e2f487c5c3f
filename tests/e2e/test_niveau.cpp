// Playing levels through each front end, driven through pipes line by
// line: UCI_LimitStrength and UCI_Elo, XBoard's Limit Strength and Elo
// options, the console's "niveau"; moves legal and weaker than the full
// strength's, a level in force from the next search, refusals that leave
// it as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "run_nelk.h"
#include "session_nelk.h"

namespace {

// The first positions of the match openings: varied middle games.
std::vector<std::string> positions(size_t n) {
    std::ifstream f(std::string(NELK_SOURCE_DIR) + "/tools/ouvertures.fen");
    std::vector<std::string> v;
    for (std::string l; v.size() < n && std::getline(f, l);)
        if (!l.empty()) v.push_back(l);
    EXPECT_EQ(v.size(), n);
    return v;
}

// The deepest depth of the info lines from index depuis on (UCI), or of
// the thinking lines whose first field is the next depth (XBoard, the
// console: the depth shown is one more than the depth searched).
int profondeur_max(const std::vector<std::string>& lignes, size_t depuis, const std::regex& r) {
    int p = 0;
    std::smatch m;
    for (size_t i = depuis; i < lignes.size(); i++)
        if (std::regex_search(lignes[i], m, r)) p = std::max(p, std::stoi(m[1]));
    return p;
}
const std::regex PROF_UCI("^info depth ([0-9]+) ");
const std::regex PROF_XBOARD("^ *([0-9]+) +-?[0-9]+ +[0-9]+ +[0-9]+ ");

class Uci : public Session {
public:
    Uci() {
        envoie("uci");
        attend("uciok");
        envoie("setoption name Level Seed value 5");
    }
    // The move of a search of fen to depth d from a new game, and the
    // deepest iteration it reported.
    std::string joue(const std::string& fen, int d, int* atteinte = nullptr) {
        envoie("ucinewgame");
        envoie("position fen " + fen);
        const size_t depuis = position();
        envoie("go depth " + std::to_string(d));
        bool ok;
        const std::string l = attend("bestmove .*", 60000, &ok);
        EXPECT_TRUE(ok) << fen;
        if (atteinte) *atteinte = profondeur_max(lignes(), depuis, PROF_UCI);
        return l.substr(9, l.find(' ', 9) - 9);
    }
    // Whether m is legal in fen: the position with it is taken without a word.
    bool legal(const std::string& fen, const std::string& m) {
        const size_t depuis = position();
        envoie("position fen " + fen + " moves " + m);
        envoie("isready");
        attend("readyok");
        return compte("info string illegal.*", depuis) == 0;
    }
    void niveau(const std::string& elo) {
        envoie("setoption name UCI_LimitStrength value " + std::string(elo.empty() ? "false" : "true"));
        if (!elo.empty()) envoie("setoption name UCI_Elo value " + elo);
    }
};

TEST(NiveauUci, LowestLevelPlaysLegalMovesOtherThanTheFullStrengths) {
    Uci s;
    const auto fens = positions(14);
    std::vector<std::string> forts, faibles, encore;
    for (const auto& fen : fens) forts.push_back(s.joue(fen, 6));
    s.niveau("800");
    for (const auto& fen : fens) {
        int d = 0;
        faibles.push_back(s.joue(fen, 6, &d));
        EXPECT_EQ(d, 1) << fen;
        EXPECT_TRUE(s.legal(fen, faibles.back())) << fen << " " << faibles.back();
    }
    // The same seed, the same games: the same moves.
    for (const auto& fen : fens) encore.push_back(s.joue(fen, 6));
    EXPECT_EQ(encore, faibles);
    int differents = 0;
    for (size_t i = 0; i < fens.size(); i++) differents += forts[i] != faibles[i];
    EXPECT_GE(differents, (int)fens.size() / 3);
}

TEST(NiveauUci, LevelChangesTakeEffectAtTheNextSearchAndRefusalsKeepIt) {
    Uci s;
    const std::string fen = positions(1)[0];
    int d = 0;
    const std::string fort = s.joue(fen, 7, &d);
    EXPECT_EQ(d, 7);
    s.niveau("800");
    s.joue(fen, 7, &d);
    EXPECT_EQ(d, 1);
    // Out of range or no number: refused, the level still 800's.
    for (const char* v : {"2500", "700", "fort", ""}) {
        const size_t depuis = s.position();
        s.envoie(std::string("setoption name UCI_Elo value ") + v);
        s.envoie("isready");
        s.attend("readyok");
        EXPECT_EQ(s.compte("info string UCI_Elo from 800 to 2200, not .*: unchanged", depuis), 1) << v;
        s.joue(fen, 7, &d);
        EXPECT_EQ(d, 1) << v;
    }
    s.niveau("2200");
    s.joue(fen, 7, &d);
    EXPECT_GT(d, 3);
    // Unchecked, the Elo is kept but the full strength plays, as before.
    s.envoie("setoption name UCI_LimitStrength value false");
    EXPECT_EQ(s.joue(fen, 7, &d), fort);
    EXPECT_EQ(d, 7);
    // The classic search says it ignores the level.
    s.niveau("800");
    s.envoie("setoption name Classic Search value true");
    const size_t depuis = s.position();
    s.joue(fen, 3, &d);
    EXPECT_EQ(d, 3);
    EXPECT_EQ(s.compte("info string UCI_LimitStrength: the classic search plays at its full strength", depuis), 1);
}

// Under a clock the level still answers, and a stop during its short wait
// gets the move.
TEST(NiveauUci, ClockAndStop) {
    Uci s;
    s.niveau("1000");
    s.envoie("position startpos moves e2e4 e7e5");
    s.envoie("go wtime 600000 btime 600000 winc 1000 binc 1000");
    bool ok;
    s.attend("info depth .*", 60000, &ok);
    EXPECT_TRUE(ok);
    s.envoie("stop");
    const std::string l = s.attend("bestmove .*", 60000, &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(s.legal("rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2", l.substr(9, 4))) << l;
    s.envoie("go movetime 500");
    s.attend("bestmove [a-h][1-8][a-h][1-8].*", 60000, &ok);
    EXPECT_TRUE(ok);
}

class XBoard : public Session {
public:
    XBoard() {
        envoie("xboard");
        envoie("protover 2");
        attend("feature done=1");
        envoie("memory 16");
        envoie("post");
    }
    // The engine's move from fen to depth d, and the depth it showed last.
    std::string joue(const std::string& fen, int d, int* atteinte) {
        envoie("new");
        envoie("force");
        envoie("setboard " + fen);
        envoie("sd " + std::to_string(d));
        const size_t depuis = position();
        envoie("go");
        bool ok;
        const std::string l = attend("move .*", 60000, &ok);
        EXPECT_TRUE(ok) << fen;
        *atteinte = profondeur_max(lignes(), depuis, PROF_XBOARD) - 1;
        return l.substr(5);
    }
    // The answers to one line, up to a ping's pong.
    std::vector<std::string> reponses(const std::string& ligne) {
        envoie(ligne);
        const size_t depuis = position();
        envoie("ping 9");
        attend("pong 9");
        return std::vector<std::string>(lignes().begin() + depuis, lignes().begin() + position() - 1);
    }
};

TEST(NiveauXBoard, OptionsSetTheLevelAndBadValuesAreRefused) {
    XBoard s;
    const std::string fen = positions(1)[0];
    int d = 0;
    s.joue(fen, 6, &d);
    EXPECT_EQ(d, 6);
    struct Cas {
        const char* ligne;
        const char* reponse;  // "": none
    } cas[] = {
        {"option Elo=800", ""},
        {"option Limit Strength=1", ""},
        {"option Elo=3000", "Error (Elo from 800 to 2200): option Elo=3000"},
        {"option Elo=799", "Error (Elo from 800 to 2200): option Elo=799"},
        {"option Elo=douze", "Error (Elo from 800 to 2200): option Elo=douze"},
        {"option Elo=", "Error (Elo from 800 to 2200): option Elo="},
        {"option Limit Strength=2", "Error (Limit Strength is 0 or 1): option Limit Strength=2"},
        {"option Limit Strength=oui", "Error (Limit Strength is 0 or 1): option Limit Strength=oui"},
        {"option Limit Strengths=1", "Error (unknown option): option Limit Strengths=1"},
    };
    for (const Cas& c : cas) {
        const auto r = s.reponses(c.ligne);
        if (*c.reponse) {
            ASSERT_EQ(r.size(), 1u) << c.ligne;
            EXPECT_EQ(r[0], c.reponse);
        } else {
            EXPECT_TRUE(r.empty()) << c.ligne << ": " << (r.empty() ? "" : r[0]);
        }
    }
    // Still 800 after every refusal: one iteration.
    s.joue(fen, 6, &d);
    EXPECT_EQ(d, 1);
    EXPECT_TRUE(s.reponses("option Elo=2200").empty());
    s.joue(fen, 6, &d);
    EXPECT_GT(d, 3);
    EXPECT_TRUE(s.reponses("option Limit Strength=0").empty());
    s.joue(fen, 6, &d);
    EXPECT_EQ(d, 6);
}

TEST(NiveauConsole, NiveauCommand) {
    struct Cas {
        const char* entree;
        std::vector<std::string> attendus;  // lines the output holds
        std::vector<std::string> absents;
    } cas[] = {
        {"niveau 800\n", {"niveau 800 Elo", "(recherche forte seulement : la recherche classique joue de toute sa force)"}, {}},
        {"recherche 16\nniveau 1200\nniveau max\n", {"niveau 1200 Elo", "niveau maximal"}, {"(recherche forte seulement"}},
        {"niveau 799\n", {"niveau : de 800 a 2200 Elo, ou max"}, {"niveau 799 Elo"}},
        {"niveau 2201\n", {"niveau : de 800 a 2200 Elo, ou max"}, {}},
        // The word refused goes: it is not taken for a move.
        {"niveau fort\n", {"niveau : de 800 a 2200 Elo, ou max"}, {"Coup illegal"}},
        {"niveau\n", {"niveau : de 800 a 2200 Elo, ou max"}, {}},
    };
    for (const Cas& c : cas) {
        const Resultat r = lance_nelk(std::string(c.entree) + "bye\n");
        for (const auto& a : c.attendus) EXPECT_EQ(compte(r.sortie, a + "\n"), 1) << c.entree << a;
        for (const auto& a : c.absents) EXPECT_EQ(compte(r.sortie, a), 0) << c.entree << a;
    }
    // A game at the lowest level: one iteration shown (as depth 2), a move
    // played; a refused level keeps it.
    const std::string fen = positions(1)[0];
    const Resultat r =
        lance_nelk("recherche 16\nniveau 800\nniveau 3000\nsetboard " + fen + "\nsd 6\non\nbye\n");
    EXPECT_EQ(compte(r.sortie, "\nmove "), 1);
    std::vector<std::string> lignes;
    std::istringstream in(r.sortie);
    for (std::string l; std::getline(in, l);) lignes.push_back(l);
    EXPECT_EQ(profondeur_max(lignes, 0, PROF_XBOARD), 2);
}

}  // namespace
