/*
 * Freezes the run and pauses the sound when focus is lost; only the sound is restored when it
 * returns.
 */
#include "game/flow/focus_freeze.h"

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"

void FocusFreeze::OnApplicationFocus(bool hasFocus) {
    if (hasFocus || !playerController) return;
    HeroRun* run = playerController.get();
    // An unset inRunScreen counts as no run.
    const bool running = inRunScreen && inRunScreen->activeInHierarchy() && run->isPlayerAlive();
    if (!running || run->isFrozen()) return;
    run->PauseGame();
    run->CanUnPauseGame(true);
}

void FocusSoundPause::OnApplicationFocus(bool hasFocus) { engine::AudioListener::SetPause(!hasFocus); }
