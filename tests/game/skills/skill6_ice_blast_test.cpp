// The ice blast: one burst at every cooldown, 1.2 × the area, a single blow and a
// knock-back for the enemies inside, then back to its pool.
#include <gtest/gtest.h>

#include "game/skills/skill6_ice_blast.h"
#include "tests/game/skills/skill_kinds_missiles_orbs_frost_support.h"

namespace {

using engine::Vector2;

// Times one burst of ice from its showing to its return to the pool and checks whom it reaches.
// One enemy stands inside the widened area and one outside, and health lost and knockBackFrame
// tell them apart. The first test waits for the skill's own loop to make the burst, while the
// second makes it directly.
class IceBlast : public SkillRunA {};

TEST_F(IceBlast, TheBurstHurtsAndKnocksBackOnlyTheEnemiesWithinItsWidenedAreaOnceAndIsPooledASecondLater) {
    ActiveSkillDef def = Def("ice_blast");
    def.aoe = {2.5f};  // 3 once widened
    def.cooldown = {10};
    auto* skill = Own<Skill6IceBlast>(def);
    ASSERT_NE(skill, nullptr);
    // At 2.6 units the enemy's centre lies beyond the authored 2.5 but within 2.5 × 1.2 = 3.
    EnemyUnit* inside = Dummy(Vector2(2.6f, 0.0f));
    EnemyUnit* outside = Dummy(Vector2(0.0f, -4.5f));
    skill->Activate();
    ASSERT_LE(FramesUntil([&] { return !Shown<BulletSkill6BlastIce>().empty(); }, 80), 80);
    BulletSkill6BlastIce* blast = Shown<BulletSkill6BlastIce>()[0];
    EXPECT_FLOAT_EQ(blast->aoeRange, skill->TrueAoeRange() * 1.2f);
    // The model is scaled to the range plus 0.2, so a range of 3 gives a scale of 3.2.
    EXPECT_NEAR(blast->physUnit->mainObj->localScale().x, blast->aoeRange + 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(Lost(inside), 0.0f) << "the blow comes 0.1 s after the burst shows";

    const int struck = FramesUntil([&] { return Lost(inside) > 0; }, 20);
    // 0.1 s is five frames of 0.02 s.
    EXPECT_NEAR(struck, 5, 1);
    EXPECT_FLOAT_EQ(Lost(inside), skill->TrueDamage());
    EXPECT_GE(inside->knockBackFrame, 10);
    EXPECT_FLOAT_EQ(Lost(outside), 0.0f);
    EXPECT_EQ(outside->knockBackFrame, 0);

    const int pooled = FramesUntil([&] { return blast->isInPool(); }, 80);
    EXPECT_NEAR(pooled, 50, 2) << "a second after the blow";
    // The enemy has been near the burst for its whole remaining second, so an unchanged loss rules
    // out a second blow.
    EXPECT_FLOAT_EQ(Lost(inside), skill->TrueDamage()) << "one blow per burst";
}

TEST_F(IceBlast, TheBurstStaysWhereItWasMadeWhileTheHeroMovesOn) {
    auto* skill = Own<Skill6IceBlast>(Def("ice_blast"));
    ASSERT_NE(skill, nullptr);
    const engine::Vector3 at = Hero3D();
    // Calling this directly skips the first delay and the cooldown loop, so exactly one burst
    // exists while the hero moves.
    skill->GenBulletAura();
    ASSERT_EQ(Shown<BulletSkill6BlastIce>().size(), 1u);
    BulletSkill6BlastIce* blast = Shown<BulletSkill6BlastIce>()[0];
    pc()->playerPhysics->SetPos2D(Hero2D() + Vector2(4.0f, 4.0f));
    Frames(10);
    EXPECT_LT(engine::math::Magnitude(blast->physUnit->pos3D() - at), 1e-4f);
    EXPECT_EQ(skill->onDeActivate.size(), 1u);
    skill->DeActivate();
    EXPECT_TRUE(blast->isInPool());
}

}  // namespace
