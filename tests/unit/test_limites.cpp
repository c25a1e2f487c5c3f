// Limits that harnesses rely on: the console's perft depth cap, lowered by
// the fuzz targets so that no input can start a search of hours.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ecoute.h"
#include "globales.h"
#include "nelk.h"

namespace {

std::string console(const std::string& texte) {
    std::string copie = texte;
    FILE* in = fmemopen(&copie[0], copie.size(), "r");
    FILE* out = tmpfile();
    boucle_console(in, out);
    fclose(in);
    rewind(out);
    std::string s;
    char tampon[4096];
    for (size_t n; (n = fread(tampon, 1, sizeof tampon, out)) > 0;) s.append(tampon, n);
    fclose(out);
    entree_ouvre(stdin);
    sortie = stdout;
    return s;
}

TEST(PerftProfMax, CapsTheConsoleDepth) {
    EXPECT_EQ(perft_prof_max, 98);
    perft_prof_max = 3;
    std::string s = console("perft 9\nperft 4\nperft 3\n");
    perft_prof_max = 98;
    const std::string refus = "perft : profondeur invalide (de 0 a 3)\n";
    size_t n = 0;
    for (size_t p = s.find(refus); p != std::string::npos; p = s.find(refus, p + 1)) n++;
    EXPECT_EQ(n, 2u);
    EXPECT_NE(s.find("\n8902       "), std::string::npos);
}

}  // namespace
