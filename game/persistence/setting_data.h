#pragma once
// SettingData: the settings popup's view of the three switches. A switch reads
// on when its stored integer is above 0 (its default, 1, when absent); writing
// stores 1 or 0. Reading never writes. PlayerProfile reads the same keys.
//
//     if (SettingData::MusicEnable) ...;  SettingData::MusicEnable = false;
// (see static_property.h)
#include <string>

#include "game/persistence/static_property.h"

class SettingData {
public:
    static bool GetBool(const std::string& key, bool defaultValue);
    static void SetBool(const std::string& key, bool value);

    static constexpr const char* kMusicKey = "MusicEnable";
    static constexpr const char* kSoundKey = "SoundEnable";
    static constexpr const char* kVibrationKey = "VibrationEnable";

private:
    static bool GetMusic() { return GetBool(kMusicKey, true); }
    static void SetMusic(const bool& on) { SetBool(kMusicKey, on); }
    static bool GetSound() { return GetBool(kSoundKey, true); }
    static void SetSound(const bool& on) { SetBool(kSoundKey, on); }
    static bool GetVibration() { return GetBool(kVibrationKey, true); }
    static void SetVibration(const bool& on) { SetBool(kVibrationKey, on); }

public:
    static constexpr Talvane::StaticProperty<bool, &GetMusic, &SetMusic> MusicEnable{};
    static constexpr Talvane::StaticProperty<bool, &GetSound, &SetSound> SoundEnable{};
    static constexpr Talvane::StaticProperty<bool, &GetVibration, &SetVibration> VibrationEnable{};
};
