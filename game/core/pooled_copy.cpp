/*
 * Tests and updates the queue mark and turn count that decide whether a pooled copy may be queued.
 */
#include "game/core/pooled_copy.h"

#include "engine/core/game_object.h"

bool PooledCopy::Gone(const PooledCopy* copy) {
    return !copy || !copy->gameObject() || copy->gameObject()->destroyRequested();
}

bool PoolGuard::BeginReturn(PooledCopy* copy) {
    if (PooledCopy::Gone(copy) || copy->inPool_) return false;
    copy->inPool_ = true;
    // Handles taken before this return compare the count and test empty from here on.
    ++copy->generation_;
    return true;
}

// Call only with a copy that is not Gone: its game object is read unchecked.
bool PoolGuard::ShownWhileQueued(const PooledCopy* copy) {
    return copy->gameObject()->activeSelf() && copy->enabled();
}
