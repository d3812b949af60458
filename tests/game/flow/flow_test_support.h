#pragma once
// Shared by the scene-flow tests: the game's real first scene, small stand-in scenes
// that count their builds, and frame helpers at 60 frames per second.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/object_api.h"
#include "engine/core/time.h"
#include "engine/prefs/preferences.h"
#include "game/content/boot_scene.h"
#include "game/flow/block_canvas.h"
#include "game/flow/game_data_controller.h"
#include "game/flow/loading_manager.h"

namespace flow_test {

struct SceneMarker : engine::Behaviour {};

class SceneFlow : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    SceneFlow() { engine::PlayerPrefs::UseMemoryStore(); }

    void Register(const std::string& name) {
        engine::SceneManager::RegisterScene(name, [this, name](engine::Scene&) {
            ++builds[name];
            engine::CreateGameObject(name + "Root")->AddComponent<SceneMarker>();
        });
    }
    // Builds the first scene; with bootLoad the loader brings up "Gameplay" on its first frame.
    void Boot(bool bootLoad = true) {
        engine::SceneManager::RegisterScene("Boot", BuildBootScene);
        world.LoadFirstScene("Boot");
        loader = LoadingManager::Instance();
        ASSERT_NE(loader, nullptr);
        if (!bootLoad) loader->firstSceneToLoad.clear();
    }
    void RunFor(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) world.Frame(kFrame);
    }
    // Frames until the loader is idle; the real time that took.
    double RunUntilIdle(double maxSeconds = 5.0) {
        double t = 0;
        do {
            world.Frame(kFrame);
            t += kFrame;
        } while (loader->taskLoadingRunning && t < maxSeconds);
        return t;
    }

    static bool Loaded(const std::string& name) { return engine::SceneManager::GetSceneByName(name) != nullptr; }
    static std::string ActiveScene() {
        engine::Scene* s = engine::SceneManager::GetActiveScene();
        return s ? s->name() : std::string();
    }
    static SceneMarker* MarkerOf(const std::string& sceneName) {
        for (SceneMarker* m : engine::FindObjectsOfType<SceneMarker>())
            if (m->gameObject()->scene() && m->gameObject()->scene()->name() == sceneName) return m;
        return nullptr;
    }
    bool PanelShown() const { return loader->objLoading && loader->objLoading->gameObject()->activeSelf(); }
    bool IconShown() const { return loader->iconLoading && loader->iconLoading->activeSelf(); }
    static bool BlockShown() {
        return BlockCanvas::Instance && BlockCanvas::Instance->blockObject &&
               BlockCanvas::Instance->blockObject->activeSelf();
    }

    engine::World world;
    std::map<std::string, int> builds;
    LoadingManager* loader = nullptr;
};

}  // namespace flow_test
