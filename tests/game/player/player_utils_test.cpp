// The game's class-wide helpers: distances, the random sign and the square ring
// that pick-ups and enemies are placed in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "game/player/utils.h"

using engine::Random;
using engine::Vector2;
using engine::Vector3;

namespace {

// Pins down the static helpers by exact values, by counts over many seeded draws and by replaying
// the generator. The distance checks use small hand-worked vectors. The sign and ring checks seed
// Random first, so a run repeats exactly, and the last test depends on the helpers drawing in a
// fixed order.
TEST(PlayerUtils, DistancesUseTheirOwnAxes) {
    // This one adds the absolute parts, 3 + 4 = 7, while the squared form below gives 9 + 16 = 25.
    EXPECT_FLOAT_EQ(Utils::GetDistanceEperiment(Vector2(-3, 4)), 7);
    EXPECT_FLOAT_EQ(Utils::GetSqrDistances2D(Vector2(-3, 4)), 25);
    EXPECT_FLOAT_EQ(Utils::GetSqrDistancesXZ(Vector3(-3, 100, 4)), 25) << "height is ignored";
    EXPECT_EQ(Utils::HighlightString("Boss"), "<color=yellow>Boss</color>");
}

TEST(PlayerUtils, TheRandomSignIsNegativeElevenTimesInTwenty) {
    Random::InitState(7);
    const int draws = 20000;
    int negative = 0;
    for (int i = 0; i < draws; ++i) {
        float s = Utils::RandomSign();
        ASSERT_TRUE(s == 1.0f || s == -1.0f) << s;
        if (s < 0) ++negative;
    }
    // A sign comes from a whole number in -10 to 9, and the eleven values from -10 to 0 give
    // minus: 11 / 20 = 0.55. The margin of 0.02 still rules out an even coin.
    EXPECT_NEAR(static_cast<double>(negative) / draws, 0.55, 0.02);
}

TEST(PlayerUtils, RandomBetweenHasTheSizeAskedForAndEitherSign) {
    Random::InitState(11);
    int negative = 0, positive = 0;
    for (int i = 0; i < 1000; ++i) {
        float v = Utils::GetRandomBetween(2, 3);
        ASSERT_GE(std::fabs(v), 2.0f);
        ASSERT_LE(std::fabs(v), 3.0f);
        (v < 0 ? negative : positive)++;
    }
    EXPECT_GT(negative, 0);
    EXPECT_GT(positive, 0);
}

TEST(PlayerUtils, RingPositionsNeverFallInsideTheInnerSquare) {
    int xInside = 0, yInside = 0, quadrants[4] = {};
    for (std::uint32_t seed = 1; seed <= 5000; ++seed) {
        Random::InitState(seed);
        Vector2 p = Utils::GetRandomPosBetweenRange(15, 20);
        const float ax = std::fabs(p.x), ay = std::fabs(p.y);
        // The larger of the two parts must reach 15; the other may be anything up to 20, so (3,
        // -17) is a valid place.
        ASSERT_GE(std::max(ax, ay), 15.0f) << "seed " << seed << ": " << p.x << "," << p.y;
        ASSERT_LE(ax, 20.0f) << "seed " << seed;
        ASSERT_LE(ay, 20.0f) << "seed " << seed;
        xInside += ax < 15;
        yInside += ay < 15;
        // Negative x adds 1 and negative y adds 2, so (-16, 4) counts in slot 1 and (-16, -4) in
        // slot 3.
        ++quadrants[(p.x < 0 ? 1 : 0) + (p.y < 0 ? 2 : 0)];
    }
    EXPECT_GT(xInside, 1000) << "the band runs along both axes";
    EXPECT_GT(yInside, 1000);
    for (int q : quadrants) EXPECT_GT(q, 500);
}

TEST(PlayerUtils, RingPositionsDrawBranchSignValueSignValueInThatOrder) {
    const float m = 15, M = 20;
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        Random::InitState(seed);
        // Float bounds and whole-number bounds pick different overloads of Range, so the literal
        // types here matter. Each draw has its own statement because C++ does not fix the order of
        // operands within one expression.
        const float r = Random::Range(-10.0f, 10.0f);
        const float s1 = Random::Range(-10, 10) <= 0 ? -1.0f : 1.0f;
        // A branch value of zero or more puts x in the 15 to 20 band and lets y roam from 0 to 20;
        // a negative one swaps the roles.
        const float a = r >= 0 ? Random::Range(m, M) : Random::Range(0.0f, M);
        const float s2 = Random::Range(-10, 10) <= 0 ? -1.0f : 1.0f;
        const float b = r >= 0 ? Random::Range(0.0f, M) : Random::Range(m, M);
        // The raw number that follows the five draws shows whether the helper left the generator
        // at the same point.
        const std::uint32_t after = Random::NextUInt();

        Random::InitState(seed);
        ASSERT_EQ(Utils::GetRandomPosBetweenRange(m, M), Vector2(s1 * a, s2 * b)) << "seed " << seed;
        ASSERT_EQ(Random::NextUInt(), after) << "five draws, no more, seed " << seed;
        Random::InitState(seed);
        ASSERT_EQ(Utils::GetRandomOutBoundScreenPos(m, M), Vector2(s1 * a, s2 * b)) << "seed " << seed;
    }
}

}  // namespace
