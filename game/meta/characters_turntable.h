#pragma once
// Turns the hero model shown in "Collection" slowly about its upright axis.
#include "engine/core/component.h"

class CharactersTurntable : public engine::Behaviour {
public:
    float degreesPerSecond = 40.0f;
    void Update() override;

private:
    float angle_ = 0.0f;
};
