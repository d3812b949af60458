/*
 * Stores the screen facts as a system of the current World, created on the first Set. Get never
 * creates anything and falls back to the defaults.
 */
#include "engine/input/screen.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {

namespace {
// Kept per World, so one test's screen never leaks into the next.
struct ScreenFacts final : System {
    ScreenInfo info;
};
}  // namespace

ScreenInfo Screen::Get() {
    World* world = World::CurrentOrNull();
    if (!world) return {};
    const ScreenFacts* facts = world->FindSystem<ScreenFacts>();
    return facts ? facts->info : ScreenInfo{};
}

void Screen::Set(ScreenInfo info) {
    World* world = World::CurrentOrNull();
    // Without a World there is nowhere to keep the values, so they are dropped.
    if (!world) return;
    ScreenInfo& current = world->GetOrAddSystem<ScreenFacts>().info;
    current.width = std::max(info.width, 1);
    current.height = std::max(info.height, 1);
    if (info.dpi > 0.0f) current.dpi = info.dpi;
}

void Screen::SetSize(int width, int height) {
    // Starts from the current facts so that the dpi survives a resize.
    ScreenInfo info = Get();
    info.width = width;
    info.height = height;
    Set(info);
}

}  // namespace engine
