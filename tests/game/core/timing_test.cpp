// Shared wait objects, delayed and repeated calls, and their cancellation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/object_api.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "game/core/coroutine_extensions.h"
#include "game/core/talvane_extension_methods.h"

using Talvane::ExtensionMethods;

namespace {

// Drives delayed and repeated calls by stepping a world frame by frame and checks when, how often
// and whether they run. Routines and timers are started on a host behaviour, and most tests step
// in frames of 0.1 seconds, so ten frames make one second of game time at the normal time scale.
// The calls under test return a handle only when they have something to start, and that handle can
// end the work early. Hiding or destroying the host ends it too.
class Host : public engine::Behaviour {};

class CoreTiming : public ::testing::Test {
protected:
    CoreTiming() { host = engine::CreateGameObject("host")->AddComponent<Host>(); }
    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }
    engine::World world;
    Host* host;
};

// The coroutine keeps the reference and the pointer, not copies, so both the wait and the vector
// must outlive it. The shared waits are suited to this because they stay in place after the
// lookup.
engine::Routine StampAfter(const engine::WaitForSeconds& wait, std::vector<float>* stamps) {
    co_await wait;
    stamps->push_back(engine::Time::time);
}

TEST_F(CoreTiming, WaitsAreSharedPerExactDuration) {
    const auto& half = CoroutineExtensions::GetWaitForSeconds(0.5f);
    EXPECT_EQ(&CoroutineExtensions::GetWaitForSeconds(0.5f), &half);
    // nextafter gives the closest float above 0.5, so even the smallest difference in duration
    // must get a wait of its own.
    EXPECT_NE(&CoroutineExtensions::GetWaitForSeconds(std::nextafter(0.5f, 1.0f)), &half);
    EXPECT_EQ(half.seconds, 0.5f);

    const auto& real = CoroutineExtensions::GetWaitForSecondsRealtime(0.5f);
    EXPECT_EQ(&CoroutineExtensions::GetWaitForSecondsRealtime(0.5f), &real);
    EXPECT_EQ(real.seconds, 0.5f);
}

TEST_F(CoreTiming, OneSharedWaitServesRoutinesThatStartedAtDifferentTimes) {
    std::vector<float> stamps;
    const auto& second = CoroutineExtensions::GetWaitForSeconds(1.0f);
    host->StartCoroutine(StampAfter(second, &stamps));
    // Half a second passes between the two starts. The shared object therefore holds only the
    // duration, and each routine counts from its own start: the stamps are 1.0 and 1.5.
    Frames(5);
    host->StartCoroutine(StampAfter(second, &stamps));
    Frames(20);
    ASSERT_EQ(stamps.size(), 2u);
    EXPECT_NEAR(stamps[0], 1.0f, 1e-4f);
    EXPECT_NEAR(stamps[1], 1.5f, 1e-4f);
}

