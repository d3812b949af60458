/*
 * Reads the preference on each call, so a changed switch counts at once; a missing key reads as
 * on.
 */
#include "game/presentation/haptic_manager.h"

#include "engine/device/device.h"
#include "game/persistence/sdk_player_prefs.h"
#include "game/persistence/setting_data.h"

void HapticManager::Vibrate() {
    if (SDKPlayerPrefs::GetInt(SettingData::kVibrationKey, 1) == 1) engine::Handheld::Vibrate();
}
