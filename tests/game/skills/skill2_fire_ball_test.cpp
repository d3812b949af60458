// The fire ball ring: its spacing and radius, its rebuild on re-activation, its turn
// speed, its burns, and a ring of no balls.
#include <gtest/gtest.h>

#include <cmath>

#include "game/skills/skill2_fire_ball.h"
#include "tests/game/skills/skill_kinds_missiles_orbs_frost_support.h"

namespace {

using engine::Vector3;

// Builds rings of fire balls round the hero and measures them from their world positions. The
// helpers turn each shown ball into an angle and a distance on the ground plane, so a ring can be
// compared with plain numbers. A ring appears on ReActivate, not on Activate, so the tests call
// that and step a frame or more before they measure. Spacing is read with the ring at rest,
// turning with a single ball, and burns from the health an enemy has lost.
class FireBall : public SkillRunA {
protected:
    // Degrees round the hero from the world's forward axis, in [0, 360).
    float AngleOf(const BulletSkill2FireBall* b) {
        // x comes first in the atan2 below, so the forward axis (+z) reads 0° and +x reads 90°.
        const Vector3 d = b->physUnit->pos3D() - Hero3D();
        float a = std::atan2(d.x, d.z) / engine::math::Deg2Rad;
        if (a < 0) a += 360.0f;
        // Rounding can put the ball at 0° a hair below a full turn. 359.97 becomes -0.03 here,
        // which keeps that ball first after sorting and within the tolerance of the expected 0.
        if (a >= 359.95f) a -= 360.0f;
        return a;
    }
    // Height is left out: the radius of the ring is a distance on the ground plane.
    float DistanceOf(const BulletSkill2FireBall* b) {
        const Vector3 d = b->physUnit->pos3D() - Hero3D();
        return std::sqrt(d.x * d.x + d.z * d.z);
    }
    // The angles are sorted so that the comparison does not depend on the order in which the balls
    // are found.
    std::vector<float> SortedAngles() {
        std::vector<float> out;
        for (BulletSkill2FireBall* b : Shown<BulletSkill2FireBall>()) out.push_back(AngleOf(b));
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(FireBall, ARingIsSpacedEvenlyAtTheAreaRadiusAndEachReActivationRebuildsItWithTheCurrentLevel) {
    ActiveSkillDef def = Def("fire_ball");
    def.projectileCount = {5, 3};
    def.aoe = {2.5f, 4.0f};
    def.speed = {0.0f, 0.0f};  // standing still, so the angles can be read at leisure
    auto* skill = Own<Skill2FireBall>(def);
    ASSERT_NE(skill, nullptr);
    skill->Activate();
    Frames(2);
    EXPECT_TRUE(Shown<BulletSkill2FireBall>().empty()) << "a pick alone builds nothing; the re-activation does";

    struct Case {
        int level;
        std::vector<float> angles;
        float radius;
    };
    // The angles are multiples of 360 / count: 72° for five balls and 120° for three. The last
    // case repeats level 1, so a rebuild with unchanged values must also replace the ring; adding
    // to it would show six balls.
    const Case cases[] = {{0, {0, 72, 144, 216, 288}, 2.5f}, {1, {0, 120, 240}, 4.0f}, {1, {0, 120, 240}, 4.0f}};
    for (const Case& c : cases) {
        skill->level = c.level;
        skill->ReActivate();
        Frames(1);
        const std::vector<float> got = SortedAngles();
        ASSERT_EQ(got.size(), c.angles.size()) << "level " << c.level << ": the old ring went back to its pool";
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.angles[i], 0.05f) << "ball " << i;
        for (BulletSkill2FireBall* b : Shown<BulletSkill2FireBall>()) {
            EXPECT_NEAR(DistanceOf(b), c.radius, 1e-3f);
            EXPECT_FLOAT_EQ(b->dmg, skill->TrueDamage()) << "the hero's damage multiplier applies";
        }
        // Registrations of the old ring must go with it: after the step from five balls to three,
        // leftovers would make this 8 instead of 3.
        EXPECT_EQ(skill->onDeActivate.size(), c.angles.size()) << "each ball of the ring registered once";
    }
    skill->DeActivate();
    EXPECT_TRUE(Shown<BulletSkill2FireBall>().empty()) << "the reset takes the ring back";
}

TEST_F(FireBall, SkillSpeedFourTurnsTheRingOneDegreeEachPhysicsStepAndTheRingFollowsTheHero) {
    ActiveSkillDef def = Def("fire_ball");
    def.speed = {4.0f};
    auto* skill = Own<Skill2FireBall>(def);
    ASSERT_NE(skill, nullptr);
    skill->ReActivate();
    Frames(1);
    ASSERT_EQ(Shown<BulletSkill2FireBall>().size(), 1u);
    BulletSkill2FireBall* ball = Shown<BulletSkill2FireBall>()[0];
    // The ball gets a quarter of the skill's speed, 4 / 4 = 1, which is the degrees it turns in a
    // physics step.
    EXPECT_FLOAT_EQ(ball->bulletSpeed, 1.0f);
    const float before = AngleOf(ball);
    Frames(45);
    // Adding 720 keeps the argument of fmod positive when the angle wraps: from 350° to 35° gives
    // 35 - 350 + 720 = 405, which leaves 45. A turn the other way leaves 315, and the line below
    // makes that 45 as well.
    const float turned = std::fmod(AngleOf(ball) - before + 720.0f, 360.0f);
    const float other = 360.0f - turned;  // whichever way round the pivot turns
    EXPECT_NEAR(std::min(turned, other), 45.0f, 0.1f) << "one degree in each of 45 steps";

    pc()->playerPhysics->SetPos2D(Hero2D() + engine::Vector2(5.0f, -3.0f));
    Frames(2);
    EXPECT_NEAR(DistanceOf(ball), 3.0f, 1e-3f) << "the pivot moves with the hero";
    const engine::Vector2 flat = ball->physUnit->pos2D();
    EXPECT_NEAR(flat.x, ball->physUnit->pos3D().x, 1e-4f) << "the flat proxy follows the ball";
    EXPECT_NEAR(flat.y, ball->physUnit->pos3D().z, 1e-4f);
}

TEST_F(FireBall, ABallBurnsAnEnemyItTouchesTwentyTimesASecondAndLeavesOneOutOfReachAlone) {
    ActiveSkillDef def = Def("fire_ball");
    def.speed = {0.0f};
    def.aoe = {3.0f};
    def.dmg = {2.0f};
    auto* skill = Own<Skill2FireBall>(def);
    ASSERT_NE(skill, nullptr);
    EnemyUnit* touched = Dummy({0.0f, 3.0f});  // at 0°, where the only ball sits
    EnemyUnit* away = Dummy({0.0f, -3.0f});
    skill->ReActivate();
    Seconds(1.0);
    const float hit = skill->TrueDamage();
    // 1 s / 0.05 s gives 20 burns. The margin of just over one hit allows for a burn falling on
    // either edge of the second.
    EXPECT_NEAR(Lost(touched), 20.0f * hit, hit * 1.01f) << "a burn every 0.05 s";
    EXPECT_FLOAT_EQ(Lost(away), 0.0f);
}

TEST_F(FireBall, ARingOfNoBallsIsSkippedAndTheNextPickStillBuildsOne) {
    ActiveSkillDef def = Def("fire_ball");
    // Sharing 360° among no balls would divide by zero, so level 0 must be skipped before any
    // angle is worked out; level 1 then asks for two balls.
    def.projectileCount = {0, 2};
    auto* skill = Own<Skill2FireBall>(def);
    ASSERT_NE(skill, nullptr);
    skill->ReActivate();
    Frames(3);
    EXPECT_TRUE(Shown<BulletSkill2FireBall>().empty());
    EXPECT_TRUE(skill->onDeActivate.empty()) << "nothing launched, nothing registered";
    skill->level = 1;
    skill->ReActivate();
    Frames(1);
    const auto balls = Shown<BulletSkill2FireBall>();
    ASSERT_EQ(balls.size(), 2u);
    for (BulletSkill2FireBall* b : balls) {
        const Vector3 p = b->physUnit->pos3D();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z)) << "placed on the ring, not at a division by zero";
    }
}

TEST_F(FireBall, ADeadHeroGetsNoRing) {
    // The same definition gives a living hero one ball, as the turning test shows, so the empty
    // ring here comes from the hero's state alone.
    auto* skill = Own<Skill2FireBall>(Def("fire_ball"));
    ASSERT_NE(skill, nullptr);
    pc()->playerPhysics->SetIsAlive(false);
    skill->ReActivate();
    Frames(2);
    EXPECT_TRUE(Shown<BulletSkill2FireBall>().empty());
    pc()->playerPhysics->SetIsAlive(true);
}

}  // namespace
