// The game drawn: screenshots of the menu and of a run, taken as CI takes them (no X
// server: SDL's offscreen driver draws through EGL), in a portrait, a landscape and a square
// window; every screen of the shared table drawn in-process in each shape; and the refusal
// without a display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "engine/core/world.h"
#include "tests/support/child_process.h"
#include "tests/support/dying_child.h"
#include "tests/support/drawn_game.h"
#include "tests/support/game_screens.h"
#include "tests/support/renderer_required.h"

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // RGB packed, top row first

    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

bool LoadPng(const std::string& path, Picture& out) {
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &out.width, &out.height, &channels, 3);
    if (!data) return false;
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
    for (std::size_t i = 0; i < out.pixels.size(); ++i)
        out.pixels[i] = (data[i * 3] << 16) | (data[i * 3 + 1] << 8) | data[i * 3 + 2];
    stbi_image_free(data);
    return true;
}

// How busy a band of rows is: its distinct colours, and the share of its pixels that
// differ from its most common colour (a blank band has one colour and a share of 0).
struct Busyness {
    std::size_t colours = 0;
    double notBackground = 0;
};

Busyness BandBusyness(const Picture& p, double fromRow, double toRow) {
    std::map<std::uint32_t, int> counts;
    const int y0 = static_cast<int>(fromRow * p.height), y1 = static_cast<int>(toRow * p.height);
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < p.width; ++x) ++counts[p.At(x, y)];
    int total = 0, top = 0;
    for (const auto& [colour, n] : counts) {
        total += n;
        top = std::max(top, n);
    }
    Busyness b;
    b.colours = counts.size();
    b.notBackground = total ? 1.0 - static_cast<double>(top) / total : 0.0;
    return b;
}

// The share of a band of columns drawn in the camera's clear colour (#1B2430, with a little
// slack for dithering): 0 where the ground reaches the window's sides.
double ClearColourShare(const Picture& p, double fromColumn, double toColumn) {
    const int x0 = static_cast<int>(fromColumn * p.width), x1 = static_cast<int>(toColumn * p.width);
    const auto near = [](std::uint32_t c, int r, int g, int b) {
        const auto channel = [c](int shift) { return static_cast<int>((c >> shift) & 0xFF); };
        return std::abs(channel(16) - r) <= 3 && std::abs(channel(8) - g) <= 3 && std::abs(channel(0) - b) <= 3;
    };
    int clear = 0, total = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = x0; x < x1; ++x, ++total) clear += near(p.At(x, y), 0x1B, 0x24, 0x30);
    return total ? static_cast<double>(clear) / total : 1.0;
}

void ExpectGroundFillsTheSides(const Picture& p) {
    EXPECT_LT(ClearColourShare(p, 0.0, 0.05), 0.01) << "the left edge shows the empty backdrop";
    EXPECT_LT(ClearColourShare(p, 0.95, 1.0), 0.01) << "the right edge shows the empty backdrop";
}

// The sanitizer's leak check crashes in its own tracer ("Tracer caught signal 11") while it
// walks the GL driver's dynamic thread-local storage, for some memory layouts only (a longer
// data folder path is enough). It is told to skip thread-local storage here, and the system
// libraries' leaks that this then shows are suppressed; nothing of the game's is.
const std::string kWindowLsan =
    " LSAN_OPTIONS=use_tls=0:suppressions=" + std::string(SWARM_SOURCE_DIR) + "/tests/app/lsan_window.supp";

class Screenshots : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/swarmbreak-shot-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dataDir = tmpl;
        std::filesystem::create_directories(SWARM_SCREENSHOT_DIR);
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    // Takes a screenshot into the build's screenshot folder and loads it.
    Picture Take(const std::string& name, const std::string& args, const std::string& env = "") {
        const std::string path = std::string(SWARM_SCREENSHOT_DIR) + "/" + name;
        std::filesystem::remove(path);
        ChildResult r = RunGameProcess(args + " --screenshot " + path + " --data-dir " + dataDir, env + kWindowLsan);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        Picture p;
        EXPECT_TRUE(LoadPng(path, p)) << path << " is not a PNG\n" << r.output;
        return p;
    }

    std::string dataDir;
};

