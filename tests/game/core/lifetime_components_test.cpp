// The one-line components that settle an object's lifetime or the logging.
#include <gtest/gtest.h>

#include "engine/core/object_api.h"
#include "engine/log/log.h"
#include "game/core/lifetime_components.h"

namespace {

// Loads a scene holding one object per lifetime component, then unloads it, to see which objects
// outlive it and whether the log was switched on as the scene came up.
TEST(CoreLifetimeComponents, KeepOrLeaveTheirObjectsAndTurnTheLogOn) {
    engine::World world;
    engine::SceneManager::RegisterScene("Boot", [](engine::Scene&) {});
    engine::SceneManager::RegisterScene("Level", [](engine::Scene&) {
        engine::GameObject* root = engine::CreateGameObject("kept root");
        engine::GameObject* child = engine::CreateGameObject("kept child");
        child->transform()->SetParent(root->transform());
        child->AddComponent<DontDestroyOnLoad>();
        engine::CreateGameObject("prod only")->AddComponent<DestroyIfProd>();
        engine::CreateGameObject("logging")->AddComponent<DontLogIfProd>();
    });
    world.LoadFirstScene("Boot");

    // Switched off before the load, so that finding it on afterwards proves the loading did it.
    // The flag is static, hence it is set back to true before the check.
    engine::Debug::logEnabled = false;
    engine::SceneManager::LoadSceneAsync("Level");
    world.Frame(0.02);
    const bool logTurnedOn = engine::Debug::logEnabled;
    engine::Debug::logEnabled = true;
    EXPECT_TRUE(logTurnedOn);

    // Refs can still be asked after their objects are destroyed, which the checks after the unload
    // rely on.
    engine::Ref<DestroyIfProd> stays = engine::FindObjectOfType<DestroyIfProd>();
    engine::Ref<DontDestroyOnLoad> kept = engine::FindObjectOfType<DontDestroyOnLoad>();
    world.Frame(0.02);
    EXPECT_TRUE(stays);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->transform()->parent()->gameObject()->name, "kept root") << "the whole tree is kept";

    engine::SceneManager::UnloadSceneAsync("Level");
    world.Frame(0.02);
    EXPECT_FALSE(stays);
    EXPECT_TRUE(kept);
}

}  // namespace
