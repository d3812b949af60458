// The per-scene event bus and its callbacks.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/object_api.h"
#include "engine/log/log.h"
#include "game/core/event_dispatcher.h"
#include "game/core/event_dispatcher_extension.h"

using engine::World;

namespace {

// Checks the event bus by registering callbacks that append text to this one shared list, then
// comparing the list with the expected sequence after a post. The fixture empties the list and
// builds two labelled receivers before each of its tests, so an entry tells which receiver ran,
// through which method and with what argument. ListenerCount separates an event with no entry (-1)
// from an entry whose listeners have all been removed (0). Tests that destroy objects or unload
// scenes call FlushDestroys or run a frame before they check what is left.
std::vector<std::string> g_calls;

class Listener : public engine::Behaviour {
public:
    std::string label;
    // The pointer form of any_cast yields null on a type mismatch instead of throwing, so the
    // suffix shows what arrived: an int 5 gives "first.A5", no value gives "first.A", and a value
    // of another type gives "first.A?".
    void OnA(const std::any& param) {
        const int* value = std::any_cast<int>(&param);
        g_calls.push_back(label + ".A" + (value ? std::to_string(*value) : std::string(param.has_value() ? "?" : "")));
    }
    void OnB(const std::any&) { g_calls.push_back(label + ".B"); }
};

void FreeOne(const std::any&) { g_calls.push_back("free1"); }
void FreeTwo(const std::any&) { g_calls.push_back("free2"); }

class CoreEventBus : public ::testing::Test {
protected:
    CoreEventBus() {
        // The list is shared by the whole test program, so entries of an earlier test would
        // otherwise show up in the comparisons of this one.
        g_calls.clear();
        first = MakeListener("first");
        second = MakeListener("second");
    }
    static Listener* MakeListener(const std::string& label) {
        auto* l = engine::CreateGameObject(label)->AddComponent<Listener>();
        l->label = label;
        return l;
    }
    // As a member it is constructed before the constructor body runs, so a world already exists
    // when the two listeners are created.
    World world;
    Listener* first;
    Listener* second;
};

TEST_F(CoreEventBus, CallbacksAreEqualBySameReceiverAndOperation) {
    auto lambda = [](const std::any&) {};
    EventCallback lambdaCallback(lambda);
    // The contents of a lambda cannot be compared, so equality has to follow the wrapped callback:
    // copies of one EventCallback are equal, while wrapping the same lambda a second time makes a
    // different one. Code that wants to remove a lambda must therefore keep the callback it
    // registered.
    EventCallback capturing([&](const std::any&) { g_calls.push_back("x"); });
    struct Case {
        const char* what;
        EventCallback a, b;
        bool equal;
    };
    const Case cases[] = {
        {"same receiver and method, built twice", {first, &Listener::OnA}, {first, &Listener::OnA}, true},
        {"same receiver, other method", {first, &Listener::OnA}, {first, &Listener::OnB}, false},
        {"other receiver, same method", {first, &Listener::OnA}, {second, &Listener::OnA}, false},
        {"same free function", {&FreeOne}, {&FreeOne}, true},
        {"other free function", {&FreeOne}, {&FreeTwo}, false},
        {"a lambda and its copy", lambdaCallback, lambdaCallback, true},
        {"the same lambda wrapped twice", EventCallback(lambda), EventCallback(lambda), false},
        {"a capturing lambda and its copy", capturing, capturing, true},
        {"member and free function", {first, &Listener::OnA}, {&FreeOne}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.what;
        // Compared the other way round too, so that equality cannot depend on which side holds the
        // member function.
        EXPECT_EQ(c.b == c.a, c.equal) << c.what;
    }
}

// A count of -1 after both the post and the removal shows that neither call adds an entry as a
// side effect of looking one up.
TEST_F(CoreEventBus, PostingAnEventWithoutAnEntryDoesNothingAndCreatesNone) {
    EventDispatcher* bus = EventDispatcher::Instance();
    bus->PostEvent(EventID::OnBGMChange, 7);
    EXPECT_EQ(bus->ListenerCount(EventID::OnBGMChange), -1);
    bus->RemoveListener(EventID::OnBGMChange, {first, &Listener::OnA});
    EXPECT_EQ(bus->ListenerCount(EventID::OnBGMChange), -1);
}

// The count goes from 0 after the removal to -1 after the post: it is the post that finds the list
// empty and drops the entry.
TEST_F(CoreEventBus, RemovingTheLastListenerKeepsTheEntryUntilTheNextPost) {
    EventDispatcher* bus = EventDispatcher::Instance();
    bus->RegisterListener(EventID::OnBGMChange, {first, &Listener::OnA});
    // A callback built afresh from the same receiver and operation removes the registered one.
    bus->RemoveListener(EventID::OnBGMChange, {first, &Listener::OnA});
    EXPECT_EQ(bus->ListenerCount(EventID::OnBGMChange), 0);
    bus->PostEvent(EventID::OnBGMChange, 1);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(bus->ListenerCount(EventID::OnBGMChange), -1);
}

TEST_F(CoreEventBus, PostCallsEveryRegistrationInOrderAndRemoveTakesTheLastOne) {
    EventDispatcher* bus = EventDispatcher::Instance();
    bus->RegisterListener(EventID::CurrentLevelChange, {first, &Listener::OnA});
    bus->RegisterListener(EventID::CurrentLevelChange, {second, &Listener::OnB});
    // Registering an equal callback again is not merged with the first, so this event now holds
    // first.A, second.B, first.A and a post calls first twice.
    bus->RegisterListener(EventID::CurrentLevelChange, {first, &Listener::OnA});
    bus->RegisterListener(EventID::GameplayLevelUp, {second, &Listener::OnA});

    bus->PostEvent(EventID::CurrentLevelChange, 5);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first.A5", "second.B", "first.A5"}));

    g_calls.clear();
    bus->RemoveListener(EventID::CurrentLevelChange, {first, &Listener::OnA});
    bus->RemoveListener(EventID::CurrentLevelChange, {second, &Listener::OnA});  // not there: no change
    // Posted without an argument, so OnA adds no number. Taking out the last match leaves first.A
    // before second.B; taking out the earlier one would have left them the other way round.
    bus->PostEvent(EventID::CurrentLevelChange);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first.A", "second.B"}));

    g_calls.clear();
    bus->ClearAllListener();
    bus->PostEvent(EventID::CurrentLevelChange, 1);
    bus->PostEvent(EventID::GameplayLevelUp, 1);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(CoreEventBus, APostCallsTheListAsItStoodWhenItBegan) {
    EventDispatcher* bus = EventDispatcher::Instance();
    EventCallback late(&FreeTwo);
    // Changes the list of the very event being posted. It holds bus and late by reference, so both
    // must outlive the posts below.
    EventCallback meddler([&](const std::any&) {
        g_calls.push_back("meddler");
        bus->RemoveListener(EventID::OnBGMChange, {second, &Listener::OnB});
        bus->RegisterListener(EventID::OnBGMChange, late);
    });
    bus->RegisterListener(EventID::OnBGMChange, meddler);
    bus->RegisterListener(EventID::OnBGMChange, {second, &Listener::OnB});

    bus->PostEvent(EventID::OnBGMChange, 0);
    // second.B still runs although the meddler has just removed it, and free2 is absent although
    // it has just been added: both changes count from the next post on.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"meddler", "second.B"}));

    g_calls.clear();
    // The list is now meddler, late. With the meddler gone as well, only free2 is left to run.
    bus->RemoveListener(EventID::OnBGMChange, meddler);
    bus->PostEvent(EventID::OnBGMChange, 0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"free2"}));
}

TEST_F(CoreEventBus, AListenerDestroyedWhileRegisteredIsSkipped) {
    EventDispatcher* bus = EventDispatcher::Instance();
    bus->RegisterListener(EventID::OnBGMChange, {first, &Listener::OnA});
    bus->RegisterListener(EventID::OnBGMChange, {second, &Listener::OnB});
    engine::Destroy(first->gameObject());
    world.FlushDestroys();
    // The callback of first was never removed, so the post itself has to notice that the receiver
    // is gone and still go on to second.
    bus->PostEvent(EventID::OnBGMChange, 3);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"second.B"}));
}

