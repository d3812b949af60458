// The main thread's dispatch queue: work from any thread runs at the start of a later
// frame, in order, and delayed work waits its real time (the frame clock here).
#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/dispatch.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace {

using namespace engine;

// Gives each test its own World. Post and PostDelayed take no world argument, so the queue they
// fill is drained by calling Frame on this one.
class DispatchQueue : public ::testing::Test {
protected:
    World world;
};

TEST_F(DispatchQueue, RunsPostedWorkAtTheNextFrameStartInTheOrderPosted) {
    std::vector<std::string> ran;
    Post([&] { ran.push_back("a"); });
    Post([&] { ran.push_back("b"); });
    EXPECT_TRUE(ran.empty()) << "posting never runs the work at once";
    world.Frame(0.02);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
}

TEST_F(DispatchQueue, WorkPostedByPostedWorkWaitsForTheFollowingFrame) {
    int inner = 0;
    Post([&] { Post([&] { ++inner; }); });
    world.Frame(0.02);
    EXPECT_EQ(inner, 0);
    world.Frame(0.02);
    EXPECT_EQ(inner, 1);
}

TEST_F(DispatchQueue, DelayedWorkRunsAtTheFirstFrameItsRealTimeHasPassed) {
    int ran = 0;
    double at = -1;
    // The delay ends between the second frame, at 0.04 s, and the third, at 0.06 s. Work runs only
    // at a frame start, so the time it records is 0.06 and not 0.055.
    PostDelayed(0.055, [&] {
        ++ran;
        at = Time::realtimeSinceStartupAsDouble;
    });
    world.Frame(0.02);
    world.Frame(0.02);
    EXPECT_EQ(ran, 0) << "0.04 s have passed";
    world.Frame(0.02);
    EXPECT_EQ(ran, 1);
    EXPECT_NEAR(at, 0.06, 1e-9);
    // Game time frozen: real time still passes.
    Time::timeScale = 0;
    PostDelayed(0.1, [&] { ++ran; });
    for (int i = 0; i < 5; ++i) world.Frame(0.02);
    Time::timeScale = 1;
    EXPECT_EQ(ran, 2);
}

TEST_F(DispatchQueue, WorkFromAnotherThreadRunsOnTheMainThread) {
    std::atomic<bool> onMain{false};
    std::atomic<int> ran{0};
    std::thread worker([&] {
        EXPECT_FALSE(IsMainThread());
        for (int i = 0; i < 100; ++i) Post([&] { ++ran; });
        PostDelayed(0.1, [&] { onMain = IsMainThread(); });
    });
    // Joining first means all the work is queued before the frame starts, so one frame must run
    // all 100 pieces.
    worker.join();
    world.Frame(0.02);
    EXPECT_EQ(ran.load(), 100);
    EXPECT_FALSE(onMain.load()) << "a delay from another thread counts from the frame that first sees it";
    // These five frames add up to the 0.1 s delay, counted from the frame above.
    for (int i = 0; i < 5; ++i) world.Frame(0.02);
    EXPECT_TRUE(onMain.load());
}

TEST_F(DispatchQueue, BadDelaysRunAtTheNextFrameAndThrowingWorkDoesNotStopTheRest) {
    int ran = 0;
    PostDelayed(-1, [&] { ++ran; });
    PostDelayed(std::numeric_limits<double>::quiet_NaN(), [&] { ++ran; });
    // Queued between counting pieces, so a total of 3 shows that the piece after the exception ran
    // too.
    Post([] { throw std::runtime_error("boom"); });
    Post([&] { ++ran; });
    world.Frame(0.02);
    EXPECT_EQ(ran, 3);
}

TEST(DispatchQueueLifetime, WorkLeftWhenAWorldEndsIsDroppedNotRunInTheNext) {
    int ran = 0;
    {
        World first;
        PostDelayed(1.0, [&] { ++ran; });
        // Shows that the work really was waiting when the world ended; otherwise the final 0 would
        // prove nothing.
        EXPECT_EQ(detail::DispatchQueueSize(), 1u);
    }
    World second;
    // Two seconds of frames, twice the delay, so work carried over would have come due.
    for (int i = 0; i < 100; ++i) second.Frame(0.02);
    EXPECT_EQ(ran, 0);
}

}  // namespace
