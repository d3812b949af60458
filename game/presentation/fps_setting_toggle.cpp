/*
 * Shows the frame rate chosen by the player and steps through the list on each click. The choice
 * is kept as an index in the preferences, and every use of it passes through ValidIndex, so a bad
 * stored value can't index outside frameList. The label follows the stored value whenever the
 * object is enabled.
 */
#include "game/presentation/fps_setting_toggle.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "game/persistence/sdk_player_prefs.h"

int FPSSettingToggle::GetSelected() { return SDKPlayerPrefs::GetInt(kFrameKey, 0); }
void FPSSettingToggle::SetSelected(const int& index) { SDKPlayerPrefs::SetInt(kFrameKey, index); }

int FPSSettingToggle::ValidIndex() {
    const int index = selectedFrameValue;
    if (index >= 0 && index < static_cast<int>(frameList.size())) return index;
    // Said once per bad value: the label and start-up both read it.
    static int warned = 0;
    static bool hasWarned = false;
    // Only the last bad value is remembered, so a different one is reported again.
    if (!hasWarned || warned != index) {
        engine::Debug::LogWarning(engine::StrFormat("FPSSettingToggle: stored %s %d is not an index of the frame-rate "
                                                    "list; %d fps is used",
                                                    kFrameKey, index, frameList[0]));
        warned = index;
        hasWarned = true;
    }
    return 0;
}

int FPSSettingToggle::SelectedFrameRate() { return frameList[static_cast<std::size_t>(ValidIndex())]; }

void FPSSettingToggle::UpdateDeviceFPS() { engine::Application::targetFrameRate = SelectedFrameRate(); }

void FPSSettingToggle::OnEnable() {
    if (!button) button = GetComponent<engine::Button>();
    ShowRate(SelectedFrameRate());
    if (button) button->onClick.AddListener(this, &FPSSettingToggle::OnClick);
}

void FPSSettingToggle::OnDisable() {
    // Pairs with OnEnable; otherwise each re-enable would add one more listener and a click would
    // step several times.
    if (button) button->onClick.RemoveListener(this, &FPSSettingToggle::OnClick);
}

void FPSSettingToggle::OnClick() {
    int next = ValidIndex() + 1;
    // From index 1 (60) next is 2, the list's size, so it wraps to 0 (30). A bad stored 7 counts
    // as 0, so the click stores 1 and mends it.
    if (next == static_cast<int>(frameList.size())) next = 0;
    selectedFrameValue = next;
    const int fps = frameList[static_cast<std::size_t>(next)];
    ShowRate(fps);
    engine::Application::targetFrameRate = fps;
}

void FPSSettingToggle::ShowRate(int fps) {
    if (contentText) contentText->SetText(std::to_string(fps) + " FPS");
}
