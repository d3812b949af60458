#pragma once
// The real game booted on the real assets with an in-memory preference store, for tests
// that drive it through its own objects: press play, run frames, read the run's state.
#include <gtest/gtest.h>

#include <functional>

#include "engine/app/application.h"
#include "engine/core/object_api.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input_driver.h"
#include "engine/physics/physics2d.h"
#include "engine/prefs/preferences.h"
#include "game/content/game_session.h"
#include "game/enemies/enemy_manager.h"
#include "game/flow/loading_manager.h"
#include "game/flow/player_controller.h"
#include "game/flow/ui_gameplay_controller.h"
#include "game/persistence/resources_data_controller.h"

class GameFixture : public ::testing::Test {
protected:
    GameFixture() {
        engine::PlayerPrefs::UseMemoryStore();
        engine::Random::InitState(1234);
        engine::Application::quitRequested = false;
        ResourcesDataController::isInitialized = false;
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
    // Presses play and waits until the hero is out on the field.
    void StartRun() {
        ASSERT_TRUE(RunUntil([&] { return !Loading(); })) << "the blocking panel never went";
        ASSERT_TRUE(input.Click(*ui()->btnPlay)) << "the play control must be reachable";
        ASSERT_TRUE(session.RunUntil([&] { return pc() && pc()->isPlayerAlive(); }, 3000)) << "the run never began";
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
    engine::GameObject* Menu() {
        UIGameplayController* u = ui();
        return u ? u->uiMenu.get() : nullptr;
    }

    GameSession session;
    engine::InputDriver input;
};
