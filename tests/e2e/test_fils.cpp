// The strong search on several threads through the front ends, driven
// through pipes one line at a time: the thread count's settings and their
// bounds, and every way a search starts and ends (depth, node cap, stop,
// ponderhit, move now, analysis with takebacks) on 2 and 4 threads. Run
// under ThreadSanitizer in CI (the suites whose names start with Fils).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <regex>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "session_nelk.h"

namespace {

const char* const INFO =
    "info depth [0-9]+ seldepth [0-9]+ score (cp -?[0-9]+|mate -?[0-9]+) nodes [0-9]+ nps [0-9]+( hashfull [0-9]+)? "
    "time [0-9]+ pv( [a-h][1-8][a-h][1-8][qrbn]?)+";
const std::regex COUP_UCI("[a-h][1-8][a-h][1-8][qrbn]?");

struct SessionUCI : Session {
    explicit SessionUCI(int fils) {
        envoie("uci");
        attend("uciok");
        envoie("setoption name OwnBook value false");
        envoie("setoption name Threads value " + std::to_string(fils));
    }
    std::string meilleur(int ms = DELAI_FIN_MS) {
        bool ok;
        const std::string l = attend("bestmove .*", ms, &ok);
        if (!ok) return "";
        std::smatch m;
        if (!std::regex_match(l, m, std::regex("bestmove (\\S+)( ponder (\\S+))?"))) return "?" + l;
        ponder = m[3];
        return m[1];
    }
    // Whether the engine takes move m after the moves of position p.
    bool legal(const std::string& position, const std::string& m) {
        const size_t avant = position_lue();
        envoie(position + (position.find(" moves") == std::string::npos ? " moves " : " ") + m);
        envoie("isready");
        attend("readyok");
        return compte("info string illegal.*", avant) == 0;
    }
    size_t position_lue() const { return position(); }
    std::string ponder;
};

TEST(FilsUci, ThreadsOptionIsAnnouncedAndItsBoundsKept) {
    SessionUCI s(1);
    EXPECT_EQ(s.compte("option name Threads type spin default 1 min 1 max 256"), 1);
    struct Cas {
        const char* valeur;
        const char* reponse;  // nullptr: none
    } cas[] = {
        {"2", nullptr},
        {"0", "info string Threads from 1 to 256, set to 1"},
        {"-7", "info string Threads from 1 to 256, set to 1"},
        {"100000", "info string Threads from 1 to 256, set to 256"},
        {"quatre", "info string Threads from 1 to 256, ignored"},
        {"", "info string Threads from 1 to 256, ignored"},
        {"3", nullptr},
    };
    for (const Cas& c : cas) {
        const size_t avant = s.position();
        s.envoie(std::string("setoption name Threads value ") + c.valeur);
        s.envoie("isready");
        s.attend("readyok");
        EXPECT_EQ(s.compte("info string .*", avant), c.reponse ? 1 : 0) << c.valeur;
        if (c.reponse) {
            EXPECT_EQ(s.compte(c.reponse, avant), 1) << c.valeur;
        }
    }
    // Still searching after all that.
    s.envoie("position startpos");
    s.envoie("go depth 4");
    EXPECT_TRUE(std::regex_match(s.meilleur(), COUP_UCI));
}

TEST(FilsUci, DepthAndNodeLimitsGiveLegalMoves) {
    const char* const positions[] = {
        "position startpos moves e2e4 e7e5 g1f3",
        "position fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "position fen 8/3q1P1k/8/8/8/8/8/K7 w - - 0 1",
    };
    for (int fils : {2, 4}) {
        SessionUCI s(fils);
        for (const char* p : positions) {
            const size_t avant = s.position();
            s.envoie(p);
            s.envoie("go depth 6");
            const std::string m = s.meilleur();
            ASSERT_TRUE(std::regex_match(m, COUP_UCI)) << fils << " " << p << ": " << m;
            EXPECT_EQ(s.compte("info depth 6 .*", avant), 1) << p;
            EXPECT_EQ(s.compte("info depth 7 .*", avant), 0) << p;
            EXPECT_TRUE(s.legal(p, m)) << p << " " << m;
        }
        // A node cap: the search ends by itself with a legal move.
        s.envoie("position startpos");
        s.envoie("go nodes 20000");
        const std::string m = s.meilleur();
        EXPECT_TRUE(s.legal("position startpos", m)) << m;
    }
}

TEST(FilsUci, StopAndPonderhitWithFourThreads) {
    SessionUCI s(4);
    s.envoie("setoption name Ponder value true");
    s.envoie("position startpos moves e2e4");
    s.envoie("go infinite");
    bool ok;
    s.attend(INFO, 20000, &ok);
    ASSERT_TRUE(ok);
    s.laisse(200);
    EXPECT_EQ(s.compte("bestmove .*"), 0);
    s.envoie("stop");
    const std::string m = s.meilleur();
    ASSERT_TRUE(s.legal("position startpos moves e2e4", m)) << m;

    // Pondering on four threads, then ponderhit: the search goes on under
    // its budget and ends with a move.
    const size_t avant = s.position();
    s.envoie("position startpos moves e2e4 e7e5");
    s.envoie("go ponder wtime 2000 btime 2000");
    s.attend(INFO, 20000, &ok);
    ASSERT_TRUE(ok);
    s.laisse(300);
    EXPECT_EQ(s.compte("bestmove .*", avant), 0);
    s.envoie("ponderhit");
    const std::string r = s.meilleur();
    EXPECT_TRUE(s.legal("position startpos moves e2e4 e7e5", r)) << r;
}

// A session whose engine has its address space capped (in bytes), so
// that it can start only so many threads.
std::unique_ptr<Session> session_a_l_etroit(rlim_t octets) {
    rlimit avant;
    if (getrlimit(RLIMIT_AS, &avant) != 0) return nullptr;
    rlimit etroit = avant;
    etroit.rlim_cur = octets < avant.rlim_max ? octets : avant.rlim_max;
    // The engine inherits the cap when it is started; this process gets
    // its own back at once.
    if (setrlimit(RLIMIT_AS, &etroit) != 0) return nullptr;
    std::unique_ptr<Session> s(new Session());
    setrlimit(RLIMIT_AS, &avant);
    return s;
}

TEST(FilsLimite, ThreadsThatCannotStartLeaveTheOthersSearchingAndAreReportedOnce) {
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers reserve more address space than the cap leaves";
#else
    // 150 MB of address space: room for the program and its table, not for
    // 64 thread stacks of 8 MB.
    struct Cas {
        std::vector<std::string> debut;  // up to the thread count
        const char* message;
        std::vector<std::string> recherche;  // one search, sent twice
        const char* coup;                    // its answer
    } cas[] = {
        {{"uci", "setoption name OwnBook value false", "setoption name Threads value 64"},
         "info string Threads 64: only [0-9]+ could be started, searching on [0-9]+",
         {"position startpos", "go depth 5"}, "bestmove [a-h].*"},
        {{"xboard", "protover 2", "memory 16", "cores 64"}, "# cores 64: only [0-9]+ threads could be started",
         {"new", "sd 5", "go"}, "move +[a-h].*"},
        {{"coeurs 64"}, "coeurs : seulement [0-9]+ fils lances sur 64",
         {"new", "recherche 16", "sd 5", "on"}, "move [a-h].*"},
    };
    for (const Cas& c : cas) {
        std::unique_ptr<Session> s = session_a_l_etroit(150u << 20);
        ASSERT_TRUE(s);
        for (const std::string& l : c.debut) s->envoie(l);
        bool ok;
        s->attend(c.message, 20000, &ok);
        EXPECT_TRUE(ok) << c.message;
        for (int fois = 0; fois < 2; fois++) {
            for (const std::string& l : c.recherche) s->envoie(l);
            s->attend(c.coup, DELAI_FIN_MS, &ok);
            EXPECT_TRUE(ok) << c.coup;
        }
        // Said once, not at every search.
        EXPECT_EQ(s->compte(".*(only|seulement).*"), 1);
    }
#endif
}

// A thinking line of XBoard's.
const char* const REFLEXION = "[0-9]+ -?[0-9]+ [0-9]+ +[0-9]+  .*";

struct SessionXBoard : Session {
    SessionXBoard() {
        envoie("xboard");
        envoie("protover 2");
        attend("feature done=1");
        envoie("memory 16");
    }
    void synchronise(int n) {
        envoie("ping " + std::to_string(n));
        bool ok;
        attend("pong " + std::to_string(n), 20000, &ok);
        EXPECT_TRUE(ok);
    }
};

TEST(FilsXboard, CoresIsAnnouncedAndItsBoundsKept) {
    SessionXBoard s;
    EXPECT_EQ(s.compte("feature .*smp=1.*"), 1);
    struct Cas {
        const char* commande;
        const char* reponse;
    } cas[] = {
        {"cores 2", nullptr},
        {"cores 0", "# cores from 1 to 256: 1 threads"},
        {"cores 300", "# cores from 1 to 256: 256 threads"},
        {"cores deux", "Error \\(threads from 1 to 256\\): cores deux"},
        {"cores", "Error \\(threads from 1 to 256\\): cores"},
        {"cores 4", nullptr},
    };
    int n = 1;
    for (const Cas& c : cas) {
        const size_t avant = s.position();
        s.envoie(c.commande);
        s.synchronise(n++);
        EXPECT_EQ(s.compte("(#|Error).*", avant), c.reponse ? 1 : 0) << c.commande;
        if (c.reponse) {
            EXPECT_EQ(s.compte(c.reponse, avant), 1) << c.commande;
        }
    }
}

TEST(FilsXboard, MoveNowAnalysisAndTakebacksOnTwoThreads) {
    SessionXBoard s;
    s.envoie("cores 2");
    s.envoie("new");
    s.envoie("post");
    s.envoie("st 600");
    s.envoie("e2e4");
    bool ok;
    s.attend(REFLEXION, 20000, &ok);
    ASSERT_TRUE(ok);
    // Move now: the reply comes at once, a legal black move.
    s.envoie("?");
    const std::string coup = s.attend("move .*", DELAI_FIN_MS, &ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(std::regex_match(coup, std::regex("move +([a-h]7[a-h][56]|[bg]8[a-h]6)"))) << coup;

    // Analysis, a move, a takeback, then exit.
    s.envoie("force");
    s.envoie("analyze");
    s.attend(REFLEXION, 20000, &ok);
    ASSERT_TRUE(ok);
    s.envoie(".");
    s.attend("stat01: .*", 20000, &ok);
    EXPECT_TRUE(ok);
    s.envoie("undo");
    std::string l;
    // The line after the takeback is Black's again.
    for (int i = 0; i < 50 && ok; i++) {
        l = s.attend(REFLEXION, 20000, &ok);
        if (std::regex_search(l, std::regex("  [a-h][78][a-h][5-6]|  [bg]8[a-h]6"))) break;
    }
    EXPECT_TRUE(std::regex_search(l, std::regex("  [a-h][78][a-h][5-6]|  [bg]8[a-h]6"))) << l;
    s.envoie("exit");
    s.synchronise(7);
    // No search runs after exit: no more thinking lines.
    const size_t apres = s.position();
    s.laisse(300);
    EXPECT_EQ(s.compte(REFLEXION, apres), 0);
}

TEST(FilsConsole, CoeursSetsTheThreadsAndTheStrongSearchPlays) {
    Session s;
    s.envoie("help");
    s.attend("coeurs n - recherche forte sur n fils \\(1 a 256\\)");
    struct Cas {
        const char* commande;
        const char* reponse;
    } cas[] = {
        {"coeurs 0", "coeurs : de 1 a 256, ramene a 1"},
        {"coeurs 999", "coeurs : de 1 a 256, ramene a 256"},
        {"coeurs x", "coeurs : nombre invalide \\(1 a 256\\)"},
        {"coeurs 4", "recherche forte sur 4 fils"},
    };
    for (const Cas& c : cas) {
        s.envoie(c.commande);
        bool ok;
        s.attend(c.reponse, 20000, &ok);
        EXPECT_TRUE(ok) << c.commande;
    }
    s.envoie("recherche 16");
    s.envoie("sd 5");
    s.envoie("e2e4");
    s.envoie("on");
    bool ok;
    const std::string coup = s.attend("move .*", DELAI_FIN_MS, &ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(std::regex_match(coup, std::regex("move +([a-h]7[a-h][56]|[bg]8[a-h]6)"))) << coup;
    s.envoie("bye");
}

}  // namespace