TEST_F(CoreEventBus, TheExtensionForwardsToTheCurrentBus) {
    EXPECT_FALSE(EventDispatcher::HasInstance());
    EventDispatcherExtension::RemoveListener(first, EventID::OnBGMChange, {first, &Listener::OnA});
    EXPECT_FALSE(EventDispatcher::HasInstance()) << "removing from no bus needs no bus";

    EventDispatcherExtension::RegisterListener(first, EventID::OnBGMChange, {first, &Listener::OnA});
    EXPECT_TRUE(EventDispatcher::HasInstance());
    // The first argument is merely the caller: second posts, yet the callback of first is the one
    // that runs.
    EventDispatcherExtension::PostEvent(second, EventID::OnBGMChange, 9);
    EventDispatcherExtension::PostEvent(second, EventID::OnBGMChange);
    EventDispatcherExtension::PostEvent(second, EventID::OnBGMChange, std::string("text"));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first.A9", "first.A", "first.A?"}));

    g_calls.clear();
    EventDispatcherExtension::RemoveListener(second, EventID::OnBGMChange, {first, &Listener::OnA});
    EventDispatcherExtension::PostEvent(second, EventID::OnBGMChange, 9);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(CoreEventBus, ABusIsMadeOnFirstUseAndAnotherOneDestroysItself) {
    EXPECT_FALSE(EventDispatcher::HasInstance());
    EventDispatcher* bus = EventDispatcher::Instance();
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(bus->gameObject()->name, "Singleton - EventDispatcher");
    EXPECT_EQ(bus->gameObject()->scene(), engine::SceneManager::GetActiveScene()) << "each scene has its own bus";
    EXPECT_EQ(EventDispatcher::Instance(), bus);
    bus->RegisterListener(EventID::OnBGMChange, {first, &Listener::OnA});

    // Held through a Ref, which turns false once its object is destroyed; a raw pointer could not
    // be tested after the flush.
    engine::Ref<engine::GameObject> extra = engine::CreateGameObject("extra bus");
    extra->AddComponent<EventDispatcher>();
    world.FlushDestroys();
    EXPECT_FALSE(extra) << "the newcomer's object is destroyed";
    EXPECT_EQ(EventDispatcher::Instance(), bus);
    EXPECT_EQ(bus->ListenerCount(EventID::OnBGMChange), 1);

    engine::Destroy(bus->gameObject());
    world.FlushDestroys();
    EXPECT_FALSE(EventDispatcher::HasInstance());
    EventDispatcher* fresh = EventDispatcher::Instance();
    EXPECT_EQ(fresh->ListenerCount(EventID::OnBGMChange), -1) << "listeners do not carry over";
}

TEST(CoreEventBusScenes, TheBusGoesWithItsSceneAndTheNextSceneGetsAFreshOne) {
    World world;
    engine::SceneManager::RegisterScene("Boot", [](engine::Scene&) {});
    engine::SceneManager::RegisterScene("Level", [](engine::Scene&) {});
    world.LoadFirstScene("Boot");
    // The load is finished by running a frame, and Level must then be made active by hand, since a
    // new bus is put in the active scene.
    engine::SceneManager::LoadSceneAsync("Level");
    world.Frame(0.02);
    engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName("Level"));

    engine::Ref<EventDispatcher> levelBus = EventDispatcher::Instance();
    levelBus->RegisterListener(EventID::OnBGMChange, {&FreeOne});
    engine::SceneManager::UnloadSceneAsync("Level");
    world.Frame(0.02);
    EXPECT_FALSE(levelBus);
    EXPECT_FALSE(EventDispatcher::HasInstance());

    // This test has no fixture to empty the list. A listener carried over from the Level bus would
    // add "free1" to it.
    g_calls.clear();
    EventDispatcher* bootBus = EventDispatcher::Instance();
    EXPECT_EQ(bootBus->gameObject()->scene()->name(), "Boot");
    bootBus->PostEvent(EventID::OnBGMChange, 1);
    EXPECT_TRUE(g_calls.empty());
}

}  // namespace
