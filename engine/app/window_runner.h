#pragma once
// Runs frames in a window: SDL2 events become input (mouse as a finger, keyboard, gamepads
// plugged in at any time), focus changes reach the World, the renderer draws each frame
// and the frame rate is paced to Application::targetFrameRate. Closing the window quits.
// With a virtual clock (screenshots of headless runs) frames are not paced and real time
// advances by the frame length, as in RunHeadless; the window stays hidden, and on a
// machine without a display PreferOffscreenVideo() (engine/platform/sdl_window.h) lets it
// draw through SDL's offscreen driver. The caller calls World::NotifyQuit() afterwards.
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class World;

struct WindowRunDef {
    std::string title = "Swarmbreak";
    int width = 540;   // window size in screen points; the drawable may have more pixels
    int height = 960;
    bool virtualClock = false;
    double frameSeconds = 1.0 / 60.0;  // the virtual clock's frame
    bool audio = true;                 // open the sound device (muted when there is none)
    std::uint64_t maxFrames = 0;       // 0: no limit
    double maxGameSeconds = -1;        // negative: no limit
    std::string screenshotPath;        // written from the last frame drawn; empty: none
    std::function<bool()> stop;        // checked after every frame
};

enum class WindowRunStatus {
    Finished,          // a limit, a stop, a quit or a closed window
    NoDisplay,         // no video device could be opened
    NoGraphics,        // no usable OpenGL context or renderer
    ScreenshotFailed,  // the PNG was not written (a path that takes no file: before any frame)
};

struct WindowRunResult {
    WindowRunStatus status = WindowRunStatus::Finished;
    std::string message;  // one line for the player when status is not Finished
    std::uint64_t frames = 0;
    double gameSeconds = 0;
};

WindowRunResult RunWindowed(World& world, const WindowRunDef& def);

}  // namespace engine
