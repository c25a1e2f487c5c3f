// Words and numbers read from a line, and the budget of one move: the
// shared readings every front end relies on.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "temps.h"
#include "texte.h"

TEST(Texte, WordsAreCutToTheRoomButSkippedWhole) {
    const char* p = "  go\twtime   12345678 \n";
    char mot[5];
    const char* attendus[] = {"go", "wtim", "1234"};
    for (const char* a : attendus) {
        ASSERT_TRUE(mot_suivant(&p, mot, sizeof mot));
        EXPECT_STREQ(mot, a);
    }
    // Only blanks left: no word, an empty one, the end reached.
    EXPECT_FALSE(mot_suivant(&p, mot, sizeof mot));
    EXPECT_STREQ(mot, "");
    EXPECT_EQ(*p, '\0');
}

TEST(Texte, NumbersSaturateAndLeaveTheRest) {
    struct Cas {
        const char* texte;
        int lu, valeur;
        const char* reste;
    } cas[] = {
        {" 42 x", 1, 42, " x"},
        {"-17abc", 1, -17, "abc"},
        {"+8", 1, 8, ""},
        {"99999999999", 1, INT_MAX, ""},
        {"-99999999999999999999999", 1, INT_MIN, ""},
        {"x12", 0, 7, "x12"},
        {"-", 0, 7, "-"},
        {"", 0, 7, ""},
    };
    for (const Cas& c : cas) {
        const char* p = c.texte;
        int v = 7;
        EXPECT_EQ(lit_entier(&p, &v), c.lu) << c.texte;
        EXPECT_EQ(v, c.valeur) << c.texte;
        EXPECT_EQ(std::string(p), c.reste) << c.texte;
    }
    EXPECT_EQ(borne_positif(-5), 0);
    EXPECT_EQ(borne_positif(1LL << 40), INT_MAX);
    EXPECT_EQ(borne_int(-(1LL << 40)), INT_MIN);
}

TEST(BudgetCoup, MovesThatAddUpToNoneShareOverTheDefault) {
    // A count that the added move brings to zero never divides by zero.
    const PARTAGE_TEMPS p = {1, 30, 1, 0, 0};
    EXPECT_EQ(budget_coup(p, 3000, -1, 0), 100);
    EXPECT_EQ(budget_coup(p, 3000, 2, 0), 1000);
}
