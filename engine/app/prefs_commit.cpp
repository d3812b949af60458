/*
 * Turns the system's frame, focus and quit hooks into preference commits; gaining focus commits
 * nothing.
 */
#include "engine/app/prefs_commit.h"

#include "engine/prefs/preferences.h"

namespace engine {

void PrefsCommitSystem::OnFrameEnd() { PlayerPrefs::Commit(CommitMode::Frame); }

void PrefsCommitSystem::OnFocusChanged(bool hasFocus) {
    if (!hasFocus) PlayerPrefs::Commit(CommitMode::Durable);
}

void PrefsCommitSystem::OnQuit() { PlayerPrefs::Commit(CommitMode::Durable); }

}  // namespace engine
