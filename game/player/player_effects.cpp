/*
 * Passes hits, stuns and cleansing on to the run controller and the movement, skipping whichever
 * reference is unset.
 */
#include "game/player/player_effects.h"

#include "game/player/player_movement.h"

void PlayerEffects::TakeDamage(float damage) {
    if (playerController) playerController->TakeDamage(damage, false);
}

void PlayerEffects::Stun(float duration) {
    if (playerMovement) playerMovement->Stun(duration);
    if (playerController) playerController->PlayStunEFF(duration);
}

void PlayerEffects::Cleanse() {
    if (playerMovement) playerMovement->RemoveAllStatus();
}
