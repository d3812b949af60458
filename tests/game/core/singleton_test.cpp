// Singleton bases: found or created scene services, self-registering ones,
// plain objects and data assets.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/object_api.h"
#include "engine/core/resources.h"
#include "engine/log/log.h"
#include "game/core/persistent_singleton.h"
#include "game/core/singleton.h"
#include "game/core/singleton_data_asset.h"
#include "game/core/singleton_object.h"
#include "game/core/talvane_singleton.h"
#include "game/core/type_name.h"

using engine::World;

namespace game_test {
// Tests the singleton bases by asking for an instance in different situations and checking which
// object comes back, how often its creation hook ran and what was logged. Small types derived from
// each base carry counters or remember what they saw inside a hook. The scene-bound bases share
// one fixture, which starts in a Boot scene and can load and unload a second scene to show what
// survives. The plain-object and data-asset bases are tested without a world.
struct Named {};
template <class T>
struct Box {};
}  // namespace game_test

namespace {

struct Plain {};

// Used under several alias names below, so that one fixture serves several test suites. Boot stays
// loaded while Level comes and goes, so there is a scene left after UnloadLevel.
class Scenes : public ::testing::Test {
protected:
    Scenes() {
        engine::SceneManager::RegisterScene("Boot", [](engine::Scene&) {});
        engine::SceneManager::RegisterScene("Level", [](engine::Scene&) {});
        world.LoadFirstScene("Boot");
    }
    // The frame has to run before the scene is made active, because the load is asynchronous. Once
    // Level is active, objects created by the test belong to it and go when it is unloaded.
    void LoadLevel() {
        engine::SceneManager::LoadSceneAsync("Level");
        world.Frame(0.02);
        engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName("Level"));
    }
    void UnloadLevel() {
        engine::SceneManager::UnloadSceneAsync("Level");
        world.Frame(0.02);
    }
    World world;
};

TEST(CoreTypeName, IsTheNameWithoutNamespaces) {
    EXPECT_EQ(TypeName<int>(), "int");
    EXPECT_EQ(TypeName<Plain>(), "Plain");
    EXPECT_EQ(TypeName<game_test::Named>(), "Named");
    // Only the namespace of the outer type is dropped; the one inside the template argument stays.
    EXPECT_EQ(TypeName<game_test::Box<game_test::Named>>(), "Box<game_test::Named>");
}

// ---------------------------------------------------------------- Singleton<T>

class Service : public Singleton<Service> {
public:
    // Static, so it keeps its value from one test to the next; tests that check it set it to 0
    // first.
    static inline int created = 0;
    void OnCreated() override { ++created; }
};

// Asks for the instance from inside its own Awake, while the outer Instance call is still creating
// it. The inner call must return this object rather than make a second one or wait for the first
// to finish.
class Reentrant : public Singleton<Reentrant> {
public:
    Reentrant* seenInAwake = nullptr;
    void Awake() override { seenInAwake = Instance(); }
};

class Contended : public Singleton<Contended> {};

using CoreSingleton = Scenes;

TEST_F(CoreSingleton, WithNoneInTheScenesOneIsCreatedNamedAfterTheTypeAndKept) {
    Service::created = 0;
    Service* service = Service::Instance();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->gameObject()->name, "Service");
    EXPECT_EQ(Service::created, 1);
    EXPECT_EQ(Service::Instance(), service);

    LoadLevel();
    UnloadLevel();
    EXPECT_EQ(Service::Instance(), service);
    EXPECT_EQ(engine::FindObjectsOfType<Service>().size(), 1u);
    EXPECT_EQ(Service::created, 1);
}

TEST_F(CoreSingleton, OnePlacedInASceneIsFoundAndLostWithItsScene) {
    Service::created = 0;
    LoadLevel();
    // Level is the active scene here, so the service belongs to it and dies with it. The next
    // Instance call then has to create one, which raises the counter from 0 to 1.
    engine::Ref<Service> placed = engine::CreateGameObject("placed")->AddComponent<Service>();
    EXPECT_EQ(Service::Instance(), placed.get());
    EXPECT_EQ(Service::created, 0) << "a found service is not a created one";

    UnloadLevel();
    EXPECT_FALSE(placed);
    Service* next = Service::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->gameObject()->name, "Service");
    EXPECT_EQ(Service::created, 1);
}

