#pragma once
// A steady rhythm in game time for hit tests that repeat: beat n falls n × interval
// after the start, however the frames fall. A plain wait of the interval resumes on
// the first frame past it and so drifts late every time (0.05 s at 50 frames a
// second would give 16 tests a second instead of 20).
#include "engine/core/routine.h"

class BulletBeat {
public:
    // The first beat is one interval from now.
    explicit BulletBeat(float interval);
    // A wait until the next beat.
    engine::WaitUntil Next();

private:
    double start_;
    double interval_;
    long beats_ = 0;
};
