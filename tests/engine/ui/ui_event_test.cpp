// Listener lists of UI controls: removal by token and by receiver, dead receivers, changes
// while invoking, and copies made by Instantiate.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/ui_event.h"
#include "tests/engine/ui/ui_test_support.h"

using namespace engine;

namespace {

// Checks how a listener list adds, drops and calls its entries, with receivers that count their
// calls: Hit adds 1 and Other adds 100, so one total tells which methods ran and how often.
// Components, a plain struct and lambdas all join the same kind of list. The tests then change the
// list from outside, from within a running call, through the death of a receiver and by copying
// its owner.
struct Listener : Behaviour {
    int hits = 0;
    void Hit() { ++hits; }
    void Other() { hits += 100; }
};

// Not a Behaviour, so the list must also take receivers that are no engine objects.
struct Plain {
    int hits = 0;
    void Hit() { ++hits; }
};

// A control whose click is wired to a component of its own tree, as a scene builder does.
struct Wired : Behaviour {
    UiEvent<> onClick;
};

class UiEvents : public uitest::UiWorld {};

TEST_F(UiEvents, ListenersLeaveByTokenOrByTheReceiverAndMethodTheyJoinedWith) {
    UiEvent<int> event;
    std::vector<int> seen;
    auto token = event.AddListener([&](int v) { seen.push_back(v); });
    auto* listener = CreateGameObject("l")->AddComponent<Listener>();
    Plain plain;
    UiEvent<> noArgs;
    noArgs.AddListener(listener, &Listener::Hit);
    noArgs.AddListener(listener, &Listener::Other);
    noArgs.AddListener(&plain, &Plain::Hit);

    noArgs.Invoke();
    EXPECT_EQ(listener->hits, 101);
    EXPECT_TRUE(noArgs.RemoveListener(listener, &Listener::Other));
    // The receiver and method pair is already gone, so nothing is removed. Hit on the same
    // receiver stays, which is why the next call takes its total from 101 to 102.
    EXPECT_FALSE(noArgs.RemoveListener(listener, &Listener::Other));
    EXPECT_TRUE(noArgs.RemoveListener(&plain, &Plain::Hit));
    noArgs.Invoke();
    EXPECT_EQ(listener->hits, 102);
    EXPECT_EQ(plain.hits, 1);

    event.Invoke(7);
    EXPECT_TRUE(event.RemoveListener(token));
    EXPECT_FALSE(event.RemoveListener(token));
    event.Invoke(8);
    EXPECT_EQ(seen, std::vector<int>{7});
    event.RemoveAllListeners();
    EXPECT_EQ(event.listenerCount(), 0u);
}

TEST_F(UiEvents, ADestroyedReceiverIsSkipped) {
    UiEvent<> event;
    auto* listener = CreateGameObject("l")->AddComponent<Listener>();
    event.AddListener(listener, &Listener::Hit);
    int others = 0;
    event.AddListener([&] { ++others; });
    Destroy(listener->gameObject());
    world.Frame(0.02);
    // The dead component's entry no longer counts, which leaves just the lambda.
    EXPECT_EQ(event.listenerCount(), 1u);
    event.Invoke();  // would touch freed memory if the receiver were kept by pointer
    EXPECT_EQ(others, 1);
}

TEST_F(UiEvents, ChangesDuringAnInvokeApplyFromTheNextOne) {
    UiEvent<> event;
    int first = 0, second = 0, added = 0;
    // Declared ahead of the first listener because that lambda captures it by reference and reads
    // it when invoked, by which time the second listener has joined and filled it in.
    UiEvent<>::Token secondToken = 0;
    event.AddListener([&] {
        ++first;
        event.RemoveListener(secondToken);
        event.AddListener([&] { ++added; });
    });
    secondToken = event.AddListener([&] { ++second; });
    event.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "removed before its turn";
    EXPECT_EQ(added, 0) << "added during the call";
    event.Invoke();
    // The first listener runs again here and adds one more, but that one has to wait as well, so
    // only the listener from the first call counts.
    EXPECT_EQ(added, 1);
}

TEST_F(UiEvents, InstantiatedControlsCallTheirOwnCopiesOfReceivers) {
    GameObject* original = CreateGameObject("item");
    auto* control = original->AddComponent<Wired>();
    auto* target = original->AddComponent<Listener>();
    control->onClick.AddListener(target, &Listener::Hit);
    Ref<Listener> targetRef(target);
    control->onClick.AddListener([targetRef] { targetRef->Other(); });

    GameObject* copy = Instantiate(*original);
    copy->GetComponent<Wired>()->onClick.Invoke();
    // Both listeners were carried over to the copy's own Listener, 1 + 100, even the one that
    // reaches it through a Ref captured in a lambda. The original's count stays 0 until its own
    // event is invoked.
    EXPECT_EQ(copy->GetComponent<Listener>()->hits, 101);
    EXPECT_EQ(target->hits, 0);
    control->onClick.Invoke();
    EXPECT_EQ(target->hits, 101);
}

}  // namespace
