// The black hole in a live run: it captures, drains and flings ordinary enemies, never
// holds a boss, and a flung enemy that goes back to its pool is no longer flung.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/tween/tweens.h"
#include "game/skills/skill3_black_hole.h"
#include "tests/game/skills/skill_run_support.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Hole places a black hole from the skill's pool near an enemy and starts it with InitBullet once
// its values are set. From then on it works in cycles of 0.1 s: contactsEnemies lists those it
// holds, each cycle drains a tenth of dps, and its end brings the blast, the fling and the return
// to the pool. The tests follow this through health logs, the enemy's collider and velocity, and
// the tween on its model. Speed may be changed after InitBullet, which two tests rely on.
class BlackHole : public SkillRunB {
protected:
    void SetUp() override {
        SkillRunB::SetUp();
        skill = Build<Skill3BlackHole>(Def("black_hole"));
        ASSERT_NE(skill, nullptr);
    }
    // As the skill launches one: skill duration 2, so it works for 1.5 s.
    BulletSkill3BlackHole* Hole(Vector2 offset) {
        auto* h = skill->bulletTemplate->GetPooledInstance<BulletSkill3BlackHole>();
        const Vector3 at = Hero3D();
        h->SetPositon3D(at.x + offset.x, 0.0f, at.z + offset.y);
        h->bulletSpeed = 1.0f;
        h->bulletDuration = 2.0f;
        h->dmg = 50.0f;
        h->dps = 20.0f;
        h->aoeRange = 3.0f;
        h->InitBullet();
        return h;
    }
    Skill3BlackHole* skill = nullptr;
};

TEST_F(BlackHole, HoldsAnEnemyForFifteenCyclesThenBlastsAndFlingsItAndGivesItsColliderBackASecondLater) {
    EnemyUnit* e = Spawn(MakeTemplate(), {-12.0f, 0.0f}, 0, 10000.0f, 1, 3.0f);  // walks at the hero
    Frames(2);
    // Without this, the zero velocity found later would prove nothing about the hold.
    ASSERT_GT(e->physUnit->velocity().x, 0.0f) << "walking before the hole";
    BulletSkill3BlackHole* hole = Hole({-12.0f, 0.0f});
    HpLog log(e);
    Vector3 holeAtEnd(0.0f), landed(0.0f);
    int pooledAt = 0, colliderBack = 0;
    bool stillWhileHeld = true;
    Watch(200, [&](int f) {
        log.Look(f);
        // Refreshed while the hole is out, so it keeps the last position before pooling, from
        // which the landing is measured.
        if (!hole->isInPool()) holeAtEnd = hole->physUnit->pos3D();
        if (!pooledAt && hole->isInPool()) pooledAt = f;
        // Checked from the first capture on; before that the enemy still walks with its collider
        // enabled.
        if (!hole->isInPool() && !hole->contactsEnemies.empty()) {
            stillWhileHeld &= !e->enemyCollider->enabled();
            stillWhileHeld &= e->physUnit->velocity() == Vector2(0.0f);
        }
        // The collider is off during the fling as well, so its return after the pooling marks the
        // landing.
        if (pooledAt && !colliderBack && e->enemyCollider->enabled()) {
            colliderBack = f;
            landed = e->physUnit->pos3D();  // before it walks on
        }
    });
    EXPECT_TRUE(stillWhileHeld) << "held: no collider, no velocity of its own";
    // Fifteen drains of 20 / 10 = 2, then one blast of 50.
    ASSERT_EQ(log.drops.size(), 16u);
    for (int i = 0; i < 15; ++i) EXPECT_NEAR(log.drops[static_cast<std::size_t>(i)].amount, 2.0f, 1e-3f) << i;
    EXPECT_NEAR(log.drops[15].amount, 50.0f, 1e-3f) << "the blast";
    EXPECT_EQ(log.drops[15].frame, pooledAt);
    // 5 + 75 + 5 = frame 85, and the collider returns near 135, inside the 200 frames watched.
    EXPECT_NEAR(pooledAt, 5 + 15 * 5 + 5, 1) << "0.1 s, 15 cycles of 0.1 s, 0.1 s";
    EXPECT_NEAR(colliderBack - pooledAt, 50, 1) << "a second after the fling";

    // Landed 10 to 15 from where the hole ended, on the ground.
    const Vector3 p = landed;
    // Measured on the larger axis, so the landing area is a square ring and a corner may lie
    // further off than 15.
    const float ring = std::max(std::fabs(p.x - holeAtEnd.x), std::fabs(p.z - holeAtEnd.z));
    EXPECT_GE(ring, 10.0f - 0.2f);
    EXPECT_LE(ring, 15.0f + 0.2f);
    EXPECT_NEAR(p.y, 0.0f, 1e-3f);
}

