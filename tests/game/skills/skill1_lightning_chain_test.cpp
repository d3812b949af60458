// The chain skill's volley in a live run: bolts 0.1 s apart from the hero after the
// first delay, each with the skill's values, and all of them back in the pool on reset.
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

}  // namespace
