/*
 * Each physics step turns the joystick into a velocity: the direction is normalized, scaled by
 * TrueSpeed, then used for motion, facing and animation. Slow and Stun only set timers, which
 * TrueSpeed runs down, so they advance only in steps where the hero is alive and has a joystick.
 */
#include "game/player/player_movement.h"

#include "engine/core/object_api.h"
#include "engine/core/time.h"
#include "game/core/hero_run.h"
#include "game/player/player_animator.h"

PlayerMovement* PlayerMovement::SetSpeed(float value) {
    speed = value;
    return this;
}

void PlayerMovement::Slow(float duration, float percent) {
    // Replaces a running slow outright, even a longer or stronger one.
    durationSlow = duration;
    slowPercent = percent;
}

void PlayerMovement::Stun(float duration) { durationStun = duration; }

void PlayerMovement::RemoveAllStatus() {
    durationStun = 0;
    durationSlow = 0;
}

float PlayerMovement::TrueSpeed() {
    if (durationStun > 0) {
        // Checked before it is reduced, so a stun of 0.05 with steps of 0.02 holds the hero for
        // three steps.
        durationStun -= engine::Time::fixedDeltaTime;
        return 0.0f;
    }
    if (durationSlow > 0) {
        durationSlow -= engine::Time::fixedDeltaTime;
        return speed * (1.0f - slowPercent);
    }
    return speed;
}

void PlayerMovement::Start() {
    if (!playerController) playerController = engine::FindObjectOfType<HeroRun>(true);
    if (joystick && playerController) {
        joystick->onTouchDown.AddListener(playerController.get(), &HeroRun::UnPauseGame);
        // Remembered so that OnDestroy unsubscribes from this joystick even if the public field
        // has changed since.
        subscribedJoystick_ = joystick;
    }
}

void PlayerMovement::OnDestroy() {
    if (subscribedJoystick_ && playerController)
        subscribedJoystick_->onTouchDown.RemoveListener(playerController.get(), &HeroRun::UnPauseGame);
}

void PlayerMovement::FixedUpdate() {
    if (!physUnit) return;
    if (physUnit->IsAlive() && joystick) {
        vecV = engine::Vector3(joystick->Horizontal(), joystick->Vertical(), 0.0f);
        vecV = engine::math::Normalize(vecV) * TrueSpeed();
    } else {
        vecV = engine::Vector3(0.0f);
    }
    physUnit->SetVelocity(engine::Vector2(vecV.x, vecV.y));
    // The flat y axis is z in the 3D world, so pushing the stick up faces the hero along +z.
    physUnit->LookAt(physUnit->pos3D() + engine::Vector3(vecV.x, 0.0f, vecV.y));
    if (playerAnimator) {
        if (vecV.x != 0.0f || vecV.y != 0.0f)
            playerAnimator->PlayWalk();
        else
            playerAnimator->PlayStand();
    }
}

void PlayerMovement::Update() {
    if (physUnit) physUnit->Validate3DPos();
}