TEST_F(Screenshots, TheMenuIsDrawnWithItsTitleAndControls) {
    Picture p = Take("menu.png", "--headless --seed 1 --frames 150");
    ASSERT_EQ(p.width, 540);
    ASSERT_EQ(p.height, 960);
    EXPECT_GT(BandBusyness(p, 0.0, 1.0).colours, 64u) << "lit shapes and smooth text give many colours";
    // The title near the top, the play and menu controls near the bottom.
    const Busyness title = BandBusyness(p, 0.05, 0.25);
    const Busyness controls = BandBusyness(p, 0.70, 0.95);
    EXPECT_GT(title.colours, 8u);
    EXPECT_GT(title.notBackground, 0.02);
    EXPECT_GT(controls.colours, 8u);
    EXPECT_GT(controls.notBackground, 0.05);
}

TEST_F(Screenshots, ARunInProgressShowsTheFieldAndTheRunScreen) {
    // Seed 1 hands the hero the lightning chain, whose bolt is mid-flight in that frame.
    Picture menu = Take("menu-for-run.png", "--headless --seed 1 --frames 150");
    Picture run = Take("run.png", "--headless --autoplay --seed 1 --frames 3300");
    ASSERT_EQ(run.width, 540);
    ASSERT_EQ(run.height, 960);
    // The field around the hero: ground, hero and enemies.
    EXPECT_GT(BandBusyness(run, 0.30, 0.70).colours, 32u);
    // The chapter, the boss bar and the level bar along the top.
    const Busyness bars = BandBusyness(run, 0.0, 0.15);
    EXPECT_GT(bars.colours, 8u);
    EXPECT_GT(bars.notBackground, 0.02);
    std::size_t differing = 0;
    ASSERT_EQ(menu.pixels.size(), run.pixels.size());
    for (std::size_t i = 0; i < run.pixels.size(); ++i) differing += run.pixels[i] != menu.pixels[i];
    EXPECT_GT(differing, run.pixels.size() / 10) << "the run looks different from the menu";
}

