// Routines: every wait, time scale 0, stopping rules.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/object_api.h"
#include "engine/core/time.h"
#include "engine/log/log.h"

using namespace engine;

namespace {

// Records each engine callback in one log that the routines below also write to, so a single
// comparison shows where a resumed step falls between FixedUpdate, Update and LateUpdate.
class Host : public Behaviour {
public:
    std::vector<std::string> log;
    int updates = 0;
    void Update() override {
        ++updates;
        log.push_back("Update");
    }
    void LateUpdate() override { log.push_back("LateUpdate"); }
    void FixedUpdate() override { log.push_back("FixedUpdate"); }
};

class Routines : public ::testing::Test {
protected:
    // The world member is constructed before this body runs, so it already exists when the object
    // is created.
    Routines() { host = CreateGameObject("host")->AddComponent<Host>(); }
    // The default of 0.02 s equals one fixed step, so at time scale 1 each frame runs one
    // FixedUpdate.
    void Frames(int n, double dt = 0.02) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }
    World world;
    Host* host;
};

// The text before the first co_await runs inside StartCoroutine. Each later push happens in the
// phase named by the wait before it.
Routine Sequence(Host* h) {
    h->log.push_back("begin");
    co_await WaitForNextFrame{};
    h->log.push_back("next frame");
    co_await WaitForFixedUpdate{};
    h->log.push_back("after fixed");
    co_await WaitForEndOfFrame{};
    h->log.push_back("end of frame");
}

TEST_F(Routines, FirstStepRunsAtOnceAndEachWaitResumesInItsPhase) {
    Coroutine c = host->StartCoroutine(Sequence(host));
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin"}));
    host->log.clear();
    Frames(2);
    // Frame one resumes the next-frame wait between Update and LateUpdate. The fixed wait begins
    // after that frame's FixedUpdate has passed, so it ends in frame two, and the end-of-frame
    // wait then finishes after the same frame's LateUpdate.
    EXPECT_EQ(host->log, (std::vector<std::string>{"FixedUpdate", "Update", "next frame", "LateUpdate",
                                                   "FixedUpdate", "after fixed", "Update", "LateUpdate",
                                                   "end of frame"}));
    EXPECT_FALSE(c.IsRunning());
}

Routine WaitGame(Host* h, float s) {
    co_await WaitForSeconds{s};
    h->log.push_back("game");
}
Routine WaitReal(Host* h, float s) {
    co_await WaitForSecondsRealtime{s};
    h->log.push_back("real");
}

TEST_F(Routines, GameTimeWaitsStandStillAtTimeScaleZeroAndRealTimeWaitsDoNot) {
    host->StartCoroutine(WaitGame(host, 0.1f));
    host->StartCoroutine(WaitReal(host, 0.1f));
    // Both waits are already pending when time freezes, so this covers waits in progress and not
    // just new ones.
    Time::timeScale = 0;
    Frames(20);  // 0.4 s of real time
    auto count = [&](const char* s) { return std::count(host->log.begin(), host->log.end(), s); };
    EXPECT_EQ(count("real"), 1);
    EXPECT_EQ(count("game"), 0) << "resumed while the game was frozen";
    EXPECT_EQ(count("FixedUpdate"), 0);
    EXPECT_EQ(Time::deltaTime, 0.0f);
    // The frozen frames must not count towards the game wait: from here it still needs its full
    // 0.1 s, which is five frames of 0.02 s.
    Time::timeScale = 1;
    Frames(4);
    EXPECT_EQ(count("game"), 0) << "0.08 s of game time is not yet 0.1 s";
    Frames(1);
    EXPECT_EQ(count("game"), 1);
}

TEST_F(Routines, GameTimeWaitFollowsTimeScale) {
    host->StartCoroutine(WaitGame(host, 1.0f));
    Time::timeScale = 2;
    Frames(24, 1.0 / 60);  // 0.8 game seconds
    EXPECT_TRUE(host->log.end() == std::find(host->log.begin(), host->log.end(), "game"));
    // In total 31 frames pass, 31 × 2 / 60 ≈ 1.03 game seconds. Frame 30 lands on 1.0 exactly, so
    // one more keeps rounding from deciding the result.
    Frames(7, 1.0 / 60);
    EXPECT_FALSE(host->log.end() == std::find(host->log.begin(), host->log.end(), "game"));
}

