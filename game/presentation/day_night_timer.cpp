/*
 * Counts game time during a run and flips the controller once per period; an empty isRunOn counts
 * as no run.
 */
#include "game/presentation/day_night_timer.h"

#include "engine/core/time.h"

void DayNightTimer::Update() {
    if (!controller) return;
    if (!isRunOn || !isRunOn()) {
        elapsed_ = 0;
        if (controller->isNight) controller->SwitchDayNight();
        return;
    }
    if (period <= 0) return;
    elapsed_ += engine::Time::deltaTime;
    if (elapsed_ >= period) {
        // The excess is kept: at period 60, an elapsed 60.02 leaves 0.02, so late frames add no
        // drift.
        elapsed_ -= period;
        controller->SwitchDayNight();
    }
}
