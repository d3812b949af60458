/*
 * Makes a button, an image and a label act as one switch. Code that sets isOn itself must call
 * ShowLook to redraw, and onValueChanged runs only on a click.
 */
#include "game/presentation/swap_image_toggle.h"

#include "engine/core/game_object.h"

void SwapImageToggle::OnEnable() {
    // A reference set beforehand is kept; only an empty one is looked up.
    if (!button) button = GetComponent<engine::Button>();
    if (!image) image = GetComponent<engine::Image>();
    ShowLook();
    if (button) button->onClick.AddListener(this, &SwapImageToggle::OnClick);
}

void SwapImageToggle::OnDisable() {
    if (button) button->onClick.RemoveListener(this, &SwapImageToggle::OnClick);
}

void SwapImageToggle::OnClick() {
    isOn = !isOn;
    ShowLook();
    // Called last, so the listener finds isOn and the look already changed.
    if (onValueChanged) onValueChanged(isOn);
}

void SwapImageToggle::ShowLook() {
    const ToggleLook& look = isOn ? onImage : offImage;
    if (image) {
        image->sprite = look.sprite;
        image->color = look.color;
    }
    if (label) label->SetText(look.label);
}