TEST_F(CoreTiming, ANaNWaitNeverEndsAndHoldsUpNoOtherWait) {
    engine::LogCapture log;
    std::vector<float> never, soon;
    host->StartCoroutine(StampAfter(CoroutineExtensions::GetWaitForSeconds(std::nanf("")), &never));
    host->StartCoroutine(StampAfter(CoroutineExtensions::GetWaitForSeconds(0.2f), &soon));
    Frames(5);
    EXPECT_TRUE(never.empty());
    EXPECT_EQ(soon.size(), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(CoreTiming, DelayRunsOnceAfterItsTimeOrAtOnceOrNotAtAll) {
    struct Case {
        const char* what;
        float seconds;
        bool nullAction;
        bool hideHost;
        int callsAtOnce;
        bool handle;
    };
    // Only the last row leaves something pending, so only it gets a handle. The other rows either
    // have run already or never will, and none of them may log.
    const Case cases[] = {
        {"zero runs at once", 0, false, false, 1, false},
        {"negative never runs", -1, false, false, 0, false},
        {"NaN never runs", std::nanf(""), false, false, 0, false},
        {"no action", 1, true, false, 0, false},
        {"hidden host", 1, false, true, 0, false},
        {"positive waits", 0.3f, false, false, 0, true},
    };
    for (const Case& c : cases) {
        engine::World w;
        Host* h = engine::CreateGameObject("host")->AddComponent<Host>();
        if (c.hideHost) h->gameObject()->SetActive(false);
        engine::LogCapture log;
        int calls = 0;
        ExtensionMethods::Action action;
        if (!c.nullAction) action = [&] { ++calls; };
        auto handle = ExtensionMethods::Delay(h, c.seconds, action);
        EXPECT_EQ(calls, c.callsAtOnce) << c.what;
        EXPECT_EQ(handle != nullptr, c.handle) << c.what;
        // One second in all, well past the 0.3 second delay, so a second call would show up too.
        for (int i = 0; i < 10; ++i) w.Frame(0.1);
        EXPECT_EQ(calls, c.handle ? 1 : c.callsAtOnce) << c.what;
        EXPECT_EQ(log.entries().size(), 0u) << c.what;
    }
}

TEST_F(CoreTiming, DelayWaitsInGameTimeUnlessToldToIgnoreTheTimeScale) {
    int game = 0, real = 0;
    ExtensionMethods::Delay(host, 0.3f, [&] { ++game; });
    ExtensionMethods::Delay(host, 0.3f, [&] { ++real; }, true);
    // Game time stands still while four frames of 0.1 go by, so only the delay that ignores the
    // scale gets past 0.3 seconds.
    engine::Time::timeScale = 0;
    Frames(4);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    engine::Time::timeScale = 1;
    // Game time reaches only 0.2 here, since the frozen frames do not count. The next two frames
    // bring it to 0.4, past the delay.
    Frames(2);
    EXPECT_EQ(game, 0);
    Frames(2);
    EXPECT_EQ(game, 1);
}

TEST_F(CoreTiming, RepeatWithACountCallsOnStartThenEveryIntervalThenCompletes) {
    std::vector<float> calls;
    std::vector<float> completed;
    auto handle = ExtensionMethods::DoActionEveryTime(
        host, 1.0f, 3, [&] { calls.push_back(engine::Time::time); },
        [&] {
            completed.push_back(engine::Time::time);
            EXPECT_EQ(calls.size(), 3u) << "completion comes right after the third call";
        },
        true);
    ASSERT_NE(handle, nullptr);
    // Four seconds leave room for a fourth call and a second completion, neither of which may
    // come. The call on start counts as one of the three, so the last falls at 2 seconds, not 3.
    Frames(40);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_NEAR(calls[0], 0.0f, 1e-4f);
    EXPECT_NEAR(calls[1], 1.0f, 1e-4f);
    EXPECT_NEAR(calls[2], 2.0f, 1e-4f);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_NEAR(completed[0], 2.0f, 1e-4f);
}

TEST_F(CoreTiming, RepeatEdgeForms) {
    struct Case {
        const char* what;
        float interval;
        int count;
        bool doOnStart;
        int callsAtOnce;
        int completionsAtOnce;
        bool handle;
        int callsAfterTwoSeconds;
        int completionsAfterTwoSeconds;
    };
    // A count of -1 means no end: two seconds at 0.5 give 4 calls, or 5 with one on start. With a
    // zero interval that would never finish, so nothing runs. A finished repeat with a positive
    // interval still returns a handle, while a zero interval returns none.
    const Case cases[] = {
        {"zero interval runs all at once", 0, 3, false, 3, 1, false, 3, 1},
        {"zero interval without a count does nothing", 0, -1, false, 0, 0, false, 0, 0},
        {"negative interval does nothing", -1, 3, true, 0, 0, false, 0, 0},
        {"a count of zero completes at once", 0.5f, 0, false, 0, 1, true, 0, 1},
        {"a count of one on start completes at once", 0.5f, 1, true, 1, 1, true, 1, 1},
        {"no count repeats", 0.5f, -1, false, 0, 0, true, 4, 0},
        {"no count with a first call on start", 0.5f, -1, true, 1, 0, true, 5, 0},
    };
    for (const Case& c : cases) {
        engine::World w;
        Host* h = engine::CreateGameObject("host")->AddComponent<Host>();
        int calls = 0, completions = 0;
        auto handle = ExtensionMethods::DoActionEveryTime(
            h, c.interval, c.count, [&] { ++calls; }, [&] { ++completions; }, c.doOnStart);
        EXPECT_EQ(calls, c.callsAtOnce) << c.what;
        EXPECT_EQ(completions, c.completionsAtOnce) << c.what;
        EXPECT_EQ(handle != nullptr, c.handle) << c.what;
        for (int i = 0; i < 20; ++i) w.Frame(0.1);
        EXPECT_EQ(calls, c.callsAfterTwoSeconds) << c.what;
        EXPECT_EQ(completions, c.completionsAfterTwoSeconds) << c.what;
    }
}

TEST_F(CoreTiming, TheShortFormsRepeatWithoutEndOrWithoutCompletion) {
    int endless = 0, counted = 0, plain = 0;
    auto a = ExtensionMethods::DoActionEveryTime(host, 0.5f, [&] { ++endless; }, [] { FAIL() << "never completes"; });
    auto b = ExtensionMethods::DoActionEveryTime(host, 0.5f, 2, [&] { ++counted; });
    auto c = ExtensionMethods::DoActionEveryTime(host, 0.5f, [&] { ++plain; }, true);
    // Three seconds at 0.5 give 6 calls, and 7 for the form that also calls on start; the counted
    // form stops at 2.
    Frames(30);
    EXPECT_EQ(endless, 6);
    EXPECT_EQ(counted, 2);
    EXPECT_EQ(plain, 7);
}

TEST_F(CoreTiming, DisposingOrHidingEndsARepeatWithoutItsCompletion) {
    int calls = 0, completions = 0;
    auto handle = ExtensionMethods::DoActionEveryTime(host, 0.5f, 5, [&] { ++calls; }, [&] { ++completions; });
    // At 1.2 seconds the calls at 0.5 and 1.0 have run. Disposing then drops the other three and
    // the completion with them.
    Frames(12);
    EXPECT_EQ(calls, 2);
    handle->Dispose();
    Frames(30);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(completions, 0);
    handle->Dispose();  // twice is harmless

    auto hidden = ExtensionMethods::DoActionEveryTime(host, 0.5f, 5, [&] { ++calls; }, [&] { ++completions; });
    host->gameObject()->SetActive(false);
    // Showing the host again does not resume the repeat, so the count stays at 2 over the next
    // three seconds.
    host->gameObject()->SetActive(true);
    Frames(30);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(completions, 0);

    auto orphaned = ExtensionMethods::Delay(host, 0.5f, [&] { ++calls; });
    engine::Destroy(host->gameObject());
    // One frame carries out the destroy but covers only 0.1 of the 0.5 seconds, so the delay is
    // still pending when its host goes.
    Frames(1);
    orphaned->Dispose();  // its behaviour is gone
    EXPECT_EQ(calls, 2);
}

}  // namespace
