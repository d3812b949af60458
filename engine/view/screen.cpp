/*
 * Keeps the screen's size, density and insets in a system of the current World, created by the
 * first setter that runs; until then the getters answer with defaults. Negative insets are cleared
 * when stored, but insets are fitted to the size only when the safe area is asked for, so growing
 * the screen again brings the full insets back. Without a World the setters do nothing.
 */
#include "engine/view/screen.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {

namespace {
// Kept per World, so one test's screen never leaks into the next.
struct ScreenFacts final : System {
    ScreenInfo info;
    SafeAreaInsets insets;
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
    if (!world) return;
    ScreenInfo& current = world->GetOrAddSystem<ScreenFacts>().info;
    current.width = std::max(info.width, 1);
    current.height = std::max(info.height, 1);
    if (info.dpi > 0.0f) current.dpi = info.dpi;
}

SafeAreaInsets Screen::safeAreaInsets() {
    World* world = World::CurrentOrNull();
    const ScreenFacts* facts = world ? world->FindSystem<ScreenFacts>() : nullptr;
    return facts ? facts->insets : SafeAreaInsets{};
}

void Screen::SetSize(int width, int height) {
    // Starting from the current facts hands Set the dpi already in force along with the new size.
    ScreenInfo info = Get();
    info.width = width;
    info.height = height;
    Set(info);
}

namespace {
// Insets of one axis, shrunk together so that at least a pixel of the length stays safe.
void FitInsets(int length, int& low, int& high) {
    low = std::max(low, 0);
    high = std::max(high, 0);
    const long long room = std::max(length - 1, 0);
    const long long sum = static_cast<long long>(low) + high;
    if (sum <= room) return;
    // For length 101, low 150 and high 50, room is 100 and sum 200, so low becomes 75 and high
    // takes the remaining 25. Giving high the remainder keeps rounding from losing a pixel, and
    // sum is above zero here because it exceeds room.
    low = static_cast<int>(low * room / sum);
    high = static_cast<int>(room - low);
}
}  // namespace

ScreenArea Screen::safeArea() {
    const ScreenInfo info = Get();
    SafeAreaInsets in = safeAreaInsets();
    FitInsets(info.width, in.left, in.right);
    FitInsets(info.height, in.bottom, in.top);
    return ScreenArea{static_cast<float>(in.left), static_cast<float>(in.bottom),
                      static_cast<float>(info.width - in.left - in.right),
                      static_cast<float>(info.height - in.bottom - in.top)};
}

void Screen::SetSafeAreaInsets(SafeAreaInsets insets) {
    World* world = World::CurrentOrNull();
    if (!world) return;
    world->GetOrAddSystem<ScreenFacts>().insets = SafeAreaInsets{
        std::max(insets.left, 0), std::max(insets.bottom, 0), std::max(insets.right, 0), std::max(insets.top, 0)};
}

}  // namespace engine
