#pragma once
// Animation state and parameter names shared by the models' animators.
#include <string>

#include "engine/core/component.h"

class StringConstant : public engine::Behaviour {
public:
    enum class AnimationName { idle, Hit, run, turn_left, turn_right, attack, skill_1, skill_2, skill_3 };
    enum class AnimParam { isIdle, isRight, isLeft };

    static const char* ToString(AnimationName name);
    static const char* ToString(AnimParam param);
};
