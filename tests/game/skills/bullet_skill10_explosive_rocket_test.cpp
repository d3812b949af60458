// The explosive rocket in a live run: it homes on its target, explodes on the first
// collider it touches and hurts every enemy within its range, and flies straight on
// when its target dies.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/object_api.h"
#include "game/skills/skill10_explosive_rocket.h"
#include "tests/game/skills/skill_run_support.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// The fixture builds a skill to borrow its bullet template: Launch takes a rocket from that pool,
// sets its values by hand and leaves it to fly while frames of 0.02 s run. Health logs and the
// rocket's isInPool flag then show when it blew and whom it hurt. The last test activates a skill
// of its own instead and picks up the rockets as they appear in the scene.
class Rocket : public SkillRunB {
protected:
    void SetUp() override {
        SkillRunB::SetUp();
        skill = Build<Skill10ExplosiveRocket>(Def("explosive_rocket"));
        ASSERT_NE(skill, nullptr);
    }
    BulletSkill10ExplosiveRocket* Launch(Fake2dPhysUnit* target) {
        auto* r = skill->bulletTemplate->GetPooledInstance<BulletSkill10ExplosiveRocket>();
        const Vector3 h = Hero3D();
        r->SetPositon3D(h.x, 0.0f, h.z);
        // Starts with no heading, so the direction checked later can come from homing alone.
        r->dir = Vector2(0.0f);
        r->SetTarget(target);
        r->dmg = 40.0f;
        r->aoeRange = 3.0f;
        return r;
    }
    Skill10ExplosiveRocket* skill = nullptr;
};

TEST_F(Rocket, ExplodesOnItsTargetAndHurtsEveryEnemyWithinItsRange) {
    EnemyUnit* target = Still({0.0f, 6.0f});
    EnemyUnit* beside = Still({1.5f, 6.5f});
    EnemyUnit* far = Still({0.0f, 11.0f});
    Frames(2);
    const std::size_t blastsBefore = engine::FindObjectsOfType<ParticlesPool>().size();
    BulletSkill10ExplosiveRocket* r = Launch(target->physUnit.get());
    EXPECT_FLOAT_EQ(r->bulletSpeed, 12.0f) << "the template's speed: the skill does not set it";
    HpLog t(target), b(beside), f(far);
    int pooledAt = 0;
    std::size_t blasts = 0;
    Watch(60, [&](int frame) {
        t.Look(frame);
        b.Look(frame);
        f.Look(frame);
        // Zero stands for not pooled yet, so the first such frame is kept and the effects are
        // counted at that moment.
        if (!pooledAt && r->isInPool()) {
            pooledAt = frame;
            blasts = engine::FindObjectsOfType<ParticlesPool>().size();
        }
    });
    ASSERT_GT(pooledAt, 0);
    // 4.5 / 12 is 0.375 s, or 18.75 frames of 0.02 s, hence the 19th.
    EXPECT_NEAR(pooledAt, 19, 1) << "4.5 units (to 1 from the collider's edge) at 12 a second";
    ASSERT_EQ(t.drops.size(), 1u);
    EXPECT_FLOAT_EQ(t.drops[0].amount, 40.0f);
    // From a blast near (0, 4.5) this enemy is about 2.5 away, inside the range of 3; the far one
    // is 6.5 away.
    EXPECT_EQ(b.drops.size(), 1u);
    EXPECT_TRUE(f.drops.empty());
    EXPECT_EQ(blasts, blastsBefore + 1) << "an explosion effect where it blew";
}

TEST_F(Rocket, FliesStraightOnWhenItsTargetDiesAndIsGoneAfterFourSeconds) {
    EnemyUnit* target = Still({0.0f, 30.0f});
    Frames(2);
    BulletSkill10ExplosiveRocket* r = Launch(target->physUnit.get());
    Frames(10);
    target->TakeDamage(target->hp);
    // Copied before another frame runs, so it is the last heading taken while the target lived.
    const Vector2 dir = r->dir;
    EXPECT_NEAR(dir.y, 1.0f, 1e-3f);
    Frames(10);
    EXPECT_EQ(r->target.get(), nullptr) << "a dead target is dropped";
    EXPECT_EQ(r->dir, dir);
    EXPECT_NEAR(FramesUntil([&] { return r->isInPool(); }, 300), 200 - 20, 1) << "4 s after launch";
}

TEST_F(Rocket, TheSkillAimsItsFirstRocketAtTheNearestLivingEnemyAndTheOthersAtLivingOnes) {
    EnemyUnit* near = Still({4.0f, 0.0f}, 1e6f);
    Still({0.0f, 25.0f}, 1e6f);
    Frames(3);
    ASSERT_EQ(enemies()->nearestEnemy.get(), near->physUnit.get());
    ActiveSkillDef def = Def("explosive_rocket");
    def.projectileCount = {3};
    // Longer than the 2 s watched, so the three rockets belong to one firing.
    def.cooldown = {10};
    auto* owned = Own(Build<Skill10ExplosiveRocket>(def));
    owned->Activate();
    std::vector<BulletSkill10ExplosiveRocket*> seen;
    std::vector<Fake2dPhysUnit*> aims;
    Watch(100, [&](int) {
        for (BulletSkill10ExplosiveRocket* r : engine::FindObjectsOfType<BulletSkill10ExplosiveRocket>()) {
            // The search returns the same rockets frame after frame; the aim is read once, when a
            // rocket first shows.
            if (std::find(seen.begin(), seen.end(), r) != seen.end()) continue;
            seen.push_back(r);
            aims.push_back(r->target.get());
            EXPECT_FLOAT_EQ(r->aoeRange, owned->TrueAoeRange() * 0.8f);
        }
    });
    ASSERT_EQ(aims.size(), 3u);
    EXPECT_EQ(aims[0], near->physUnit.get());
    for (Fake2dPhysUnit* a : aims) EXPECT_NE(a, nullptr) << "two enemies live: every rocket has one";
}

}  // namespace
