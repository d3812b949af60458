#pragma once
// What calls the day-night switch: while a run is on, one switch every `period` seconds of
// game time (so a frozen game holds the clock). Out of a run the scene goes back to day,
// so the menu always shows the day look.
#include <functional>

#include "engine/core/ref.h"
#include "game/presentation/day_night_controller.h"

class DayNightTimer : public engine::Behaviour {
public:
    engine::Ref<DayNightController> controller;
    float period = 60;  // 0 or less: never switches
    std::function<bool()> isRunOn;

    float elapsed() const { return elapsed_; }
    void Update() override;

private:
    float elapsed_ = 0;
};
