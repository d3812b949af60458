// The tornado in a live run: ten tests over a duration of 1, knockback for ordinary
// enemies only, damage for all, and the skill's first tornado toward the nearest enemy.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/object_api.h"
#include "game/skills/skill8_tornado.h"
#include "tests/game/skills/skill_run_support.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Two tests take a tornado from the skill's pool, set its values and start it with InitBullet,
// which receives the direction. It tests for enemies in range each 0.1 s while it moves, and the
// results are read from health logs, the enemies' gait and its own count of tests. The third test
// activates a skill and collects the tornadoes it launches, to compare their headings and values.
class Tornado : public SkillRunB {
protected:
    void SetUp() override {
        SkillRunB::SetUp();
        skill = Build<Skill8Tornado>(Def("tornado"));
        ASSERT_NE(skill, nullptr);
    }
    Skill8Tornado* skill = nullptr;
};

TEST_F(Tornado, TestsTenTimesOverOneSecondPushingOrdinaryEnemiesButNotTheBoss) {
    EnemyUnit* minion = Spawn(MakeTemplate(), {-10.0f, 1.0f}, 0, 10000.0f, 1, 3.0f);
    EnemyUnit* boss = Spawn(MakeTemplate(), {-10.0f, -1.0f}, 5, 100000.0f, 1, 3.0f);
    ASSERT_TRUE(boss->isBoss);
    Frames(2);
    auto* t = skill->bulletTemplate->GetPooledInstance<BulletSkill8Tornado>();
    const Vector3 h = Hero3D();
    t->SetPositon3D(h.x - 10.0f, 0.0f, h.z);
    // Standing still keeps the centre between the two enemies, one unit from each.
    t->bulletSpeed = 0.0f;
    t->bulletDuration = 1.0f;
    // A test deals dmg / 9, so 9 gives 1 per test and the ten tests add up to 10.
    t->dmg = 9.0f;
    // Wide enough for the boss, who is not pushed and walks on, to stay inside for all ten tests.
    t->aoeRange = 6.0f;
    t->InitBullet(Vector2(1.0f, 0.0f));
    HpLog m(minion), b(boss);
    char minionGait = 0, bossGait = 0;
    int pooledAt = 0;
    Watch(80, [&](int f) {
        m.Look(f);
        b.Look(f);
        // The gait is read early, while the first push shows and before later tests can blur it.
        if (f == 8) {  // just after the first test
            minionGait = Gait(minion);
            bossGait = Gait(boss);
        }
        if (!pooledAt && t->isInPool()) pooledAt = f;
    });
    EXPECT_EQ(t->testsMade(), 10);
    EXPECT_EQ(m.drops.size(), 10u);
    EXPECT_NEAR(m.Total(), 10.0f, 1e-3f) << "dmg / 9 at each test";
    EXPECT_NEAR(b.Total(), 10.0f, 1e-3f) << "the boss is hurt all the same";
    EXPECT_EQ(minionGait, 'a') << "knocked back";
    EXPECT_EQ(bossGait, 'f') << "the boss walks on";
    EXPECT_NEAR(pooledAt, 60, 1) << "gone 1.2 s after it was shown";
}

TEST_F(Tornado, TravelsAlongItsDirectionAtItsSpeed) {
    auto* t = skill->bulletTemplate->GetPooledInstance<BulletSkill8Tornado>();
    const Vector3 h = Hero3D();
    t->SetPositon3D(h.x, 0.0f, h.z);
    t->bulletSpeed = 5.0f;
    t->bulletDuration = 2.0f;
    t->aoeRange = 1.0f;
    // A unit direction whose y runs along the 3D z: one second at speed 5 gives 3 on x and -4 on
    // z, and the duration of 2 keeps it flying.
    t->InitBullet(Vector2(0.6f, -0.8f));
    Frames(50);
    const Vector3 moved = t->physUnit->pos3D() - h;
    EXPECT_NEAR(moved.x, 3.0f, 0.05f);
    EXPECT_NEAR(moved.z, -4.0f, 0.05f);
}

TEST_F(Tornado, TheSkillsFirstTornadoHeadsForTheNearestLivingEnemy) {
    EnemyUnit* near = Still({3.0f, 4.0f});
    Frames(3);
    ASSERT_EQ(enemies()->nearestEnemy.get(), near->physUnit.get());
    ActiveSkillDef def = Def("tornado");
    def.projectileCount = {2};
    def.cooldown = {10};
    auto* owned = Own(Build<Skill8Tornado>(def));
    owned->Activate();
    std::vector<BulletSkill8Tornado*> seen;
    Watch(70, [&](int) {
        // Kept in order of first appearance, so seen[0] is the skill's first tornado.
        for (BulletSkill8Tornado* t : engine::FindObjectsOfType<BulletSkill8Tornado>())
            if (std::find(seen.begin(), seen.end(), t) == seen.end()) seen.push_back(t);
    });
    ASSERT_EQ(seen.size(), 2u);
    // The enemy stands at (3, 4), 5 units off, so the unit direction is (0.6, 0.8).
    EXPECT_NEAR(seen[0]->firstDir.x, 0.6f, 0.02f);
    EXPECT_NEAR(seen[0]->firstDir.y, 0.8f, 0.02f);
    // The second is held to unit length alone, as its heading is not fixed by the nearest enemy.
    EXPECT_NEAR(engine::math::Magnitude(seen[1]->firstDir), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(seen[0]->bulletSpeed, owned->TrueBulletSpeed());
    EXPECT_FLOAT_EQ(seen[0]->aoeRange, owned->TrueAoeRange());
}

}  // namespace
