#include "game/presentation/haptic_manager.h"

#include "engine/device/device.h"
#include "game/persistence/setting_data.h"

void HapticManager::Vibrate() {
    if (SettingData::VibrationEnable) engine::Handheld::Vibrate();
}