TEST_F(Routines, ConditionsAreCheckedFromTheNextFrame) {
    bool ready = true;
    int until = 0, whileDone = 0;
    // The captures live in the lambda object, not in the coroutine frame, so the lambda must stay
    // in scope for as long as its routine can resume. Calling a temporary lambda here would leave
    // the routine with dangling captures.
    auto r1 = [&]() -> Routine {
        co_await WaitUntil{[&] { return ready; }};
        ++until;
    };
    auto r2 = [&]() -> Routine {
        co_await WaitWhile{[&] { return !ready; }};
        ++whileDone;
    };
    host->StartCoroutine(r1());
    EXPECT_EQ(until, 0) << "a met condition still waits for the next frame";
    Frames(1);
    EXPECT_EQ(until, 1);
    // The condition reads this variable by reference, so r2 stays suspended for three frames and
    // goes on in the first frame after the flag is set again.
    ready = false;
    host->StartCoroutine(r2());
    Frames(3);
    EXPECT_EQ(whileDone, 0);
    ready = true;
    Frames(1);
    EXPECT_EQ(whileDone, 1);
}

TEST_F(Routines, WaitingOnARoutineThatEndsAtOnceResumesNextFrame) {
    std::vector<std::string> order;
    auto inner = [&]() -> Routine {
        order.push_back("inner");
        co_return;
    };
    auto outer = [&]() -> Routine {
        // The frame number is taken before the wait, so the pushed text tells whether awaiting an
        // already finished routine resumed in the same frame.
        std::uint64_t f = Time::frameCount;
        co_await inner();
        order.push_back(Time::frameCount > f ? "outer later" : "outer same frame");
        // This starts at game time 0.02, so the wait is due at 0.07. Two more frames reach only
        // 0.06, and the third reaches 0.08. The last two frames of the test cover both the end of
        // this routine and the resumption of the outer one.
        Coroutine slow = host->StartCoroutine(WaitGame(host, 0.05f));
        co_await slow;
        order.push_back("after slow");
    };
    host->StartCoroutine(outer());
    EXPECT_EQ(order, (std::vector<std::string>{"inner"}));
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"inner", "outer later"}));
    Frames(2);
    EXPECT_EQ(order.size(), 2u);
    Frames(2);
    EXPECT_EQ(order.back(), "after slow");
}

TEST_F(Routines, HidingOrDestroyingTheObjectStopsItsRoutines) {
    int steps = 0;
    auto loop = [&]() -> Routine {
        while (true) {
            ++steps;
            co_await WaitForNextFrame{};
        }
    };
    Coroutine c = host->StartCoroutine(loop());
    Frames(2);
    // One step runs at the start and one in each of the two frames.
    EXPECT_EQ(steps, 3);
    host->gameObject()->SetActive(false);
    // Hiding ends the routine at once, with no frame needed in between.
    EXPECT_FALSE(c.IsRunning());
    host->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_EQ(steps, 3) << "showing the object again does not restart a stopped routine";

    c = host->StartCoroutine(loop());
    // Destruction is tested apart from hiding, with a fresh routine on the object that was shown
    // again. The handle is checked after a frame has run.
    Destroy(host->gameObject());
    Frames(1);
    EXPECT_FALSE(c.IsRunning());
}

TEST_F(Routines, DisablingTheBehaviourAloneDoesNotStopRoutines) {
    int steps = 0;
    auto loop = [&]() -> Routine {
        while (true) {
            ++steps;
            co_await WaitForNextFrame{};
        }
    };
    host->StartCoroutine(loop());
    host->SetEnabled(false);
    Frames(2);
    // The same count as for an enabled behaviour: one step at the start plus two frames.
    EXPECT_EQ(steps, 3);
}

TEST_F(Routines, ARoutineThatHidesItsOwnObjectFinishesItsStep) {
    std::vector<std::string> order;
    auto r = [&]() -> Routine {
        co_await WaitForNextFrame{};
        // Stopping cannot cut a running step short. The rest of the step still runs up to the next
        // co_await, and the routine is never resumed from there.
        host->gameObject()->SetActive(false);
        order.push_back("still in the step");
        co_await WaitForNextFrame{};
        order.push_back("resumed after hiding");
    };
    Coroutine c = host->StartCoroutine(r());
    Frames(3);
    EXPECT_EQ(order, (std::vector<std::string>{"still in the step"}));
    EXPECT_FALSE(c.IsRunning());
}

TEST_F(Routines, StopInsideItsOwnStepWaitsForTheSuspension) {
    Coroutine self;
    std::vector<std::string> order;
    auto r = [&]() -> Routine {
        // The first step runs inside StartCoroutine, before its result is assigned to self. This
        // wait delays the stop until self holds the routine's own handle.
        co_await WaitForNextFrame{};
        host->StopCoroutine(self);
        order.push_back("after stop");
        co_await WaitForNextFrame{};
        order.push_back("never");
    };
    self = host->StartCoroutine(r());
    Frames(3);
    EXPECT_EQ(order, (std::vector<std::string>{"after stop"}));
}

