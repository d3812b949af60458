// Deadline pacing on a fake clock: deadlines step by the target's period whatever the
// frames cost, late frames resync, a new target applies at once, and a minute of frames
// lasts a minute.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/app/frame_pacer.h"

using namespace engine;

namespace {

constexpr double kEps = 1e-9;

TEST(FramePacer, DeadlinesStepFromThePreviousDeadlineNotFromTheEndOfTheWork) {
    FramePacer pacer;
    const double p = 1.0 / 60;
    EXPECT_NEAR(pacer.Plan(10.0, 60), p, kEps) << "the first frame is due one period from now";
    // The sleep overshot by 3 ms and the next frame's work took 5 ms: the deadline ignores both.
    const double wait = pacer.Plan(10.0 + p + 0.003 + 0.005, 60);
    EXPECT_NEAR(pacer.deadline(), 10.0 + 2 * p, kEps);
    EXPECT_NEAR(wait, 2 * p - (p + 0.008), kEps);
}

struct LateCase {
    const char* name;
    double lateBy;  // after the deadline that Plan computes, in periods
    bool resync;
};

TEST(FramePacer, LessThanAFrameLateCatchesUpMoreResyncs) {
    const LateCase cases[] = {
        {"on time", -0.5, false},
        {"half a frame late", 0.5, false},
        {"just within a frame", 0.99, false},
        {"a frame and a half late", 1.5, true},
        {"a second in the background", 60.0, true},
    };
    const double p = 1.0 / 30;
    for (const LateCase& c : cases) {
        SCOPED_TRACE(c.name);
        FramePacer pacer;
        pacer.Plan(0.0, 30);  // deadline p; the next one computed is 2p
        const double now = 2 * p + c.lateBy * p;
        const double wait = pacer.Plan(now, 30);
        EXPECT_EQ(pacer.resyncs(), c.resync ? 1u : 0u);
        if (c.resync) {
            EXPECT_NEAR(pacer.deadline(), now, kEps) << "a resync starts the schedule from now";
            EXPECT_EQ(wait, 0.0);
            EXPECT_NEAR(pacer.Plan(now, 30), p, kEps) << "and the next frame is a full period later";
        } else {
            EXPECT_NEAR(pacer.deadline(), 2 * p, kEps);
            EXPECT_NEAR(wait, c.lateBy < 0 ? -c.lateBy * p : 0.0, kEps);
        }
    }
}

TEST(FramePacer, ANewTargetAppliesToTheVeryNextDeadline) {
    FramePacer pacer;
    pacer.Plan(0.0, 60);
    pacer.Plan(1.0 / 60, 30);
    EXPECT_NEAR(pacer.deadline(), 1.0 / 60 + 1.0 / 30, kEps);
    pacer.Plan(1.0 / 60 + 1.0 / 30, -1);
    EXPECT_NEAR(pacer.deadline(), 1.0 / 60 + 1.0 / 30 + 1.0 / 60, kEps) << "-1 paces at the default 60";
    pacer.Reset();
    pacer.Plan(5.0, 30);
    EXPECT_NEAR(pacer.deadline(), 5.0 + 1.0 / 30, kEps) << "after a reset the schedule starts from now";
}

// Runs frames for a simulated minute the way the windowed loop does: the world gets the
// measured time since the last frame began, the work and the sleep's overshoot vary.
double SimulatedMinute(int fps) {
    FramePacer pacer;
    double now = 100.0;
    double frameStart = now;
    double gameTime = 0;
    std::uint32_t lcg = 12345;
    auto next = [&lcg](double range) {
        lcg = lcg * 1664525u + 1013904223u;
        return range * static_cast<double>(lcg >> 8) / static_cast<double>(1u << 24);
    };
    const int frames = fps * 60;
    for (int i = 0; i < frames; ++i) {
        gameTime += now - frameStart;  // World::Frame(realDelta)
        frameStart = now;
        now += 0.002 + next(0.008);  // the frame's work
        const double wait = pacer.Plan(now, fps);
        const double deadline = now + wait;
        now = deadline + next(0.0015);  // SDL_Delay wakes late; the spin then ends past the deadline
    }
    return gameTime + (now - frameStart);
}

TEST(FramePacer, AMinuteOfFramesIsAMinuteOfGameTime) {
    for (int fps : {30, 60}) {
        SCOPED_TRACE(fps);
        EXPECT_NEAR(SimulatedMinute(fps), 60.0, 1.0 / fps);
    }
}

TEST(FramePacer, WaitsSleepWholeMillisecondsAndSpinTheLast) {
    struct Case {
        double seconds;
        std::uint32_t sleepMs;
        double spin;
    };
    const Case cases[] = {
        {0.0100, 9, 0.0010},   // coarse sleep leaves the last millisecond to the spin
        {0.0155, 14, 0.0015},  // fractions of a millisecond go to the spin
        {0.0015, 0, 0.0015},   // too short to sleep at all
        {0.0, 0, 0.0},
        {-0.004, 0, 0.0},      // already late
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        const PacerWaitSplit s = SplitWait(c.seconds);
        EXPECT_EQ(s.sleepMilliseconds, c.sleepMs);
        EXPECT_NEAR(s.spinSeconds, c.spin, 1e-9);
    }
}

}  // namespace
