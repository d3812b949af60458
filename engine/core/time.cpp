/*
 * Holds the frame clock as process-wide statics that the frame loop writes and the rest of the
 * engine reads; Reset restores the same starting values, so each new World begins at time zero.
 */
#include "engine/core/time.h"

namespace engine {

float Time::timeScale = 1.0f;
float Time::deltaTime = 0.0f;
float Time::unscaledDeltaTime = 0.0f;
float Time::fixedDeltaTime = 0.02f;
float Time::maximumDeltaTime = 1.0f / 3.0f;
float Time::time = 0.0f;
float Time::unscaledTime = 0.0f;
float Time::realtimeSinceStartup = 0.0f;
float Time::fixedTime = 0.0f;
// The frame loop adds to these doubles and narrows them into the float fields, so float rounding
// does not pile up.
double Time::timeAsDouble = 0.0;
double Time::unscaledTimeAsDouble = 0.0;
double Time::realtimeSinceStartupAsDouble = 0.0;
double Time::fixedTimeAsDouble = 0.0;
std::uint64_t Time::frameCount = 0;
bool Time::inFixedTimeStep = false;

void Time::Reset() {
    timeScale = 1.0f;
    deltaTime = unscaledDeltaTime = 0.0f;
    fixedDeltaTime = 0.02f;
    maximumDeltaTime = 1.0f / 3.0f;
    time = unscaledTime = realtimeSinceStartup = fixedTime = 0.0f;
    timeAsDouble = unscaledTimeAsDouble = realtimeSinceStartupAsDouble = fixedTimeAsDouble = 0.0;
    frameCount = 0;
    inFixedTimeStep = false;
}

}  // namespace engine
