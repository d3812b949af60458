/*
 * Puts the static currency state back to a known start, so that nothing carries over from one test
 * to the next, and gives fixtures a running world with a canvas to build on. Fixtures with a world
 * of their own can call the reset alone.
 */
#pragma once
// A World with one empty first scene, an in-memory preference store and fresh currency
// events, for the currency displays.
#include <gtest/gtest.h>

#include "engine/core/object_api.h"
#include "engine/input/input_driver.h"
#include "engine/prefs/preferences.h"
#include "game/content/ui_builder.h"
#include "game/persistence/resources_data_controller.h"

namespace meta_test {

inline void ResetCurrencies() {
    // The store is swapped before InitData, so the currencies start from the in-memory one.
    engine::PlayerPrefs::UseMemoryStore();
    ResourcesDataController::isInitialized = false;
    ResourcesDataController::OnResourceChange.clear();
    ResourcesDataController::InitData();
}

class CurrencyWorld : public ::testing::Test {
protected:
    CurrencyWorld() {
        ResetCurrencies();
        engine::SceneManager::RegisterScene("Boot", [](engine::Scene&) {});
        world.LoadFirstScene("Boot");
        canvas = ui_build::Canvas("Canvas", 10);
    }
    // The body runs before the members are destroyed, so the listeners are dropped while the world
    // still exists.
    ~CurrencyWorld() override { ResetCurrencies(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(1.0 / 60.0);
    }
    static std::size_t Listeners(ResourcesType type) {
        return ResourcesDataController::OnResourceChange[type].listenerCount();
    }

    engine::World world;
    engine::GameObject* canvas = nullptr;
    engine::InputDriver input;
};

}  // namespace meta_test
