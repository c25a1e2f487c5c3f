// The strong search's time manager: the limits of one move from a clock,
// and games played against the clock with them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "horloge.h"

namespace {

struct Cas {
    int64_t reste, increment, coups, marge;
    int numero;
};

std::string texte(const Cas& c) {
    return "reste " + std::to_string(c.reste) + " inc " + std::to_string(c.increment) + " coups " +
           std::to_string(c.coups) + " marge " + std::to_string(c.marge) + " numero " + std::to_string(c.numero);
}

TEST(Horloge, LimitsStayInsideTheClockWhateverTheClock) {
    const Cas cas[] = {
        // Sudden death, with and without an increment, early and late.
        {1000, 10, 0, 30, 1},
        {1000, 10, 0, 30, 60},
        {60000, 0, 0, 30, 1},
        {60000, 1000, 0, 30, 20},
        {300000, 3000, 0, 0, 1},
        // A control near at hand: the last moves before it.
        {5000, 0, 40, 30, 1},
        {5000, 0, 2, 30, 39},
        {5000, 0, 1, 30, 40},
        {300, 0, 1, 30, 40},
        {40, 0, 1, 30, 40},
        // An increment larger than the clock.
        {100, 1000, 0, 30, 30},
        // A clock at or below the overhead, or below zero.
        {31, 0, 0, 30, 1},
        {30, 0, 0, 30, 1},
        {20, 0, 0, 30, 1},
        {0, 0, 0, 30, 1},
        {-500, 100, 0, 30, 1},
        {-500, 100, 5, 30, 1},
        // Out-of-range inputs: an overhead or an increment below zero,
        // moves to go beyond any control, huge values.
        {1000, -50, 0, -30, 1},
        {1000, 0, 1000000, 30, 1},
        {1000, 0, -7, 30, 1},
        {1000, 0, 0, 30, -5},
        {INT64_MAX, INT64_MAX, INT64_MAX, INT64_MAX, INT32_MAX},
        {INT64_MAX, INT64_MAX, 0, 0, 1},
        {INT64_MIN, INT64_MIN, INT64_MIN, INT64_MIN, INT32_MIN},
        {3000000000000LL, 0, 1, 30, 1},
    };
    for (const Cas& c : cas) {
        const LIMITES_TEMPS l = limites_pendule(c.reste, c.increment, c.coups, c.marge, c.numero);
        EXPECT_GE(l.douce, 1) << texte(c);
        EXPECT_LE(l.douce, l.dure) << texte(c);
        const int64_t marge = c.marge < 0 ? 0 : c.marge > MARGE_COUP_MAX ? MARGE_COUP_MAX : c.marge;
        if (c.reste < INT64_MAX / 2 && c.reste - marge >= 2) {
            EXPECT_LE(2 * (int64_t)l.dure, c.reste - marge) << texte(c);
        }
        if (c.reste - marge < 2) {
            EXPECT_EQ(l.dure, 1) << texte(c);
        }
    }
}

TEST(Horloge, TheIncrementAndANearControlGiveMoreTimeAndTheOverheadLess) {
    const LIMITES_TEMPS sans = limites_pendule(60000, 0, 0, 30, 10);
    const LIMITES_TEMPS avec = limites_pendule(60000, 1000, 0, 30, 10);
    EXPECT_GT(avec.douce, sans.douce);
    EXPECT_GE(avec.douce - sans.douce, 700);
    // The moves to the control: fewer moves, more time each.
    const LIMITES_TEMPS loin = limites_pendule(60000, 0, 30, 30, 10);
    const LIMITES_TEMPS proche = limites_pendule(60000, 0, 5, 30, 10);
    const LIMITES_TEMPS dernier = limites_pendule(60000, 0, 1, 30, 10);
    EXPECT_LT(loin.douce, proche.douce);
    EXPECT_LE(proche.dure, dernier.dure);
    // The last move before the control never takes the whole clock.
    EXPECT_LE(dernier.dure, (60000 - 30) / 2);
    // A larger overhead leaves less.
    EXPECT_LT(limites_pendule(1000, 0, 0, 500, 1).dure, limites_pendule(1000, 0, 0, 30, 1).dure);
    // Sudden death plans the opening over more moves than the middlegame.
    EXPECT_LT(limites_pendule(60000, 0, 0, 30, 1).douce, limites_pendule(60000, 0, 0, 30, 40).douce);
}

// A game of 200 moves for the engine against the clock: each move takes
// what a search may take (the hard limit, or the soft one) plus a lag the
// overhead covers; the clock must never reach zero.
struct Partie {
    int64_t base, increment;
    int coups_par_controle;  // 0: sudden death
    bool jusqu_a_la_limite_dure;
    int64_t decalage;
};

TEST(Horloge, AGameAgainstTheClockNeverRunsOutOfTime) {
    const Partie parties[] = {
        {1000, 10, 0, true, 0},
        {1000, 10, 0, false, 5},
        {1000, 10, 0, false, 9},
        {5000, 0, 40, true, 0},
        {5000, 0, 40, false, 5},
        {10000, 100, 0, true, 0},
        {10000, 100, 0, false, 30},
        {60000, 0, 40, true, 0},
        {2000, 0, 20, false, 5},
    };
    for (const Partie& p : parties) {
        int64_t reste = p.base;
        int64_t plus_bas = reste;
        for (int coup = 0; coup < 200; coup++) {
            const int restants = p.coups_par_controle ? p.coups_par_controle - coup % p.coups_par_controle : 0;
            const LIMITES_TEMPS l = limites_pendule(reste, p.increment, restants, MARGE_COUP_DEFAUT, coup + 1);
            reste -= (p.jusqu_a_la_limite_dure ? l.dure : l.douce) + p.decalage;
            if (reste < plus_bas) plus_bas = reste;
            ASSERT_GT(reste, 0) << "move " << coup + 1 << " of base " << p.base << " inc " << p.increment
                                << " mps " << p.coups_par_controle << " lag " << p.decalage;
            reste += p.increment;
            if (p.coups_par_controle && (coup + 1) % p.coups_par_controle == 0) reste += p.base;
        }
    }
}

}  // namespace
