#pragma once
// The store used by tests and whenever no file is open: commits go nowhere but
// the map, so the game behaves the same and simply forgets on quit.
#include "engine/prefs/backend.h"

namespace engine {

class MemoryBackend final : public PreferenceBackend {
public:
    explicit MemoryBackend(std::string description = "in memory");

    bool Load(PrefMap& out, std::string& error) override;
    bool Commit(const PrefBatch& batch, CommitMode mode, std::string& error) override;
    bool Flush(std::string& error) override;
    bool IsPersistent() const override { return false; }
    std::string Describe() const override { return description_; }

    const PrefMap& committed() const { return committed_; }

private:
    std::string description_;
    PrefMap committed_;
};

}  // namespace engine
