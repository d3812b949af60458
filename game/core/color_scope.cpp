/*
 * Swaps the global gizmo colour and restores the saved one once, so nested scopes must end in
 * reverse order.
 */
#include "game/core/color_scope.h"

#include "engine/core/gizmos.h"

ColorScope::ColorScope(engine::Color color) : oldColor(engine::Gizmos::color) {
    // Alpha counts towards the length, so opaque black (0, 0, 0, 1) gives 1 and is applied, while
    // all zeros is not.
    const float sqrLength = color.r * color.r + color.g * color.g + color.b * color.b + color.a * color.a;
    engine::Gizmos::color = sqrLength < 9.9999994e-11f ? oldColor : color;
}

void ColorScope::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    engine::Gizmos::color = oldColor;
}
