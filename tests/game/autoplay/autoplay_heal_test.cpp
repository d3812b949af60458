// The built-in player taps the cast panel's heal when the hero runs low and a ticket or a
// video pays, and leaves it alone otherwise.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/autoplay/autoplayer.h"
#include "tests/game/flow/fake_reward_gate.h"
#include "tests/support/game_fixture.h"

namespace {

struct HealCase {
    std::string name;
    float hpShare;  // of the hero's hit points
    bool canPay;
    bool heals;
};
void PrintTo(const HealCase& c, std::ostream* os) { *os << c.name; }

class AutoplayHeal : public GameFixture, public ::testing::WithParamInterface<HealCase> {
protected:
    void SetUp() override {
        Boot();
        StartRun();
        // Nothing on the field hurts the hero or opens a choice meanwhile.
        EnemyManager* enemies = engine::FindObjectOfType<EnemyManager>();
        ASSERT_NE(enemies, nullptr);
        enemies->ResetSpawn();
        const auto alive = enemies->aliveEnemy;
        for (const auto& e : alive)
            if (e) e->ReturnToPool();
        player.runs = 1;
        session.world().AddSystem(&player);
    }
    void TearDown() override { session.world().RemoveSystem(&player); }

    FakeRewardGate gate;
    Autoplayer player;
};

TEST_P(AutoplayHeal, TapsTheHealOnlyWhenLowAndItCanPay) {
    const HealCase& c = GetParam();
    gate.canPay = c.canPay;
    pc()->_currentHP = c.hpShare * pc()->GetMaxHP();
    RunUntil([&] { return gate.requests > 0; }, 100);
    if (c.heals) {
        ASSERT_EQ(gate.requests, 1);
        EXPECT_EQ(gate.lastPosition, RewardedPositionType::SkillHealing);
        gate.Finish(true);
        EXPECT_GT(pc()->_currentHP, 0.5f * pc()->GetMaxHP()) << "half the hit points back";
    } else {
        EXPECT_EQ(gate.requests, 0);
    }
}

const HealCase kHealCases[] = {
    {"LowWithAWayToPay", 0.2f, true, true},
    {"LowWithNoWayToPay", 0.2f, false, false},
    {"WellAboveTheThreshold", 0.6f, true, false},
};

INSTANTIATE_TEST_SUITE_P(HitPoints, AutoplayHeal, ::testing::ValuesIn(kHealCases),
                         [](const ::testing::TestParamInfo<HealCase>& info) { return info.param.name; });

}  // namespace
