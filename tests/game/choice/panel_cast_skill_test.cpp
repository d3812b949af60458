// The cast panel in a real run: each help asks the reward gate with its own reason and acts
// only when the video (or ticket) paid; nothing is asked while the hero cannot use it.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/ui/button.h"
#include "game/choice/panel_cast_skill.h"
#include "tests/game/flow/fake_reward_gate.h"
#include "tests/game/skills/skill_test_support.h"

namespace {

// Presses the cast panel's three help buttons inside a real run, with a fake reward gate standing
// between the press and its effect. A press should only raise a request; the test then ends the
// video by calling Finish, and the paid or failed result decides whether the heal, nuke or
// collection happens. The table of helps lets the same checks run over the three buttons, while
// health, the watch counter and the hero's routine count serve as evidence of what was granted. A
// parameterised fixture repeats the presses in states where the hero cannot use them.
class CastPanel : public SkillRun {
protected:
    void SetUp() override {
        SkillRun::SetUp();
        panel = engine::FindObjectOfType<PanelCastSkill>();
        ASSERT_NE(panel, nullptr) << "the in-run screen must carry the cast panel";
        ASSERT_TRUE(panel->btnHeal && panel->btnNuke && panel->btnCollectAll);
        pc()->playerStats.maxHP = 200;
        // Starts 50 below the maximum, so a heal that should not have happened shows up as a
        // change from 150.
        pc()->_currentHP = 150;
    }
    // Pressed the way the player presses it: through the button's own listeners.
    static void Press(const engine::Ref<engine::GameObject>& button) {
        // Invoking onClick directly skips pointer input and the frame it would need, so the
        // request can be checked right after the press.
        button->GetComponent<engine::Button>()->onClick.Invoke();
    }

    FakeRewardGate gate;
    PanelCastSkill* panel = nullptr;
};

struct Help {
    const char* name;
    // A pointer to member rather than the button itself, because the table is built before a test
    // has a panel; it is resolved with panel->*h.button.
    engine::Ref<engine::GameObject> PanelCastSkill::*button;
    RewardedPositionType reason;
};

const Help kHelps[] = {
    {"heal", &PanelCastSkill::btnHeal, RewardedPositionType::SkillHealing},
    {"nuke", &PanelCastSkill::btnNuke, RewardedPositionType::SkillNukeEnemy},
    {"collect-all", &PanelCastSkill::btnCollectAll, RewardedPositionType::SkillCollectAllItem},
};

TEST_F(CastPanel, EachButtonIsShownAndAsksTheGateWithItsOwnReasonOncePerPress) {
    for (const Help& h : kHelps) {
        SCOPED_TRACE(h.name);
        EXPECT_TRUE((panel->*h.button)->activeInHierarchy());
        // The gate and the watch counter live through the whole loop, so the checks compare with
        // values taken before each help instead of fixed numbers.
        const int before = gate.requests;
        const int watched = pc()->rewardedWatch;
        Press(panel->*h.button);
        EXPECT_EQ(gate.requests, before + 1);
        EXPECT_EQ(gate.lastPosition, h.reason);
        gate.Finish(true);
        EXPECT_EQ(pc()->rewardedWatch, watched + 1) << "each paid help counts one rewarded watch";
        Press(panel->*h.button);
        EXPECT_EQ(gate.requests, before + 2) << "the button stays usable, and each use pays again";
        // Closes the second request too. Left open, it would make the next help's press ask for
        // nothing.
        gate.Finish(false);
    }
}

TEST_F(CastPanel, APressWhileAVideoIsUnderWayAsksForNothingMore) {
    Press(panel->btnHeal);
    ASSERT_TRUE(gate.open());
    // Includes the heal button again, so neither the same help nor a different one may replace or
    // add to the request in progress.
    for (const Help& h : kHelps) Press(panel->*h.button);
    EXPECT_EQ(gate.requests, 1);
    EXPECT_EQ(gate.lastPosition, RewardedPositionType::SkillHealing);
    gate.Finish(true);
    // The first request is still the one that pays: 150 plus half of 200 would be 250, held at
    // 200.
    EXPECT_FLOAT_EQ(pc()->_currentHP, 200.0f);
}

TEST_F(CastPanel, APaidHealGivesBackHalfTheMaximumButNeverAboveIt) {
    struct Case {
        float maxHP, hp, after;
    };
    // Half the maximum is added and the sum is capped: 150 + 100 stops at 200, 40 + 100 gives 140,
    // and 10 + 150 gives 160. The last row shows that the share follows the maximum, not the
    // missing health.
    const Case cases[] = {{200, 150, 200}, {200, 40, 140}, {300, 10, 160}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hp) + " of " + std::to_string(c.maxHP));
        pc()->playerStats.maxHP = c.maxHP;
        pc()->_currentHP = c.hp;
        // Armour must not shrink a heal.
        pc()->gameplayStats.armorMulti = 0.5f;
        Press(panel->btnHeal);
        gate.Finish(true);
        EXPECT_FLOAT_EQ(pc()->_currentHP, c.after);
    }
}

