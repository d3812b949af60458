#pragma once
// The hero's model unit: enemy projectiles hurt and stun the hero through it.
#include "game/player/base_model_unit.h"

class PlayerMovement;

class PlayerEffects : public BaseModelUnit {
public:
    engine::Ref<PlayerMovement> playerMovement;

    // Reduced by armour.
    void TakeDamage(float damage) override;
    void Stun(float duration);
    void Cleanse();
};
