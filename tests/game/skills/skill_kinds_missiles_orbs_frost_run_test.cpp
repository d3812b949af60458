// The six missile, orb and frost skills owned together in a run of the real
// timeline: they kill, and the reset takes back everything they launched.
#include <gtest/gtest.h>

#include "game/skills/skill11_missles.h"
#include "game/skills/skill2_fire_ball.h"
#include "game/skills/skill4_homing_missle.h"
#include "game/skills/skill6_ice_blast.h"
#include "game/skills/skill7_ice_wave.h"
#include "game/skills/skill9_invincibility.h"
#include "tests/game/skills/skill_kinds_missiles_orbs_frost_support.h"

namespace {

// Gives the hero copies of six skills, lets the run's own timeline send enemies at them for thirty
// seconds, and then switches all six off. Own builds each copy from its kind and keeps it in
// owned, so that the test can activate, re-activate and deactivate them as a group. ShownCount
// reads the outcome from the scene by counting projectiles that are active in the hierarchy.
class MissileOrbFrostSkillsInARun : public GameFixture {
protected:
    template <class S>
    S* Own(const char* kind, int projectiles) {
        ActiveSkillDef d;
        d.name = kind;
        d.kind = kind;
        d.dmg = {30};
        d.dps = {10};
        d.speed = {6};
        d.aoe = {2.5f};
        d.cooldown = {1};
        d.duration = {2};
        d.projectileCount = {projectiles};
        d.pierceCount = {3};
        // An unknown kind makes at() throw, while a builder that makes another class gives null
        // here, which the caller's ASSERT_NE stops on before any skill is activated.
        auto* tmpl = dynamic_cast<S*>(AllSkillKinds().at(kind).build(d, session.content().effects));
        if (!tmpl) return nullptr;
        S* copy = engine::Instantiate(*tmpl);
        copy->host = pc()->playerPhysics.get();
        owned.push_back(copy);
        return copy;
    }
    template <class B>
    static int ShownCount() {
        int n = 0;
        for (B* b : engine::FindObjectsOfType<B>()) n += b->gameObject()->activeInHierarchy() ? 1 : 0;
        return n;
    }
    std::vector<ActiveSkill*> owned;
};

TEST_F(MissileOrbFrostSkillsInARun, TheSixSkillsTogetherKillEnemiesAndTheResetPoolsEveryProjectile) {
    Boot();
    StartRun();
    // The run hands the hero a first skill; this test owns its own six.
    engine::FindObjectOfType<PlayerSkills>()->ResetSkill();
    ASSERT_NE(Own<Skill2FireBall>("fire_ball", 3), nullptr);
    ASSERT_NE(Own<Skill4HomingMissle>("homing_missile", 3), nullptr);
    ASSERT_NE(Own<Skill6IceBlast>("ice_blast", 1), nullptr);
    ASSERT_NE(Own<Skill7IceWave>("ice_wave", 1), nullptr);
    ASSERT_NE(Own<Skill9Invincibility>("invincibility", 1), nullptr);
    ASSERT_NE(Own<Skill11Missles>("missiles", 6), nullptr);
    for (ActiveSkill* s : owned) s->Activate();
    for (ActiveSkill* s : owned) s->ReActivate();  // as every pick re-activates every owned skill
    Seconds(30.0);
    EXPECT_GT(pc()->creatureKilled, 0);
    EXPECT_GT(ShownCount<BulletSkill2FireBall>(), 0);
    // Activate and ReActivate have both run on the ice wave by now, so a count of exactly one also
    // shows that the second call left no extra aura out.
    EXPECT_EQ(ShownCount<BulletSkill7AuraIce>(), 1);

    for (ActiveSkill* s : owned) s->DeActivate();
    EXPECT_EQ(ShownCount<BulletSkill2FireBall>(), 0);
    EXPECT_EQ(ShownCount<BulletSkill4Homing>(), 0);
    EXPECT_EQ(ShownCount<BulletSkill6BlastIce>(), 0);
    EXPECT_EQ(ShownCount<BulletSkill7AuraIce>(), 0);
    EXPECT_EQ(ShownCount<BulletSkill9Shield>(), 0);
    EXPECT_EQ(ShownCount<BulletSkill11Pierce>(), 0);
    EXPECT_FALSE(pc()->invicible);
    // The count is taken after the deactivation, so a rise during the next three seconds can only
    // come from something that still hits.
    const int killed = pc()->creatureKilled;
    Seconds(3.0);
    EXPECT_EQ(pc()->creatureKilled, killed) << "nothing fires after the reset";
}

}  // namespace
