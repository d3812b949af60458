#pragma once
// Losing the app's focus in the middle of a run freezes it the way a popup does, so the
// player comes back to a still game and resumes with a touch on the joystick. Regaining
// focus never resumes by itself. Nothing happens in the menu, after the hero fell, or
// while a popup already holds the game frozen.
//
// FocusSoundPause: every sound holds while the app is out of focus.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/hero_run.h"

class FocusFreeze : public engine::Behaviour {
public:
    engine::Ref<HeroRun> playerController;
    engine::Ref<engine::GameObject> inRunScreen;  // shown only while a run is on

    void OnApplicationFocus(bool hasFocus) override;
};

class FocusSoundPause : public engine::Behaviour {
public:
    void OnApplicationFocus(bool hasFocus) override;
};
