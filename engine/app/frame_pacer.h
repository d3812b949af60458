#pragma once
// Frame pacing on deadlines: each frame is due one period after the previous deadline,
// not one period after the work ended, so sleep overshoot and uneven frames never add
// up and game time keeps to real time. The plan is pure (a clock reading in, a wait
// out); the sleeping is separate, so tests run the plan on a fake clock.
#include <cstdint>

namespace engine {

// Seconds per frame for a target rate; -1 (or anything not positive) means the default 60 fps.
double PacerPeriod(int targetFrameRate);

class FramePacer {
public:
    // Called once a frame's work is done, at `now` seconds on a steady clock. Returns the
    // seconds to wait before the next frame starts (0 when it is already due) and moves
    // the deadline on by the current target's period, so a new target applies at once.
    // More than one period late (a hitch, a stay in the background), it resyncs to now
    // instead of rushing frames to catch up.
    double Plan(double now, int targetFrameRate);

    // Forget the deadline: the next Plan starts afresh from its own `now`.
    void Reset() { started_ = false; }
    double deadline() const { return deadline_; }
    std::uint64_t resyncs() const { return resyncs_; }

private:
    bool started_ = false;
    double deadline_ = 0;
    std::uint64_t resyncs_ = 0;
};

// How a wait is spent: whole milliseconds of sleep, then a spin for the rest, since a
// sleep can overshoot by about a millisecond.
struct PacerWaitSplit {
    std::uint32_t sleepMilliseconds = 0;
    double spinSeconds = 0;
};
PacerWaitSplit SplitWait(double seconds, double spinMargin = 0.001);

// Seconds on the steady high-resolution clock (SDL's performance counter).
double PacerNow();
// Sleeps and spins until PacerNow() reaches `deadline`.
void SleepUntil(double deadline);

}  // namespace engine
