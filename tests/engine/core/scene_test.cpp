// Scenes: registration, loading on a later frame, unloading, active scene, kept objects.
#include <gtest/gtest.h>

#include "engine/core/object_api.h"
#include "engine/log/log.h"

using namespace engine;

namespace {

// Gives the tests a type to search for, and counts Awake calls so a missed or repeated one shows
// up.
struct Marker : Behaviour {
    int awakes = 0;
    void Awake() override { ++awakes; }
};

class Scenes : public ::testing::Test {
protected:
    // Registering only stores the builder. Boot is built here by LoadFirstScene, while Level is
    // built on request, so builds counts how often Level was really constructed.
    Scenes() {
        SceneManager::RegisterScene("Boot", [](Scene&) { CreateGameObject("boot")->AddComponent<Marker>(); });
        SceneManager::RegisterScene("Level", [this](Scene&) {
            ++builds;
            CreateGameObject("level")->AddComponent<Marker>();
        });
        world.LoadFirstScene("Boot");
    }
    World world;
    int builds = 0;
};

TEST_F(Scenes, LoadCompletesOnALaterFrameAndNewObjectsGoToTheActiveScene) {
    AsyncOperation op = SceneManager::LoadSceneAsync("Level");
    EXPECT_FALSE(op.isDone());
    EXPECT_EQ(builds, 0);
    world.Frame(0.01);
    EXPECT_TRUE(op.isDone());
    Scene* level = SceneManager::GetSceneByName("Level");
    ASSERT_NE(level, nullptr);
    // One marker comes from Boot and one from Level, so the load added to the open scene instead
    // of replacing it.
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 2u);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Boot") << "additive loads leave the active scene";
    ASSERT_TRUE(SceneManager::SetActiveScene(level));
    GameObject* made = CreateGameObject("made");
    EXPECT_EQ(made->scene(), level);
}

TEST_F(Scenes, UnloadDestroysTheScenesObjectsButNotKeptOnes) {
    SceneManager::LoadSceneAsync("Level");
    world.Frame(0.01);
    // Level must be active here so that the kept object is created in it. Otherwise it would
    // belong to Boot and would survive the unload anyway.
    SceneManager::SetActiveScene(SceneManager::GetSceneByName("Level"));
    GameObject* kept = CreateGameObject("kept");
    DontDestroyOnLoad(kept);
    Ref<GameObject> levelObject = FindObjectOfType<Marker>()->gameObject();
    Ref<Marker> levelMarker;
    // Boot has a Marker too, so the one from Level is picked by its object's name.
    for (Marker* m : FindObjectsOfType<Marker>())
        if (m->gameObject()->name == "level") levelMarker = m;
    ASSERT_TRUE(levelMarker);

    AsyncOperation op = SceneManager::UnloadSceneAsync("Level");
    // Unloading is deferred like loading: the Ref stays valid until the next frame and turns false
    // once its target is destroyed.
    EXPECT_TRUE(levelMarker);
    world.Frame(0.01);
    EXPECT_TRUE(op.isDone());
    EXPECT_FALSE(levelMarker);
    EXPECT_TRUE(kept->IsAlive());
    EXPECT_EQ(SceneManager::GetSceneByName("Level"), nullptr);
    // The unloaded scene was the active one, so the remaining scene has to take over.
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Boot");
}

TEST_F(Scenes, ReloadingASceneBuildsAFreshCopy) {
    SceneManager::LoadSceneAsync("Level");
    world.Frame(0.01);
    // Both requests are queued before the same frame and must be carried out in order. Two builds
    // but only two markers, Boot's and the new Level's, show that the first copy is gone.
    SceneManager::UnloadSceneAsync("Level");
    SceneManager::LoadSceneAsync("Level");
    world.Frame(0.01);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 2u);
}

TEST_F(Scenes, BadRequestsFailCleanly) {
    LogCapture log;
    AsyncOperation missing = SceneManager::LoadSceneAsync("Nowhere");
    EXPECT_TRUE(missing.isDone());
    EXPECT_TRUE(missing.failed());
    // Boot is the only loaded scene, and unloading it is refused. Level below is registered but
    // not loaded, which fails as well.
    AsyncOperation first = SceneManager::UnloadSceneAsync("Boot");
    EXPECT_TRUE(first.failed());
    AsyncOperation notLoaded = SceneManager::UnloadSceneAsync("Level");
    EXPECT_TRUE(notLoaded.failed());
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    world.Frame(0.01);
    EXPECT_NE(SceneManager::GetSceneByName("Boot"), nullptr);
}

TEST_F(Scenes, ARoutineCanAwaitALoad) {
    struct Loader : Behaviour {
        bool loaded = false;
        Routine Load() {
            co_await SceneManager::LoadSceneAsync("Level");
            loaded = SceneManager::GetSceneByName("Level") != nullptr;
        }
    };
    auto* loader = CreateGameObject("loader")->AddComponent<Loader>();
    DontDestroyOnLoad(loader->gameObject());
    loader->StartCoroutine(loader->Load());
    // The load completes in the first frame, and the second leaves the routine time to resume
    // after it.
    world.Frame(0.01);
    world.Frame(0.01);
    EXPECT_TRUE(loader->loaded);
}

}  // namespace

namespace {

TEST(SceneBuild, ObjectsKeptAcrossLoadsByTheBuilderStillWake) {
    World world;
    SceneManager::RegisterScene("Boot", [](Scene&) {
        GameObject* services = CreateGameObject("services");
        services->AddComponent<Marker>();
        // The object leaves Boot while its builder is still running, so a wake-up pass over Boot's
        // own objects alone would miss it. It must still wake exactly once.
        DontDestroyOnLoad(services);
    });
    world.LoadFirstScene("Boot");
    Marker* m = FindObjectOfType<Marker>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->awakes, 1);
    EXPECT_EQ(m->gameObject()->scene(), world.dontDestroyOnLoadScene());
}

}  // namespace