TEST_F(BlackHole, HeldEnemiesAreDrawnInAndCarriedAlongAsTheHoleDrifts) {
    EnemyUnit* e = Still({-10.0f, 1.5f});
    Frames(2);
    BulletSkill3BlackHole* hole = Hole({-12.0f, 0.0f});
    // Over 60 frames, 1.2 s, this makes 4.8 units, which clears the 4 asked for below; the launch
    // speed of 1 would make 1.2.
    hole->bulletSpeed = 4.0f;
    const Vector2 start = hole->physUnit->pos2D();
    Frames(60);
    // Frame 60 comes before the end near frame 85, so the enemy is still held. It started 2.5
    // units from the centre, inside the range of 3.
    ASSERT_EQ(hole->contactsEnemies.size(), 1u);
    EXPECT_GT(engine::math::Distance(hole->physUnit->pos2D(), start), 4.0f) << "the hole drifts";
    EXPECT_LT(engine::math::Distance(e->physUnit->pos2D(), hole->physUnit->pos2D()), 1.5f)
        << "the enemy stays inside half its radius";
}

TEST_F(BlackHole, ABossInsideIsDrainedAtEachCaptureButNeverHeldPulledOrFlung) {
    EnemyUnit* boss = Still({-12.0f, 0.5f}, 100000.0f, 5);
    ASSERT_TRUE(boss->isBoss);
    Frames(2);
    const Vector3 before = boss->physUnit->pos3D();
    BulletSkill3BlackHole* hole = Hole({-12.0f, 0.0f});
    hole->bulletSpeed = 0.0f;  // stays over the boss
    HpLog log(boss);
    // 120 frames reach beyond the hole's end, so a blast or fling of the boss would be seen too.
    Watch(120, [&](int f) {
        log.Look(f);
        EXPECT_TRUE(hole->contactsEnemies.empty()) << "frame " << f;
        EXPECT_TRUE(boss->enemyCollider->enabled()) << "frame " << f;
    });
    // One fewer than an ordinary enemy takes, because the final blast passes the boss by.
    EXPECT_EQ(log.drops.size(), 15u);
    EXPECT_NEAR(log.Total(), 15 * 2.0f, 1e-2f) << "dps / 10 at each capture, no blast";
    EXPECT_LT(engine::math::Distance(boss->physUnit->pos3D(), before), 1e-3f);
    EXPECT_FALSE(engine::Tweens::IsTweening(boss->physUnit->mainObj.get()));
}

TEST_F(BlackHole, AFlungEnemyKilledInTheAirGoesToItsPoolAndStaysWhereItWasKilled) {
    EnemyUnit* e = Still({-12.0f, 0.0f});
    Frames(2);
    BulletSkill3BlackHole* hole = Hole({-12.0f, 0.0f});
    // The fling starts as the hole goes to its pool, so this frame is the start of the enemy's
    // flight.
    ASSERT_TRUE(session.RunUntil([&] { return hole->isInPool(); }, 200, 0.02));
    engine::Transform* model = e->physUnit->mainObj.get();
    Frames(10);  // in the air
    ASSERT_TRUE(engine::Tweens::IsTweening(model));
    e->TakeDamage(e->hp);
    ASSERT_TRUE(e->isInPool());
    EXPECT_FALSE(engine::Tweens::IsTweening(model)) << "the fling ends with the turn out";
    const Vector3 at = model->position();
    // The flight lasts 50 frames and 10 have passed, so 60 more would show a tween still moving
    // the model.
    Frames(60);
    EXPECT_EQ(model->position(), at);
}

TEST_F(BlackHole, TheSkillLaunchesOneHoleAtTheHeroASecondAfterItIsTaken) {
    ActiveSkillDef def = Def("black_hole");
    // Keeps a second firing out of the 80 frames watched.
    def.cooldown = {10};
    def.projectileCount = {4};  // not used: one hole per firing
    auto* owned = Own(Build<Skill3BlackHole>(def));
    owned->Activate();
    int first = 0;
    Watch(80, [&](int f) {
        if (!first && !engine::FindObjectsOfType<BulletSkill3BlackHole>().empty()) first = f;
    });
    const auto holes = engine::FindObjectsOfType<BulletSkill3BlackHole>();
    ASSERT_EQ(holes.size(), 1u);
    EXPECT_NEAR(first, 51, 1);
    BulletSkill3BlackHole* h = holes[0];
    // The hole gets three quarters of the skill's duration: 1.5 s for a duration of 2.
    EXPECT_FLOAT_EQ(h->bulletDuration, 2.0f * 0.75f);
    EXPECT_FLOAT_EQ(h->aoeRange, owned->TrueAoeRange());
    EXPECT_FLOAT_EQ(h->dps, owned->TrueDps());
    EXPECT_FLOAT_EQ(h->bulletSpeed, 4.0f);
    EXPECT_NEAR(engine::math::Magnitude(h->firstDir), 1.0f, 1e-4f);
    // Switching the skill off also calls in a hole that is still at work.
    owned->DeActivate();
    EXPECT_TRUE(h->isInPool());
}

}  // namespace
