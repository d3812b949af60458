// The built-in player looks for screens again only when SceneWatch says the loaded scenes
// changed: at its first look, after a load or an unload, and after a scene was swapped for
// another in one frame (as many scenes as before, but not the same ones).
#include <gtest/gtest.h>

#include "engine/core/object_api.h"
#include "game/autoplay/scene_watch.h"

namespace {

class Watch : public ::testing::Test {
protected:
    Watch() {
        for (const char* name : {"Boot", "Menu", "Shop"})
            engine::SceneManager::RegisterScene(name, [](engine::Scene&) {});
        world.LoadFirstScene("Boot");
    }
    void Frame() { world.Frame(0.02); }

    engine::World world;
    SceneWatch watch;
};

TEST_F(Watch, ReportsTheFirstLookThenNothingUntilTheScenesChange) {
    EXPECT_TRUE(watch.Changed());
    EXPECT_FALSE(watch.Changed());
    Frame();
    EXPECT_FALSE(watch.Changed()) << "a frame without a load changes nothing";
}

TEST_F(Watch, ReportsALoadAndAnUnloadOnce) {
    watch.Changed();
    engine::SceneManager::LoadSceneAsync("Menu");
    Frame();
    EXPECT_TRUE(watch.Changed()) << "after the load";
    EXPECT_FALSE(watch.Changed());
    engine::SceneManager::UnloadSceneAsync("Menu");
    Frame();
    EXPECT_TRUE(watch.Changed()) << "after the unload";
    EXPECT_FALSE(watch.Changed());
}

TEST_F(Watch, ReportsASceneSwappedForAnotherInOneFrame) {
    engine::SceneManager::LoadSceneAsync("Menu");
    Frame();
    watch.Changed();
    engine::SceneManager::UnloadSceneAsync("Menu");
    engine::SceneManager::LoadSceneAsync("Shop");
    Frame();
    EXPECT_TRUE(watch.Changed());
}

TEST_F(Watch, ReportsTheSameSceneLoadedAgain) {
    engine::SceneManager::LoadSceneAsync("Menu");
    Frame();
    watch.Changed();
    engine::SceneManager::UnloadSceneAsync("Menu");
    engine::SceneManager::LoadSceneAsync("Menu");
    Frame();
    EXPECT_TRUE(watch.Changed()) << "a reloaded scene is made anew, with screens of its own";
}

}  // namespace
