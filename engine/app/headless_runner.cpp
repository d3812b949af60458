/*
 * Steps a World by a fixed frame length until a quit request, a limit or the stop callback ends
 * the loop. Limits and totals count from the clock values at entry, so earlier running time is
 * left out.
 */
#include "engine/app/headless_runner.h"

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

HeadlessRunResult RunHeadless(World& world, const HeadlessRunDef& def) {
    HeadlessRunResult result;
    const double startGame = Time::timeAsDouble;
    const double startReal = Time::realtimeSinceStartupAsDouble;
    // A zero or negative step would never move the clock towards the time limits, so it becomes
    // 1/60.
    const double step = def.frameSeconds > 0 ? def.frameSeconds : 1.0 / 60.0;
    while (!Application::quitRequested) {
        if (def.maxFrames && result.frames >= def.maxFrames) break;
        // The slack absorbs rounding in summed steps, which could otherwise cost one extra frame.
        if (def.maxGameSeconds >= 0 && Time::timeAsDouble - startGame >= def.maxGameSeconds - 1e-9) break;
        if (def.maxRealSeconds >= 0 && Time::realtimeSinceStartupAsDouble - startReal >= def.maxRealSeconds - 1e-9) {
            result.hitRealTimeGuard = true;
            Debug::LogWarning(StrFormat("headless: stopped after %.1f s of real time with game time at %.1f s",
                                        def.maxRealSeconds, Time::timeAsDouble - startGame));
            break;
        }
        world.Frame(step);
        ++result.frames;
        if (def.stop && def.stop()) break;
    }
    result.gameSeconds = Time::timeAsDouble - startGame;
    result.realSeconds = Time::realtimeSinceStartupAsDouble - startReal;
    return result;
}

}  // namespace engine
