#include "app/start_chapter.h"

#include "game/content/runtime_content.h"
#include "game/persistence/player_profile.h"

std::string StartAtChapter(int chapter, const RuntimeContent& content) {
    // Each authored chapter has its enemy multiplier; there are no others to play.
    const int authored = static_cast<int>(content.enemyStatMultiply.size());
    if (chapter < 1 || chapter > authored) {
        return "--chapter wants a chapter from 1 to " + std::to_string(authored) + " (the authored ones), not " +
               std::to_string(chapter);
    }
    PlayerProfile::_CurrentChapter = chapter;
    return std::string();
}
