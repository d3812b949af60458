/*
 * Drives one animator float, set to 1 for walking and 0 for standing.
 */
#include "game/player/player_animator.h"

namespace {
constexpr const char* kWalkParameter = "Walk";
}  // namespace

void PlayerAnimator::PlayWalk() {
    if (animator) animator->SetFloat(kWalkParameter, 1.0f);
}

void PlayerAnimator::PlayStand() {
    if (animator) animator->SetFloat(kWalkParameter, 0.0f);
}
