/*
 * Opens a hidden window with a current GL context for tests that draw without a screen. The
 * constructor starts SDL video if needed, then tries desktop GL 3.3 core and GL ES 3.0 in that
 * order and keeps the first that works; if neither does, error_ holds the last reason. It draws
 * once straight away, inside a DriverAllocationScope, so that one-time driver set-up falls there
 * and not in a test.
 */
#include "tests/engine/render/gl_test_context.h"

#include "engine/core/leak_check.h"
#include "engine/render/gl.h"
#include "engine/render/gl_program.h"

namespace swarm_test {

namespace {

// Clears and draws one triangle with a real program, so the shader compiler's one-time
// set-up happens here too.
void WarmUpDriver() {
    std::string error;
    GLuint program = engine::gl::BuildProgram(engine::gl::kUiVertex, engine::gl::kUiFragment, error);
    GLuint vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const float tri[] = {0, 0, 0, 0, 1, 1, 1, 1, 8, 0, 0, 0, 1, 1, 1, 1, 0, 8, 0, 0, 1, 1, 1, 1};
    glBufferData(GL_ARRAY_BUFFER, sizeof tri, tri, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The stride steps over all eight floats of a vertex, but only the first two are read: corners
    // (0, 0), (8, 0) and (0, 8).
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(program);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Waits until the driver has really done the work, before the objects are deleted and the
    // caller's scope ends.
    glFinish();
    glUseProgram(0);
    glDeleteProgram(program);
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
}

}  // namespace

GlTestContext::GlTestContext(int width, int height) {
    [[maybe_unused]] engine::DriverAllocationScope ignored;
    // Video that is already running keeps its driver, and startedVideo_ stays false so the
    // destructor leaves it on.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error_ = std::string("SDL video (offscreen driver) does not start: ") + SDL_GetError();
            return;
        }
        startedVideo_ = true;
    }
    struct Attempt {
        int profile, major, minor;
    };
    for (Attempt a : {Attempt{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3}, Attempt{SDL_GL_CONTEXT_PROFILE_ES, 3, 0}}) {
        // Clears what the previous attempt asked for. Attributes must be set before the window is
        // created, so each attempt makes its own.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window_ = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) {
            error_ = std::string("no GL window: ") + SDL_GetError();
            continue;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (context_) {
            SDL_GL_MakeCurrent(window_, context_);
            // The driver and the loader finish setting themselves up on first use.
            (void)epoxy_is_desktop_gl();
            (void)epoxy_gl_version();
            WarmUpDriver();
            return;
        }
        // The message is read before the window is destroyed, as later SDL calls may replace it.
        // The null then keeps the destructor from destroying the window twice.
        error_ = std::string("no GL context: ") + SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
}

GlTestContext::~GlTestContext() {
    [[maybe_unused]] engine::DriverAllocationScope ignored;
    // Reverse order of creation: the context needs its window, and the window needs the video
    // subsystem.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (startedVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace swarm_test
