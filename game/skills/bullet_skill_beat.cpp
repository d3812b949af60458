#include "game/skills/bullet_skill_beat.h"

#include "engine/core/time.h"

BulletBeat::BulletBeat(float interval) : start_(engine::Time::timeAsDouble), interval_(interval) {}

engine::WaitUntil BulletBeat::Next() {
    ++beats_;
    const double at = start_ + interval_ * static_cast<double>(beats_);
    // The slack absorbs the rounding of frame times summed in float.
    return engine::WaitUntil{[at] { return engine::Time::timeAsDouble + 1e-5 >= at; }};
}
