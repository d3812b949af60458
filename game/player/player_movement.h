#pragma once
// The hero's joystick movement: any deflection outside the dead zone moves at full
// speed; a stun stops the hero and holds the slow timer still.
#include "engine/core/ref.h"
#include "engine/input/joystick.h"
#include "game/core/vector_gameplay_behavior.h"
#include "game/player/fake2d_phys_unit.h"

class HeroRun;
class PlayerAnimator;

class PlayerMovement : public VectorGameplayBehavior {
public:
    engine::Ref<PlayerAnimator> playerAnimator;
    engine::Ref<Fake2dPhysUnit> physUnit;
    engine::Ref<engine::Joystick> joystick;
    engine::Ref<HeroRun> playerController;
    engine::Vector3 vecV{0.0f};
    float speed = 0;
    float durationStun = 0;
    float durationSlow = 0;
    float slowPercent = 0;

    PlayerMovement* SetSpeed(float value);
    void Slow(float duration, float percent);
    void Stun(float duration);
    void RemoveAllStatus();
    // Speed after stun and slow; runs their timers down by one physics step.
    float TrueSpeed();

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Joystick> subscribedJoystick_;
};
