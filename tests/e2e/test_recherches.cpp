// The two searches as each front end chooses them: UCI's Hash and its
// check option, XBoard's memory command and engine option, the console's
// "recherche"; the same search gives the same tree whichever front end
// runs it, the strong one's table lives for a game, and sizes that cannot
// be had are refused with the engine still usable.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "run_nelk.h"
#include "session_nelk.h"

namespace {

const std::string FEN = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
const int PROFONDEUR = 5;

// The node count of the deepest progress line among lines [depuis, fin),
// read as field `champ` (0-based) of a line that starts with its depth, or
// after "nodes" in a UCI info line.
uint64_t noeuds_a(const std::vector<std::string>& lignes, size_t depuis, int champ) {
    uint64_t n = 0;
    int meilleure = 0;
    for (size_t i = depuis; i < lignes.size(); i++) {
        std::istringstream in(lignes[i]);
        std::vector<std::string> mots;
        for (std::string m; in >> m;) mots.push_back(m);
        if (mots.empty()) continue;
        if (mots[0] == "info") {
            for (size_t k = 0; k + 1 < mots.size(); k++) {
                if (mots[k] == "depth" && std::stoi(mots[k + 1]) < meilleure) break;
                if (mots[k] == "depth") meilleure = std::stoi(mots[k + 1]);
                if (mots[k] == "nodes") n = std::stoull(mots[k + 1]);
            }
        } else if (champ >= 0 && (int)mots.size() > champ &&
                   std::regex_match(mots[0], std::regex("[0-9]+")) &&
                   std::regex_match(mots[champ], std::regex("[0-9]+")) && std::stoi(mots[0]) >= meilleure) {
            meilleure = std::stoi(mots[0]);
            n = std::stoull(mots[champ]);
        }
    }
    return n;
}

struct SessionUCI : Session {
    SessionUCI() {
        envoie("uci");
        attend("uciok");
    }
    // Nodes of the search of FEN to PROFONDEUR, after the given lines.
    uint64_t cherche(const std::vector<std::string>& avant) {
        for (const std::string& l : avant) envoie(l);
        envoie("position fen " + FEN);
        const size_t depuis = position();
        envoie("go depth " + std::to_string(PROFONDEUR));
        bool ok;
        attend("bestmove [a-h][1-8][a-h][1-8][qrbn]?( ponder .*)?", 60000, &ok);
        EXPECT_TRUE(ok);
        return noeuds_a(lignes(), depuis, -1);
    }
};

struct SessionXBoard : Session {
    SessionXBoard() {
        envoie("xboard");
        envoie("protover 2");
        attend("feature done=1");
        envoie("post");
    }
    // Nodes of the engine's search of FEN to PROFONDEUR, after the lines.
    uint64_t cherche(const std::vector<std::string>& avant) {
        envoie("new");
        for (const std::string& l : avant) envoie(l);
        envoie("force");
        envoie("setboard " + FEN);
        envoie("sd " + std::to_string(PROFONDEUR));
        const size_t depuis = position();
        envoie("go");
        bool ok;
        attend("move +[a-h][1-8][a-h][1-8][qrbn]?", 60000, &ok);
        EXPECT_TRUE(ok);
        return noeuds_a(lignes(), depuis, 3);
    }
};

// Nodes of the console's search of FEN to PROFONDEUR after the commands.
uint64_t cherche_console(const std::string& avant) {
    Resultat r = lance_nelk(avant + "setboard " + FEN + "\nsd " + std::to_string(PROFONDEUR) + "\non\n");
    std::vector<std::string> lignes;
    std::istringstream in(r.sortie);
    for (std::string l; std::getline(in, l);) lignes.push_back(l);
    return noeuds_a(lignes, 0, 1);
}

TEST(Recherches, EachFrontEndSwitchesAndTheSameSearchGivesTheSameTree) {
    // The console: classic unless asked.
    const uint64_t classique = cherche_console("");
    ASSERT_GT(classique, 0u);
    const uint64_t forte = cherche_console("recherche 16\n");
    ASSERT_GT(forte, 0u);
    EXPECT_NE(forte, classique);
    EXPECT_EQ(cherche_console("recherche 16\nrecherche 0\n"), classique);
    EXPECT_EQ(cherche_console("recherche 16\nnew\n"), forte);

    // UCI: strong by default, classic with Hash 0 or the check option, the
    // table cleared by ucinewgame and Clear Hash only.
    {
        SessionUCI u;
        EXPECT_EQ(u.cherche({}), forte);
        EXPECT_EQ(u.cherche({"ucinewgame", "setoption name Hash value 0"}), classique);
        EXPECT_EQ(u.cherche({"setoption name Hash value 16", "ucinewgame"}), forte);
        EXPECT_EQ(u.cherche({"setoption name Recherche classique value true"}), classique);
        EXPECT_EQ(u.cherche({"setoption name Hash value 32", "ucinewgame"}), classique);
        EXPECT_EQ(u.cherche({"setoption name Recherche classique value false", "ucinewgame"}), forte);
        // Between the moves of one game the table keeps what it learnt.
        EXPECT_LT(u.cherche({}), forte);
        EXPECT_EQ(u.cherche({"ucinewgame"}), forte);
        // The Clear Hash button forgets it as a new game does.
        EXPECT_LT(u.cherche({}), forte);
        EXPECT_EQ(u.cherche({"setoption name Clear Hash"}), forte);
        // The option's English name, the French one above still read.
        EXPECT_EQ(u.cherche({"setoption name Classic Search value true"}), classique);
        EXPECT_EQ(u.cherche({"setoption name Classic Search value false", "ucinewgame"}), forte);
        // Back to one line after several: the same tree as never asked.
        EXPECT_EQ(u.cherche({"setoption name MultiPV value 3", "setoption name MultiPV value 1", "ucinewgame"}),
                  forte);
    }

    // XBoard: classic without "memory", strong with it, classic again with
    // "memory 0" or the engine option.
    {
        SessionXBoard x;
        EXPECT_EQ(x.cherche({}), classique);
        EXPECT_EQ(x.cherche({"memory 16"}), forte);
        EXPECT_EQ(x.cherche({"option Recherche classique=1"}), classique);
        EXPECT_EQ(x.cherche({"memory 16"}), classique);
        EXPECT_EQ(x.cherche({"option Recherche classique=0"}), forte);
        EXPECT_EQ(x.cherche({"memory 0"}), classique);
        EXPECT_EQ(x.cherche({"memory 16"}), forte);
        // The option's English name; the French one above is still read.
        EXPECT_EQ(x.cherche({"option Classic Search=1"}), classique);
        EXPECT_EQ(x.cherche({"option Classic Search=0"}), forte);
        // A check option is 0 or 1: anything else is refused and changes
        // nothing.
        for (const char* v : {"2", "oui", ""}) {
            const std::string ligne = std::string("option Classic Search=") + v;
            x.envoie(ligne);
            bool ok;
            x.attend("Error \\(Classic Search is 0 or 1\\): " + ligne, 20000, &ok);
            EXPECT_TRUE(ok) << ligne;
            EXPECT_EQ(x.cherche({}), forte) << ligne;
        }
    }
}

// More megabytes than the machine can give (up to the documented maximum of
// 65536), negative sizes and words: refused in each front end's form, the
// search and its table as they were, the engine still playing.
TEST(Recherches, SizesThatCannotBeHadAreRefused) {
    const long long moitie = (long long)sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGE_SIZE) / 2 / (1 << 20);
    const std::string trop = moitie < 65536 ? std::to_string(moitie + 1) : "";
    {
        SessionUCI u;
        const uint64_t forte = u.cherche({});
        for (const std::string v : {"-1", "abc", "65537", "99999999999", ""}) {
            u.envoie("setoption name Hash value " + v);
            bool ok;
            u.attend("info string Hash from 0 to 65536 MB, ignored", 20000, &ok);
            EXPECT_TRUE(ok) << v;
        }
        if (!trop.empty()) {
            u.envoie("setoption name Hash value " + trop);
            bool ok;
            u.attend("info string Hash " + trop + " MB not available, the table stays at 16 MB", 20000, &ok);
            EXPECT_TRUE(ok);
        }
        EXPECT_EQ(u.cherche({"ucinewgame"}), forte);
    }
    {
        SessionXBoard x;
        const uint64_t forte = x.cherche({"memory 16"});
        for (const std::string v : {"-1", "abc", "65537", ""}) {
            x.envoie("memory " + v);
            bool ok;
            x.attend("Error \\(size from 0 to 65536 MB\\): memory.*", 20000, &ok);
            EXPECT_TRUE(ok) << v;
        }
        if (!trop.empty()) {
            x.envoie("memory " + trop);
            bool ok;
            x.attend("Error \\(" + trop + " MB not available, table kept\\): memory " + trop, 20000, &ok);
            EXPECT_TRUE(ok);
        }
        EXPECT_EQ(x.cherche({}), forte);
    }
    Resultat r = lance_nelk("recherche -1\nrecherche 65537\nrecherche " + (trop.empty() ? "1" : trop) +
                            "\nrecherche 2\nrecherche 0\n");
    EXPECT_EQ(compte(r.sortie, "recherche : taille invalide (0 a 65536 Mo)\n"), 2);
    if (!trop.empty()) {
        EXPECT_EQ(compte(r.sortie, "Table refusee! (" + trop + " Mo indisponibles)\n"), 1);
    }
    EXPECT_EQ(compte(r.sortie, "recherche forte, table de 2 Mo\n"), 1);
    EXPECT_EQ(compte(r.sortie, "recherche classique\n"), 1);
}

}  // namespace

namespace {

// Milliseconds from the last line sent until a line matching `motif`.
long long attend_ms(Session& s, const std::string& motif) {
    const auto depart = std::chrono::steady_clock::now();
    bool ok;
    s.attend(motif, 60000, &ok);
    EXPECT_TRUE(ok) << motif;
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - depart)
        .count();
}

// A fixed time per move (UCI movetime, XBoard st) is used whole by the
// strong search: it does not stop at the end of an iteration past half of
// it as it does with a share of a clock. (A slow machine only makes the
// answer later.)
TEST(Recherches, TheStrongSearchUsesAFixedTimePerMoveWhole) {
    {
        SessionUCI u;
        u.envoie("position startpos moves e2e4 e7e5 g1f3");
        u.envoie("go movetime 1500");
        EXPECT_GE(attend_ms(u, "bestmove .*"), 1450);
    }
    {
        SessionXBoard x;
        x.envoie("new");
        x.envoie("memory 16");
        x.envoie("st 2");
        x.envoie("e2e4");
        EXPECT_GE(attend_ms(x, "move .*"), 1950);
    }
}

}  // namespace
