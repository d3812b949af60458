#pragma once
// The frame-rate button: each click moves to the next rate of frameList (wrapping),
// stores its index under "frame_value" and applies it at once. UpdateDeviceFPS applies
// the stored choice; start-up calls it. A stored index outside the list counts as 0.
#include <array>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/persistence/static_property.h"

class FPSSettingToggle : public engine::Behaviour {
public:
    static constexpr const char* kFrameKey = "frame_value";

    engine::Ref<engine::Text> contentText;
    static constexpr std::array<int, 2> frameList{30, 60};
    engine::Ref<engine::Button> button;

private:
    static int GetSelected();
    static void SetSelected(const int& index);

public:
    // The raw stored index (default 0).
    static constexpr Talvane::StaticProperty<int, &GetSelected, &SetSelected> selectedFrameValue{};

    // frameList at the stored index, or at 0 (with one warning) when that is out of range.
    static int SelectedFrameRate();
    static void UpdateDeviceFPS();

    void OnClick();
    void OnEnable() override;
    void OnDisable() override;

private:
    static int ValidIndex();
    void ShowRate(int fps);
};
