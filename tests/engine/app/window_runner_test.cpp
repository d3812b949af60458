// The windowed runner on SDL's offscreen video driver (EGL, no window system) with the
// dummy audio driver: limits end the run, the screenshot comes from the last frame, the
// World is left without the window's renderer and sound output, and a machine without
// any video driver gets the one-line hint. Where this build cannot draw (no GL context,
// or no GL renderer yet) the run must say NoGraphics and leave the World untouched.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/window_runner.h"
#include "engine/audio/audio_system.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/sdl_window.h"
#include "engine/render/renderer.h"
#include "engine/view/screen.h"
#include "tests/support/renderer_required.h"
#include "tests/support/scoped_env.h"

using namespace engine;

namespace {

// Fixture that runs a World in a window SDL draws offscreen, with sound going to a dummy driver. A
// test first asks CanDraw where it needs pictures, then passes a def to RunWindowed and checks
// both the result and what is left in the World. The quit flag is static, so it is cleared before
// and after each test, which also covers a test that stops early on a failed ASSERT.
class WindowRun : public ::testing::Test {
protected:
    void SetUp() override { Application::quitRequested = false; }
    void TearDown() override { Application::quitRequested = false; }

    // Whether this build draws on an offscreen context here; asked once per test.
    static bool CanDraw() {
        // The window comes first because a GL renderer can only be made on a context. Both steps
        // must succeed: a machine may give a context while no renderer can be made on it.
        SdlWindow window;
        std::string message;
        if (window.Open(SdlWindowDef{"probe", 64, 64, true}, message) != SdlWindowStatus::Ok) return false;
        LogCapture quiet;
        return MakeGlRenderer() != nullptr;
    }

    // The two variables are declared ahead of the World, so they are set before it is built and
    // restored only after it is destroyed.
    ScopedEnv video_{"SDL_VIDEODRIVER", "offscreen"};
    ScopedEnv audio_{"SDL_AUDIODRIVER", "dummy"};
    World world;
};

// Describes a run with fixed steps of 0.02 s, so results do not depend on the machine's speed. A
// frame count of 0 sets no frame limit, as the game seconds case below uses it.
WindowRunDef VirtualClock(std::uint64_t frames) {
    WindowRunDef def;
    def.virtualClock = true;
    def.frameSeconds = 0.02;
    def.maxFrames = frames;
    def.width = 90;
    def.height = 160;
    return def;
}

TEST_F(WindowRun, AVirtualClockRunFinishesAfterItsFramesAndGivesTheWorldBack) {
    const bool canDraw = CanDraw();
    // Game time is static and need not start at zero, so the test compares the difference: 5 *
    // 0.02 = 0.1 s.
    const double start = Time::timeAsDouble;
    LogCapture log;
    const WindowRunResult r = RunWindowed(world, VirtualClock(5));
    EXPECT_EQ(world.FindSystem<RenderSystem>(), nullptr) << "the GL renderer must not outlive its context";
    // Without a renderer the run must still explain itself in one line and play no frame; those
    // checks come before the skip so that they count on such machines too.
    if (!canDraw) {
        EXPECT_EQ(r.status, WindowRunStatus::NoGraphics) << r.message;
        EXPECT_FALSE(r.message.empty());
        EXPECT_EQ(r.message.find('\n'), std::string::npos);
        EXPECT_EQ(r.frames, 0u);
        SKIP_OR_FAIL_WITHOUT_RENDERER("no OpenGL renderer here: " + r.message);
    }
    ASSERT_EQ(r.status, WindowRunStatus::Finished) << r.message;
    EXPECT_EQ(r.frames, 5u);
    EXPECT_NEAR(r.gameSeconds, 0.1, 1e-9) << "the virtual clock advances by the frame length";
    EXPECT_NEAR(Time::timeAsDouble - start, 0.1, 1e-9);
    EXPECT_EQ(Screen::width(), 90) << "the offscreen drawable has the window's size";
    EXPECT_EQ(Screen::height(), 160);
    AudioSystem* audio = world.FindSystem<AudioSystem>();
    ASSERT_NE(audio, nullptr);
    EXPECT_STREQ(audio->backend().name(), "null") << "the mixer is closed before SDL goes";
}

TEST_F(WindowRun, EachLimitEndsTheRun) {
    if (!CanDraw()) SKIP_OR_FAIL_WITHOUT_RENDERER("no OpenGL renderer here");
    // 0 switches off the frame limit and the stop callback, -1 the game time limit, so that each
    // row leaves one way to end in reach.
    struct Case {
        const char* name;
        std::uint64_t maxFrames;
        double maxGameSeconds;
        int stopAfter;  // frames; 0: never
        bool quitFirst;
        std::uint64_t frames;
    };
    // 0.1 s at 0.02 s a frame gives 5 frames. The stop callback is asked once a frame and says yes
    // the second time, giving 2. A quit asked for beforehand ends the run before its first frame.
    const Case cases[] = {
        {"frames", 3, -1, 0, false, 3},
        {"game seconds", 0, 0.1, 0, false, 5},
        {"stop callback", 50, -1, 2, false, 2},
        {"quit already asked", 50, -1, 0, true, 0},
    };
    // The cases share one World, so a limit has to count from the start of its own run: the second
    // case still gets its full 5 frames after the 3 of the first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application::quitRequested = c.quitFirst;
        WindowRunDef def = VirtualClock(c.maxFrames);
        def.audio = false;
        def.maxGameSeconds = c.maxGameSeconds;
        int calls = 0;
        // Captures the counter and the case by reference, which holds because RunWindowed returns
        // before either goes out of scope.
        if (c.stopAfter) def.stop = [&] { return ++calls >= c.stopAfter; };
        const WindowRunResult r = RunWindowed(world, def);
        EXPECT_EQ(r.status, WindowRunStatus::Finished) << r.message;
        EXPECT_EQ(r.frames, c.frames);
        Application::quitRequested = false;
    }
}

