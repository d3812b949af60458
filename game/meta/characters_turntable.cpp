/*
 * Adds each frame's share of the turn to a stored angle, kept small by wrapping at 360, and writes
 * it as the whole local rotation.
 */
#include "game/meta/characters_turntable.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

void CharactersTurntable::Update() {
    angle_ += degreesPerSecond * engine::Time::deltaTime;
    if (angle_ >= 360.0f) angle_ -= 360.0f;
    transform()->SetLocalRotation(engine::math::Euler(engine::Vector3(0, angle_, 0)));
}
