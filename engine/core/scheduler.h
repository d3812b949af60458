#pragma once
// Internal to the engine: resumes each routine when its wait is over, in the frame phase
// its wait belongs to.
#include <cstdint>
#include <memory>
#include <queue>
#include <vector>

#include "engine/core/routine.h"

namespace engine {

class Behaviour;

namespace detail {

struct RoutineState {
    std::coroutine_handle<Routine::promise_type> handle;
    Behaviour* owner = nullptr;
    std::size_t ownerIndex = 0;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
    std::uint64_t waitSeq = 0;       // bumped at every wait; queue entries of older waits are stale
    std::uint64_t waitFrame = 0;     // frame in which the current wait began
    std::function<bool()> predicate;
    bool whileMode = false;
    // Routines waiting for this one to end, with the wait they are in.
    std::vector<std::pair<std::shared_ptr<RoutineState>, std::uint64_t>> waiters;
};

class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the routine's first step at once; returns its handle.
    std::shared_ptr<RoutineState> Start(Behaviour* owner, std::coroutine_handle<Routine::promise_type> h);
    // Ends a routine; one that is inside its step ends when the step suspends.
    void Stop(const std::shared_ptr<RoutineState>& s);

    // Frame phases, called by the frame loop.
    void ResumeFixedUpdate();
    void ResumeFramePhase(std::uint64_t frame, double gameTime, double realTime);
    void ResumeEndOfFrame();

    std::size_t WaitingCount() const;
    // Ends every routine, e.g. when the world goes away.
    void Shutdown();

private:
    struct Timed {
        double deadline;
        std::uint64_t order;
        std::shared_ptr<RoutineState> state;
        std::uint64_t waitSeq;
        bool operator>(const Timed& o) const {
            return deadline != o.deadline ? deadline > o.deadline : order > o.order;
        }
    };
    struct Entry {
        std::shared_ptr<RoutineState> state;
        std::uint64_t waitSeq;
    };
    using TimedQueue = std::priority_queue<Timed, std::vector<Timed>, std::greater<Timed>>;

    void Step(const std::shared_ptr<RoutineState>& s);
    void Enqueue(const std::shared_ptr<RoutineState>& s);
    void End(const std::shared_ptr<RoutineState>& s);
    void Resume(const Entry& e);
    static bool Current(const Entry& e) { return !e.state->finished && e.state->waitSeq == e.waitSeq; }
    void ResumeDue(TimedQueue& q, double now, std::uint64_t frame);

    TimedQueue gameTime_;
    TimedQueue realTime_;
    std::vector<Entry> nextFrame_;
    std::vector<Entry> endOfFrame_;
    std::vector<Entry> fixedUpdate_;
    std::vector<Entry> conditions_;
    std::uint64_t order_ = 0;
    std::uint64_t frame_ = 0;
    double gameNow_ = 0;
    double realNow_ = 0;
};

}  // namespace detail
}  // namespace engine
