// A piercing missile in flight: distinct hits up to its pierce count, the same enemy
// not twice in a row, and the 4 s end of a missile that never stops for hits.
#include <gtest/gtest.h>

#include "game/skills/skill11_missles.h"
#include "tests/game/skills/skill_kinds_missiles_orbs_frost_support.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Each test has its own run and skill, and Launch fires that skill's pooled bullet straight from
// the hero, so a test sets direction, pierce count and damage itself.
class PiercingMissile : public SkillRunA {
protected:
    // The base prepares the run before the skill is added to it. A failed ASSERT here makes gtest
    // leave out the test body, so no test goes on with a null skill.
    void SetUp() override {
        SkillRunA::SetUp();
        skill = Own<Skill11Missles>(Def("missiles"));
        ASSERT_NE(skill, nullptr);
    }
    BulletSkill11Pierce* Launch(Vector3 dir, int pierce, float damage = 5.0f) {
        auto* m = skill->bulletTemplate->GetPooledInstance<BulletSkill11Pierce>();
        const Vector3 at = Hero3D();
        m->SetPositon3D(at.x, at.y, at.z);
        m->dmg = damage;
        m->SetBulletDir(dir, pierce);
        return m;
    }
    Skill11Missles* skill = nullptr;
};

TEST_F(PiercingMissile, ItHitsDistinctEnemiesUntilItsPierceCountAndAPierceCountOfZeroFliesToItsFourSecondEnd) {
    struct Case {
        int pierce;
        int enemiesHit;
        float pooledAfter;  // seconds
    };
    // Enemies stand at 3, 6, 9 and 12 units and the missile flies 14 units a second. Pierce 3 ends
    // at the third enemy, 9/14 = 0.64 s; pierce 1 at the first, 3/14 = 0.21 s; pierce 0 passes all
    // four and ends at 4 s, frame 200, inside the 250 frames allowed.
    const Case cases[] = {{3, 3, 9.0f / 14.0f}, {1, 1, 3.0f / 14.0f}, {0, 4, 4.0f}};
    for (const Case& c : cases) {
        std::vector<EnemyUnit*> line;
        for (int i = 1; i <= 4; ++i) line.push_back(Dummy(Vector2(3.0f * i, 0.0f)));
        BulletSkill11Pierce* m = Launch(Vector3(1, 0, 0), c.pierce);
        const int frames = FramesUntil([&] { return m->isInPool(); }, 250);
        EXPECT_NEAR(frames * 0.02f, c.pooledAfter, 0.1f) << "pierce " << c.pierce;
        int hit = 0;
        for (EnemyUnit* e : line) {
            const float lost = Lost(e);
            EXPECT_TRUE(lost == 0.0f || lost == 5.0f) << "each enemy hit once at most, lost " << lost;
            if (lost > 0) ++hit;
        }
        EXPECT_EQ(hit, c.enemiesHit) << "pierce " << c.pierce;
        for (int i = 0; i < c.enemiesHit; ++i) EXPECT_GT(Lost(line[static_cast<std::size_t>(i)]), 0) << "in order";
        // The cases share one run, so these enemies are removed before the next case puts four
        // more in the same places.
        for (EnemyUnit* e : line) e->Kill();
        Frames(1);
    }
}

TEST_F(PiercingMissile, AHitKnocksTheEnemyBackForTenStepsAndTheSameEnemyIsNotHitTwiceInARow) {
    EnemyUnit* e = Dummy(Vector2(2.0f, 0.0f));
    BulletSkill11Pierce* m = Launch(Vector3(1, 0, 0), 5);
    m->bulletSpeed = 0.5f;  // slow enough to sit on the enemy for many contact tests
    ASSERT_LE(FramesUntil([&] { return Lost(e) > 0; }, 300), 300);
    // The range leaves room for a step or two of the ten to have run by the time the loop stops.
    EXPECT_GE(e->knockBackFrame, 8);
    EXPECT_LE(e->knockBackFrame, 10);
    EXPECT_EQ(m->lastEnemyID, e->id);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(Lost(e), 5.0f) << "still touching it, but it was the last one hit";
    EXPECT_EQ(m->_contactEnemy, 1);
}

TEST_F(PiercingMissile, ItFliesAtItsSpeedAlongItsDirectionAndItsFlatProxyFollows) {
    BulletSkill11Pierce* m = Launch(Vector3(0, 0, -1), 0);
    const Vector3 start = m->physUnit->pos3D();
    Frames(50);
    const Vector3 moved = m->physUnit->pos3D() - start;
    // Fifty frames of 0.02 s make one second, so z falls by the whole speed of 14.
    EXPECT_NEAR(moved.z, -14.0f, 0.3f) << "14 units a second";
    EXPECT_NEAR(moved.x, 0.0f, 1e-4f);
    EXPECT_NEAR(m->physUnit->pos2D().y, m->physUnit->pos3D().z, 1e-4f);
}

}  // namespace
