#pragma once
// What both pools keep on each of their copies, and the guards both run around their
// queues. A copy is either queued in its pool (hidden) or out for play; each return
// ends one turn out, so a handle taken during that turn can tell the copy is gone
// even when the same copy is soon handed out again (see pooled_ref.h).
#include <cstdint>
#include <deque>

#include "engine/core/ref.h"
#include "game/core/vector_gameplay_behavior.h"

class PooledCopy : public VectorGameplayBehavior {
public:
    PooledCopy() = default;
    // A copy starts out of every queue, on its first turn.
    PooledCopy(const PooledCopy& other) : VectorGameplayBehavior(other) {}

    bool isInPool() const { return inPool_; }
    // How many times this copy went back to a pool.
    std::uint32_t poolGeneration() const { return generation_; }

    // Destroyed, or about to be at the end of this frame.
    static bool Gone(const PooledCopy* copy);

private:
    friend struct PoolGuard;
    bool inPool_ = false;  // queued: a second return must not queue it twice
    std::uint32_t generation_ = 0;
};

struct PoolGuard {
    // Marks the copy queued and ends its turn out; false (and nothing marked) when it is
    // gone or queued already. Marked before the pool hides it: hiding runs OnDisable,
    // which may try to return it again.
    static bool BeginReturn(PooledCopy* copy);

    // The oldest queued copy that is still there, unmarked; copies destroyed while queued
    // leave the queue. nullptr when none is left.
    template <class C>
    static C* TakeQueued(std::deque<engine::Ref<C>>& queue);

    // Shown while it was queued: someone took it without asking the pool, so it stays theirs.
    static bool ShownWhileQueued(const PooledCopy* copy);
};

template <class C>
C* PoolGuard::TakeQueued(std::deque<engine::Ref<C>>& queue) {
    while (!queue.empty() && PooledCopy::Gone(queue.front().get())) queue.pop_front();
    if (queue.empty()) return nullptr;
    C* copy = queue.front().get();
    queue.pop_front();
    copy->inPool_ = false;
    return copy;
}
