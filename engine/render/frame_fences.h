#pragma once
// Ends each drawn frame as one piece of work for the driver and keeps at most
// kFramesInFlight of them queued. Without it a driver that is never told a frame is over
// (Mesa's llvmpipe behind an off-screen surface, whose swap does nothing) batches frame
// after frame and queues them behind its raster threads, and memory grows every frame.
// Needs a current GL context for its whole life.
#include <array>
#include <cstddef>

#include "engine/render/gl.h"

namespace engine {

class FrameFences {
public:
    static constexpr std::size_t kFramesInFlight = 2;

    FrameFences() = default;
    ~FrameFences();
    FrameFences(const FrameFences&) = delete;
    FrameFences& operator=(const FrameFences&) = delete;

    // Before a frame is drawn: waits until the frame drawn kFramesInFlight frames ago is done.
    void WaitForFreeSlot();
    // After a frame is drawn: marks its end and hands it to the driver.
    void EndFrame();

private:
    std::array<GLsync, kFramesInFlight> fences_{};
    std::size_t next_ = 0;
    bool warned_ = false;
};

}  // namespace engine
