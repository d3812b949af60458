#pragma once
// The game's window with its OpenGL context (3.3 core, else OpenGL ES 3.0), and the
// drawable's size and density handed to Screen. It owns SDL's video subsystem while
// open, so runs can open and close windows one after another.
#include <SDL.h>

#include <string>

#include "engine/platform/sdl_input.h"

namespace engine {

struct SdlWindowDef {
    std::string title = "Swarmbreak";
    int width = 540;  // screen points
    int height = 960;
    bool hidden = false;  // virtual-clock runs draw without showing anything
    bool onlyGles = false;  // skip desktop OpenGL (what a phone's browser will give)
};

enum class SdlWindowStatus { Ok, NoDisplay, NoGraphics };

struct SdlGlInfo {
    bool gles = false;
    int major = 0;
    int minor = 0;
};

class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow() { Close(); }
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens the window and makes its context current. On failure `message` is one line
    // for the player and nothing stays open.
    SdlWindowStatus Open(const SdlWindowDef& def, std::string& message);
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    SDL_Window* handle() const { return window_; }
    const SdlGlInfo& gl() const { return gl_; }
    SdlViewport viewport() const;
    // Reads the drawable size and hands it to Screen when it changed (or when forced).
    void SyncScreen(bool force = false);
    void Swap();

private:
    bool TryContext(const SdlWindowDef& def, bool gles);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool videoInit_ = false;
    SdlGlInfo gl_;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
};

// True when SDL's video starts on a driver that shows windows (X11, Wayland, KMS...),
// not one of the drivers that show nothing (offscreen, dummy).
bool HasDisplay();
// With no display and no driver chosen through SDL_VIDEODRIVER, use SDL's offscreen
// driver (EGL, no window system), so virtual-clock screenshots work on machines without
// a display. Call it before RunWindowed for hidden runs only: a visible window that
// lands on a driver showing nothing, unasked, is refused as NoDisplay.
void PreferOffscreenVideo();

}  // namespace engine
