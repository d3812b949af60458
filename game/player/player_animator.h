#pragma once
// The hero model's walk/stand switch: movement calls it every physics step and the
// animation controller turns the "Walk" parameter into the walk and idle clips.
#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

class PlayerAnimator : public engine::Behaviour {
public:
    // Replaced by the selected hero model's animator when the gameplay scene is built.
    engine::Ref<engine::Animator> animator;

    // Both do nothing while no animator is set.
    void PlayWalk();
    void PlayStand();
};
