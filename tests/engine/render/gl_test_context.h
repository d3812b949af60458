#pragma once
// A hidden SDL window with a current GL context on SDL's off-screen driver (no display
// needed): OpenGL 3.3 core, else OpenGL ES 3.0. For tests that draw and read pixels back.
#include <string>

#include <SDL.h>

namespace swarm_test {

class GlTestContext {
public:
    GlTestContext(int width, int height);
    ~GlTestContext();
    GlTestContext(const GlTestContext&) = delete;
    GlTestContext& operator=(const GlTestContext&) = delete;

    bool ok() const { return context_ != nullptr; }
    // Why no context could be made.
    const std::string& error() const { return error_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::string error_;
    bool startedVideo_ = false;
};

}  // namespace swarm_test
