// Homing missiles: the volley's pacing, the aim at the nearest live enemy, a flight
// without a target, and a nearest enemy that is already dead.
#include <gtest/gtest.h>

#include "game/skills/skill4_homing_missle.h"
#include "tests/game/skills/skill_kinds_missiles_orbs_frost_support.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Follows homing missiles from launch to hit or time-out. Some tests activate the skill and wait
// for its volley, after choosing the target by writing nearestEnemy themselves. Others take a
// missile straight from the template's pool, place it at the hero and call SetTarget, which leaves
// the first delay out of the timing. The missile's dir outlives both its target and its stay in
// the pool, and the tests without a target depend on that.
class HomingMissiles : public SkillRunA {
protected:
    Skill4HomingMissle* Skill(int count) {
        ActiveSkillDef def = Def("homing_missile");
        def.projectileCount = {count};
        def.cooldown = {10};
        return Own<Skill4HomingMissle>(def);
    }
};

TEST_F(HomingMissiles, AVolleyLaunchesItsMissilesAboutFifteenHundredthsApartAtTheNearestEnemy) {
    EnemyUnit* e = Dummy(Vector2(6.0f, 0.0f));
    enemies()->nearestEnemy = e->physUnit;
    auto* skill = Skill(3);
    ASSERT_NE(skill, nullptr);
    skill->Activate();
    std::vector<int> launchedAt;
    std::size_t seen = 0;
    // A launch is read from the growth of onDeActivate, so it is noticed whatever the missile does
    // afterwards. Two registrations in the same frame would be recorded as one launch and fail the
    // count of three.
    for (int f = 1; f <= 120 && launchedAt.size() < 3; ++f) {
        Frames(1);
        if (skill->onDeActivate.size() > seen) {
            seen = skill->onDeActivate.size();
            launchedAt.push_back(f);
        }
    }
    ASSERT_EQ(launchedAt.size(), 3u);
    EXPECT_NEAR(launchedAt[0], 75, 2) << "after the 1.5 s first delay";
    // 0.15 s is 7.5 frames of 0.02 s, so the gap comes out at about 8.
    EXPECT_NEAR(launchedAt[1] - launchedAt[0], 8, 1) << "0.15 s and a frame";
    EXPECT_NEAR(launchedAt[2] - launchedAt[1], 8, 1);
    // The small allowance covers rounding in the sum of three hits.
    ASSERT_LE(FramesUntil([&] { return Lost(e) >= 3.0f * skill->TrueDamage() - 1e-3f; }, 100), 100)
        << "every missile reaches the enemy";
    EXPECT_TRUE(Shown<BulletSkill4Homing>().empty()) << "each bursts on its hit";
}

TEST_F(HomingMissiles, WithoutATargetAFreshMissileStandsStillAndIsPooledAfterFourSecondsWhileAUsedOneKeepsItsHeading) {
    auto* skill = Skill(1);
    ASSERT_NE(skill, nullptr);
    BulletSkill4Homing* m = skill->bulletTemplate->GetPooledInstance<BulletSkill4Homing>();
    const Vector3 at = Hero3D();
    m->SetPositon3D(at.x, at.y, at.z);
    m->SetTarget(nullptr);
    Frames(20);
    EXPECT_NEAR(engine::math::Magnitude(m->physUnit->pos3D() - at), 0.0f, 1e-5f) << "no heading yet";
    EXPECT_FALSE(m->isInPool());
    const int pooled = FramesUntil([&] { return m->isInPool(); }, 250);
    // The 20 frames already flown count too: 4 s are 200 frames, so about 180 are left when the
    // wait begins.
    EXPECT_NEAR((pooled + 20) * 0.02f, 4.0f, 0.05f);

    // The copy comes back with the heading of its last flight and flies on it.
    m->dir = Vector2(0.0f, 1.0f);
    // The heading is set just before the return, standing in for one left by an earlier flight;
    // the pool must hand the copy out with it unchanged.
    m->ReturnToPool();
    BulletSkill4Homing* again = skill->bulletTemplate->GetPooledInstance<BulletSkill4Homing>();
    ASSERT_EQ(again, m);
    again->SetPositon3D(at.x, at.y, at.z);
    again->SetTarget(nullptr);
    Frames(25);
    const Vector3 moved = again->physUnit->pos3D() - at;
    // 25 frames are 0.5 s, and 0.5 × 14 = 7 units. The margin of 0.3 is about one frame of flight,
    // 0.28.
    EXPECT_NEAR(moved.z, 7.0f, 0.3f) << "14 units a second along its old heading";
    EXPECT_NEAR(moved.x, 0.0f, 1e-4f);
}

