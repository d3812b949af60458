/*
 * Backs the header's properties with the preference store: numbers go in and out as they are,
 * while the level record travels as JSON text. Reading that record ends in a default one when the
 * text is empty or fails to parse. Of the setters here, the chapter's is the one that also
 * notifies listeners.
 */
#include "game/persistence/player_profile.h"

#include <optional>

#include "engine/log/log.h"
#include "engine/prefs/preferences.h"
#include "game/core/event_dispatcher.h"
#include "game/persistence/json_wrapper.h"
#include "game/persistence/number_text.h"

using engine::PlayerPrefs;

int PlayerProfile::GetChapter() { return PlayerPrefs::GetInt(kCurrentLevelKey, 1); }

void PlayerProfile::SetChapter(const int& chapter) {
    // Stored before the event goes out, so a listener that reads the chapter back gets the new
    // value.
    PlayerPrefs::SetInt(kCurrentLevelKey, chapter);
    // The bus belongs to a scene; without one there is nobody to tell.
    if (EventDispatcher::HasInstance()) EventDispatcher::Instance()->PostEvent(EventID::CurrentLevelChange);
}

SavedLevelData PlayerProfile::GetSaveLevelData() {
    const std::string text = PlayerPrefs::GetString(kSaveLevelDataKey, "");
    engine::Debug::Log("CURRENT_SAVE_LEVELDATA\n" + text);
    // Nothing saved yet is an ordinary case, so it returns level 0 without the error below.
    if (text.empty()) return SavedLevelData{};
    std::string why;
    std::optional<SavedLevelData> data = Talvane::JsonWrapper::FromJson<SavedLevelData>(text, &why);
    // The bad text is not overwritten, so the error returns on each read until SetSaveLevelData
    // stores a new record.
    if (!data) {
        engine::Debug::LogError(
            engine::StrFormat("PlayerProfile: \"%s\" does not read back (%s); stored value kept, "
                              "a new record used",
                              kSaveLevelDataKey, why.c_str()));
        return SavedLevelData{};
    }
    return *data;
}

void PlayerProfile::SetSaveLevelData(const SavedLevelData& data) {
    PlayerPrefs::SetString(kSaveLevelDataKey, Talvane::JsonWrapper::ToJson(data));
}

float PlayerProfile::GetPlayTime() { return PlayerPrefs::GetFloat(kPlayTimeKey, 0.0f); }

void PlayerProfile::SetPlayTime(const float& seconds) {
    engine::Debug::Log("Set Play Time " + Talvane::ShortestText(seconds));
    PlayerPrefs::SetFloat(kPlayTimeKey, seconds);
}
