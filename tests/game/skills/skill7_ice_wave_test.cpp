// The ice aura: made once by the re-activations, refreshed by the next ones, following
// the hero, five blows a second and an unbroken slow for the enemies inside.
#include <gtest/gtest.h>

#include "game/skills/skill7_ice_wave.h"
#include "tests/game/skills/skill_kinds_missiles_orbs_frost_support.h"

namespace {

using engine::Vector2;

// Checks that the aura is a single lasting object and not one projectile per activation.
// ReActivate makes it when none is up and otherwise writes the current level's values into the one
// on show, which the tests confirm by comparing pointers. Its effect on an enemy is read from the
// health lost and from the gait, stepped frame by frame.
class IceWave : public SkillRunA {};

TEST_F(IceWave, ReActivationsMakeOneAuraAndRefreshItAndTheResetTakesItBack) {
    ActiveSkillDef def = Def("ice_wave");
    def.dmg = {3, 7};
    def.aoe = {2, 4};
    auto* skill = Own<Skill7IceWave>(def);
    ASSERT_NE(skill, nullptr);
    skill->Activate();
    Frames(2);
    EXPECT_TRUE(Shown<BulletSkill7AuraIce>().empty()) << "the pick alone makes nothing";
    skill->ReActivate();
    ASSERT_EQ(Shown<BulletSkill7AuraIce>().size(), 1u);
    BulletSkill7AuraIce* aura = Shown<BulletSkill7AuraIce>()[0];
    EXPECT_FLOAT_EQ(aura->aoeRange, skill->TrueAoeRange() * 1.2f);

    skill->level = 1;
    skill->ReActivate();
    ASSERT_EQ(Shown<BulletSkill7AuraIce>().size(), 1u);
    EXPECT_EQ(Shown<BulletSkill7AuraIce>()[0], aura) << "the same aura, refreshed";
    EXPECT_FLOAT_EQ(aura->dmg, skill->TrueDamage());
    EXPECT_FLOAT_EQ(aura->aoeRange, skill->TrueAoeRange() * 1.2f);
    // The visible size must be refreshed along with the range, or the aura would look as small as
    // at level 0.
    EXPECT_NEAR(aura->physUnit->mainObj->localScale().x, aura->aoeRange + 0.2f, 1e-5f);

    pc()->playerPhysics->SetPos2D(Hero2D() + Vector2(-3.0f, 2.0f));
    Frames(1);
    EXPECT_LT(engine::math::Magnitude(aura->physUnit->pos3D() - Hero3D()), 1e-4f) << "it follows the hero";

    skill->DeActivate();
    EXPECT_TRUE(aura->isInPool());
    // The skill must let go of the pooled aura, so that the next ReActivate makes one instead of
    // refreshing a hidden copy.
    EXPECT_FALSE(skill->activeBullet);
}

TEST_F(IceWave, AnAuraSentBackByTheClearedFieldIsMadeAgainAtTheNextReActivation) {
    auto* skill = Own<Skill7IceWave>(Def("ice_wave"));
    ASSERT_NE(skill, nullptr);
    skill->ReActivate();
    ASSERT_EQ(Shown<BulletSkill7AuraIce>().size(), 1u);
    // The aura goes back without the skill being told, so the skill has to find out for itself
    // that its copy is no longer up.
    Shown<BulletSkill7AuraIce>()[0]->ReturnToPool();  // as every unit goes when a finished run is cleared
    skill->ReActivate();
    EXPECT_EQ(Shown<BulletSkill7AuraIce>().size(), 1u) << "not a refresh of a hidden copy";
}

TEST_F(IceWave, AnEnemyInsideTakesFiveBlowsASecondAndStaysSlowedThenWalksAtFullSpeedSoonAfterLeaving) {
    ActiveSkillDef def = Def("ice_wave");
    def.dmg = {2};
    def.aoe = {2.5f};  // 3 once widened
    auto* skill = Own<Skill7IceWave>(def);
    ASSERT_NE(skill, nullptr);
    EnemyUnit* e = Spawn(MakeTemplate(), Vector2(2.5f, 0.0f), 0, 10000.0f, 1, 0.3f);
    ASSERT_NE(e, nullptr);
    skill->ReActivate();
    Frames(11);  // the first pulse, and the step after it
    int slowedSteps = 0, steps = 0;
    for (int i = 0; i < 50; ++i) {
        Frames(1);
        ++steps;
        // The gait is sampled after every frame, so even a gap of one frame between two slows
        // would show.
        if (Gait(e) == 's') ++slowedSteps;
    }
    EXPECT_EQ(slowedSteps, steps) << "slowed without a break while inside";
    const float hit = skill->TrueDamage();
    // 11 + 50 frames are 61, or 1.22 s. Blows 0.2 s apart fall at 0.2, 0.4 and so on up to 1.2,
    // which makes six.
    EXPECT_NEAR(Lost(e), 6.0f * hit, hit * 0.01f) << "five blows a second: six by 1.22 s";

    skill->DeActivate();
    const int full = FramesUntil([&] { return Gait(e) == 'f'; }, 30);
    // 0.2 s are 10 frames; two more are allowed for the step in which the slow runs out.
    EXPECT_LE(full, 12) << "the last slow lasts 0.2 s";
    EXPECT_GE(full, 1);
}

}  // namespace
