/*
 * Opens an SDL window with a current OpenGL context and keeps Screen informed of its size and
 * density. Open first rules out machines where nothing would be visible, then tries desktop OpenGL
 * and falls back to OpenGL ES. The members window_, context_ and videoInit_ record how far it got,
 * and Close undoes just that much, so it serves failures at any stage as well as normal shutdown.
 */
#include "engine/platform/sdl_window.h"

#include <epoxy/gl.h>

#include <string>

#include "engine/core/leak_check.h"
#include "engine/log/log.h"
#include "engine/view/screen.h"

namespace engine {

namespace {

constexpr float kDesktopDpi = 96.0f;

std::string NoDisplayMessage(const std::string& reason) {
    return "no display found (SDL: " + reason + "); play headless instead (--headless --autoplay), or set SDL_VIDEODRIVER=offscreen";
}

// SDL falls back to these on its own when there is no display; they show nothing.
bool ShowsNothing(const char* driver) {
    return driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
}

// An explicit choice lifts Open's refusal of drivers that show nothing. The hint set by
// PreferOffscreenVideo counts as one too; an empty value does not.
bool DriverRequested() {
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);  // the environment too
    return requested && *requested;
}

// SDL reads these when it creates the window and the context, so they must be set before both. The
// reset keeps one attempt's values out of the next.
void SetContextAttributes(bool gles) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

// With neither variable set no window system can answer, and asking SDL to try would
// only make Wayland's client library complain on stderr before our own line.
bool WindowSystemNamed() {
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

SdlWindowStatus SdlWindow::Open(const SdlWindowDef& def, std::string& message) {
    DriverAllocationScope driverSetUp;
    // Reopening starts from nothing, so the old window and context are not leaked.
    Close();
    if (!def.hidden && !DriverRequested() && !WindowSystemNamed()) {
        message = NoDisplayMessage("neither DISPLAY nor WAYLAND_DISPLAY is set");
        return SdlWindowStatus::NoDisplay;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        message = NoDisplayMessage(SDL_GetError());
        return SdlWindowStatus::NoDisplay;
    }
    // Set as soon as the subsystem is up, so each later failure can call Close and have it shut
    // down again.
    videoInit_ = true;
    if (SDL_GetNumVideoDisplays() < 1) {
        // The message is built before Close, whose own SDL calls could replace the error text.
        message = NoDisplayMessage(SDL_GetError());
        Close();
        return SdlWindowStatus::NoDisplay;
    }
    // A window the player should see must not open silently where nothing is shown.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!def.hidden && ShowsNothing(driver) && !DriverRequested()) {
        message = NoDisplayMessage(std::string("only the '") + driver + "' video driver started");
        Close();
        return SdlWindowStatus::NoDisplay;
    }
    // A fresh window per attempt: on X11 an ES context may need an EGL window.
    if (!(!def.onlyGles && TryContext(def, false)) && !TryContext(def, true)) {
        // Reached when desktop OpenGL failed or was skipped by onlyGles, and OpenGL ES failed too.
        message = StrFormat("no usable OpenGL 3.3 or OpenGL ES 3.0 context (SDL: %s)", SDL_GetError());
        Close();
        return SdlWindowStatus::NoGraphics;
    }
    // Pacing is ours; vsync would add its own waits to it.
    if (SDL_GL_SetSwapInterval(0) != 0)
        Debug::Log(StrFormat("window: the swap interval stays as the driver set it (SDL: %s)", SDL_GetError()));
    // Needs the current context that TryContext left behind. The number splits by tens: 45 / 10 =
    // 4 and 45 % 10 = 5.
    const int version = epoxy_gl_version();  // what the driver gave, e.g. 45 for 4.5
    gl_.major = version / 10;
    gl_.minor = version % 10;
    Debug::Log(StrFormat("window: %s %d.%d context on the '%s' video driver", gl_.gles ? "OpenGL ES" : "OpenGL",
                         gl_.major, gl_.minor, SDL_GetCurrentVideoDriver()));
    // Forced, so Screen is filled in for each new window whatever size was seen before.
    SyncScreen(true);
    return SdlWindowStatus::Ok;
}

// On success the window and context stay open and current. On failure both are gone, leaving the
// next attempt free to create a window with other attributes.
bool SdlWindow::TryContext(const SdlWindowDef& def, bool gles) {
    SetContextAttributes(gles);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= def.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width,
                               def.height, flags);
    if (!window_) return false;
    context_ = SDL_GL_CreateContext(window_);
    if (context_ && SDL_GL_MakeCurrent(window_, context_) == 0) {
        gl_.gles = gles;
        return true;
    }
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
}

// Runs in reverse order of creation: the context goes before its window, and the window before the
// video subsystem. Each step checks and clears its own member, so a half-open or already closed
// window is fine.
void SdlWindow::Close() {
    DriverAllocationScope driverSetUp;
    if (context_) {
        SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (videoInit_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoInit_ = false;
    }
    lastWidth_ = lastHeight_ = 0;
}

// With no window this is 1x1, and sizes are raised to at least 1, so code that divides by them
// never meets zero.
SdlViewport SdlWindow::viewport() const {
    SdlViewport v;
    if (!window_) return v;
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &pw, &ph);
    v.windowSize = Vector2(static_cast<float>(w > 0 ? w : 1), static_cast<float>(h > 0 ? h : 1));
    v.drawableSize = Vector2(static_cast<float>(pw > 0 ? pw : 1), static_cast<float>(ph > 0 ? ph : 1));
    return v;
}

void SdlWindow::SyncScreen(bool force) {
    if (!window_) return;
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &pw, &ph);
    if (!force && pw == lastWidth_ && ph == lastHeight_) return;
    lastWidth_ = pw;
    lastHeight_ = ph;
    float dpi = 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // The negated test also rejects NaN. The fallback scales 96 by pixels per point: a 1080 pixel
    // drawable in a 540 point window gives 192.
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || !(dpi > 0)) {
        const float ratio = w > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.0f;
        dpi = kDesktopDpi * (ratio > 0 ? ratio : 1.0f);
    }
    Screen::Set(ScreenInfo{pw, ph, dpi});
}

void SdlWindow::Swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

bool HasDisplay() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // Read before the subsystem is released, since the driver may stop with it.
    const bool shows = SDL_GetNumVideoDisplays() > 0 && !ShowsNothing(SDL_GetCurrentVideoDriver());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return shows;
}

void PreferOffscreenVideo() {
    if (DriverRequested()) return;
    // The environment is checked first, so SDL is started only if a window system is named. The
    // hint takes effect the next time video starts, so it has to be set before Open.
    if (!WindowSystemNamed() || !HasDisplay()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
}

}  // namespace engine
