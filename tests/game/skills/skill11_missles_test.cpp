// The ring of piercing missiles: its directions, fixed in the world, and a volley of none.
#include <gtest/gtest.h>

#include <cmath>

#include "game/skills/skill11_missles.h"
#include "tests/game/skills/skill_kinds_missiles_orbs_frost_support.h"

namespace {

using engine::Vector3;

// Runs the missile skill in a live scene and reads the result from the projectiles on show. Each
// test edits a definition before the skill is built from it, activates the skill, then steps
// frames up to a limit until the expected number of copies appears. The size of onDeActivate is
// read beside the shown missiles, since what is registered there is what a reset takes back.
class Missiles : public SkillRunA {};

TEST_F(Missiles, ThreeMissilesFlyAlongTheForwardAxisAndAThirdOfATurnEitherSideWhicheverWayTheHeroFaces) {
    ActiveSkillDef def = Def("missiles");
    def.projectileCount = {3};
    def.cooldown = {10};
    auto* skill = Own<Skill11Missles>(def);
    ASSERT_NE(skill, nullptr);
    pc()->playerPhysics->mainObj->SetEulerAngles(Vector3(0.0f, 63.0f, 0.0f));  // the hero's facing plays no part
    skill->Activate();
    ASSERT_LE(FramesUntil([&] { return Shown<BulletSkill11Pierce>().size() == 3; }, 120), 120);

    // With sin 120° ≈ 0.866 and cos 120° = -0.5, the three directions are (0, 0, 1), (0.866, 0,
    // -0.5) and (-0.866, 0, -0.5).
    const float s120 = std::sin(120.0f * engine::math::Deg2Rad), c120 = std::cos(120.0f * engine::math::Deg2Rad);
    const Vector3 expected[] = {{0.0f, 0.0f, 1.0f}, {s120, 0.0f, c120}, {-s120, 0.0f, c120}};
    for (const Vector3& e : expected) {
        // Counting the matches leaves the order of the missiles free, yet still fails when two of
        // them share a direction and another is left empty.
        int matching = 0;
        for (BulletSkill11Pierce* m : Shown<BulletSkill11Pierce>()) {
            if (engine::math::Magnitude(m->dir3D - e) < 1e-4f) ++matching;
        }
        EXPECT_EQ(matching, 1) << "one missile along (" << e.x << ", " << e.z << ")";
    }
    for (BulletSkill11Pierce* m : Shown<BulletSkill11Pierce>()) {
        EXPECT_EQ(m->pierceCount, 3);
        EXPECT_FLOAT_EQ(m->dmg, skill->TrueDamage());
        EXPECT_FLOAT_EQ(m->bulletSpeed, 14.0f) << "the template's speed: the skill sets none";
    }
    EXPECT_EQ(skill->onDeActivate.size(), 3u);
}

TEST_F(Missiles, TheMissilesOfAVolleyLeaveOneFrameApartOnceTheFirstDelayIsOver) {
    ActiveSkillDef def = Def("missiles");
    def.projectileCount = {3};
    def.cooldown = {10};
    auto* skill = Own<Skill11Missles>(def);
    ASSERT_NE(skill, nullptr);
    skill->Activate();
    const int first = FramesUntil([&] { return Shown<BulletSkill11Pierce>().size() == 1; }, 120);
    EXPECT_NEAR(first, 75, 2) << "1.5 s in 0.02 s frames";
    Frames(1);
    EXPECT_EQ(Shown<BulletSkill11Pierce>().size(), 2u);
    Frames(1);
    EXPECT_EQ(Shown<BulletSkill11Pierce>().size(), 3u);
}

TEST_F(Missiles, AVolleyOfNoMissilesIsSkippedAndTheLoopFiresAgainOnceTheCountRises) {
    ActiveSkillDef def = Def("missiles");
    // Level 0 has no missiles and level 1 has two, so raising the level is enough to end the empty
    // volleys.
    def.projectileCount = {0, 2};
    def.cooldown = {0.5f, 0.5f};
    auto* skill = Own<Skill11Missles>(def);
    ASSERT_NE(skill, nullptr);
    skill->Activate();
    // Long enough for the 1.5 s first delay and at least one 0.5 s cooldown, so the loop has met a
    // count of zero before the level rises.
    Seconds(2.5);
    EXPECT_TRUE(Shown<BulletSkill11Pierce>().empty());
    EXPECT_TRUE(skill->onDeActivate.empty());
    skill->level = 1;
    // 60 frames are 1.2 s, more than two cooldowns; a loop that had ended on the empty volley
    // would never show the pair.
    ASSERT_LE(FramesUntil([&] { return Shown<BulletSkill11Pierce>().size() == 2; }, 60), 60)
        << "the next volley after the upgrade";
    skill->DeActivate();
    EXPECT_TRUE(Shown<BulletSkill11Pierce>().empty()) << "the reset pools every registered missile";
}

}  // namespace
