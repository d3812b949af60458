// Where the built-in player steers: out of a warned strike first, away from a close enemy
// even past a gem, to the nearest pick-up otherwise (rare items first, none an enemy stands
// near), leaning away from enemies further out, and round in a slow circle with nothing in
// reach.
#include "game/autoplay/steering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace {

using engine::Vector2;

struct SteerCase {
    std::string name;
    SteerView view;
    Vector2 expected;
};
void PrintTo(const SteerCase& c, std::ostream* os) { *os << c.name; }


class Steering : public ::testing::TestWithParam<SteerCase> {};

TEST_P(Steering, PushesTheStickTheWayTheFieldCallsFor) {
    const SteerCase& c = GetParam();
    const Vector2 dir = SteerDirection(c.view);
    EXPECT_NEAR(dir.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(dir.y, c.expected.y, 1e-3f);
}

SteerView View(std::vector<Vector2> enemies, std::vector<Vector2> pickups, std::vector<Vector2> rare,
               double time = 0, Vector2 hero = Vector2(0.0f)) {
    SteerView v;
    v.hero = hero;
    v.enemies = std::move(enemies);
    v.pickups = std::move(pickups);
    v.rare = std::move(rare);
    v.gameTime = time;
    return v;
}

SteerView WithStrike(SteerView v, Vector2 at, float radius) {
    v.hazards.push_back({at, radius});
    return v;
}

const float kLean = 0.31623f;  // a gem 10 ahead, an enemy 12 aside: (1, -1/3) made unit

const SteerCase kCases[] = {
    {"AWarnedStrikeIsSteppedOutOfBeforeFetchingAGemInside", WithStrike(View({}, {{1, 0}}, {}), {1, 0}, 3), {-1, 0}},
    {"AStrikeWellAwayChangesNothing", WithStrike(View({}, {{0, -10}}, {}), {10, 0}, 3), {0, -1}},
    {"ACloseEnemyIsFledEvenWithAGemBehindIt", View({{3, 0}}, {{5, 0}}, {}), {-1, 0}},
    {"WithNoEnemyCloseItWalksToTheNearestGem", View({}, {{30, 0}, {0, -10}}, {}), {0, -1}},
    {"AChestCountsAsTwiceAsNearAsAGem", View({}, {{10, 0}}, {{0, 16}}), {0, 1}},
    {"AChestFarBeyondTwiceTheGemLosesToIt", View({}, {{10, 0}}, {{0, 25}}), {1, 0}},
    {"AnEnemyFurtherOutMakesItLeanAwayOnTheWay", View({{0, 12}}, {{10, 0}}, {}), {3 * kLean, -kLean}},
    {"AGemOnTheEnemiesSideIsLeftForAFartherOne", View({{14, 0}}, {{8, 1}, {-15, 0}}, {}), {-1, 0}},
    {"TargetsAreMeasuredFromTheHero", View({}, {{50, 40}}, {}, 0, {50, 50}), {0, -1}},
    {"APickUpOutOfReachLeavesTheIdleCircle", View({}, {{-100, 0}}, {}, 0), {1, 0}},
    {"TheIdleCircleTurnsWithGameTime", View({}, {}, {}, M_PI / 0.24), {0, 1}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Steering, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SteerCase>& info) { return info.param.name; });

}  // namespace
