#include "engine/render/frame_fences.h"

#include "engine/log/log.h"

namespace engine {

namespace {

// Long enough for any frame a software driver draws; a driver stuck longer than this is
// not waited for, so the game never hangs on it.
constexpr GLuint64 kWaitNanoseconds = 2'000'000'000;

}  // namespace

FrameFences::~FrameFences() {
    for (GLsync& fence : fences_) {
        if (fence) glDeleteSync(fence);
        fence = nullptr;
    }
}

void FrameFences::WaitForFreeSlot() {
    GLsync& fence = fences_[next_];
    if (!fence) return;
    const GLenum waited = glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitNanoseconds);
    if ((waited == GL_TIMEOUT_EXPIRED || waited == GL_WAIT_FAILED) && !warned_) {
        warned_ = true;
        Debug::LogWarning(waited == GL_WAIT_FAILED ? "render: the driver cannot wait for a drawn frame"
                                                   : "render: a frame took the driver over 2 s; drawing on");
    }
    glDeleteSync(fence);
    fence = nullptr;
}

void FrameFences::EndFrame() {
    GLsync& fence = fences_[next_];
    if (fence) glDeleteSync(fence);
    fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    next_ = (next_ + 1) % kFramesInFlight;
}

}  // namespace engine
