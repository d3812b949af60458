/*
 * Runs functions on the main thread at or after a given real time. Posts from the main thread go
 * straight into a heap ordered by due time, while those from other threads wait in a locked list
 * until DrainDispatchQueue moves them over and starts their delay. Each drain then runs what is
 * due.
 */
#include "engine/core/dispatch.h"

#include <cmath>
#include <cstdint>
#include <mutex>
#include <queue>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/guarded.h"
#include "engine/core/time.h"

namespace engine {

namespace {

struct Incoming {
    double delay;
    std::function<void()> fn;
};

struct Timed {
    double due;
    std::uint64_t order;
    std::function<void()> fn;
    // Equal due times run in posting order; a heap alone does not promise that.
    bool operator>(const Timed& o) const { return due != o.due ? due > o.due : order > o.order; }
};

struct Queue {
    std::mutex mutex;
    std::vector<Incoming> incoming;  // from other threads, stamped when the main thread first sees them
    // Main thread only.
    std::priority_queue<Timed, std::vector<Timed>, std::greater<Timed>> timed;
    std::uint64_t order = 0;
    // The first thread to touch the queue counts as the main one until ResetDispatchQueue is
    // called.
    std::thread::id mainThread = std::this_thread::get_id();
};

Queue& Q() {
    static Queue q;
    return q;
}

// Negative, infinite and NaN delays mean as soon as possible; a NaN due time would break the
// heap's ordering.
double SafeDelay(double seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0; }

void PushTimed(Queue& q, double due, std::function<void()> fn) { q.timed.push(Timed{due, q.order++, std::move(fn)}); }

}  // namespace

bool IsMainThread() { return std::this_thread::get_id() == Q().mainThread; }

void Post(std::function<void()> fn) { PostDelayed(0.0, std::move(fn)); }

void PostDelayed(double realSeconds, std::function<void()> fn) {
    if (!fn) return;
    Queue& q = Q();
    const double delay = SafeDelay(realSeconds);
    if (IsMainThread()) {
        PushTimed(q, Time::realtimeSinceStartupAsDouble + delay, std::move(fn));
        return;
    }
    std::lock_guard<std::mutex> lock(q.mutex);
    q.incoming.push_back(Incoming{delay, std::move(fn)});
}

namespace detail {

void DrainDispatchQueue(double realNow) {
    Queue& q = Q();
    {
        std::vector<Incoming> arrived;
        {
            std::lock_guard<std::mutex> lock(q.mutex);
            // Swapping keeps the lock short, so posting threads do not wait while the heap is
            // filled.
            arrived.swap(q.incoming);
        }
        for (auto& in : arrived) PushTimed(q, realNow + in.delay, std::move(in.fn));
    }
    // Only what is due now: work posted by this work waits for the next frame.
    const std::uint64_t lastOrder = q.order;
    while (!q.timed.empty() && q.timed.top().due <= realNow + 1e-9 && q.timed.top().order < lastOrder) {
        // top() is const, but moving out fn leaves due and order intact, so pop still sorts
        // correctly. The entry is removed before the call because fn may post and rearrange the
        // heap.
        std::function<void()> fn = std::move(const_cast<Timed&>(q.timed.top()).fn);
        q.timed.pop();
        detail::Guarded("posted work", fn);
    }
}

void ResetDispatchQueue() {
    Queue& q = Q();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.incoming.clear();
    q.timed = {};
    // The calling thread becomes the main thread.
    q.mainThread = std::this_thread::get_id();
}

// The lock covers only incoming, so call this on the main thread.
std::size_t DispatchQueueSize() {
    Queue& q = Q();
    std::lock_guard<std::mutex> lock(q.mutex);
    return q.incoming.size() + q.timed.size();
}

}  // namespace detail
}  // namespace engine
