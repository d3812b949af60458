#pragma once
// The real game booted on the real assets with an in-memory preference store, for tests
// that drive it through its own objects: press play, run frames, read the run's state.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/application.h"
#include "engine/core/object_api.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input_driver.h"
#include "engine/physics/physics2d.h"
#include "engine/prefs/preferences.h"
#include "game/choice/popup_choose_skill.h"
#include "game/content/game_session.h"
#include "game/enemies/enemy_manager.h"
#include "game/enemies/enemy_unit.h"
#include "game/flow/loading_manager.h"
#include "game/flow/player_controller.h"
#include "game/flow/ui_gameplay_controller.h"
#include "game/persistence/resources_data_controller.h"
#include "game/skills/player_skills.h"
#include "tests/support/returning_player.h"

class GameFixture : public ::testing::Test {
protected:
    GameFixture() {
        engine::PlayerPrefs::UseMemoryStore();
        engine::Random::InitState(1234);
        engine::Application::quitRequested = false;
        ResourcesDataController::isInitialized = false;
        SeedReturningPlayer();
    }
    ~GameFixture() override {
        engine::Time::timeScale = 1;
        engine::Physics2D::ResetSettings();
    }

    // Boots to the main menu.
    void Boot() {
        ASSERT_TRUE(session.Start()) << "the authored data must load";
        ASSERT_TRUE(session.RunUntil([&] { return Menu() && Menu()->activeInHierarchy() && !Loading(); }, 3000))
            << "the main menu never showed";
    }
    // Presses play, waits until the hero is out on the field and takes the first card of
    // the run's first choice, then resumes play as the next touch would.
    void StartRun() {
        ASSERT_TRUE(RunUntil([&] { return !Loading(); })) << "the blocking panel never went";
        ASSERT_TRUE(input.Click(*ui()->btnPlay)) << "the play control must be reachable";
        ASSERT_TRUE(session.RunUntil([&] { return pc() && pc()->isPlayerAlive(); }, 3000)) << "the run never began";
        TakeChoice(0);
    }
    // The level-up choice on screen, if any.
    PopupChooseSkill* Choice() {
        PlayerSkills* skills = pc() ? pc()->playerSkills.get() : nullptr;
        auto* choose = skills ? dynamic_cast<PopupChooseSkill*>(skills->popupChooseSkill.get()) : nullptr;
        return choose && choose->choosing() ? choose : nullptr;
    }
    // Taps a card of the open level-up choice (the gold card when it is alone), declines
    // a rewarded offer that follows, and resumes play. Nothing when no choice is open.
    void TakeChoice(int card) {
        PopupChooseSkill* choose = Choice();
        if (!choose) return;
        engine::Button* tap = nullptr;
        if (card < static_cast<int>(choose->skillSlots.size()) && choose->skillSlots[card]->gameObject()->activeSelf())
            tap = choose->skillSlots[card]->button.get();
        else if (choose->slotAddGold && choose->slotAddGold->gameObject()->activeSelf())
            tap = choose->slotAddGold->button.get();
        ASSERT_NE(tap, nullptr) << "the choice shows no card to take";
        ASSERT_TRUE(input.Click(*tap));
        Frames(1);
        if (choose->offerOpen()) choose->ClosePopupRewardChoosedSkill();
        pc()->UnPauseGame();
    }
    void Frames(int n, double dt = 1.0 / 50.0) {
        for (int i = 0; i < n; ++i) session.world().Frame(dt);
    }
    // Game seconds at one fixed step per frame.
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 50.0))); }
    bool RunUntil(const std::function<bool()>& p, int maxFrames = 3000) { return session.RunUntil(p, maxFrames, 0.02); }

    // The covering panel of a scene change is up.
    bool Loading() { return LoadingManager::ScreenCovered(); }
    PlayerController* pc() { return engine::FindObjectOfType<PlayerController>(); }
    UIGameplayController* ui() { return engine::FindObjectOfType<UIGameplayController>(true); }
    EnemyManager* enemies() { return engine::FindObjectOfType<EnemyManager>(); }
    // The timeline's boss, placed in the run with 500 hit points; nullptr when the
    // timeline has no boss wave.
    EnemyUnit* SpawnTimelineBoss() {
        EnemyManager* em = enemies();
        if (!em || !em->enemyWaveDataSO) return nullptr;
        EnemyUnit* bossTemplate = nullptr;
        for (const EnemyWave& w : em->enemyWaveDataSO->enemyWaves)
            if (w.level == 6) bossTemplate = w.enemyTemplate.get();
        if (!bossTemplate) return nullptr;
        EnemyUnit* boss = em->InitEnemy(bossTemplate);
        boss->InitStat(5, 500.0f, 1.0f, 10, 1.0f, -1.0f, 0.0f);
        return boss;
    }
    engine::GameObject* Menu() {
        UIGameplayController* u = ui();
        return u ? u->uiMenu.get() : nullptr;
    }

    GameSession session;
    engine::InputDriver input;
};
