/*
 * Holds the shared gizmo drawing colour, which starts out white.
 */
#include "engine/core/gizmos.h"

namespace engine {
Color Gizmos::color = Color::White();
}