TEST_F(Routines, StartingOnAHiddenObjectDoesNothingAndLogs) {
    host->gameObject()->SetActive(false);
    bool ran = false;
    auto r = [&]() -> Routine {
        ran = true;
        co_return;
    };
    LogCapture log;
    // Not even the first step runs, and the returned handle is empty rather than one for a
    // finished routine.
    Coroutine c = host->StartCoroutine(r());
    EXPECT_FALSE(ran);
    EXPECT_TRUE(c.empty());
    EXPECT_EQ(log.Count(LogLevel::Error, "inactive"), 1u);
}

TEST_F(Routines, StopAllEndsEveryRoutineOfTheBehaviour) {
    host->StartCoroutine(WaitGame(host, 0.1f));
    host->StartCoroutine(WaitReal(host, 0.1f));
    EXPECT_EQ(host->RunningRoutineCount(), 2u);
    host->StopAllCoroutines();
    EXPECT_EQ(host->RunningRoutineCount(), 0u);
    // Ten frames cover 0.2 s, twice the length of both waits, so a routine that survived the stop
    // would have logged by now.
    Frames(10);
    EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "game"), 0);
    EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "real"), 0);
}

TEST_F(Routines, ZeroSecondWaitsInALoopYieldOncePerFrame) {
    int steps = 0;
    auto r = [&]() -> Routine {
        while (true) {
            ++steps;
            // A zero wait must still suspend until the next frame, or this loop would spin forever
            // inside StartCoroutine. One step at the start and five frames give six.
            co_await WaitForSeconds{0};
        }
    };
    host->StartCoroutine(r());
    Frames(5);
    EXPECT_EQ(steps, 6);
}

TEST_F(Routines, AThrowingRoutineEndsAndIsLogged) {
    auto r = []() -> Routine {
        // Waiting first makes the exception arise while the frame loop resumes the routine, so the
        // test also shows that it does not escape from Frame.
        co_await WaitForNextFrame{};
        throw std::runtime_error("bad step");
    };
    LogCapture log;
    Coroutine c = host->StartCoroutine(r());
    Frames(1);
    EXPECT_FALSE(c.IsRunning());
    EXPECT_EQ(log.Count(LogLevel::Error, "bad step"), 1u);
}

TEST(FrameLoop, FixedStepsFollowGameTimeAndTimeScale) {
    World world;
    struct Counter : Behaviour {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    auto* c = CreateGameObject("c")->AddComponent<Counter>();
    for (int i = 0; i < 60; ++i) world.Frame(1.0 / 60);
    EXPECT_EQ(c->fixed, 50) << "one second holds fifty 0.02 s steps";
    // Sixty frames now hold only 0.5 game seconds, which adds 25 fixed steps to the first 50. At
    // scale 0 none are added.
    Time::timeScale = 0.5f;
    for (int i = 0; i < 60; ++i) world.Frame(1.0 / 60);
    EXPECT_EQ(c->fixed, 75);
    Time::timeScale = 0;
    for (int i = 0; i < 60; ++i) world.Frame(1.0 / 60);
    EXPECT_EQ(c->fixed, 75);
    // Real time counts all three runs of one second, while game time counts 1 + 0.5 + 0.
    EXPECT_NEAR(Time::realtimeSinceStartup, 3.0f, 1e-4);
    EXPECT_NEAR(Time::time, 1.5f, 1e-4);
    // Back at scale 1, the game time gained can be compared with maximumDeltaTime directly.
    Time::timeScale = 1;
    world.Frame(5.0);  // a long hitch advances game time by at most maximumDeltaTime
    EXPECT_NEAR(Time::time, 1.5f + Time::maximumDeltaTime, 1e-4);
}

}  // namespace

namespace {

// Every ordered comparison with NaN is false, so such a wait never becomes due. In each pair the
// NaN wait starts first, so one that blocked those behind it would also hold up the 0.04 s wait.
// Ten frames give 0.2 s, and a count of one means only the finite wait ended.
TEST_F(Routines, ANaNWaitNeverEndsAndHoldsUpNoOtherWait) {
    host->StartCoroutine(WaitGame(host, std::nanf("")));
    host->StartCoroutine(WaitGame(host, 0.04f));
    host->StartCoroutine(WaitReal(host, std::nanf("")));
    host->StartCoroutine(WaitReal(host, 0.04f));
    Frames(10);
    EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "game"), 1);
    EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "real"), 1);
}

}  // namespace
