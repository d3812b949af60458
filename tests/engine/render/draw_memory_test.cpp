// Drawing keeps resident memory flat. A driver that is never told a frame is over may
// queue frame after frame behind its raster threads (Mesa's llvmpipe off-screen grew by
// over 100 KB a frame, up to 2.5 GB), and since it frees all of it at exit no leak
// checker sees it, so this reads the process's resident memory while frames are drawn.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/app/window_runner.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "tests/engine/render/busy_frame.h"
#include "tests/support/renderer_required.h"

namespace {

using namespace engine;

// The first frames build glyphs and the driver's shader variants: memory settles after.
constexpr std::uint64_t kSettledFrame = 10;
constexpr std::uint64_t kFirstReading = 1000;
constexpr std::uint64_t kLastReading = 4000;
constexpr long kAllowedGrowthKb = 40 * 1024;

// VmRSS from /proc/self/status, in KB; -1 when it cannot be read.
long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kb = -1;
            status >> kb;
            return kb;
        }
        status.ignore(4096, '\n');
    }
    return -1;
}

TEST(DrawnFrames, ResidentMemoryGrowsLessThan40MbFromFrame1000To4000) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's quarantine holds freed memory, so resident memory grows without a fault";
#endif
    World world;
    SceneManager::RegisterScene("Busy", [](Scene&) {});
    world.LoadFirstScene("Busy");
    swarm_test::BuildBusyFrame();

    // The off-screen driver is where the growth showed: its surface's swap does nothing.
    // Two raster threads fall behind a frame loop that does not wait for them on any
    // machine, and keep the check cheap on a shared one.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    setenv("LP_NUM_THREADS", "2", 0);
    WindowRunDef def;
    def.width = 270;  // the growth is per frame, not per pixel
    def.height = 480;
    def.virtualClock = true;
    def.audio = false;
    long settled = -1, first = -1, last = -1;
    std::uint64_t frames = 0;
    def.stop = [&] {
        ++frames;
        if (frames == kSettledFrame) settled = ResidentKb();
        if (frames == kFirstReading) first = ResidentKb();
        if (frames < kLastReading) return false;
        last = ResidentKb();
        return true;
    };
    const WindowRunResult r = RunWindowed(world, def);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    world.NotifyQuit();
    if (r.status == WindowRunStatus::NoDisplay || r.status == WindowRunStatus::NoGraphics)
        SKIP_OR_FAIL_WITHOUT_RENDERER("nothing to draw with: " + r.message);
    ASSERT_EQ(r.status, WindowRunStatus::Finished) << r.message;
    ASSERT_EQ(r.frames, kLastReading);
    ASSERT_GT(settled, 0) << "no VmRSS in /proc/self/status";
    const auto mb = [](long kb) { return std::to_string(kb / 1024) + " MB"; };
    const std::string readings = "resident memory: " + mb(settled) + " at frame " + std::to_string(kSettledFrame) +
                                 ", " + mb(first) + " at frame " + std::to_string(kFirstReading) + ", " + mb(last) +
                                 " at frame " + std::to_string(kLastReading);
    EXPECT_LT(last - first, kAllowedGrowthKb) << readings;
    // A queue that filled up within the first thousand frames shows here instead.
    EXPECT_LT(last - settled, kAllowedGrowthKb) << readings;
}

}  // namespace
