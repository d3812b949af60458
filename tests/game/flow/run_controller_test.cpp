// The run controller through the real gameplay scene: stat rules, experience and level,
// damage and healing guards, the freeze, the end of a run and its gold, and a victory.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/joystick.h"
#include "engine/log/log.h"
#include "game/choice/level_up_data.h"
#include "game/enemies/enemy_unit.h"
#include "game/flow/game_data_controller.h"
#include "game/flow/popup_result.h"
#include "game/persistence/player_profile.h"
#include "game/player/global_stat_data.h"
#include "game/player/hero_stat_data.h"
#include "game/player/player_movement.h"
#include "game/player/player_physics.h"
#include "game/presentation/ui_hp_progress.h"
#include "tests/support/game_fixture.h"

namespace {

// Plays runs in the booted gameplay scene and checks the rules the run controller applies to
// stats, experience, health, freezing and the end of a run. SetUp boots the game and starts a run,
// so a test begins with a hero in play. Rules that act at once are checked right after the call,
// often with stats written straight into the controller's fields. Popups, the way back to the menu
// and scene reloads need frames, so those tests wait with RunUntil. A reload replaces the
// controller, so it has to be fetched again through pc() afterwards.
class RunController : public GameFixture {
protected:
    void SetUp() override {
        Boot();
        StartRun();
    }
    float Gold() { return ResourcesDataController::GetResource(ResourcesType::GOLD); }
    // Accepts either result, so a test that waits on this and then asserts which popup is open
    // fails clearly on the wrong one instead of timing out.
    bool ResultOpen() {
        UIGameplayController* u = ui();
        return (u->poupLose && u->poupLose->isOpen()) || (u->poupWin && u->poupWin->isOpen());
    }
};

TEST_F(RunController, ReductionsCompoundAndStopAtTheFloor) {
    struct Case {
        float heroArmor, runArmor, reduction;
        float heroCooldown, runCooldown, rate;
    };
    // The results are the share that remains, not the share taken off: no armour gives 1. The two
    // sources multiply, so 0.2 and 0.3 leave 0.8 * 0.7 = 0.56, where adding them would leave 0.5.
    // Both rates stop at 0.2.
    const Case cases[] = {
        {0.9f, 0.9f, 0.2f, 0.5f, 0.7f, 0.2f},    // would be 0.01 and 0.15 without the floors
        {0.5f, 0.0f, 0.5f, 0.2f, 0.25f, 0.6f},
        {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f},
        {0.2f, 0.3f, 0.56f, 0.1f, 0.1f, 0.81f},
    };
    PlayerController* p = pc();
    for (const Case& c : cases) {
        p->playerStats.armorMulti = c.heroArmor;
        p->gameplayStats.armorMulti = c.runArmor;
        p->playerStats.coolDown = c.heroCooldown;
        p->gameplayStats.coolDown = c.runCooldown;
        EXPECT_NEAR(p->GetDamageReduction(), c.reduction, 1e-5f) << c.heroArmor << " and " << c.runArmor;
        EXPECT_NEAR(p->GetCooldownRate(), c.rate, 1e-5f) << c.heroCooldown << " and " << c.runCooldown;
    }
}

TEST_F(RunController, StatsComposeFromHeroLevelUpgradesAndChapter) {
    HeroStatData hero;
    hero.heroName = "TestHero";
    hero.id = 99;
    hero.baseStat.maxHP = 100;
    hero.baseStat.speed = 6;
    // The three arrays are read by index: damage 0.1 at level 1, gold 0.5 at level 10. The gold
    // entry is last, so it must not appear in the gold multiplier checked below.
    hero.characterData.arrAbility = {Ability::Damage, Ability::Gold};
    hero.characterData.arrAbilityBuff = {0.1f, 0.5f};
    hero.characterData.arrAbilityLevelUnlock = {1, 10};
    GameDataController* gd = GameDataController::Instance();
    // Asserted before heroData is pointed at the local hero, so leaving early here cannot leave
    // the controller with a pointer to a destroyed object. The end of the test clears that pointer
    // for the same reason.
    ASSERT_TRUE(gd && gd->menuStatData && gd->shopStatData);
    const float menuDefault = gd->menuStatData->deafaultStat.damageMulti;
    // Global stats are added on top of their defaults before multiplying: with a default of 1,
    // damage would be 1.1 * 1.25 = 1.375. The shop's 20 HP joins the hero's 100 as a plain sum.
    gd->menuStatData->SetGlobalStat(CharacterStatType::DAMAGE_MULTI, 0.25f);
    gd->shopStatData->SetGlobalStat(CharacterStatType::MAX_HP, 20.0f);

    PlayerController* p = pc();
    p->heroData = &hero;
    PlayerProfile::_CurrentChapter = 3;
    p->InitPlayerStatData();
    // The level-0 damage step (1.1), times the menu upgrade on top of its default.
    EXPECT_NEAR(p->playerStats.damageMulti, 1.1f * (menuDefault + 0.25f), 1e-4f);
    EXPECT_NEAR(p->playerStats.maxHP, 120.0f + gd->menuStatData->deafaultStat.maxHP + gd->shopStatData->deafaultStat.maxHP,
                1e-3f);
    // Chapter 3: 1.1 squared; the last (max-level) entry never counts.
    const float upgradesGold = gd->menuStatData->deafaultStat.goldMulti * gd->shopStatData->deafaultStat.goldMulti;
    EXPECT_NEAR(p->playerStats.goldMulti, 1.21f * upgradesGold, 1e-4f);
    p->heroData = nullptr;
}

TEST_F(RunController, ExperienceLevelsUpOnlyPastTheNeedAndOnePickUpAtATime) {
    PlayerController* p = pc();
    // With a multiplier of 1 the amounts below count exactly as written.
    p->playerStats.expMulti = 1;
    const float base = p->levelUpData->baseLevel;
    // Level 3 needs three times the base. A base above 0.5 puts that above 1.5, so the single
    // point added later cannot cause another level-up.
    ASSERT_GT(base, 0.5f);
    p->AddExp(base);
    EXPECT_EQ(p->CurentLevel, 1) << "the need itself is not more than the need";
    EXPECT_FLOAT_EQ(p->CurrentExp(), base);
    p->AddExp(0.01f);
    EXPECT_EQ(p->CurentLevel, 2);
    EXPECT_FLOAT_EQ(p->CurrentExp(), 0.0f) << "the overshoot is dropped";

    p->AddExp(100.0f);
    EXPECT_EQ(p->CurentLevel, 3) << "one level per pick-up however large";
    EXPECT_FLOAT_EQ(p->CurrentExp(), 0.0f);
    p->AddExp(1.0f);
    EXPECT_EQ(ui()->levelText->text(), "等级 3");
    // One point out of the level 3 need, so the bar fills to 1 / (3 * base).
    EXPECT_NEAR(ui()->levelProgress->fillAmount(), 1.0f / (3.0f * base), 1e-5f);

    p->playerPhysics->SetIsAlive(false);
    p->AddExp(50.0f);
    EXPECT_FLOAT_EQ(p->CurrentExp(), 1.0f) << "experience while not alive is dropped";
    p->playerPhysics->SetIsAlive(true);
}

// A negative amount heals, and true as the second argument takes the amount in full without the
// armour reduction. Death comes only below 0 HP, and from then on neither healing nor damage has
// an effect.
TEST_F(RunController, DamageAndHealingGuards) {
    PlayerController* p = pc();
    const float max = p->GetMaxHP();
    ASSERT_GT(max, 0.0f);
    p->TakeDamage(-1000.0f, true);
    EXPECT_FLOAT_EQ(p->_currentHP, max) << "a heal caps at max HP";

    p->TakeDamage(max, true);
    EXPECT_FLOAT_EQ(p->_currentHP, 0.0f);
    EXPECT_TRUE(p->isPlayerAlive()) << "exactly 0 HP keeps the hero alive";
    EXPECT_FLOAT_EQ(p->playerHpProgress->getAmount(), 0.0f);

    p->playerStats.armorMulti = 0.5f;
    // Starting from 0, the heal gives 10 and the halved hit of 4 takes 2, which leaves 8.
    p->TakeDamage(-10.0f, true);
    p->TakeDamage(4.0f, false);
    EXPECT_FLOAT_EQ(p->_currentHP, 8.0f) << "a reduced hit takes half with 50% armour";

    // Taken in full, 8 - 11 = -3, so HP is not clamped at 0. Halved by the armour, the hit would
    // have left the hero alive at 2.5.
    p->TakeDamage(11.0f, true);
    EXPECT_FLOAT_EQ(p->_currentHP, -3.0f);
    EXPECT_FALSE(p->isPlayerAlive());
    p->TakeDamage(-50.0f, true);
    EXPECT_FLOAT_EQ(p->_currentHP, -3.0f) << "a dead hero cannot be healed";
    p->TakeDamage(50.0f, false);
    EXPECT_FLOAT_EQ(p->_currentHP, -3.0f) << "nor hurt further";
}

TEST_F(RunController, AStrayTouchDoesNotUnfreezeButAnArmedOneDoes) {
    PlayerController* p = pc();
    engine::Joystick* stick = p->playerMovement->joystick.get();
    ASSERT_NE(stick, nullptr);
    p->PauseGame();
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    // The joystick receives the touch that resumes the game, so tapping it before anything has
    // armed the unfreeze is the stray touch to be ignored.
    input.TapObject(*stick->gameObject());
    Frames(2);
    EXPECT_EQ(engine::Time::timeScale, 0.0f) << "no popup armed the unfreeze";
    EXPECT_TRUE(p->IsPause);

    p->CanUnPauseGame(true);
    EXPECT_TRUE(p->TapToContinue->activeSelf());
    input.TapObject(*stick->gameObject());
    Frames(2);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(p->IsPause);
    EXPECT_FALSE(p->TapToContinue->activeSelf());

    // An arming kept from here would let the first stray touch end the next freeze.
    p->CanUnPauseGame(true);
    EXPECT_FALSE(p->CanUnPause) << "arming without a freeze does nothing";
}

TEST_F(RunController, ADefeatPaysTheGoldRoundedHalfToEvenAndReturnsToTheMenu) {
    struct Case {
        float gathered;
        float paid;
    };
    // The two halves round in different directions, 12.5 down to 12 and 13.5 up to 14, which
    // rounding halves always up or always down would not give.
    const Case cases[] = {{12.5f, 12.0f}, {13.5f, 14.0f}, {7.49f, 7.0f}, {0.0f, 0.0f}};
    bool first = true;
    for (const Case& c : cases) {
        // SetUp has already started the run for the first case. Later cases begin from the menu
        // that the previous one returned to.
        if (!first) StartRun();
        first = false;
        PlayerController* p = pc();
        // The balance carries over from case to case, so the payment is measured as a difference.
        const float before = Gold();
        p->collectedGold = c.gathered;
        p->GiveUp();
        EXPECT_FALSE(p->isPlayerAlive());
        EXPECT_EQ(Gold() - before, c.paid) << "gathered " << c.gathered;
        EXPECT_EQ(engine::Time::timeScale, 0.0f) << "a defeat freezes the game";
        // The time scale is already 0 here, so a delay counted in game time would never open the
        // result.
        ASSERT_TRUE(RunUntil([&] { return ResultOpen(); }, 200)) << "the result shows after 1.2 s of real time";
        EXPECT_TRUE(ui()->poupLose->isOpen());
        EXPECT_FLOAT_EQ(p->lastLevelData().goldGain, c.paid);
        // The button may appear later than the popup itself, so the click waits until it is
        // active.
        ASSERT_TRUE(RunUntil([&] { return ui()->poupLose->btnNoThanks->gameObject()->activeInHierarchy(); }, 200));
        ASSERT_TRUE(input.Click(*ui()->poupLose->btnNoThanks));
        ASSERT_TRUE(RunUntil([&] { return Menu()->activeInHierarchy(); }, 400));
        EXPECT_EQ(engine::Time::timeScale, 1.0f);
        EXPECT_EQ(ui()->levelText->text(), "等级 1");
    }
}

TEST_F(RunController, AHeroKilledWithNoVideoReadyEndsTheRunAtOnce) {
    ResourcesDataController::SetResource(ResourcesType::VIDEO_TICKET, 0);  // nor a ticket to pay with
    PlayerController* p = pc();
    // The extra 5 matters, since damage that left exactly 0 HP would keep the hero alive and the
    // run going.
    p->TakeDamage(p->GetMaxHP() + 5.0f, true);
    EXPECT_TRUE(p->IsPause) << "no rewarded video: the defeat begins in the same call";
    ASSERT_TRUE(RunUntil([&] { return ResultOpen(); }, 200));
    EXPECT_TRUE(ui()->poupLose->isOpen());
}

TEST_F(RunController, KillingTheBossAdvancesTheChapterAndReloadsTheGameplayScene) {
    // The checks for chapter 2 below rely on starting from chapter 1.
    ASSERT_EQ(static_cast<int>(PlayerProfile::_CurrentChapter), 1);
    EnemyUnit* boss = SpawnTimelineBoss();
    ASSERT_NE(boss, nullptr) << "the timeline has a boss wave";
    Frames(2);
    boss->Kill();
    EXPECT_GT(boss->hp, 0.0f) << "the kill-all blast does not touch a boss";
    PlayerController* oldController = pc();
    // The id is copied now because the old controller is gone after the reload. A new one could
    // sit at the same address, so comparing pointers would not prove a replacement.
    const auto oldId = oldController->GetInstanceID();
    // The chapter and the win signal change within this call, before any frame runs. The old
    // controller stays usable until the result is closed, which is what starts the reload.
    boss->TakeDamage(10000.0f);
    EXPECT_EQ(static_cast<int>(PlayerProfile::_CurrentChapter), 2);
    EXPECT_TRUE(GameDataController::Instance()->signalWinGame);
    ASSERT_TRUE(RunUntil([&] { return ui()->poupWin->isOpen(); }, 200));
    EXPECT_EQ(oldController->lastLevelData().chappter, 2) << "the result shows the chapter just reached";
    EXPECT_GE(oldController->lastLevelData().creatureKilled, 1) << "the boss counts as a kill";

    ASSERT_TRUE(RunUntil([&] { return ui()->poupWin->btnNoThanks->gameObject()->activeInHierarchy(); }, 200));
    ASSERT_TRUE(input.Click(*ui()->poupWin->btnNoThanks));
    // Controller and menu are tested for null first, because there are frames during the swap when
    // neither may exist.
    ASSERT_TRUE(RunUntil([&] { return pc() && pc()->GetInstanceID() != oldId && Menu() && Menu()->activeInHierarchy(); }, 1500))
        << "closing the result reloads the gameplay scene, which shows the menu after the winning move";
    EXPECT_FALSE(GameDataController::Instance()->signalWinGame) << "the fresh scene consumed the signal";
    EXPECT_EQ(ui()->menuTitleText->text(), "章 2");
}

}  // namespace
