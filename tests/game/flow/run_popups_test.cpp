// The run popups through the real gameplay scene: pause and its skill slots, the quit
// confirmation, the revive offer and its countdown, the results and their gold bonus,
// and the in-run screen's pause, totals and level bar.
#include <gtest/gtest.h>

#include "engine/input/joystick.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "game/flow/game_data_controller.h"
#include "game/flow/popup_pause.h"
#include "game/flow/popup_quit.h"
#include "game/flow/popup_result.h"
#include "game/flow/popup_revive.h"
#include "game/persistence/player_profile.h"
#include "game/player/player_movement.h"
#include "game/skills/player_skills.h"
#include "tests/game/flow/fake_reward_gate.h"
#include "tests/support/game_fixture.h"

namespace {

// The fixture puts a test inside a running game with no video tickets, so a revive or a gold bonus
// can be paid only by what the test adds itself: a ticket, or a FakeRewardGate on its stack. The
// accessors go through ui() and pc() at each call and keep no pointer, because winning a run
// reloads the scene and replaces the objects behind them.
class RunPopupsTest : public GameFixture {
protected:
    void SetUp() override {
        Boot();
        StartRun();
        // A held ticket pays at once and opens no video request. One left in the profile would
        // therefore also bring up a revive offer in the tests that expect none.
        ResourcesDataController::SetResource(ResourcesType::VIDEO_TICKET, 0);
    }
    float Gold() { return ResourcesDataController::GetResource(ResourcesType::GOLD); }
    float Tickets() { return ResourcesDataController::GetResource(ResourcesType::VIDEO_TICKET); }
    PopupPause* Pause() { return ui()->popupPause.get(); }
    PopupQuit* Quit() { return Pause()->popupQuit.get(); }
    PopupRevive* Revive() { return pc()->popupRevive.get(); }
    // A missing button counts as not shown, and so does an active button under a hidden parent,
    // since activeInHierarchy looks at the parents too.
    bool Shown(const engine::Ref<engine::Button>& b) { return b && b->gameObject()->activeInHierarchy(); }
    // Five points above maximum health, so one blow is enough even at full health. Whether an
    // offer or the defeat follows depends on the tickets and the gate at that moment.
    void Kill() { pc()->TakeDamage(pc()->GetMaxHP() + 5.0f, true); }
    // The joystick is where the game listens for the touch that ends an armed freeze; the same
    // touch resumes nothing while CanUnPause is off.
    void TouchStick() { input.TapObject(*pc()->playerMovement->joystick->gameObject()); }
    // Gives the run up with this much gold and waits for the defeat popup.
    void LoseWithGold(float gold) {
        // The gold must be in place before GiveUp, because the run's gold is paid out as the run
        // ends. Callers that read Gold() after this helper already have that payment in their
        // baseline.
        pc()->collectedGold = gold;
        pc()->GiveUp();
        // The wait is needed because the defeat popup opens some time after the hero falls. A
        // fatal assertion leaves only this helper, so the calling test runs on after a failure
        // here.
        ASSERT_TRUE(RunUntil([&] { return ui()->poupLose->isOpen(); }, 200));
    }
    // The hero holds exactly these skills of the pool's lists.
    void HoldSkills(int actives, int passives) {
        PlayerSkills* skills = pc()->playerSkills.get();
        GameDataController* gd = GameDataController::Instance();
        ASSERT_GE(static_cast<int>(gd->activeSkills.size()), actives);
        ASSERT_GE(static_cast<int>(gd->passiveSkills.size()), passives);
        // Clearing first makes the counts below exact whatever the hero held before.
        skills->ResetSkill();
        for (int i = 0; i < actives; ++i) skills->AddSkill(gd->activeSkills[static_cast<std::size_t>(i)]->id);
        for (int i = 0; i < passives; ++i) skills->AddSkill(gd->passiveSkills[static_cast<std::size_t>(i)]->id);
        // Callers index these lists directly, so a skill that did not become an entry of its own
        // has to stop the helper here, before an index runs past the end.
        ASSERT_EQ(static_cast<int>(skills->playerActiveSkill.size()), actives);
        ASSERT_EQ(static_cast<int>(skills->playerPassiveSkill.size()), passives);
    }
};

TEST_F(RunPopupsTest, PauseShowsTwoActivesAndOnePassiveInTheirSlotsAndLocksTheRest) {
    HoldSkills(2, 1);
    // The capture has to exist before the click, since the lines counted at the end are written
    // while the popup fills its slots.
    engine::LogCapture log;
    ASSERT_TRUE(input.Click(*ui()->btnPause));
    Frames(1);
    PopupPause* p = Pause();
    ASSERT_TRUE(p->isOpen());
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    PlayerSkills* skills = pc()->playerSkills.get();
    // Slots 0 to 3 belong to actives and slot 4 to the passive. With two actives and one passive,
    // slots 0, 1 and 4 are filled, and the null entries at 2 and 3 mark the slots expected to be
    // locked.
    const BaseSkill* held[PopupPause::kSlots] = {skills->playerActiveSkill[0].get(), skills->playerActiveSkill[1].get(),
                                                 nullptr, nullptr, skills->playerPassiveSkill[0].get()};
    for (int slot = 0; slot < PopupPause::kSlots; ++slot) {
        SCOPED_TRACE(slot);
        if (const BaseSkill* s = held[slot]) {
            EXPECT_EQ(p->arrTxtNameSkill[slot]->text(), s->skillName);
            EXPECT_EQ(p->arrTxtDescriptSkill[slot]->text(), s->skillDescription);
            EXPECT_EQ(p->arrIconSkill[slot]->sprite, s->iconSkill);
            EXPECT_EQ(p->arrBgSkill[slot]->color, slot < 4 ? p->activeSkillColor : p->passiveSkillColor);
        } else {
            EXPECT_EQ(p->arrTxtNameSkill[slot]->text(), "?");
            EXPECT_EQ(p->arrTxtLevelSkill[slot]->text(), "?");
            EXPECT_EQ(p->arrTxtDescriptSkill[slot]->text(), "?");
            EXPECT_EQ(p->arrIconSkill[slot]->sprite, p->iconLock);
            EXPECT_EQ(p->arrBgSkill[slot]->color, p->noneColor);
        }
    }
    // One line per held active and none for a locked slot. The exact count also shows that opening
    // fills the slots once: a second fill would make it four.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Active ID: "), 2u);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Passive ID: " + std::to_string(held[4]->id)), 1u);
}

// The two kinds store their level differently. An active counts from zero, so stored 0 reads 1 and
// stored 3 reads 4; a passive counts from one, so stored 1 reads 1 and stored 3 reads 3.
TEST_F(RunPopupsTest, AnActiveOfLevelZeroAndAPassiveOfLevelOneBothReadLevelOne) {
    HoldSkills(1, 1);
    PlayerSkills* skills = pc()->playerSkills.get();
    skills->playerActiveSkill[0]->level = 0;
    skills->playerPassiveSkill[0]->level = 1;
    Pause()->ShowPopup();
    EXPECT_EQ(Pause()->arrTxtLevelSkill[0]->text(), "等级 1");
    EXPECT_EQ(Pause()->arrTxtLevelSkill[4]->text(), "等级 1");
    skills->playerActiveSkill[0]->level = 3;
    skills->playerPassiveSkill[0]->level = 3;
    // LoadUI alone rewrites the texts of the popup that is already open, so changed levels show
    // without opening it again.
    Pause()->LoadUI();
    EXPECT_EQ(Pause()->arrTxtLevelSkill[0]->text(), "等级 4");
    EXPECT_EQ(Pause()->arrTxtLevelSkill[4]->text(), "等级 3");
}

// Both keys must give the same full cycle: freeze, close, arm, touch, resume. The second pass also
// depends on the first having resumed completely, because pause does not open over a freeze that
// is still in force.
TEST_F(RunPopupsTest, EscapeOrTheStartButtonPausesAndResumingNeedsATouchOnTheJoystick) {
    for (engine::Key key : {engine::Key::Escape, engine::Key::GamepadStart}) {
        SCOPED_TRACE(static_cast<int>(key));
        input.KeyDown(key);
        Frames(1);
        input.KeyUp(key);
        ASSERT_TRUE(Pause()->isOpen());
        EXPECT_EQ(engine::Time::timeScale, 0.0f);
        EXPECT_TRUE(engine::Tweens::IsTweening(PopupPause::OPEN_ANIMATION)) << "the opening plays on real time";
        // Frames keep passing while timeScale is 0, which gives the opening animation time to move
        // on before the button is clicked.
        Frames(25);
        ASSERT_TRUE(input.Click(*Pause()->btnResume));
        Frames(2);
        EXPECT_FALSE(Pause()->isOpen());
        EXPECT_EQ(engine::Time::timeScale, 0.0f) << "closing only arms the unfreeze";
        EXPECT_TRUE(pc()->TapToContinue->activeSelf());
        // Closing left the game frozen with the overlay up; this touch is the step that sets
        // timeScale back to 1 and clears IsPause.
        TouchStick();
        Frames(2);
        EXPECT_EQ(engine::Time::timeScale, 1.0f);
        EXPECT_FALSE(pc()->IsPause);
    }
}

// One press closes one layer, the topmost first: the confirmation, then the pause popup. The last
// press leaves the unfreeze armed and the hero alive, so backing out never counts as giving up.
TEST_F(RunPopupsTest, EscapeStepsBackOutOfTheConfirmationThenThePause) {
    // The release and the frame after it separate the presses. Without them the next KeyDown could
    // look like a key still held and close nothing.
    auto press = [&] {
        input.KeyDown(engine::Key::Escape);
        Frames(1);
        input.KeyUp(engine::Key::Escape);
        Frames(1);
    };
    press();
    ASSERT_TRUE(Pause()->isOpen());
    Pause()->BtnGiveUp();
    ASSERT_TRUE(Quit()->isOpen());
    press();
    EXPECT_FALSE(Quit()->isOpen());
    EXPECT_TRUE(Pause()->isOpen());
    press();
    EXPECT_FALSE(Pause()->isOpen());
    EXPECT_TRUE(pc()->TapToContinue->activeSelf());
    EXPECT_TRUE(pc()->isPlayerAlive());
}

// With no pause popup beneath it, the confirmation has to arm the unfreeze itself when cancelled,
// or the game would stay frozen. Cancelled over the pause popup it must leave CanUnPause off,
// which the test of giving up checks.
TEST_F(RunPopupsTest, TheQuitConfirmationOnItsOwnCancelsIntoAnArmedUnfreezeWithoutTheOverlay) {
    Quit()->ShowPopup();
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_TRUE(engine::Tweens::IsTweening(PopupQuit::OPEN_ANIMATION));
    Quit()->HidePopup();
    EXPECT_TRUE(pc()->CanUnPause);
    EXPECT_FALSE(pc()->TapToContinue->activeSelf());
    TouchStick();
    Frames(2);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

// Two separate reasons to refuse are tried in turn: a freeze that something else already holds,
// and a hero who is no longer alive.
TEST_F(RunPopupsTest, PauseDoesNotOpenOverAnotherFreezeOrOutsideARun) {
    pc()->PauseGame();  // a level-up choice holds the game
    input.KeyDown(engine::Key::Escape);
    Frames(1);
    input.KeyUp(engine::Key::Escape);
    EXPECT_FALSE(Pause()->isOpen());
    // Lifts the first freeze, so that it cannot be what blocks the second attempt.
    pc()->CanUnPauseGame(false);
    pc()->UnPauseGame();
    LoseWithGold(0);
    // Calling the handler itself shows that the refusal is in BtnPause and does not rest on the
    // button being hidden or covered.
    ui()->BtnPause();
    EXPECT_FALSE(Pause()->isOpen()) << "a fallen hero has no run to pause";
}

// The confirmation is opened twice, cancelled the first time and accepted the second, so the test
// also shows that a cancelled confirmation can be opened again from the same pause popup.
TEST_F(RunPopupsTest, GivingUpGoesThroughTheQuitConfirmation) {
    ASSERT_TRUE(input.Click(*ui()->btnPause));
    Frames(15);
    ASSERT_TRUE(input.Click(*Pause()->btnGiveUp));
    Frames(15);
    ASSERT_TRUE(Quit()->isOpen());
    EXPECT_TRUE(pc()->isPlayerAlive()) << "asking is not giving up";

    ASSERT_TRUE(input.Click(*Quit()->btnCancel));
    Frames(2);
    EXPECT_FALSE(Quit()->isOpen());
    EXPECT_TRUE(Pause()->isOpen()) << "cancelling goes back to the pause popup";
    EXPECT_TRUE(pc()->isPlayerAlive());
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_FALSE(pc()->CanUnPause) << "nothing resumes the game behind the pause popup";

    // Accepting must close both popups and end the run in one go. Neither may stay open over the
    // defeat popup that follows.
    ASSERT_TRUE(input.Click(*Pause()->btnGiveUp));
    Frames(15);
    ASSERT_TRUE(input.Click(*Quit()->btnAccept));
    Frames(1);
    EXPECT_FALSE(Quit()->isOpen());
    EXPECT_FALSE(Pause()->isOpen());
    EXPECT_FALSE(pc()->isPlayerAlive());
    EXPECT_FALSE(Revive()->isOpen()) << "giving up is never offered a revive";
    EXPECT_TRUE(RunUntil([&] { return ui()->poupLose->isOpen(); }, 200));
}

// The totals are written straight into the player controller, and the in-run screen picks them up
// as frames pass.
TEST_F(RunPopupsTest, ARunsTotalsShowOnTheInRunScreenAndItsTimeOnTheResult) {
    pc()->creatureKilled = 12;
    pc()->collectedGold = 7.6f;
    Seconds(3.0);
    EXPECT_EQ(ui()->killText->text(), "击杀 12");
    // The fraction is rounded to the nearest whole: 7.6 reads 8, where cutting it off would read
    // 7.
    EXPECT_EQ(ui()->goldText->text(), "金币 8");
    // The expected text comes from the run's own clock, so the test does not depend on how many
    // frames the three seconds took.
    EXPECT_EQ(ui()->timeText->text(), "时间 " + UIGameplayController::FormatRunTime(pc()->runGameSeconds()));
    LoseWithGold(5);
    EXPECT_EQ(ui()->poupLose->timeSurvived->text(), UIGameplayController::FormatRunTime(pc()->runGameSeconds()));
    EXPECT_EQ(ui()->poupLose->creature_kill->text(), "12");
}

// Fractions are cut, so 59.9 stays 0:59 and does not become 1:00. Minutes have no leading zero and
// seconds have two digits: 600.5 is ten minutes and no seconds, 10:00. A negative time is held at
// 0:00.
TEST(RunTimeText, ReadsAsMinutesAndTwoDigitSeconds) {
    const std::pair<double, const char*> cases[] = {
        {0.0, "0:00"}, {9.99, "0:09"}, {59.9, "0:59"}, {61.0, "1:01"}, {600.5, "10:00"}, {-3.0, "0:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(UIGameplayController::FormatRunTime(seconds), text) << seconds;
}

TEST_F(RunPopupsTest, TheLevelBarShowsTheLevelAndTheShareOfItsNeed) {
    // 3 of the 12 needed gives a fill of 3 / 12 = 0.25, and the level is shown as passed, with no
    // offset.
    ui()->UpdateLevelProgress(2, 3, 12);
    EXPECT_EQ(ui()->levelText->text(), "等级 2");
    EXPECT_FLOAT_EQ(ui()->levelProgress->fillAmount(), 0.25f);
}

TEST_F(RunPopupsTest, TheTapToContinueTextSitsOnADimBackdropThatLeavesTouchesToTheJoystick) {
    pc()->PauseGame();
    // Passing true is what brings the overlay up along with the armed unfreeze.
    pc()->CanUnPauseGame(true);
    engine::GameObject* tap = pc()->TapToContinue.get();
    ASSERT_TRUE(tap->activeInHierarchy());
    auto* backdrop = tap->GetComponent<engine::Image>();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_GT(backdrop->color.a, 0.3f);
    // A backdrop that took raycasts would catch the touch meant for the joystick beneath it, and
    // the game could not be resumed.
    EXPECT_FALSE(backdrop->raycastTarget);
    auto* text = tap->GetComponentInChildren<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "点击继续");
    TouchStick();
    Frames(2);
    EXPECT_FALSE(pc()->IsPause) << "the touch went through the backdrop to the joystick";
}

// ---- revive --------------------------------------------------------------------

TEST_F(RunPopupsTest, AReviveOfferLeftAloneEndsAfterFiveSecondsInDefeat) {
    // With no ticket held, the gate is what makes the offer appear at all. It must stay alive for
    // as long as the offer can still ask it for a video.
    FakeRewardGate gate;
    Kill();
    ASSERT_TRUE(Revive()->isOpen());
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_TRUE(engine::Tweens::IsTweening(PopupRevive::OPEN_ANIMATION));
    EXPECT_FLOAT_EQ(Revive()->reviveTime, 5.0f);
    Seconds(2.5);
    EXPECT_NEAR(Revive()->progress->fillAmount(), 0.5f, 0.02f) << "a linear count on real time";
    Seconds(2.4);
    EXPECT_TRUE(Revive()->isOpen());
    // 2.5 + 2.4 = 4.9 s still lies inside the five seconds; 0.2 s more makes 5.1 and ends the
    // offer. All of it passes with timeScale at 0.
    Seconds(0.2);
    EXPECT_FALSE(Revive()->isOpen());
    EXPECT_TRUE(RunUntil([&] { return ui()->poupLose->isOpen(); }, 200)) << "the run ends in defeat";
    EXPECT_FALSE(pc()->isPlayerAlive());
}

// Time spent in an open request does not count towards the five seconds, and a request that ends
// without a reward lets the count go on from where it stood.
TEST_F(RunPopupsTest, TheCountdownHoldsWhileARequestIsOpen) {
    FakeRewardGate gate;
    Kill();
    Seconds(1.0);
    ASSERT_TRUE(input.Click(*Revive()->btnRevive));
    Frames(1);
    ASSERT_TRUE(gate.open());
    EXPECT_EQ(gate.lastPosition, RewardedPositionType::Revive);
    const float held = Revive()->progress->fillAmount();
    // Twice the length of the whole offer, so a count that was still running would certainly have
    // ended it.
    Seconds(10.0);
    EXPECT_TRUE(Revive()->isOpen()) << "the video takes as long as it takes";
    EXPECT_NEAR(Revive()->progress->fillAmount(), held, 1e-4f);
    gate.Finish(false);  // closed early: nothing granted, the count goes on
    // One second was used before the request, so 1.0 + 3.5 = 4.5 s keeps the offer open and the
    // 0.6 s that follow make 5.1 and close it. A count that started over would still be open then.
    Seconds(3.5);
    EXPECT_TRUE(Revive()->isOpen());
    Seconds(0.6);
    EXPECT_FALSE(Revive()->isOpen());
    EXPECT_TRUE(RunUntil([&] { return ui()->poupLose->isOpen(); }, 200));
}

TEST_F(RunPopupsTest, ARewardAfterTheOfferEndedDoesNothing) {
    FakeRewardGate gate;
    Kill();
    ASSERT_TRUE(input.Click(*Revive()->btnRevive));
    Frames(1);
    // Closing does not withdraw the request, so the gate can still answer. The late reward must
    // find the offer ended: it may neither raise the hero nor count as a watched video.
    Revive()->ClosePopup();  // declined (or timed out) while the request was still open
    gate.Finish(true);
    Frames(2);
    EXPECT_FALSE(Revive()->reviveSucess);
    EXPECT_FALSE(pc()->isPlayerAlive());
    EXPECT_EQ(pc()->rewardedWatch, 0);
    EXPECT_TRUE(RunUntil([&] { return ui()->poupLose->isOpen(); }, 200));
}

TEST_F(RunPopupsTest, AWatchedRevivalBringsTheHeroBackAndArmsTheUnfreeze) {
    FakeRewardGate gate;
    Kill();
    ASSERT_TRUE(input.Click(*Revive()->btnRevive));
    Frames(1);
    gate.Finish(true);
    EXPECT_TRUE(Revive()->reviveSucess);
    EXPECT_FALSE(Revive()->isOpen());
    EXPECT_TRUE(pc()->isPlayerAlive());
    EXPECT_EQ(pc()->rewardedWatch, 1);
    EXPECT_TRUE(pc()->CanUnPause);
    // Longer than the five-second offer, so a countdown that outlived the successful revive would
    // have ended the run by now.
    Seconds(6.0);
    EXPECT_FALSE(ui()->poupLose->isOpen()) << "the old countdown ends nothing";
    // The gate is still installed, so the missing second offer comes from the first one being used
    // up and not from having nothing to pay with.
    Kill();
    EXPECT_FALSE(Revive()->isOpen()) << "one offer per run";
}

TEST_F(RunPopupsTest, AHeldTicketPaysTheReviveWithNoVideo) {
    // The ticket must be there before the blow, since the offer is decided when the hero falls.
    // There is no gate in this test, so the revive can come only from the ticket going from 1 to
    // 0.
    ResourcesDataController::SetResource(ResourcesType::VIDEO_TICKET, 1);
    Kill();
    ASSERT_TRUE(Revive()->isOpen()) << "a ticket is as good as a ready video for the offer";
    ASSERT_TRUE(input.Click(*Revive()->btnRevive));
    Frames(1);
    EXPECT_EQ(Tickets(), 0.0f);
    EXPECT_TRUE(pc()->isPlayerAlive());
    EXPECT_FALSE(Revive()->isOpen());
}

TEST_F(RunPopupsTest, NoReviveRunsOnceTheDefeatHasBegun) {
    Kill();  // nothing to pay with: the defeat begins at once
    ASSERT_FALSE(Revive()->isOpen());
    // The hero is down but the defeat popup is not open yet. A revive accepted in this gap would
    // leave a living hero under the popup that is already on its way.
    pc()->RevivePlayer();
    EXPECT_FALSE(pc()->isPlayerAlive());
    EXPECT_TRUE(RunUntil([&] { return ui()->poupLose->isOpen(); }, 200));
}

// The counterpart of the tests with a gate or a ticket: neither is present here, so the fall leads
// straight to the defeat popup.
TEST_F(RunPopupsTest, WithNoTicketAndNoVideoNoReviveIsOffered) {
    Kill();
    EXPECT_FALSE(Revive()->isOpen());
    EXPECT_TRUE(RunUntil([&] { return ui()->poupLose->isOpen(); }, 200));
}

// ---- results ---------------------------------------------------------------------

TEST_F(RunPopupsTest, TheBonusMultipliesTheGoldAndClosesOnce) {
    FakeRewardGate gate;
    int closes = 0;
    PopupResult* lose = ui()->poupLose.get();
    // The multiple has to be set before the popup opens, because its texts are worked out then: 37
    // * 3 = 111.
    lose->goldMultiple = 3;
    LoseWithGold(37);
    lose->onClosePopup = [&closes] { ++closes; };
    EXPECT_EQ(lose->baseLoot->text(), "37");
    EXPECT_EQ(lose->rewardLoot->text(), "111");
    EXPECT_EQ(lose->xGold->text(), "x3");
    EXPECT_TRUE(engine::Tweens::IsTweening(PopupResult::OPEN_ANIMATION));
    // Taken after the run's own 37 gold was paid, so the difference measured below is the bonus
    // alone: 37 * (3 - 1) = 74.
    const float paid = Gold();
    ASSERT_TRUE(input.Click(*lose->btnWatchGold));
    Frames(1);
    EXPECT_EQ(gate.lastPosition, RewardedPositionType::GetCoins);
    EXPECT_TRUE(lose->isOpen()) << "nothing until the video pays";
    gate.Finish(true);
    EXPECT_EQ(Gold() - paid, 74.0f) << "37 paid at the end of the run, 74 more: 111";
    EXPECT_FALSE(lose->isOpen());
    // The reward has already closed the popup. This second call must not run onClosePopup again,
    // so the counter stays at 1.
    lose->ClosePopup();
    EXPECT_EQ(closes, 1);
}

// The button can be hit only after the delay, and Click returns false until then. The checks stand
// just before the two seconds, at 1.9, and just after, at a little over 2.1.
TEST_F(RunPopupsTest, TheDeclineControlIsOutOfReachForTwoSeconds) {
    LoseWithGold(5);
    PopupResult* lose = ui()->poupLose.get();
    EXPECT_FALSE(input.Click(*lose->btnNoThanks));
    Seconds(1.9);
    EXPECT_FALSE(input.Click(*lose->btnNoThanks));
    // Gives a press that had got through a frame to take effect before the popup is checked.
    Frames(1);
    EXPECT_TRUE(lose->isOpen());
    Seconds(0.2);
    ASSERT_TRUE(input.Click(*lose->btnNoThanks));
    Frames(1);
    EXPECT_FALSE(lose->isOpen());
}

TEST_F(RunPopupsTest, NoBonusIsOfferedForARunWithoutGold) {
    // With a gate ready to pay, the zero gold is the one reason left for hiding the button.
    FakeRewardGate gate;
    LoseWithGold(0);
    PopupResult* lose = ui()->poupLose.get();
    EXPECT_FALSE(Shown(lose->btnWatchGold));
    EXPECT_FALSE(input.Click(*lose->btnWatchGold));
    // The handler is called past its hidden button and must refuse by itself, before it asks the
    // gate for anything.
    lose->WatchRewardGold();
    EXPECT_EQ(gate.requests, 0) << "no ticket or video is spent for nothing";
}

TEST_F(RunPopupsTest, AHeldTicketPaysTheGoldBonus) {
    ResourcesDataController::SetResource(ResourcesType::VIDEO_TICKET, 2);
    LoseWithGold(10);
    const float paid = Gold();
    ASSERT_TRUE(input.Click(*ui()->poupLose->btnWatchGold));
    Frames(1);
    EXPECT_EQ(Tickets(), 1.0f);
    // The base 10 gold is already in the baseline, so the bonus adds the multiple less one. The
    // multiple is left as the scene sets it, which is why the expected figure is computed.
    EXPECT_EQ(Gold() - paid, 10.0f * static_cast<float>(ui()->poupLose->goldMultiple - 1));
}

TEST_F(RunPopupsTest, AVictoryShowsTheUnlockedSkillOnlyWhenTheChapterUnlocksOne) {
    GameDataController* gd = GameDataController::Instance();
    ASSERT_FALSE(gd->skillByChappter.empty());
    ASSERT_TRUE(gd->skillByChappter.front()) << "the first won chapter unlocks a skill";
    struct Case {
        int chapter;
        bool badge;
    };
    // The last authored chapter: winning it reaches one past the list.
    const Case cases[] = {{1, true}, {static_cast<int>(gd->skillByChappter.size()) + 1, false}};
    // Chapter 1 takes the first entry of the list, so n entries serve chapters 1 to n, and winning
    // chapter n + 1 finds no skill to show.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chapter);
        // SetUp has already started the run for the first case. A later case begins in the menu
        // that the previous one returned to and needs a run of its own.
        if (c.chapter != 1) StartRun();
        PlayerProfile::_CurrentChapter = c.chapter;
        pc()->WinGame();
        ASSERT_TRUE(RunUntil([&] { return ui()->poupWin->isOpen(); }, 200));
        PopupResultWin* win = ui()->poupWin.get();
        EXPECT_FALSE(win->SkillUnlock->gameObject()->activeSelf()) << "not before 0.4 s";
        // The badge is decided 0.4 s after the popup opens; half a second is enough to tell a
        // badge that is late from one that never comes.
        Seconds(0.5);
        EXPECT_EQ(win->SkillUnlock->gameObject()->activeSelf(), c.badge);
        EXPECT_EQ(win->content->sizeDelta, c.badge ? win->sizeUnlockSkill : win->sizeNoSkill);
        if (c.badge) {
            BaseSkill* skill = gd->skillByChappter.front().get();
            EXPECT_EQ(win->skillName->text(), skill->skillName);
            EXPECT_EQ(win->iconSkill->sprite, skill->iconSkill);
            EXPECT_EQ(win->SkillUnlock->color, skill->IsActiveSkill() ? win->activeColor : win->passiveColor);
        }
        ASSERT_TRUE(RunUntil([&] { return Shown(win->btnNoThanks); }, 200));
        ASSERT_TRUE(input.Click(*win->btnNoThanks));
        // Leaving the result reloads the scene. The next round needs the menu back and the loading
        // finished before it can start a run.
        ASSERT_TRUE(RunUntil([&] { return Menu() && Menu()->activeInHierarchy() && !Loading(); }, 1500));
    }
}

}  // namespace