TEST_F(WindowRun, TheLastFrameIsSavedAsAPng) {
    if (!CanDraw()) SKIP_OR_FAIL_WITHOUT_RENDERER("no OpenGL renderer here");
    const std::string path = testing::TempDir() + "window_runner_shot.png";
    // Removes a picture left by an earlier run, which could otherwise pass for this one's.
    std::filesystem::remove(path);
    WindowRunDef def = VirtualClock(3);
    def.screenshotPath = path;
    const WindowRunResult r = RunWindowed(world, def);
    EXPECT_EQ(r.frames, 3u) << "a screenshot does not end the run early";
    ASSERT_EQ(r.status, WindowRunStatus::Finished) << r.message;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // A PNG starts with an eight-byte signature whose second to fourth bytes spell "PNG".
    unsigned char magic[8] = {};
    EXPECT_EQ(std::fread(magic, 1, 8, f), 8u);
    std::fclose(f);
    EXPECT_EQ(magic[1], 'P');
    EXPECT_EQ(magic[2], 'N');
    EXPECT_EQ(magic[3], 'G');

    // A path that takes no file is refused before a frame is played; a full disk is only
    // known when the picture is written, after the last one.
    def.screenshotPath = "/nonexistent-folder/shot.png";
    const WindowRunResult refused = RunWindowed(world, def);
    EXPECT_EQ(refused.status, WindowRunStatus::ScreenshotFailed);
    EXPECT_EQ(refused.frames, 0u);
    EXPECT_NE(refused.message.find("/nonexistent-folder/shot.png"), std::string::npos) << refused.message;

    // On Linux this device can be opened for writing but fails each write as if the disk were
    // full. The early check on the path therefore passes, and the error appears only after the
    // third frame.
    def.screenshotPath = "/dev/full";
    const WindowRunResult full = RunWindowed(world, def);
    EXPECT_EQ(full.status, WindowRunStatus::ScreenshotFailed);
    EXPECT_EQ(full.frames, 3u) << "the run still ends normally";
    EXPECT_NE(full.message.find("/dev/full"), std::string::npos) << full.message;
    EXPECT_NE(full.message.find("No space left on device"), std::string::npos) << full.message;
}

