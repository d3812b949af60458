#pragma once
// Clips everything below its object to the object's screen rectangle: children outside it
// are not drawn (the UI batch cuts their triangles at the edge) and take no touches there.
// Masks nest: a child of two masks shows only where both rectangles overlap. The clip is
// the axis-aligned bounds of the object's rectangle, so it suits unrotated viewports.
#include "engine/core/component.h"

namespace engine {

class RectMask2D final : public Behaviour {};

}  // namespace engine