// The dying object is only marked when Instance is called, as nothing has flushed the destroys
// yet, so the search must leave out marked objects as well as inactive ones.
TEST_F(CoreSingleton, HiddenOrDyingServicesAreNotFound) {
    engine::GameObject* hidden = engine::CreateGameObject("hidden");
    hidden->AddComponent<Service>();
    hidden->SetActive(false);
    engine::GameObject* dying = engine::CreateGameObject("dying");
    dying->AddComponent<Service>();
    engine::Destroy(dying);

    Service* service = Service::Instance();
    ASSERT_NE(service, nullptr);
    EXPECT_NE(service->gameObject(), hidden);
    EXPECT_NE(service->gameObject(), dying);
}

TEST_F(CoreSingleton, AwakeThatAsksForItsOwnInstanceGetsItself) {
    Reentrant* r = Reentrant::Instance();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->seenInAwake, r);
    EXPECT_EQ(engine::FindObjectsOfType<Reentrant>().size(), 1u);
}

TEST_F(CoreSingleton, CallsFromManyThreadsCreateOnlyOne) {
    // Holds the threads back until all eight exist, so that their first calls overlap as much as
    // possible.
    std::atomic<bool> go{false};
    std::vector<Contended*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&, i] {
            while (!go) std::this_thread::yield();
            // Each thread writes only its own slot and the slots are read after the joins, so the
            // vector needs no lock.
            seen[i] = Contended::Instance();
        });
    }
    go = true;
    for (auto& t : threads) t.join();
    EXPECT_EQ(engine::FindObjectsOfType<Contended>().size(), 1u);
    for (Contended* c : seen) EXPECT_EQ(c, seen[0]);
}

// ---------------------------------------------------------------- Talvane::Singleton<T>

class Audio : public Talvane::Singleton<Audio> {
public:
    int awakes = 0;
    void Awake() override {
        // An override replaces the base version, so the base Awake runs only because it is called
        // here.
        Talvane::Singleton<Audio>::Awake();
        ++awakes;
    }
};

using CoreTalvaneSingleton = Scenes;

// With none placed, I() gives null and leaves the scenes empty, so callers have to be ready for
// null.
TEST_F(CoreTalvaneSingleton, IsNeverCreatedOnlyFound) {
    EXPECT_EQ(Audio::I(), nullptr);
    EXPECT_TRUE(engine::FindObjectsOfType<Audio>().empty());
    Audio* placed = engine::CreateGameObject("audio")->AddComponent<Audio>();
    EXPECT_EQ(Audio::I(), placed);
}

TEST_F(CoreTalvaneSingleton, TheSecondOneDestroysItselfAndLogsOnce) {
    Audio* kept = engine::CreateGameObject("audio 1")->AddComponent<Audio>();
    // Capturing starts after the first one is in place, so the single error counted comes from the
    // second. Its text gives the number found, 2, and the number destroyed, 1.
    engine::LogCapture log;
    engine::Ref<engine::GameObject> second = engine::CreateGameObject("audio 2");
    second->AddComponent<Audio>();
    world.FlushDestroys();
    EXPECT_FALSE(second);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("2 instances of Audio destroy 1"));
    EXPECT_EQ(Audio::I(), kept);
}

// ---------------------------------------------------------------- Talvane::PersistentSingleton<T>

class Store : public Talvane::PersistentSingleton<Store>, public Talvane::ICanInit {
public:
    int inits = 0;
    void Init() override { ++inits; }
};

using CorePersistentSingleton = Scenes;

TEST_F(CorePersistentSingleton, RegistersAtCreationMovesToTheRootSurvivesLoadsAndInitsOnce) {
    LoadLevel();
    engine::GameObject* parent = engine::CreateGameObject("parent");
    engine::GameObject* child = engine::CreateGameObject("store");
    // Parented before the component is added, so that registration has something to undo: the
    // object must end up at the root to be kept across scene loads.
    child->transform()->SetParent(parent->transform());
    Store* store = child->AddComponent<Store>();

    EXPECT_EQ(child->transform()->parent(), nullptr);
    EXPECT_EQ(store->inits, 1);
    EXPECT_EQ(Store::IRaw(), store);
    EXPECT_EQ(Store::I(), store);
    EXPECT_EQ(store->inits, 1);

    engine::Ref<Store> ref = store;
    UnloadLevel();
    EXPECT_TRUE(ref);
    EXPECT_EQ(Store::I(), store);
}

