// The meteor hammer in a live run: a 0.4 s fall onto a spot near the hero, the blast on
// impact, then burn ticks for its duration; a hammer sent back to its pool mid-fall
// falls no further.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/object_api.h"
#include "engine/tween/tweens.h"
#include "game/skills/skill12_meteor.h"
#include "tests/game/skills/skill_run_support.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Drop takes a hammer from the skill's pool, fills in its values and calls InitBullet last, which
// starts the fall. The landing point is read from the hammer itself, and enemies are placed
// relative to it so that their health logs separate the blast from the burn. Another test watches
// the model's tween across an early return to the pool. The last one lets an activated skill
// launch the hammers and compares their values with the skill's own.
class Meteor : public SkillRunB {
protected:
    void SetUp() override {
        SkillRunB::SetUp();
        skill = Build<Skill12Meteor>(Def("meteor"));
        ASSERT_NE(skill, nullptr);
    }
    BulletSkill12Mjolnir* Drop() {
        auto* m = skill->bulletTemplate->GetPooledInstance<BulletSkill12Mjolnir>();
        const Vector3 h = Hero3D();
        m->SetPositon3D(h.x, 0.0f, h.z);
        m->bulletDuration = 1.0f;
        m->dmg = 30.0f;
        m->dps = 20.0f;
        m->aoeRange = 2.0f;
        m->InitBullet();
        return m;
    }
    Skill12Meteor* skill = nullptr;
};

TEST_F(Meteor, BlastsWhereItLandsNearTheHeroThenBurnsTenTimesAndLaterComersTakeOnlyTheBurn) {
    BulletSkill12Mjolnir* m = Drop();
    // One frame has to run before the landing point is read.
    Frames(1);
    const Vector3 land = m->landingPoint();
    const Vector3 d = land - Hero3D();
    // The larger of the two axis distances, so the allowed area is a square ring: with a range of
    // 2 it lies from 0.4 to 3 units out.
    const float ring = std::max(std::fabs(d.x), std::fabs(d.z));
    EXPECT_GE(ring, 0.2f * 2.0f - 1e-3f);
    EXPECT_LE(ring, 1.5f * 2.0f + 1e-3f);
    EXPECT_GT(m->physUnit->pos3D().y, 20.0f) << "up in the sky";
    // One enemy waits on the spot; one walks in (is placed there) after the impact.
    EnemyUnit* waiting = Still({land.x - Hero3D().x, land.z - Hero3D().z});
    HpLog w(waiting);
    EnemyUnit* late = nullptr;
    // Built on the waiting enemy as a placeholder; it is not looked at until l points to it.
    HpLog lateLog(waiting);  // follows the late one once it is there
    HpLog* l = nullptr;
    int pooledAt = 0;
    Watch(100, [&](int f) {
        w.Look(f);
        if (l) l->Look(f);
        // The blast falls near frame 22, so an enemy placed at 28 has missed it but still meets
        // the burn.
        if (f == 28) {
            late = Still({land.x - Hero3D().x + 0.5f, land.z - Hero3D().z});
            lateLog = HpLog(late);
            l = &lateLog;
        }
        if (!pooledAt && m->isInPool()) pooledAt = f;
    });
    // One blast and ten burns: 1 s of burning at one tick each 0.1 s. Ten ticks of 2 add up to dps
    // times duration, 20.
    ASSERT_EQ(w.drops.size(), 11u);
    EXPECT_FLOAT_EQ(w.drops[0].amount, 30.0f) << "the blast";
    EXPECT_NEAR(w.drops[0].frame, 1 + 1 + 20, 1) << "a frame, a frame, then 0.4 s";
    for (std::size_t i = 1; i < w.drops.size(); ++i) {
        EXPECT_NEAR(w.drops[i].amount, 2.0f, 1e-3f) << "dps / 10";
        EXPECT_EQ(w.drops[i].frame - w.drops[i - 1].frame, 5) << "every 0.1 s";
    }
    ASSERT_NE(late, nullptr);
    EXPECT_FALSE(lateLog.drops.empty());
    for (const HpLog::Drop& drop : lateLog.drops) EXPECT_NEAR(drop.amount, 2.0f, 1e-3f) << "only the burn";
    EXPECT_TRUE(m->crackibngLanding->gameObject()->activeSelf()) << "the crack stays until the hammer goes";
    EXPECT_GT(pooledAt, 0);
}

TEST_F(Meteor, AHammerSentBackToItsPoolMidFallFallsNoFurther) {
    BulletSkill12Mjolnir* m = Drop();
    Frames(8);
    engine::Transform* model = m->physUnit->mainObj.get();
    // Makes sure a fall is under way, since the check after the return would otherwise pass with
    // no tween to stop.
    ASSERT_TRUE(engine::Tweens::IsTweening(model));
    m->ReturnToPool();
    EXPECT_FALSE(engine::Tweens::IsTweening(model));
    const Vector3 at = model->position();
    // 20 frames are 0.4 s, as long as a whole fall.
    Frames(20);
    EXPECT_EQ(model->position(), at);
}

TEST_F(Meteor, TheSkillDropsItsHammersATenthApartWithItsValues) {
    ActiveSkillDef def = Def("meteor");
    def.projectileCount = {3};
    def.cooldown = {10};
    def.aoe = {1.5f};
    def.duration = {3};
    auto* owned = Own(Build<Skill12Meteor>(def));
    owned->Activate();
    std::vector<BulletSkill12Mjolnir*> seen;
    std::vector<int> at;
    Watch(80, [&](int f) {
        for (BulletSkill12Mjolnir* m : engine::FindObjectsOfType<BulletSkill12Mjolnir>()) {
            if (std::find(seen.begin(), seen.end(), m) != seen.end()) continue;
            seen.push_back(m);
            // Frame of first sight for each hammer, in launch order: about 55, 60 and 65, all
            // within the 80 watched.
            at.push_back(f);
            EXPECT_FLOAT_EQ(m->aoeRange, owned->TrueAoeRange());
            EXPECT_FLOAT_EQ(m->bulletDuration, 3.0f);
            EXPECT_FLOAT_EQ(m->dps, owned->TrueDps());
        }
    });
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 55, 1) << "1 s, then 0.1 s";
    EXPECT_EQ(at[1] - at[0], 5);
    EXPECT_EQ(at[2] - at[1], 5);
}

}  // namespace
