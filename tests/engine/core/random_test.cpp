/*
 * Checks that the static Random generator repeats its sequence for a given seed, and that the int
 * and float overloads of Range treat their upper bound differently.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/random.h"

using engine::Random;

TEST(Random, SameSeedSameSequenceAndRangesHoldTheirBounds) {
    auto draw = [](std::uint32_t seed) {
        Random::InitState(seed);
        std::vector<float> out;
        for (int i = 0; i < 100; ++i) out.push_back(Random::Range(-3.0f, 3.0f));
        return out;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));

    Random::InitState(7);
    bool sawMin = false, sawMaxMinusOne = false;
    // With three possible ints, 5000 draws make missing 2 or 4 practically impossible.
    for (int i = 0; i < 5000; ++i) {
        int v = Random::Range(2, 5);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5) << "the int maximum is exclusive";
        sawMin |= v == 2;
        sawMaxMinusOne |= v == 4;
        float f = Random::Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    // An exclusive maximum leaves no int between 3 and 3, so the minimum itself must come back.
    EXPECT_EQ(Random::Range(3, 3), 3);
    EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}
