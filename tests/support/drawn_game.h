#pragma once
// Draws a World that tests have put in some state: a few frames in an off-screen window
// (SDL's offscreen driver through EGL, no display needed) of the given size, the last one
// saved as a PNG. The World keeps running afterwards, headless again.
#include <string>

#include "engine/app/window_runner.h"

namespace engine {
class World;
}

engine::WindowRunResult DrawFrames(engine::World& world, int width, int height, int frames, const std::string& pngPath);
