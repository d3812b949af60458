#pragma once
// PlayerProfile: the player's chapter progress, the audio and vibration
// switches and the saved-run record, read from and written straight to the
// preference store (no state of its own). Each is a class-wide property
// (static_property.h):
//
//     int chapter = PlayerProfile::_CurrentChapter;  PlayerProfile::_CurrentChapter = chapter + 1;
//
//   _CurrentChapter       "current_level"            int, default 1; a write then posts
//                                                    CurrentLevelChange (no argument) once
//   musicOn / soundOn /   "MusicEnable" ...          on when the stored int is above 0
//   vibrateOn                                        (default on); writes 1 or 0
//   CurrentSaveLevelData  "current_save_level_data"  {"level":N}; empty gives a new record
//   startLevelTime        "level_play_time"          float seconds, default 0
#include "game/persistence/saved_level_data.h"
#include "game/persistence/setting_data.h"
#include "game/persistence/static_property.h"

class PlayerProfile {
public:
    static constexpr const char* kCurrentLevelKey = "current_level";
    static constexpr const char* kSaveLevelDataKey = "current_save_level_data";
    static constexpr const char* kPlayTimeKey = "level_play_time";

private:
    static int GetChapter();
    static void SetChapter(const int& chapter);
    static bool GetMusic() { return SettingData::MusicEnable; }
    static void SetMusic(const bool& on) { SettingData::MusicEnable = on; }
    static bool GetSound() { return SettingData::SoundEnable; }
    static void SetSound(const bool& on) { SettingData::SoundEnable = on; }
    static bool GetVibrate() { return SettingData::VibrationEnable; }
    static void SetVibrate(const bool& on) { SettingData::VibrationEnable = on; }
    static SavedLevelData GetSaveLevelData();
    static void SetSaveLevelData(const SavedLevelData& data);
    static float GetPlayTime();
    static void SetPlayTime(const float& seconds);

public:
    static constexpr Talvane::StaticProperty<int, &GetChapter, &SetChapter> _CurrentChapter{};
    static constexpr Talvane::StaticProperty<bool, &GetMusic, &SetMusic> musicOn{};
    static constexpr Talvane::StaticProperty<bool, &GetSound, &SetSound> soundOn{};
    static constexpr Talvane::StaticProperty<bool, &GetVibrate, &SetVibrate> vibrateOn{};
    static constexpr Talvane::StaticProperty<SavedLevelData, &GetSaveLevelData, &SetSaveLevelData>
        CurrentSaveLevelData{};
    static constexpr Talvane::StaticProperty<float, &GetPlayTime, &SetPlayTime> startLevelTime{};
};
