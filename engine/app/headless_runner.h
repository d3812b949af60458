#pragma once
// Runs frames on a virtual clock: real time advances by the frame length, so
// every run with the same seed and step is the same run.
#include <cstdint>
#include <functional>

namespace engine {

class World;

struct HeadlessRunDef {
    double frameSeconds = 1.0 / 60.0;
    double maxGameSeconds = -1;   // stop once game time reaches this; negative: no limit
    double maxRealSeconds = -1;   // guard for a game frozen forever; negative: no limit
    std::uint64_t maxFrames = 0;  // 0: no limit
    std::function<bool()> stop;   // checked after every frame
};

struct HeadlessRunResult {
    std::uint64_t frames = 0;
    double gameSeconds = 0;
    double realSeconds = 0;
    bool hitRealTimeGuard = false;
};

// Runs until a limit is reached or Application::Quit() is called.
HeadlessRunResult RunHeadless(World& world, const HeadlessRunDef& def);

}  // namespace engine
