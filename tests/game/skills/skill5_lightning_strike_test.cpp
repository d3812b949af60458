// The strike skill in a live run: the first strike of a volley falls on the nearest
// living enemy, the others on a ring around the hero, and each hurts what lies within
// its range when it lands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/object_api.h"
#include "game/skills/skill5_lightning_strike.h"
#include "tests/game/skills/skill_run_support.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Checks where lightning strikes fall and whom they hurt. The aiming tests let the manager find
// its nearest enemy, then activate the skill and note each strike's position in the frame it
// appears. The damage test skips the skill's timing: it places one pooled strike by hand, shoots
// it and logs the hit points of two enemies on either side of its range.
class Strike : public SkillRunB {
protected:
    Skill5LightningStrike* Owned(int count) {
        ActiveSkillDef def = Def("lightning_strike");
        def.projectileCount = {count};
        def.cooldown = {10};
        // The strike takes 0.8 of the skill's true area: with no bonus, 2.5 gives a range of 2.
        def.aoe = {2.5f};
        return Own(Build<Skill5LightningStrike>(def));
    }
    // Where the strikes of the first volley fell, in launch order.
    std::vector<Vector3> FirstVolley(Skill5LightningStrike* skill, int count) {
        std::vector<BulletSkill5LightningStrike*> seen;
        std::vector<Vector3> at;
        skill->Activate();
        for (int f = 0; f < 120 && static_cast<int>(seen.size()) < count; ++f) {
            Frames(1);
            for (BulletSkill5LightningStrike* s : engine::FindObjectsOfType<BulletSkill5LightningStrike>()) {
                // A strike stays in the field for several frames, so copies already noted are
                // skipped and its position is taken once.
                if (std::find(seen.begin(), seen.end(), s) != seen.end()) continue;
                seen.push_back(s);
                at.push_back(s->physUnit->pos3D());
                EXPECT_FLOAT_EQ(s->aoeRange, skill->TrueAoeRange() * 0.8f);
                EXPECT_FLOAT_EQ(s->dmg, skill->TrueDamage());
            }
        }
        return at;
    }
    // The larger of the two ground offsets, so the ring is square: an offset of 3 in x and -7 in z
    // gives 7.
    static float Ring(Vector3 d) { return std::max(std::fabs(d.x), std::fabs(d.z)); }
};

TEST_F(Strike, TheFirstStrikeFallsOnTheNearestEnemyAndTheNextOnARingAroundTheHero) {
    EnemyUnit* near = Still({6.0f, 2.0f});
    Still({20.0f, -3.0f});
    // The manager needs a few steps to pick its nearest enemy; the assertion below makes sure it
    // did before the skill aims.
    Frames(3);
    ASSERT_EQ(enemies()->nearestEnemy.get(), near->physUnit.get());
    const Vector3 nearAt = near->physUnit->pos3D();
    const auto at = FirstVolley(Owned(2), 2);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_LT(engine::math::Distance(at[0], nearAt), 1e-3f);
    const float ring = Ring(at[1] - Hero3D());
    EXPECT_GE(ring, 1.0f - 1e-3f);
    EXPECT_LE(ring, 15.0f + 1e-3f);
}

TEST_F(Strike, ANearestEnemyThatDiedIsNotAimedAt) {
    EnemyUnit* gone = Still({6.0f, 2.0f});
    Frames(3);
    ASSERT_EQ(enemies()->nearestEnemy.get(), gone->physUnit.get());
    gone->TakeDamage(gone->hp);  // parked far away in its pool, still the manager's nearest
    // Guards the case itself: had the manager already dropped the dead enemy, the test would pass
    // without trying anything.
    ASSERT_EQ(enemies()->nearestEnemy.get(), gone->physUnit.get());
    const auto at = FirstVolley(Owned(1), 1);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_LE(Ring(at[0] - Hero3D()), 15.0f + 1e-3f) << "a random spot near the hero, not the dead one's";
}

TEST_F(Strike, AStrikeHurtsWhatIsWithinItsRangeWhenItLands) {
    // With the strike 8 units along x from the hero, this enemy is 1.5 from its centre and the
    // other 3, on either side of the range of 2.
    EnemyUnit* inside = Still({8.0f, 1.5f});
    EnemyUnit* outside = Still({8.0f, 3.0f});
    Frames(3);
    auto* skill = Owned(1);
    auto* strike = skill->bulletTemplate->GetPooledInstance<BulletSkill5LightningStrike>();
    const Vector3 h = Hero3D();
    strike->SetPositon3D(h.x + 8.0f, 0.0f, h.z);
    strike->dmg = 25.0f;
    strike->aoeRange = 2.0f;
    // The logs start before the shot, so they hold the untouched hit points to compare with.
    HpLog in(inside), out(outside);
    strike->Shoot();
    // 40 frames are 0.8 s, which must cover both the fall and the 0.4 s before the strike is
    // pooled.
    Watch(40, [&](int f) {
        in.Look(f);
        out.Look(f);
    });
    ASSERT_EQ(in.drops.size(), 1u);
    EXPECT_FLOAT_EQ(in.drops[0].amount, 25.0f);
    // 50 frames make a second, so a fall of 0.4 s would land at frame 20.
    EXPECT_NEAR(in.drops[0].frame, std::lround(strike->strikeDownTime * 50.0f), 1) << "after strikeDownTime";
    EXPECT_TRUE(out.drops.empty());
    EXPECT_TRUE(strike->isInPool()) << "0.4 s after it landed";
}

}  // namespace