// Unlike the Talvane::Singleton above, a duplicate here logs nothing. Once the first is destroyed
// the slot is empty again, so the third object registers and gets its own Init.
TEST_F(CorePersistentSingleton, ADuplicateGoesSilentlyAndANewOneAfterTheFirstIsInitialised) {
    Store* first = engine::CreateGameObject("store 1")->AddComponent<Store>();
    engine::LogCapture log;
    engine::Ref<engine::GameObject> dup = engine::CreateGameObject("store 2");
    dup->AddComponent<Store>();
    world.FlushDestroys();
    EXPECT_FALSE(dup);
    EXPECT_EQ(log.entries().size(), 0u);
    EXPECT_EQ(Store::IRaw(), first);

    engine::Destroy(first->gameObject());
    world.FlushDestroys();
    EXPECT_EQ(Store::IRaw(), nullptr);
    Store* next = engine::CreateGameObject("store 3")->AddComponent<Store>();
    EXPECT_EQ(next->inits, 1);
}

// I() searches when nothing is registered, and warns with the type's name if that fails too; it
// still creates nothing.
TEST_F(CorePersistentSingleton, ASearchThatFindsNothingWarnsAndGivesNone) {
    engine::LogCapture log;
    EXPECT_EQ(Store::IRaw(), nullptr);
    EXPECT_EQ(log.entries().size(), 0u) << "IRaw neither searches nor logs";
    EXPECT_EQ(Store::I(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Store"), 1u);
}

// ---------------------------------------------------------------- SingletonObject<T>

class Registry : public SingletonObject<Registry> {
public:
    int onCreated = 0;
    Registry* seenInOnCreated = nullptr;
    // Instance is called from within the creation hook, so the object must already be reachable by
    // then, without a second creation or a deadlock.
    void OnCreated() override {
        ++onCreated;
        seenInOnCreated = Instance();
    }
};

TEST(CoreSingletonObject, IsCreatedOnceOnFirstUseEvenFromManyThreads) {
    std::atomic<bool> go{false};
    std::vector<Registry*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&, i] {
            while (!go) std::this_thread::yield();
            seen[i] = Registry::Instance();
        });
    }
    go = true;
    for (auto& t : threads) t.join();
    ASSERT_NE(seen[0], nullptr);
    for (Registry* r : seen) EXPECT_EQ(r, seen[0]);
    EXPECT_EQ(seen[0]->onCreated, 1);
    EXPECT_EQ(seen[0]->seenInOnCreated, seen[0]);
}

// ---------------------------------------------------------------- SingletonDataAsset<T>

struct Tuning : SingletonDataAsset<Tuning> {
    // Tells the two sources apart: it stays 0 for an asset loaded from Resources and becomes 1 for
    // one made in memory.
    int onCreate = 0;
    float speed = 1;
    void OnCreate() override { ++onCreate; }
};
struct Missing : SingletonDataAsset<Missing> {
    int onCreate = 0;
    void OnCreate() override { ++onCreate; }
};
struct Mistyped : SingletonDataAsset<Mistyped> {
    int onCreate = 0;
    void OnCreate() override { ++onCreate; }
};
struct Other : engine::ScriptableObject {};

TEST(CoreSingletonDataAsset, LoadsTheAssetNamedAfterTheTypeOrMakesOneInMemory) {
    auto authored = std::make_unique<Tuning>();
    authored->speed = 3;
    // Ownership moves to Resources on the next line, so the address is noted first to recognise
    // the asset later.
    Tuning* raw = authored.get();
    engine::Resources::Register("Tuning", std::move(authored));
    // The name fits but the type does not, so Mistyped must fall back to an asset of its own, just
    // as Missing does with no asset at all.
    engine::Resources::Register("Mistyped", std::make_unique<Other>());

    EXPECT_EQ(Tuning::FileName(), "Tuning");
    EXPECT_EQ(Tuning::ResourcePath(), "Tuning");
    EXPECT_EQ(Tuning::Instance(), raw);
    EXPECT_EQ(raw->onCreate, 0);

    Missing* missing = Missing::Instance();
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->onCreate, 1);
    EXPECT_EQ(Missing::Instance(), missing);
    EXPECT_EQ(missing->onCreate, 1);

    Mistyped* mistyped = Mistyped::Instance();
    ASSERT_NE(mistyped, nullptr);
    EXPECT_EQ(mistyped->onCreate, 1) << "an asset of another type under the name does not count";
    // The registry is reached through static calls and would carry these assets into later tests.
    engine::Resources::Clear();
}

}  // namespace
