// The chain skill's volley in a live run: bolts 0.1 s apart from the hero after the
// first delay, each with the skill's values, all of them back in the pool on reset, and
// a bolt taken again from its pool starting its new flight afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/object_api.h"
#include "game/skills/skill1_lightning_chain.h"
#include "tests/game/skills/skill_run_support.h"

namespace {

using Chain = SkillRunB;

std::vector<BulletSkill1LightningChain*> Flying() {
    return engine::FindObjectsOfType<BulletSkill1LightningChain>();
}

TEST_F(Chain, AVolleyLaunchesThreeBoltsATenthApartWithTheSkillsValues) {
    ActiveSkillDef def = Def("lightning_chain");
    def.projectileCount = {3};
    def.pierceCount = {4};
    def.cooldown = {10};
    auto* skill = Own(Build<Skill1LightningChain>(def));
    ASSERT_NE(skill, nullptr);
    skill->Activate();
    std::vector<int> launched;
    std::vector<BulletSkill1LightningChain*> seen;
    Watch(100, [&](int f) {
        for (BulletSkill1LightningChain* b : Flying()) {
            if (std::find(seen.begin(), seen.end(), b) != seen.end()) continue;
            seen.push_back(b);
            launched.push_back(f);
            EXPECT_GE(b->aoeRange, 8.0f);
            EXPECT_LE(b->aoeRange, 12.0f);
            EXPECT_FLOAT_EQ(b->dmg, skill->TrueDamage());
            EXPECT_EQ(b->targetCount, 4);
            EXPECT_EQ(b->id, 1) << "registered with the skill";
        }
    });
    ASSERT_EQ(launched.size(), 3u);
    EXPECT_NEAR(launched[0], 76, 1) << "1.5 s, then a frame";
    EXPECT_EQ(launched[1] - launched[0], 5);
    EXPECT_EQ(launched[2] - launched[1], 5);
    EXPECT_EQ(skill->onDeActivate.size(), 3u);

    skill->DeActivate();
    EXPECT_TRUE(Flying().empty()) << "every bolt goes back to its pool";
    for (BulletSkill1LightningChain* b : seen) EXPECT_TRUE(b->isInPool());
}

TEST_F(Chain, EveryVolleyOfABoltTakenAgainFromItsPoolHurtsALoneEnemy) {
    ActiveSkillDef def = Def("lightning_chain");
    def.projectileCount = {1};
    def.pierceCount = {1};  // one hurt ends a flight: the bolt is back in its pool before the next volley
    def.cooldown = {1};
    auto* skill = Own(Build<Skill1LightningChain>(def));
    ASSERT_NE(skill, nullptr);
    EnemyUnit* lone = Still({-6.0f, 0.0f});
    HpLog log(lone);
    skill->Activate();
    struct Launch {
        int frame;
        BulletSkill1LightningChain* bolt;
    };
    std::vector<Launch> launches;
    std::vector<BulletSkill1LightningChain*> before;
    Watch(240, [&](int f) {
        log.Look(f);
        const std::vector<BulletSkill1LightningChain*> now = Flying();
        for (BulletSkill1LightningChain* b : now)
            if (std::find(before.begin(), before.end(), b) == before.end()) launches.push_back({f, b});
        before = now;
    });
    ASSERT_GE(launches.size(), 3u) << "a volley a second after the first delay";
    // Each volley up to the next: the last one watched may not have arrived yet.
    for (std::size_t i = 0; i + 1 < launches.size(); ++i) {
        EXPECT_EQ(launches[i + 1].bolt, launches[0].bolt) << "volley " << i + 2 << " takes the same copy from the pool";
        const int from = launches[i].frame;
        const int to = launches[i + 1].frame;
        const auto hurts = std::count_if(log.drops.begin(), log.drops.end(),
                                         [&](const HpLog::Drop& d) { return d.frame >= from && d.frame < to; });
        EXPECT_EQ(hurts, 1) << "volley " << i + 1 << " at frame " << from << " hurts the lone enemy once";
    }
    for (const HpLog::Drop& d : log.drops) EXPECT_FLOAT_EQ(d.amount, skill->TrueDamage());
}

}  // namespace
