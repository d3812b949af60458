/*
 * Runs a World in the windowed runner for a set number of frames, without display or sound.
 */
#include "tests/support/drawn_game.h"

#include <SDL.h>

#include <cstdlib>

engine::WindowRunResult DrawFrames(engine::World& world, int width, int height, int frames,
                                   const std::string& pngPath) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // The 0 keeps a value already set in the environment.
    setenv("LP_NUM_THREADS", "2", 0);  // a shared machine runs many of these side by side
    engine::WindowRunDef def;
    def.width = width;
    def.height = height;
    def.virtualClock = true;
    def.audio = false;
    // Zero or negative counts become one frame.
    def.maxFrames = static_cast<std::uint64_t>(frames > 0 ? frames : 1);
    def.screenshotPath = pngPath;
    engine::WindowRunResult r = engine::RunWindowed(world, def);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return r;
}
