#include "game/flow/focus_freeze.h"

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "game/flow/player_controller.h"

void FocusFreeze::OnApplicationFocus(bool hasFocus) {
    if (hasFocus || !playerController) return;
    PlayerController* pc = playerController.get();
    const bool running = inRunScreen && inRunScreen->activeInHierarchy() && pc->isPlayerAlive();
    if (!running || pc->IsPause) return;
    pc->PauseGame();
    pc->CanUnPauseGame(true);
}

void FocusSoundPause::OnApplicationFocus(bool hasFocus) { engine::AudioListener::SetPause(!hasFocus); }
