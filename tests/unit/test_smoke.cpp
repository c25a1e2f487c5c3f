/*
 * Checks that OPP swaps 1 and 2 and sends 0 to 1.
 */
#include <gtest/gtest.h>
#include "definitions.h"
TEST(Definitions, Opp) { EXPECT_EQ(OPP(1), 2); EXPECT_EQ(OPP(2), 1); EXPECT_EQ(OPP(0), 1); }
