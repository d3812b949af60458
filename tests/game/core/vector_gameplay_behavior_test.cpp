// The vector helpers every scene component inherits: which components they take,
// the scratch vectors they leave behind, the random offset and the rotation.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/object_api.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/core/vector_gameplay_behavior.h"

using engine::Random;
using engine::Vector2;
using engine::Vector3;

namespace {

// Calls the conversion and random helpers through a component attached to an object in a fresh
// world, and the static Rotate without one. Each conversion is compared twice, once by its return
// value and once by the scratch member it wrote, so that second check has to follow its call
// before another helper overwrites the member. The random helper is checked by replaying the
// generator from the same seed, and rotations are compared within a small tolerance.
class CoreVectorHelpers : public ::testing::Test {
protected:
    CoreVectorHelpers() { v = engine::CreateGameObject("unit")->AddComponent<VectorGameplayBehavior>(); }
    engine::World world;
    VectorGameplayBehavior* v;
};

TEST_F(CoreVectorHelpers, FlatAndWorldConversionsPickTheRightAxesAndFillTheScratchVectors) {
    const Vector3 w(1, 2, 3);
    EXPECT_EQ(v->GetV2FromV3XY(w), Vector2(1, 2));
    EXPECT_EQ(v->_cacheVector2, Vector2(1, 2));
    EXPECT_EQ(v->GetV2FromV3XZ(w), Vector2(1, 3));
    EXPECT_EQ(v->_cacheVector2, Vector2(1, 3));
    EXPECT_EQ(v->GetV2(7, 8), Vector2(7, 8));
    EXPECT_EQ(v->_cacheVector2, Vector2(7, 8));

    // The extra argument fills the axis the flat vector lacks: XY turns (4, 5) and 6 into (4, 5,
    // 6), while XZ puts the 6 in the middle and moves the flat y to z, giving (4, 6, 5).
    EXPECT_EQ(v->GetV3XYFromV2(Vector2(4, 5), 6), Vector3(4, 5, 6));
    EXPECT_EQ(v->_cacheVector3, Vector3(4, 5, 6));
    EXPECT_EQ(v->GetV3XZFromV2(Vector2(4, 5), 6), Vector3(4, 6, 5));
    EXPECT_EQ(v->_cacheVector3, Vector3(4, 6, 5));
    EXPECT_EQ(v->GetV3(9, 8, 7), Vector3(9, 8, 7));
    EXPECT_EQ(v->_cacheVector3, Vector3(9, 8, 7));
    EXPECT_EQ(v->_cacheVector2, Vector2(7, 8)) << "three-component helpers leave the flat scratch alone";
}

TEST_F(CoreVectorHelpers, ARandomPointAroundStaysOnTheGroundSquareAndKeepsItsOffset) {
    const Vector3 center(10, 2, -4);
    const float delta = 1.5f;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        Random::InitState(seed);
        Vector3 p = v->GetV3RandomXZAround(center, delta);
        // Reseeding restarts the same sequence, so a and b repeat the helper's own two draws. This
        // holds only while the helper draws exactly this range, x first; an extra or swapped draw
        // fails the comparison.
        Random::InitState(seed);
        const float a = Random::Range(-delta, delta);
        const float b = Random::Range(-delta, delta);
        ASSERT_EQ(v->_cacheVector3, Vector3(a, 0, b)) << "x drawn before z, seed " << seed;
        ASSERT_EQ(p, center + v->_cacheVector3);
        ASSERT_LE(std::fabs(a), delta);
        ASSERT_LE(std::fabs(b), delta);
    }
    // A zero delta shrinks both ranges to a single point, so the centre must come back exactly.
    EXPECT_EQ(v->GetV3RandomXZAround(center, 0), center);
}

TEST(CoreVectorRotate, TurnsCounterClockwiseByRadians) {
    constexpr float pi = std::numbers::pi_v<float>;
    const struct {
        Vector2 v;
        float angle;
        Vector2 expected;
    } cases[] = {
        {{1, 0}, 0, {1, 0}},          {{1, 0}, pi / 2, {0, 1}},   {{0, 1}, pi / 2, {-1, 0}},
        {{1, 0}, -pi / 2, {0, -1}},   {{2, 3}, pi, {-2, -3}},     {{1, 1}, pi / 4, {0, std::sqrt(2.0f)}},
        {{3, 4}, 2 * pi, {3, 4}},
    };
    for (const auto& c : cases) {
        // A quarter turn takes (0, 1) to (-1, 0). In float the cosine of pi / 2 is not exactly
        // zero, hence the tolerance.
        Vector2 r = VectorGameplayBehavior::Rotate(c.v, c.angle);
        EXPECT_NEAR(r.x, c.expected.x, 1e-5f) << c.v.x << "," << c.v.y << " by " << c.angle;
        EXPECT_NEAR(r.y, c.expected.y, 1e-5f) << c.v.x << "," << c.v.y << " by " << c.angle;
    }
}

}  // namespace