TEST_F(Screenshots, AWindowOnTheOffscreenDriverRunsPacedAndSavesItsLastFrame) {
    Picture p = Take("window.png", "--frames 20", "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
    EXPECT_GT(p.width, 0);
    EXPECT_GT(BandBusyness(p, 0.0, 1.0).colours, 16u);
}

// The executable in a window of each shape (--window), off-screen.
class ShapedScreenshots : public Screenshots, public ::testing::WithParamInterface<ScreenShape> {
protected:
    std::string WindowArg() const { return " --window " + GetParam().name; }
    void ExpectShape(const Picture& p) const {
        EXPECT_EQ(p.width, GetParam().width);
        EXPECT_EQ(p.height, GetParam().height);
    }
};

TEST_P(ShapedScreenshots, TheMenuShowsItsTitleAndControlsOverGroundThatFillsTheWindow) {
    Picture p = Take("menu-" + GetParam().name + ".png", "--headless --seed 1 --frames 150" + WindowArg());
    ASSERT_FALSE(p.pixels.empty());
    ExpectShape(p);
    const Busyness title = BandBusyness(p, 0.05, 0.25);
    const Busyness controls = BandBusyness(p, 0.70, 0.95);
    EXPECT_GT(title.colours, 8u);
    EXPECT_GT(title.notBackground, 0.02);
    EXPECT_GT(controls.colours, 8u);
    EXPECT_GT(controls.notBackground, 0.05);
    ExpectGroundFillsTheSides(p);
}

TEST_P(ShapedScreenshots, ARunShowsItsBarsAlongTheTopAndTheFieldAroundTheHero) {
    // Long enough for the autoplayer to press play and the first wave to come in.
    Picture p = Take("run-" + GetParam().name + ".png", "--headless --autoplay --seed 1 --frames 700" + WindowArg());
    ASSERT_FALSE(p.pixels.empty());
    ExpectShape(p);
    const Busyness bars = BandBusyness(p, 0.0, 0.15);
    EXPECT_GT(bars.colours, 8u);
    EXPECT_GT(bars.notBackground, 0.02);
    EXPECT_GT(BandBusyness(p, 0.30, 0.70).colours, 16u);
    ExpectGroundFillsTheSides(p);
}

std::string ShapeName(const ::testing::TestParamInfo<ScreenShape>& info) {
    std::string name = "Window" + info.param.name;
    for (char& c : name)
        if (c == 'x') c = 'X';
    return name;
}

INSTANTIATE_TEST_SUITE_P(InEveryShape, ShapedScreenshots, ::testing::ValuesIn(GameScreenShapes()), ShapeName);

// Every screen of the shared table (menu, run, popups) booted in-process, drawn off-screen at
// each shape and kept as screen-<name>-<shape>.png.
using DrawnCase = std::tuple<ScreenState, ScreenShape>;
class DrawnScreens : public ::testing::TestWithParam<DrawnCase> {};

TEST_P(DrawnScreens, EachScreenIsDrawnWithTheGroundFillingTheWindow) {
    const auto& [state, shape] = GetParam();
    std::filesystem::create_directories(SWARM_SCREENSHOT_DIR);
    const std::string path = std::string(SWARM_SCREENSHOT_DIR) + "/screen-" + state.name + "-" + shape.name + ".png";
    std::filesystem::remove(path);
    // Drawn in a child process: the GL driver's threads and dynamic TLS then never reach this
    // process, whose leak check at exit (under the sanitizer) they can crash.
    const std::string report = dying_child::PlayThenDie([&](const dying_child::Die& die) {
        GameScreens game;
        if (!game.Boot(shape.width, shape.height)) die("boot: " + game.failure);
        if (!state.enter(game)) die(state.name + ": " + game.failure);
        const engine::WindowRunResult r = DrawFrames(game.session().world(), shape.width, shape.height, 10, path);
        if (r.status == engine::WindowRunStatus::NoDisplay || r.status == engine::WindowRunStatus::NoGraphics)
            die("skip: " + r.message);
        die(r.status == engine::WindowRunStatus::Finished ? "" : "draw: " + r.message);
    });
    if (report.rfind("skip: ", 0) == 0) SKIP_OR_FAIL_WITHOUT_RENDERER("nothing to draw with: " + report);
    ASSERT_EQ(report, "");
    Picture p;
    ASSERT_TRUE(LoadPng(path, p)) << path;
    EXPECT_EQ(p.width, shape.width);
    EXPECT_EQ(p.height, shape.height);
    EXPECT_GT(BandBusyness(p, 0.0, 1.0).colours, 32u) << "lit ground, shapes and smooth text give many colours";
    ExpectGroundFillsTheSides(p);
}

std::string DrawnName(const ::testing::TestParamInfo<DrawnCase>& info) {
    std::string name = std::get<0>(info.param).name + "At" + std::get<1>(info.param).name;
    for (char& c : name)
        if (c == 'x') c = 'X';
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryScreenInEveryShape, DrawnScreens,
                         ::testing::Combine(::testing::ValuesIn(GameScreenStates()),
                                            ::testing::ValuesIn(GameScreenShapes())),
                         DrawnName);

TEST(NoDisplay, AWindowedStartWithoutADisplaySaysHowToRunHeadless) {
    // No window system at all, and an X11 driver asked for by name with no X server.
    for (const char* env : {"-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                            "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11"}) {
        ChildResult r = RunGameProcess("--frames 5", env);
        EXPECT_EQ(r.exitCode, 4) << env << "\n" << r.output;
        EXPECT_NE(r.output.find("no display found"), std::string::npos) << env << "\n" << r.output;
        EXPECT_NE(r.output.find("--headless"), std::string::npos) << env << "\n" << r.output;
    }
}

}  // namespace
