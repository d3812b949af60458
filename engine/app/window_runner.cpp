#include "engine/app/window_runner.h"

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/app/frame_pacer.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/core/application.h"
#include "engine/core/leak_check.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/sdl_input.h"
#include "engine/platform/sdl_window.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

constexpr Uint32 kInputSubsystems = SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;
constexpr Uint32 kMinimizedSleepMs = 50;

// Holds SDL's input subsystems for the run; the window and the mixer hold their own.
class InputSubsystems {
public:
    InputSubsystems() {
        if (SDL_InitSubSystem(kInputSubsystems) == 0) {
            held_ = kInputSubsystems;
        } else {
            Debug::LogWarning(StrFormat("window: no game controllers (SDL: %s)", SDL_GetError()));
            if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) held_ = SDL_INIT_EVENTS;
        }
    }
    ~InputSubsystems() {
        if (held_) SDL_QuitSubSystem(held_);
        // Nothing of SDL left in use: free what it keeps between inits.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
    InputSubsystems(const InputSubsystems&) = delete;
    InputSubsystems& operator=(const InputSubsystems&) = delete;

private:
    Uint32 held_ = 0;
};

bool LimitReached(const WindowRunDef& def, const WindowRunResult& r, double startGame) {
    if (def.maxFrames && r.frames >= def.maxFrames) return true;
    return def.maxGameSeconds >= 0 && Time::timeAsDouble - startGame >= def.maxGameSeconds - 1e-9;
}

std::string SaveScreenshot(Renderer& renderer, const std::string& path) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    if (!renderer.ReadPixels(rgba, w, h))
        return StrFormat("screenshot: the '%s' renderer kept no pixels; %s was not written", renderer.name(),
                         path.c_str());
    const std::string failure = WritePng(path, w, h, rgba);
    return failure.empty() ? failure : "screenshot: " + failure;
}

}  // namespace

WindowRunResult RunWindowed(World& world, const WindowRunDef& def) {
    WindowRunResult result;
    // A screenshot that cannot be saved is known before a single frame is played.
    if (!def.screenshotPath.empty()) {
        const std::string problem = PngPathProblem(def.screenshotPath);
        if (!problem.empty()) {
            result.status = WindowRunStatus::ScreenshotFailed;
            result.message = "screenshot: " + problem + "; nothing was played";
            return result;
        }
    }
    InputSubsystems subsystems;
    SdlWindow window;
    SdlWindowDef windowDef{def.title, def.width, def.height, def.virtualClock};
    // Opening the window leaves the graphics driver's set-up out of the leak check; the
    // renderer does the same for its shader compiles and its first draw with each state set.
    const SdlWindowStatus opened = window.Open(windowDef, result.message);
    if (opened != SdlWindowStatus::Ok) {
        result.status = opened == SdlWindowStatus::NoDisplay ? WindowRunStatus::NoDisplay : WindowRunStatus::NoGraphics;
        return result;
    }

    std::unique_ptr<Renderer> renderer = MakeGlRenderer();
    if (!renderer) {
        result.status = WindowRunStatus::NoGraphics;
        result.message = StrFormat("the OpenGL renderer could not start on this %s context; play headless instead (--headless --autoplay)",
                                   window.gl().gles ? "OpenGL ES" : "OpenGL");
        return result;
    }
    Renderer* drawing = renderer.get();
    RenderSystem render;
    render.SetRenderer(std::move(renderer));
    world.AddSystem(&render);

    AudioSystem* audio = nullptr;
    if (def.audio) {
        audio = &world.GetOrAddSystem<AudioSystem>();
        DriverAllocationScope soundDriverSetUp;
        audio->SetBackend(MakeSdlMixerBackend());  // a closed device stays silent, voices keep time
    }

    SdlInput input(world);
    FramePacer pacer;
    const double startGame = Time::timeAsDouble;
    const double step = def.frameSeconds > 0 ? def.frameSeconds : 1.0 / 60.0;
    double frameStart = PacerNow();
    bool screenshotTaken = false;
    bool windowClosed = false;

    while (!Application::quitRequested) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (input.Handle(event, window.viewport()) == SdlWindowChange::CloseRequested) windowClosed = true;
        }
        if (Application::quitRequested) break;
        if (input.minimized()) {
            SDL_Delay(kMinimizedSleepMs);
            continue;
        }
        window.SyncScreen();

        const double now = PacerNow();
        world.Frame(def.virtualClock ? step : now - frameStart);
        frameStart = now;
        ++result.frames;

        // The last frame is known only once it ran; its pixels are read before the swap.
        const bool last = LimitReached(def, result, startGame) || (def.stop && def.stop()) ||
                          Application::quitRequested;
        if (last && !def.screenshotPath.empty()) {
            screenshotTaken = true;
            std::string failure = SaveScreenshot(*drawing, def.screenshotPath);
            if (!failure.empty()) {
                result.status = WindowRunStatus::ScreenshotFailed;
                result.message = failure;
            }
        }
        window.Swap();
        if (last) break;
        if (!def.virtualClock) {
            const double done = PacerNow();
            SleepUntil(done + pacer.Plan(done, Application::targetFrameRate));
        }
    }
    if (!def.screenshotPath.empty() && !screenshotTaken) {
        result.status = WindowRunStatus::ScreenshotFailed;
        result.message = StrFormat("screenshot: the %s before the last frame; %s was not written",
                                   windowClosed ? "window closed" : "run was stopped", def.screenshotPath.c_str());
    }
    result.gameSeconds = Time::timeAsDouble - startGame;

    // The World outlives the window: nothing of it may keep a GL object or a mixer chunk.
    world.RemoveSystem(&render);
    DriverAllocationScope driverTearDown;
    render.SetRenderer(nullptr);
    if (audio) audio->SetBackend(nullptr);
    input.CloseControllers();
    window.Close();
    return result;
}

}  // namespace engine