TEST_F(CastPanel, APaidNukeStartsTheHerosKillAllSweep) {
    // The sweep runs as a routine on the hero, so one more running routine is the sign that it
    // started.
    const std::size_t routines = hero()->RunningRoutineCount();
    Press(panel->btnNuke);
    EXPECT_EQ(hero()->RunningRoutineCount(), routines) << "nothing before the video pays";
    gate.Finish(true);
    EXPECT_EQ(hero()->RunningRoutineCount(), routines + 1);
}

TEST_F(CastPanel, AFailedOrSkippedVideoGrantsNothingAndTheButtonStays) {
    for (const Help& h : kHelps) {
        SCOPED_TRACE(h.name);
        const int watched = pc()->rewardedWatch;
        const std::size_t routines = hero()->RunningRoutineCount();
        // Set again for each help, so that the health check below has the same starting point.
        pc()->_currentHP = 150;
        Press(panel->*h.button);
        ASSERT_TRUE(gate.open());
        gate.Finish(false);
        EXPECT_EQ(pc()->rewardedWatch, watched);
        EXPECT_FLOAT_EQ(pc()->_currentHP, 150.0f);
        EXPECT_EQ(hero()->RunningRoutineCount(), routines);
        EXPECT_TRUE((panel->*h.button)->activeInHierarchy());
        // Being visible is not enough; the button must also still accept presses after the
        // failure.
        EXPECT_TRUE((panel->*h.button)->GetComponent<engine::Button>()->interactable);
    }
}

TEST_F(CastPanel, AVideoThatEndsAfterTheHeroFellPaysForNothingItCanNoLongerDo) {
    const int watched = pc()->rewardedWatch;
    const std::size_t routines = hero()->RunningRoutineCount();
    Press(panel->btnNuke);
    // The press was allowed while the hero lived, so the state has to be checked again when the
    // video pays. The routine count stays put although the gate reports success.
    hero()->SetIsAlive(false);  // while the video plays
    gate.Finish(true);
    EXPECT_EQ(hero()->RunningRoutineCount(), routines);
    EXPECT_EQ(pc()->rewardedWatch, watched + 1) << "the video was watched all the same";
}

struct Blocked {
    const char* why;
    std::function<void(CastPanel&, PlayerController*, PlayerPhysics*)> enter;
    // A usable run is alive, on and not frozen. Each row departs from that in exactly one value,
    // so a guard that is removed cannot hide behind another.
    bool alive, runOn, frozen;  // what the state must be, so each case tests one guard
};

void PrintTo(const Blocked& b, std::ostream* os) { *os << b.why; }

class CastPanelBlocked : public CastPanel, public ::testing::WithParamInterface<Blocked> {};

TEST_P(CastPanelBlocked, NoButtonAsksForAVideoOrSpendsATicket) {
    const Blocked& b = GetParam();
    b.enter(*this, pc(), hero());
    // Confirms the state before pressing; otherwise a case could pass because of a different guard
    // from the one it names.
    ASSERT_EQ(pc()->isPlayerAlive(), b.alive);
    ASSERT_EQ(pc()->isRunOn(), b.runOn);
    ASSERT_EQ(pc()->isFrozen(), b.frozen);
    const int watched = pc()->rewardedWatch;
    for (const Help& h : kHelps) {
        SCOPED_TRACE(h.name);
        Press(panel->*h.button);
        // Zero can be used outright here, because the fixture and its gate are new for each test
        // and nothing was pressed before.
        EXPECT_EQ(gate.requests, 0);
        EXPECT_FALSE(gate.open());
    }
    EXPECT_EQ(pc()->rewardedWatch, watched);
    EXPECT_FLOAT_EQ(pc()->_currentHP, 150.0f);
}

INSTANTIATE_TEST_SUITE_P(
    WhileTheHeroCannotUseIt, CastPanelBlocked,
    ::testing::Values(
        Blocked{"HeroDead", [](CastPanel&, PlayerController*, PlayerPhysics* hero) { hero->SetIsAlive(false); },
                false, true, false},
        Blocked{"RunEnding",
                [](CastPanel&, PlayerController* pc, PlayerPhysics* hero) {
                    pc->WinGame();
                    hero->SetIsAlive(true);  // only the ending itself stands in the way
                },
                true, false, false},
        Blocked{"FrozenByAPopup", [](CastPanel&, PlayerController* pc, PlayerPhysics*) { pc->PauseGame(); }, true,
                true, true}),
    [](const ::testing::TestParamInfo<Blocked>& info) { return std::string(info.param.why); });

}  // namespace
