/*
 * Turns animation enum values into text spelled exactly as the enumerators, mixed case included:
 * Hit gives "Hit", idle gives "idle".
 */
#include "game/core/string_constant.h"

const char* StringConstant::ToString(AnimationName name) {
    switch (name) {
        case AnimationName::idle: return "idle";
        case AnimationName::Hit: return "Hit";
        case AnimationName::run: return "run";
        case AnimationName::turn_left: return "turn_left";
        case AnimationName::turn_right: return "turn_right";
        case AnimationName::attack: return "attack";
        case AnimationName::skill_1: return "skill_1";
        case AnimationName::skill_2: return "skill_2";
        case AnimationName::skill_3: return "skill_3";
    }
    // Reached only by a value outside the enumerators, such as a cast integer. With no default
    // case, a compiler can warn about an enumerator left out above.
    return "";
}

const char* StringConstant::ToString(AnimParam param) {
    switch (param) {
        case AnimParam::isIdle: return "isIdle";
        case AnimParam::isRight: return "isRight";
        case AnimParam::isLeft: return "isLeft";
    }
    return "";
}
