/*
 * Keeps committed preferences in one map: Commit edits it, Load copies it out, and each call
 * reports success.
 */
#include "engine/prefs/memory_backend.h"

#include <utility>

namespace engine {

MemoryBackend::MemoryBackend(std::string description) : description_(std::move(description)) {}

bool MemoryBackend::Load(PrefMap& out, std::string&) {
    out = committed_;
    return true;
}

bool MemoryBackend::Commit(const PrefBatch& batch, CommitMode, std::string&) {
    // Clearing must come first, or keys set after a DeleteAll in the same batch would vanish.
    if (batch.deleteAll) committed_.clear();
    for (const PrefWrite& w : batch.writes) {
        if (w.key == nullptr) continue;
        if (w.value != nullptr) {
            committed_[*w.key] = *w.value;
        } else {
            committed_.erase(*w.key);
        }
    }
    return true;
}

bool MemoryBackend::Flush(std::string&) { return true; }

}  // namespace engine
