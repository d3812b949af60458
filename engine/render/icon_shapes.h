#pragma once
// The outlines of the sprite shapes (engine/ui/sprite_set.h), as convex polygons in the
// image's local units. Pure geometry, so the UI batch can fill them, band them into rims
// and feather their edges, and tests can measure them.
#include <vector>

#include "engine/math/math.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_set.h"

namespace engine {

// The polygon of `shape` fitted into `rect` and moved `inset` inward along its edges
// (negative: outward), counter-clockwise. Circles and hexagons keep their proportions in
// the centred square of the shorter side; the rest fill the rectangle. A shape's point
// count depends only on the shape, so two outlines of one shape pair up point by point
// (a rim is the band between them). `cornerRadius` is a rounded rectangle's, in local
// units, before the inset. Replaces `out`; empty for SpriteShape::None.
void IconShapeOutline(SpriteShape shape, const Rect& rect, float cornerRadius, float inset, std::vector<Vector2>& out);

}  // namespace engine
