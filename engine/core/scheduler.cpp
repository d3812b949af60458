/*
 * Drives coroutines from one wait to the next. A step runs a routine until it suspends, then the
 * wait request left in its promise decides which queue it joins; the frame loop's phase calls
 * later take due entries out and step them again. Each wait gets a fresh sequence number, so an
 * entry left over from an older wait is recognised and skipped instead of being removed from its
 * queue. A routine that ends leaves its owner's list, and those awaiting it move to the next-frame
 * queue.
 */
#include "engine/core/scheduler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/time.h"
#include "engine/log/log.h"

namespace engine {

// True while suspended in a wait too, not just inside a step.
bool Coroutine::IsRunning() const { return state_ && !state_->finished; }

// Returning normally sends the coroutine to its final suspend point, so Step sees it as done and
// ends it like one that finished, releasing its waiters.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(StrFormat("Routine stopped by an exception: %s", e.what()));
    } catch (...) {
        Debug::LogError("Routine stopped by an unknown exception");
    }
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(Routine&& r) {
    detail::WaitRequest req;
    req.kind = detail::WaitKind::Start;
    // The request now holds the sole handle to the child, so Enqueue has to start it or destroy
    // it.
    req.child = r.Release();
    return {std::move(req)};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    // Still set only if the routine was not handed over with Release; its frame is then destroyed.
    if (handle_) handle_.destroy();
}

namespace detail {

Scheduler::~Scheduler() { Shutdown(); }

std::shared_ptr<RoutineState> Scheduler::Start(Behaviour* owner, std::coroutine_handle<Routine::promise_type> h) {
    auto s = std::make_shared<RoutineState>();
    s->handle = h;
    s->owner = owner;
    s->ownerIndex = owner->routines_.size();
    // Listed before the first step, because that step may already end the routine, and End looks
    // it up here.
    owner->routines_.push_back(s);
    Step(s);
    return s;
}

void Scheduler::Stop(const std::shared_ptr<RoutineState>& s) {
    if (!s || s->finished) return;
    // A frame cannot be destroyed while it executes, so a running routine is only flagged and Step
    // ends it once it suspends.
    if (s->running) {
        s->stopRequested = true;
    } else {
        End(s);
    }
}

void Scheduler::Step(const std::shared_ptr<RoutineState>& s) {
    if (s->finished || !s->handle) return;
    s->running = true;
    s->handle.resume();
    s->running = false;
    if (s->handle.done() || s->stopRequested) {
        End(s);
        return;
    }
    Enqueue(s);
}

void Scheduler::Enqueue(const std::shared_ptr<RoutineState>& s) {
    WaitRequest req = std::move(s->handle.promise().request);
    // Cleared so that a stale request cannot be read again; an empty one means next frame.
    s->handle.promise().request = {};
    std::uint64_t seq = ++s->waitSeq;
    s->waitFrame = Time::frameCount;
    // A NaN duration never ends; it must not reach the queue, where it would break the ordering.
    if (std::isnan(req.seconds)) req.seconds = std::numeric_limits<double>::infinity();
    switch (req.kind) {
        case WaitKind::GameTime:
            // At time 2.0 a wait of 0.5 gets deadline 2.5; order_ keeps equal deadlines first
            // come, first served.
            gameTime_.push({Time::timeAsDouble + req.seconds, order_++, s, seq});
            return;
        case WaitKind::RealTime:
            realTime_.push({Time::realtimeSinceStartupAsDouble + req.seconds, order_++, s, seq});
            return;
        case WaitKind::EndOfFrame:
            endOfFrame_.push_back({s, seq});
            return;
        case WaitKind::FixedUpdate:
            fixedUpdate_.push_back({s, seq});
            return;
        case WaitKind::Until:
        case WaitKind::While:
            if (!req.predicate) break;
            s->predicate = std::move(req.predicate);
            s->whileMode = req.kind == WaitKind::While;
            conditions_.push_back({s, seq});
            return;
        case WaitKind::Routine:
            // Awaiting an empty or already finished routine costs one pass through the next-frame
            // queue.
            if (req.awaited && !req.awaited->finished) {
                req.awaited->waiters.emplace_back(s, seq);
                return;
            }
            break;
        case WaitKind::Start: {
            auto child = std::coroutine_handle<Routine::promise_type>::from_address(req.child.address());
            Behaviour* owner = s->owner;
            // With no active owner the child is dropped unrun and the parent carries on next
            // frame.
            if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
                child.destroy();
                break;
            }
            // Runs the child's first step now, nested in the parent's Enqueue; a child that
            // finishes in it leaves nothing to wait for.
            auto started = Start(owner, child);
            if (s->finished) return;  // the child's first step stopped us
            if (!started->finished) {
                started->waiters.emplace_back(s, seq);
                return;
            }
            break;
        }
        case WaitKind::NextFrame:
        case WaitKind::None:
            break;
    }
    nextFrame_.push_back({s, seq});
}