TEST_F(HomingMissiles, ADeadNearestEnemyIsNoTargetWhetherParkedUnpooledOrBackInItsPool) {
    auto* skill = Skill(1);
    ASSERT_NE(skill, nullptr);
    // Killed but not yet hidden: parked far off, still shown (a boss is, until the frame ends).
    EnemyUnit* parked = engine::Instantiate(*MakeTemplate());
    parked->InitStat(0, 10.0f, 0.0f, 1, 1.0f, 0.0f, 0.0f);
    parked->SetPositon2D(Hero2D().x + 4.0f, Hero2D().y);
    Frames(1);
    parked->TakeDamage(100.0f);
    ASSERT_TRUE(parked->isDead());
    // The two tests disagree here: isDead() is true while the physics unit still counts as alive,
    // so a choice of target that asked only the unit would accept this body.
    ASSERT_TRUE(parked->physUnit->IsAlive()) << "the case the shown test alone lets through";
    // Killed and pooled.
    EnemyUnit* pooled = Dummy(Vector2(-4.0f, 0.0f));
    pooled->Kill();
    ASSERT_TRUE(pooled->isInPool());

    for (EnemyUnit* dead : {parked, pooled}) {
        enemies()->nearestEnemy = dead->physUnit;
        // On the second pass this ends the run left by the first, so the next missile belongs to
        // the new Activate and its new nearest enemy. On the first pass the skill has not been
        // activated yet, and the call must be harmless.
        skill->DeActivate();
        skill->Activate();
        BulletSkill4Homing* m = nullptr;
        ASSERT_LE(FramesUntil(
                      [&] {
                          const auto shown = Shown<BulletSkill4Homing>();
                          // The missile is caught in the frame it first shows, before the position
                          // below is taken as its starting point.
                          m = shown.empty() ? nullptr : shown[0];
                          return m != nullptr;
                      },
                      120),
                  120);
        EXPECT_EQ(m->target.get(), nullptr) << "launched without a target";
        const Vector3 at = m->physUnit->pos3D();
        Frames(10);
        // At 14 units a second a missile with a heading would cover 2.8 units in these ten frames.
        EXPECT_LT(engine::math::Magnitude(m->physUnit->pos3D() - at), 1e-4f) << "not flying off to the parked body";
        m->ReturnToPool();
    }
}

TEST_F(HomingMissiles, AMissileWhoseTargetDiesDropsItAndFliesOnStraight) {
    auto* skill = Skill(1);
    ASSERT_NE(skill, nullptr);
    // Ten units off, the enemy is still far away when it is killed: five frames of flight cover
    // only 1.4 units, so no hit can end the flight first.
    EnemyUnit* e = Dummy(Vector2(0.0f, 10.0f));
    BulletSkill4Homing* m = skill->bulletTemplate->GetPooledInstance<BulletSkill4Homing>();
    const Vector3 at = Hero3D();
    m->SetPositon3D(at.x, at.y, at.z);
    m->dmg = 1.0f;
    m->SetTarget(e->physUnit.get());
    Frames(5);
    EXPECT_NEAR(m->dir.x, 0.0f, 1e-4f);
    EXPECT_NEAR(m->dir.y, 1.0f, 1e-4f) << "heading for the enemy";
    e->Kill();
    // One frame is enough for the missile to notice the death and let go of its target.
    Frames(1);
    EXPECT_EQ(m->target.get(), nullptr);
    const Vector3 before = m->physUnit->pos3D();
    Frames(10);
    EXPECT_NEAR(m->physUnit->pos3D().z - before.z, 10 * 0.02f * 14.0f, 1e-3f) << "on its last heading";
}

}  // namespace
