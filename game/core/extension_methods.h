#pragma once
// Small helpers on transforms and positions.
#include "engine/math/math.h"

namespace engine {
class Transform;
}

class ExtensionMethods {
public:
    // Destroys (at the end of the frame) the object of every direct child.
    static void DestroyAllChildren(engine::Transform* trans);
    // True when every coordinate differs by at most acceptValue.
    static bool CloseTo(engine::Vector3 trans, engine::Vector3 target, float acceptValue);
};
