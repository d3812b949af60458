#pragma once
// The main thread's dispatch queue. Work from any thread (an outside service's
// callback, a worker's result) is posted here and runs on the main thread at the
// start of a later frame, before anything else in it, in the order posted; delayed
// work runs once the real-time delay has passed (the virtual clock headless, so the
// delays are deterministic there). What is still queued when a World ends is dropped.
#include <cstddef>
#include <functional>

namespace engine {

// Runs fn at the start of the next frame.
void Post(std::function<void()> fn);
// Runs fn at the start of the first frame at least realSeconds after now. Posted from
// another thread, "now" is the start of the frame that first sees it.
void PostDelayed(double realSeconds, std::function<void()> fn);

// True on the thread that made the current World (the main thread).
bool IsMainThread();

namespace detail {
// Called by the frame loop; runs what is due at realNow.
void DrainDispatchQueue(double realNow);
// Forgets everything queued, when a World begins or ends.
void ResetDispatchQueue();
std::size_t DispatchQueueSize();
}  // namespace detail

}  // namespace engine
