#pragma once
// A two-look on/off button. There are no picture files, so a look is a sprite id and a
// tint for the button's image plus a short label ("开" / "关"). A click flips the value,
// shows the matching look and reports the new value.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

struct ToggleLook {
    std::string sprite;  // empty: a plain rectangle
    engine::Color color = engine::Color::White();
    std::string label;
};

class SwapImageToggle : public engine::Behaviour {
public:
    bool isOn = true;
    ToggleLook onImage;
    ToggleLook offImage;
    std::function<void(bool)> onValueChanged;  // or none
    engine::Ref<engine::Button> button;        // the button on the same object
    engine::Ref<engine::Image> image;          // where the look is shown (the button's image)
    engine::Ref<engine::Text> label;           // optional

    void OnClick();
    // Shows the look that matches isOn.
    void ShowLook();

    void OnEnable() override;
    void OnDisable() override;
};
