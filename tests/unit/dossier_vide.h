// Test fixture: each test runs from a fresh reset in an empty directory of
// its own (so the opening book is whatever the test writes there; an
// installed book is ignored) with the program's output captured.
#ifndef NELK_TEST_DOSSIER_VIDE_H
#define NELK_TEST_DOSSIER_VIDE_H

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "biblio.h"
#include "globales.h"
#include "inits.h"
#include "temps.h"

class DossierVide : public ::testing::Test {
protected:
    char dossier[64] = "/tmp/nelk_test_XXXXXX";
    char ancien[4096] = "";
    const char* biblio_installee_avant = nullptr;
    void SetUp() override {
        biblio_installee_avant = biblio_installee;
        biblio_installee = nullptr;
        ASSERT_NE(getcwd(ancien, sizeof ancien), nullptr);
        ASSERT_NE(mkdtemp(dossier), nullptr);
        ASSERT_EQ(chdir(dossier), 0);
        init();
        sortie = tmpfile();
        noeuds_max = 0;
    }
    void TearDown() override {
        fclose(sortie);
        sortie = stdout;
        noeuds_max = 0;
        unlink("nelkbiblio.txt");
        EXPECT_EQ(chdir(ancien), 0);
        rmdir(dossier);
        biblio_installee = biblio_installee_avant;
    }
    // Everything printed since the output was last opened.
    std::string sortie_texte() {
        fflush(sortie);
        std::string s;
        rewind(sortie);
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, sortie)) > 0) s.append(buf, n);
        return s;
    }
    // Starts a fresh capture of the output.
    void nouvelle_sortie() {
        fclose(sortie);
        sortie = tmpfile();
    }
};

#endif
