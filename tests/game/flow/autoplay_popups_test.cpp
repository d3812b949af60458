// The built-in player before the run popups: it watches for a revive or the gold bonus only
// when it can pay, declines otherwise, and gives a dragging run up through the pause popup.
#include <gtest/gtest.h>

#include "game/autoplay/autoplayer.h"
#include "game/flow/popup_pause.h"
#include "game/flow/popup_quit.h"
#include "game/flow/popup_result.h"
#include "game/flow/popup_revive.h"
#include "tests/game/flow/fake_reward_gate.h"
#include "tests/support/game_fixture.h"

namespace {

// Lets the automatic player face the popups of a run while the test controls whether a reward can
// be paid for. SetUp starts a run first and only then adds the player to the world, which acts as
// frames pass. A test kills the hero or lets patience run out, then waits with RunUntil for a gate
// request, a closed popup or a reported result. The gate is installed when the fixture is
// constructed, before the scene boots.
class AutoplayPopups : public GameFixture {
protected:
    void SetUp() override {
        Boot();
        StartRun();
        // With no tickets left, the fake gate alone decides whether the player can pay.
        ResourcesDataController::SetResource(ResourcesType::VIDEO_TICKET, 0);
        player.runs = 100;
        player.onRunEnded = [this](const AutoplayRunResult& r) { results.push_back(r); };
        session.world().AddSystem(&player);
    }
    // The player is a member of this class and is destroyed before the base fixture's session, so
    // it has to leave the world first.
    void TearDown() override { session.world().RemoveSystem(&player); }
    void Kill() { pc()->TakeDamage(pc()->GetMaxHP() + 5.0f, true); }
    bool LoseOpen() { return ui()->poupLose->isOpen(); }

    FakeRewardGate gate;
    Autoplayer player;
    std::vector<AutoplayRunResult> results;
};

TEST_F(AutoplayPopups, WatchesForTheReviveWhenItCanPay) {
    Kill();
    ASSERT_TRUE(pc()->popupRevive->isOpen());
    ASSERT_TRUE(RunUntil([&] { return gate.requests > 0; }, 200)) << "it pressed the revive control";
    EXPECT_EQ(gate.lastPosition, RewardedPositionType::Revive);
    gate.Finish(true);
    EXPECT_TRUE(pc()->isPlayerAlive());
    EXPECT_TRUE(RunUntil([&] { return !pc()->IsPause; }, 200)) << "and resumed with a touch on the stick";
}

TEST_F(AutoplayPopups, DeclinesTheReviveWhenItCannotPay) {
    Kill();
    ASSERT_TRUE(pc()->popupRevive->isOpen());
    gate.canPay = false;  // the video went away after the offer was made
    ASSERT_TRUE(RunUntil([&] { return !pc()->popupRevive->isOpen(); }, 100)) << "well before the 5 s count ends";
    EXPECT_EQ(gate.requests, 0);
    EXPECT_TRUE(RunUntil([&] { return LoseOpen() || !results.empty(); }, 200));
}

TEST_F(AutoplayPopups, TakesTheGoldBonusOnlyWithGoldAndAWayToPay) {
    struct Case {
        float gold;
        bool canPay;
        bool bonus;
    };
    // Gold without a way to pay, and a way to pay without gold, must both end in a decline.
    const Case cases[] = {{20, true, true}, {20, false, false}, {0, true, false}};
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        SCOPED_TRACE(c.canPay);
        // SetUp started the first run; for later cases the player has to start the next one
        // itself, and the hero must be alive and unpaused before he is killed again.
        if (!first) {
            ASSERT_TRUE(RunUntil([&] { return pc() && pc()->isPlayerAlive() && !pc()->IsPause; }, 1000));
        }
        first = false;
        gate.requests = 0;
        // Must be set before the kill so that death leads straight to the defeat popup. The case's
        // own value is applied only once that popup is open.
        gate.canPay = false;  // no revive offer
        pc()->collectedGold = c.gold;
        // Taken before the kill, so the check at the end of the pass counts exactly one new report
        // whichever button was used.
        const std::size_t before = results.size();
        Kill();
        ASSERT_TRUE(RunUntil([&] { return LoseOpen(); }, 200));
        gate.canPay = c.canPay;
        if (c.bonus) {
            ASSERT_TRUE(RunUntil([&] { return gate.requests > 0; }, 200));
            EXPECT_EQ(gate.lastPosition, RewardedPositionType::GetCoins);
            gate.Finish(true);
            EXPECT_FALSE(LoseOpen());
        } else {
            Frames(95);  // just short of the decline delay
            EXPECT_TRUE(LoseOpen()) << "it waits for the decline control";
            ASSERT_TRUE(RunUntil([&] { return !LoseOpen(); }, 200));
            EXPECT_EQ(gate.requests, 0);
        }
        EXPECT_EQ(results.size(), before + 1) << "the run is reported once";
        ASSERT_FALSE(results.empty());
        EXPECT_EQ(results.back().gold, static_cast<long long>(c.gold));
    }
}

TEST_F(AutoplayPopups, GivesADraggingRunUpThroughThePauseAndTheConfirmation) {
    player.patienceSeconds = 1.0;
    gate.canPay = false;
    bool sawPause = false, sawQuit = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            PopupPause* pause = ui()->popupPause.get();
            // The popups are open only for part of the wait, so each sighting is latched instead
            // of being checked at the end.
            sawPause = sawPause || pause->isOpen();
            sawQuit = sawQuit || (pause->popupQuit && pause->popupQuit->isOpen());
            return !results.empty();
        },
        1500));
    EXPECT_TRUE(sawPause);
    EXPECT_TRUE(sawQuit);
    EXPECT_FALSE(results.back().win);
}

}  // namespace
