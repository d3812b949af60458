/*
 * Works out how long to wait after each frame and carries out the wait as a sleep followed by
 * yielding.
 */
#include "engine/app/frame_pacer.h"

#include <SDL.h>

#include <cmath>
#include <thread>

namespace engine {

double PacerPeriod(int targetFrameRate) { return 1.0 / (targetFrameRate > 0 ? targetFrameRate : 60); }

double FramePacer::Plan(double now, int targetFrameRate) {
    const double period = PacerPeriod(targetFrameRate);
    if (!started_) {
        started_ = true;
        deadline_ = now + period;
    } else {
        deadline_ += period;
        // With a period of 0.1 and a deadline of 1.0, now = 1.15 moves it to 1.1 and waits 0, so
        // the next is due at 1.2; now = 1.25 is 0.15 late and resyncs to 1.25.
        if (now - deadline_ > period) {
            deadline_ = now;
            ++resyncs_;
        }
    }
    return deadline_ > now ? deadline_ - now : 0.0;
}

PacerWaitSplit SplitWait(double seconds, double spinMargin) {
    PacerWaitSplit split;
    if (!(seconds > 0)) return split;
    const double coarse = seconds - spinMargin;
    // For 0.0105 s and a margin of 0.001, it sleeps 9 ms and leaves 0.0015 s to spin.
    if (coarse >= 0.001) split.sleepMilliseconds = static_cast<std::uint32_t>(std::floor(coarse * 1000.0));
    split.spinSeconds = seconds - split.sleepMilliseconds / 1000.0;
    return split;
}

double PacerNow() {
    static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

void SleepUntil(double deadline) {
    const PacerWaitSplit split = SplitWait(deadline - PacerNow());
    if (split.sleepMilliseconds) SDL_Delay(split.sleepMilliseconds);
    while (PacerNow() < deadline) std::this_thread::yield();
}

}  // namespace engine
