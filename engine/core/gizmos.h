#pragma once
// State of the debug drawing that tools and editors overlay on the scene.
#include "engine/math/math.h"

namespace engine {

struct Gizmos {
    static Color color;
};

}  // namespace engine
