// The learned evaluation's options through the front ends, the program
// driven through pipes: UCI's Use NNUE and EvalFile, and the console's
// reseau, fichierreseau and evalreseau.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "../unit/fichier_reseau.h"
#include "run_nelk.h"
#include "session_nelk.h"

namespace {

const std::string RESEAU_DEFAUT = NELK_SOURCE_DIR "/reseau/defaut.nnue";

// The program's network (a version 2 file: eight output biases before the
// checksum) with its output biases moved by delta, the checksum made
// right: a network that scores every position differently.
std::vector<unsigned char> reseau_decale(int32_t delta) {
    std::vector<unsigned char> o = lit_fichier(RESEAU_DEFAUT);
    if (o.size() < 36) return o;
    for (size_t b2 = o.size() - 36; b2 < o.size() - 4; b2 += 4) {
        uint32_t v = 0;
        for (int i = 0; i < 4; i++) v |= (uint32_t)o[b2 + i] << (8 * i);
        v += (uint32_t)delta;
        for (int i = 0; i < 4; i++) o[b2 + i] = (unsigned char)(v >> (8 * i));
    }
    resigne(o);
    return o;
}

struct SessionUCI : Session {
    explicit SessionUCI(const std::string& dossier) : Session(dossier) {
        envoie("uci");
        attend("uciok");
    }
    // The option's answer (an info string), or "" when none came before
    // readyok.
    std::string option(const std::string& ligne) {
        const size_t avant = position();
        envoie(ligne);
        envoie("isready");
        bool ok;
        attend("readyok", 20000, &ok);
        EXPECT_TRUE(ok) << ligne;
        for (size_t i = avant; i < position(); i++)
            if (lignes()[i].compare(0, 12, "info string ") == 0) return lignes()[i];
        return "";
    }
    // The score of the depth-4 iteration of a search from the position
    // after 1. e4, and the nodes it took: what tells two evaluations apart.
    std::string recherche() {
        envoie("ucinewgame");
        envoie("position startpos moves e2e4");
        const size_t avant = position();
        envoie("go depth 4");
        bool ok;
        attend("bestmove .*", 60000, &ok);
        EXPECT_TRUE(ok);
        const std::regex r("info depth 4 .*(score cp -?[0-9]+) nodes ([0-9]+) .*");
        std::smatch m;
        for (size_t i = avant; i < position(); i++)
            if (std::regex_match(lignes()[i], m, r)) return m[1].str() + " " + m[2].str();
        return "";
    }
};

TEST(ReseauUci, TheOptionsChooseAndLoadNetworksAndRefuseBadFiles) {
    char modele[] = "/tmp/nelk_reseau_XXXXXX";
    ASSERT_NE(mkdtemp(modele), nullptr);
    const std::string dossier = modele;
    const std::string decale = dossier + "/decale.nnue", court = dossier + "/court.nnue";
    std::vector<unsigned char> o = reseau_decale(16320 * 3);
    ASSERT_EQ(o.size(), 401980u);
    ASSERT_TRUE(ecrit_fichier(decale, o));
    o.resize(1000);
    ASSERT_TRUE(ecrit_fichier(court, o));
    {
        SessionUCI s(dossier);
        EXPECT_EQ(s.option("setoption name Classic Search value false"), "");
        // The network by default, the hand-written evaluation when asked.
        const std::string reseau = s.recherche();
        ASSERT_FALSE(reseau.empty());
        EXPECT_EQ(s.option("setoption name Use NNUE value false"), "");
        const std::string main_ecrite = s.recherche();
        ASSERT_FALSE(main_ecrite.empty());
        EXPECT_NE(reseau, main_ecrite);
        EXPECT_EQ(s.option("setoption name Use NNUE value true"), "");
        EXPECT_EQ(s.recherche(), reseau);
        // A file by a path relative to the working directory.
        EXPECT_EQ(s.option("setoption name EvalFile value decale.nnue"),
                  "info string EvalFile: network decale.nnue loaded");
        const std::string autre = s.recherche();
        EXPECT_NE(autre, reseau);
        // Refused files leave that network in place.
        EXPECT_EQ(s.option("setoption name EvalFile value court.nnue"),
                  "info string EvalFile \"court.nnue\" refused: wrong size (a network file has 401980 bytes, 394780 in version 1); "
                  "network decale.nnue kept");
        EXPECT_EQ(s.option("setoption name EvalFile value absent.nnue"),
                  "info string EvalFile \"absent.nnue\" refused: no such file, or it cannot be read; "
                  "network decale.nnue kept");
        EXPECT_EQ(s.recherche(), autre);
        // The program's own again, with the same search as before.
        EXPECT_EQ(s.option("setoption name EvalFile value <default>"),
                  "info string EvalFile: network <default> loaded");
        EXPECT_EQ(s.recherche(), reseau);
        EXPECT_EQ(s.option("setoption name Use NNUE value false"), "");
        EXPECT_EQ(s.recherche(), main_ecrite);
        s.envoie("quit");
        EXPECT_EQ(s.attend_fin(), 0);
    }
    remove(decale.c_str());
    remove(court.c_str());
    rmdir(dossier.c_str());
}

TEST(ReseauXBoard, TheOptionsChooseAndLoadNetworks) {
    Session s;
    for (const char* l : {"xboard", "protover 2", "option Use NNUE=1", "option EvalFile=absent.nnue"}) s.envoie(l);
    bool ok;
    s.attend("Error \\(no such file, or it cannot be read; network <default> kept\\): option EvalFile=absent\\.nnue",
             20000, &ok);
    EXPECT_TRUE(ok);
    s.envoie("option EvalFile=" + RESEAU_DEFAUT);
    s.attend("# EvalFile: network " + RESEAU_DEFAUT + " loaded", 20000, &ok);
    EXPECT_TRUE(ok);
    s.envoie("option EvalFile=<default>");
    s.attend("# EvalFile: network <default> loaded", 20000, &ok);
    EXPECT_TRUE(ok);
    // A check option is 0 or 1, nothing else.
    for (const std::string v : {"abc", "2", "-1", "", "1x"}) {
        s.envoie("option Use NNUE=" + v);
        s.attend("Error \\(Use NNUE is 0 or 1\\): option Use NNUE=" + v, 20000, &ok);
        EXPECT_TRUE(ok) << v;
    }
    // A search with the network plays a move; "quit" only once it came, as
    // a quit during a search ends it without one.
    for (const char* l : {"memory 16", "sd 3", "e2e4", "go"}) s.envoie(l);
    s.attend("move [a-h][1-8][a-h][1-8]", 60000, &ok);
    EXPECT_TRUE(ok);
    s.envoie("quit");
    EXPECT_EQ(s.attend_fin(), 0);
}

TEST(ReseauConsole, CommandsChooseLoadAndShowTheNetwork) {
    const Resultat r = lance_nelk(
        "evalreseau\n"
        "setboard rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1\n"
        "evalreseau\n"
        "fichierreseau absent.nnue\n"
        "fichierreseau " + RESEAU_DEFAUT + "\n"
        "fichierreseau\n"
        "reseau 2\n"
        "reseau 1\n"
        "reseau 0\n"
        "bye\n");
    // The start position scores the same for either side to move.
    const std::regex eval("eval reseau : (-?[0-9]+)\n");
    std::vector<std::string> scores;
    for (auto it = std::sregex_iterator(r.sortie.begin(), r.sortie.end(), eval); it != std::sregex_iterator(); ++it)
        scores.push_back((*it)[1]);
    ASSERT_EQ(scores.size(), 2u) << r.sortie;
    EXPECT_EQ(scores[0], scores[1]);
    for (const std::string& attendu : {
             std::string("reseau refuse : fichier absent ou illisible ; reste <default>\n"),
             "reseau " + RESEAU_DEFAUT + " charge\n",
             std::string("reseau <default> charge\n"),
             std::string("reseau : 0 (evaluation ecrite a la main) ou 1 (reseau)\n"),
             std::string("recherche forte evaluee par le reseau\n"),
             std::string("recherche forte evaluee a la main\n"),
         })
        EXPECT_NE(r.sortie.find(attendu), std::string::npos) << attendu;
}

}  // namespace
