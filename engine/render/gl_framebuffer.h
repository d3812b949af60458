#pragma once
// An off-screen colour + depth target for drawing without a window surface (benchmarks,
// screenshot tests). Needs a current GL context for its whole life.
#include "engine/render/gl.h"

namespace engine {

class GlFramebuffer {
public:
    GlFramebuffer() = default;
    ~GlFramebuffer();
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    // False when the driver refuses the target.
    bool Create(int width, int height);
    // Later draws (and Renderer::ReadPixels) use this target.
    void Bind() const;
    int width() const { return width_; }
    int height() const { return height_; }

private:
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
