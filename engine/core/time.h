#pragma once
// Frame time, as the frame loop sets it. Read anywhere; only timeScale is the game's to write.
#include <cstdint>

namespace engine {

struct Time {
    static float timeScale;            // 0 freezes game time; fixed steps stop with it
    static float deltaTime;            // scaled; the fixed step's length inside fixed steps
    static float unscaledDeltaTime;
    static float fixedDeltaTime;       // 0.02 s of game time
    static float maximumDeltaTime;     // longest frame game time may advance by
    static float time;                 // game time at the start of this frame (fixed time inside fixed steps)
    static float unscaledTime;
    static float realtimeSinceStartup;
    static float fixedTime;
    static double timeAsDouble;
    static double unscaledTimeAsDouble;
    static double realtimeSinceStartupAsDouble;
    static double fixedTimeAsDouble;
    static std::uint64_t frameCount;
    static bool inFixedTimeStep;

    // Back to the values of a fresh start.
    static void Reset();
};

}  // namespace engine
