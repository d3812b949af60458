// The firing loop and cooldown every active skill shares, in a real run: how many 0.1 s
// steps a cooldown lasts, and a hero who dies and is revived keeps firing.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/skills/skill_test_support.h"

namespace {

using ActiveSkillLoop = SkillRun;

// A frame of 0.125 s, exact in binary, ends every 0.1 s wait in one frame: one frame per step.
constexpr double kStepFrame = 0.125;

TEST_F(ActiveSkillLoop, ACooldownLastsItsLengthInTenthsRoundedUpAndAtLeastOneStep) {
    struct Case {
        float cooldown;
        float runCooldown;  // the run's cooldown reduction
        int steps;
    };
    const Case cases[] = {
        {3.0f, 0.8f, 6},  // rate 0.2: 0.6 s
        {5.0f, 0.0f, 51},  // fifty single-precision tenths fall short of 5
        {0.0f, 0.0f, 1},  // never every frame
        {0.1f, 0.0f, 1},
        {0.15f, 0.0f, 2},
        {1.0f, 0.5f, 5},
    };
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("cooldown " + std::to_string(c.cooldown) + ", run reduction " + std::to_string(c.runCooldown));
        skills()->ResetSkill();
        pc()->gameplayStats.coolDown = c.runCooldown;
        CountingSkill* tmpl = Active(++id, 10, c.cooldown);
        tmpl->firing = false;  // only the cooldown runs on it
        skills()->AddSkill(id);
        auto* skill = Owned<CountingSkill>(id);
        ASSERT_NE(skill, nullptr);
        ASSERT_EQ(skill->RunningRoutineCount(), 0u);
        skill->StartCoroutine(skill->CoolDownSkill());
        int frames = 0;
        while (skill->RunningRoutineCount() > 0 && frames < 200) {
            Frames(1, kStepFrame);
            ++frames;
        }
        EXPECT_EQ(frames, c.steps);
    }
}

TEST_F(ActiveSkillLoop, ACooldownStandsStillWhileTheGameIsFrozen) {
    CountingSkill* tmpl = Active(1, 10, 0.0f);
    tmpl->firing = false;
    skills()->AddSkill(1);
    auto* skill = Owned<CountingSkill>(1);
    engine::Time::timeScale = 0;
    skill->StartCoroutine(skill->CoolDownSkill());
    Frames(20, kStepFrame);
    EXPECT_EQ(skill->RunningRoutineCount(), 1u);
    engine::Time::timeScale = 1;
    Frames(1, kStepFrame);
    EXPECT_EQ(skill->RunningRoutineCount(), 0u);
}

TEST_F(ActiveSkillLoop, AnOwnedSkillFiresOnItsCooldownAndAZeroCooldownNotEveryFrame) {
    struct Case {
        float cooldown;
        int fewest, most;  // volleys in 3.5 s at 50 frames a second: the first after 1.5 s
    };
    const Case cases[] = {{0.5f, 4, 5}, {1.0f, 2, 3}, {0.0f, 15, 21}};
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("cooldown " + std::to_string(c.cooldown));
        skills()->ResetSkill();
        Active(++id, 10, c.cooldown);
        skills()->AddSkill(id);
        Seconds(1.4);
        EXPECT_EQ(Owned<CountingSkill>(id)->volleys, 0) << "nothing before the opening delay";
        Seconds(2.1);
        EXPECT_GE(Owned<CountingSkill>(id)->volleys, c.fewest);
        EXPECT_LE(Owned<CountingSkill>(id)->volleys, c.most);
    }
}

TEST_F(ActiveSkillLoop, ARevivedHerosSkillsFireAgain) {
    Active(1, 10, 0.5f);
    skills()->AddSkill(1);
    Seconds(3);
    auto* skill = Owned<CountingSkill>(1);
    ASSERT_GT(skill->volleys, 0);

    hero()->SetIsAlive(false);  // as a death does
    Seconds(0.6);
    const int atDeath = skill->volleys;
    Seconds(3);
    EXPECT_EQ(skill->volleys, atDeath) << "a dead hero's skills wait";

    pc()->RevivePlayer();
    ASSERT_TRUE(hero()->IsAlive());
    Seconds(3);
    EXPECT_GE(skill->volleys, atDeath + 4) << "and fire again once the hero is back";
}

}  // namespace