void Scheduler::End(const std::shared_ptr<RoutineState>& s) {
    if (s->finished) return;
    // Set before the frame is destroyed, since destructors of its locals may call back in and must
    // find it ended.
    s->finished = true;
    s->predicate = nullptr;
    if (s->handle) {
        auto h = s->handle;
        s->handle = {};
        h.destroy();
    }
    if (Behaviour* owner = s->owner) {
        auto& list = owner->routines_;
        std::size_t i = s->ownerIndex;
        if (i >= list.size() || list[i] != s) {
            i = static_cast<std::size_t>(std::find(list.begin(), list.end(), s) - list.begin());
        }
        if (i < list.size()) {
            // Swap with the last entry: ending A in [A, B, C] gives [C, B], and C's ownerIndex
            // becomes 0.
            if (i + 1 != list.size()) {
                list[i] = std::move(list.back());
                list[i]->ownerIndex = i;
            }
            list.pop_back();
        }
        s->owner = nullptr;
    }
    auto waiters = std::move(s->waiters);
    s->waiters.clear();
    for (auto& [w, seq] : waiters) {
        // Waiters are queued, not stepped here; one that was stopped meanwhile is left out.
        if (!w->finished && w->waitSeq == seq) nextFrame_.push_back({w, seq});
    }
}

void Scheduler::ResumeDue(TimedQueue& q, double now, std::uint64_t frame) {
    // Durations arrive as floats (0.1f is a hair above 0.1): a wait of n frames' worth ends on the nth frame.
    constexpr double kSlack = 1e-6;
    // Due entries are taken out first, so a routine that waits zero seconds again cannot keep this
    // loop going.
    std::vector<Timed> due;
    while (!q.empty() && q.top().deadline <= now + kSlack) {
        due.push_back(q.top());
        q.pop();
    }
    for (Timed& t : due) {
        // Checked at its turn, as an earlier step in this batch may have stopped it.
        if (t.state->finished || t.state->waitSeq != t.waitSeq) continue;
        if (t.state->waitFrame >= frame) {
            q.push(std::move(t));  // began waiting this frame: not before the next
            continue;
        }
        Step(t.state);
    }
}

void Scheduler::ResumeFixedUpdate() {
    // Moved out because steps may append to the queue; a routine that waits again runs at the next
    // call. No frame check applies, so that call may fall in the same frame.
    auto list = std::move(fixedUpdate_);
    fixedUpdate_.clear();
    for (const Entry& e : list)
        if (Current(e)) Step(e.state);
}

void Scheduler::ResumeFramePhase(std::uint64_t frame, double gameTime, double realTime) {
    {
        auto list = std::move(nextFrame_);
        nextFrame_.clear();
        for (const Entry& e : list) {
            if (!Current(e)) continue;
            if (e.state->waitFrame >= frame) {
                nextFrame_.push_back(e);
                continue;
            }
            Step(e.state);
        }
    }
    ResumeDue(gameTime_, gameTime, frame);
    ResumeDue(realTime_, realTime, frame);
    {
        auto list = std::move(conditions_);
        conditions_.clear();
        std::vector<Entry> keep;
        for (const Entry& e : list) {
            if (!Current(e)) continue;
            RoutineState& s = *e.state;
            bool go = false;
            if (s.waitFrame < frame) {
                bool value = false;
                // If the predicate yields nothing, value stays false: Until keeps waiting, While
                // goes on.
                Guarded("Routine wait condition", [&] { value = s.predicate(); });
                go = s.whileMode ? !value : value;
            }
            if (!go) {
                keep.push_back(e);
                continue;
            }
            // Cleared before the step, which may install the predicate of the next wait.
            s.predicate = nullptr;
            Step(e.state);
        }
        // Older waits go back ahead of those begun during this pass, so conditions are tested in
        // waiting order.
        conditions_.insert(conditions_.begin(), keep.begin(), keep.end());
    }
}

void Scheduler::ResumeEndOfFrame() {
    auto list = std::move(endOfFrame_);
    endOfFrame_.clear();
    for (const Entry& e : list)
        if (Current(e)) Step(e.state);
}

// Counts queue entries, stale ones included; routines awaiting another routine sit in its waiters
// and are not counted.
std::size_t Scheduler::WaitingCount() const {
    return gameTime_.size() + realTime_.size() + nextFrame_.size() + endOfFrame_.size() + fixedUpdate_.size() +
           conditions_.size();
}

void Scheduler::Shutdown() {
    gameTime_ = {};
    realTime_ = {};
    nextFrame_.clear();
    endOfFrame_.clear();
    fixedUpdate_.clear();
    conditions_.clear();
}

}  // namespace detail
}  // namespace engine
