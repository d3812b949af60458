/*
 * Maps switches to stored integers, so a stored 2 reads as on and a stored -1 as off.
 */
#include "game/persistence/setting_data.h"

#include "engine/prefs/preferences.h"

bool SettingData::GetBool(const std::string& key, bool defaultValue) {
    return engine::PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) > 0;
}

void SettingData::SetBool(const std::string& key, bool value) { engine::PlayerPrefs::SetInt(key, value ? 1 : 0); }
