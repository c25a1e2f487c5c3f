// The program as an installed command: its command line, and the
// installed book that every other end-to-end test must not find.
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

#include "../../src/nelk.h"
#include "run_nelk.h"

namespace {

const std::string USAGE = "Usage : nelk [--xboard | --uci | --help | --version]\n";

TEST(Programme, VersionAndHelpPrintOneTextAndExit) {
    // Input that would show the console if it started.
    Resultat r = lance_nelk("d\n", "", "--version");
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(r.sortie, std::string("Nelk ") + version + "\n");
    EXPECT_EQ(r.erreurs, "");

    r = lance_nelk("d\n", "", "--help");
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(r.erreurs, "");
    EXPECT_EQ(r.sortie.rfind(USAGE, 0), 0u) << r.sortie;
    for (const char* mot : {"\"xboard\"", "\"uci\"", "--xboard", "--uci", "nelkbiblio.txt du dossier courant",
                            NELK_BIBLIO_INSTALLEE, "man 6 nelk"})
        EXPECT_NE(r.sortie.find(mot), std::string::npos) << mot << "\n" << r.sortie;
    EXPECT_EQ(r.sortie.find("Nelk attend"), std::string::npos);
}

TEST(Programme, AnyOtherCommandLineIsRefusedWithStatus2) {
    struct Cas {
        const char* arguments;
        const char* refuse;  // the argument the message names
    } cas[] = {
        {"-v", "-v"},
        {"--versions", "--versions"},
        {"xboard", "xboard"},
        {"''", ""},
        {"--help --version", "--version"},
        {"--version --version", "--version"},
        {"--xboard --uci", "--xboard"},
        {"--uci x", "--uci"},
        {"-xboard", "-xboard"},
        {"x --help", "x"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.arguments);
        const Resultat r = lance_nelk("d\nbye\n", "", c.arguments, 2);
        EXPECT_EQ(r.sortie, "");
        EXPECT_EQ(r.erreurs, "nelk : argument non reconnu : " + std::string(c.refuse) + "\n" + USAGE);
    }
    // A long argument is named by its first 255 characters only.
    const Resultat r = lance_nelk("", "", std::string(300, 'a'), 2);
    EXPECT_EQ(r.erreurs.find(std::string(256, 'a')), std::string::npos);
    EXPECT_NE(r.erreurs.find(std::string(255, 'a') + "\n"), std::string::npos);
}

TEST(Programme, ProtocolStartsAreSilentFromTheFirstByte) {
    // What an interface sends first; the banner and the prompt would come
    // before the protocol's answers.
    Resultat r = lance_nelk("xboard\nprotover 2\nquit\n", "", "--xboard");
    EXPECT_EQ(r.sortie.rfind("feature done=0\n", 0), 0u) << r.sortie;
    // Nothing but the features, up to the last.
    EXPECT_EQ(compte(r.sortie, "\n"), compte(r.sortie, "feature ")) << r.sortie;
    EXPECT_GE(r.sortie.size(), 15u);
    EXPECT_EQ(r.sortie.substr(r.sortie.size() - 15), "feature done=1\n") << r.sortie;
    EXPECT_EQ(r.erreurs, "");
    // Already in the protocol: a console command is unknown to it.
    r = lance_nelk("d\nbye\n", "", "--xboard");
    EXPECT_EQ(r.sortie, "Error (unknown command): d\nError (unknown command): bye\n");

    // UCI: "uci" is answered once, with the identity first.
    r = lance_nelk("uci\nisready\nquit\n", "", "--uci");
    EXPECT_EQ(r.sortie.rfind("id name Nelk ", 0), 0u) << r.sortie;
    EXPECT_EQ(compte(r.sortie, "uciok\n"), 1) << r.sortie;
    EXPECT_EQ(compte(r.sortie, "readyok\n"), 1) << r.sortie;
    EXPECT_EQ(r.sortie.find("Nelk attend"), std::string::npos);
    EXPECT_EQ(r.erreurs, "");
    // A first line other than "uci" is read as UCI too, not lost.
    r = lance_nelk("isready\nuci\nquit\n", "", "--uci");
    EXPECT_EQ(r.sortie.rfind("readyok\nid name Nelk ", 0), 0u) << r.sortie;
    EXPECT_EQ(compte(r.sortie, "uciok\n"), 1) << r.sortie;
    // End of input before anything: nothing printed, status 0.
    for (const char* a : {"--xboard", "--uci"}) EXPECT_EQ(lance_nelk("", "", a).sortie, "") << a;
}

TEST(Programme, NoBookInstalledWhereThisBuildLooks) {
    // The other tests run nelk in empty directories and expect no book.
    EXPECT_NE(access(NELK_BIBLIO_INSTALLEE, F_OK), 0)
        << "a book is installed at " NELK_BIBLIO_INSTALLEE ", which this build reads in "
           "empty directories: tests expecting no book there fail. Test a build "
           "configured with another CMAKE_INSTALL_PREFIX, or remove that installation.";
}

}  // namespace