TEST_F(WindowRun, TheWindowGivesDesktopGlOrFallsBackToGles) {
    // The second round opens a new window after the first was closed, so it also shows that SDL
    // can be started again in the same process.
    for (bool onlyGles : {false, true}) {
        SCOPED_TRACE(onlyGles ? "OpenGL ES only" : "desktop first");
        SdlWindow window;
        std::string message;
        LogCapture quiet;
        const SdlWindowStatus status = window.Open(SdlWindowDef{"gl", 64, 96, true, onlyGles}, message);
        if (status != SdlWindowStatus::Ok) {
            EXPECT_EQ(status, SdlWindowStatus::NoGraphics) << "a driver that opens has a display";
            EXPECT_FALSE(message.empty());
            SKIP_OR_FAIL_WITHOUT_RENDERER("no OpenGL window here: " + message);
        }
        if (onlyGles) {
            EXPECT_TRUE(window.gl().gles);
        }
        // Folds the version into one number, 3.3 into 33, to compare it with the least accepted:
        // 3.0 for OpenGL ES, 3.3 for desktop GL.
        const int version = window.gl().major * 10 + window.gl().minor;
        EXPECT_GE(version, window.gl().gles ? 30 : 33);
        EXPECT_EQ(Screen::width(), 64) << "the drawable reaches the Screen when the window opens";
        EXPECT_EQ(Screen::height(), 96);
        EXPECT_GT(Screen::dpi(), 0.0f);
        window.Close();
        EXPECT_FALSE(window.isOpen());
    }
}

TEST_F(WindowRun, NoVideoDriverIsNoDisplayWithTheHint) {
    // Overrides the fixture's offscreen setting. As a local it is destroyed first and puts
    // "offscreen" back before the fixture restores the outer value.
    ScopedEnv missing("SDL_VIDEODRIVER", "nonexistent-driver");
    const WindowRunResult r = RunWindowed(world, VirtualClock(5));
    EXPECT_EQ(r.status, WindowRunStatus::NoDisplay);
    EXPECT_EQ(r.frames, 0u);
    // SDL's own reason stands between head and tail and differs by version, so only the two ends
    // are compared. The size check makes sure that the reason is not empty and that the substr
    // below cannot start past the end.
    const std::string head = "no display found (SDL: ";
    const std::string tail = "); play headless instead (--headless --autoplay), or set SDL_VIDEODRIVER=offscreen";
    ASSERT_GT(r.message.size(), head.size() + tail.size()) << r.message;
    EXPECT_EQ(r.message.substr(0, head.size()), head);
    EXPECT_EQ(r.message.substr(r.message.size() - tail.size()), tail);
    EXPECT_EQ(r.message.find('\n'), std::string::npos);
    EXPECT_EQ(world.FindSystem<RenderSystem>(), nullptr);
    EXPECT_FALSE(HasDisplay());
}

TEST_F(WindowRun, AVisibleWindowNeverOpensSilentlyWhereNothingShows) {
    // No display and no driver asked for: SDL would fall back to its offscreen driver.
    ScopedEnv noDriver("SDL_VIDEODRIVER", nullptr);
    // SDL's X11 and Wayland drivers find their server through these variables; a desktop machine
    // would otherwise open a real window here.
    ScopedEnv noX("DISPLAY", nullptr);
    ScopedEnv noWayland("WAYLAND_DISPLAY", nullptr);
    SdlWindow window;
    std::string message;
    LogCapture quiet;
    const SdlWindowStatus status = window.Open(SdlWindowDef{"visible", 64, 64, false}, message);
    if (status == SdlWindowStatus::Ok) {
        // Only a machine with a console display (KMS) gets here.
        EXPECT_TRUE(HasDisplay());
        // A window that did open must be on a driver that shows it, which is the point of the
        // test.
        EXPECT_STRNE(SDL_GetCurrentVideoDriver(), "offscreen");
        return;
    }
    EXPECT_EQ(status, SdlWindowStatus::NoDisplay);
    EXPECT_EQ(message.rfind("no display found (SDL: ", 0), 0u) << message;
    EXPECT_FALSE(HasDisplay());

    // Asked for, the offscreen driver is fine: that is how screenshots run without a display.
    PreferOffscreenVideo();
    // The choice is made through an SDL hint, not the environment, so ScopedEnv would not undo it.
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_VIDEODRIVER), "offscreen");
    // Only NoDisplay is ruled out: a machine without a usable GL context may still answer
    // NoGraphics.
    EXPECT_NE(window.Open(SdlWindowDef{"asked", 64, 64, false}, message), SdlWindowStatus::NoDisplay) << message;
    window.Close();
    // The hint belongs to the whole process and would outlast this test, steering the driver
    // choice of later ones.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

}  // namespace
