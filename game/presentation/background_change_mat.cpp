/*
 * Colours one mesh for the current chapter, chapter 7 taking entry 2; a list too short for the
 * index leaves the colour unchanged.
 */
#include "game/presentation/background_change_mat.h"

#include "engine/log/log.h"
#include "game/persistence/player_profile.h"

void BackgroundChangeMat::Start() {
    if (!mesh) return;
    const int index = MaterialIndexFor(PlayerProfile::_CurrentChapter);
    if (static_cast<std::size_t>(index) >= bgs.size()) {
        engine::Debug::LogError(
            engine::StrFormat("BackgroundChangeMat: no ground material %d (there are %zu)", index, bgs.size()));
        return;
    }
    mesh->color = bgs[index];
}
