#pragma once
// The walk over the shown UI in drawing order: root canvases by sortOrder, and inside a
// canvas parents before children, earlier siblings before later ones. Later items draw on
// top and take touches first. The renderer and the event system share it.
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Canvas;
class Graphic;

namespace ui {

struct GraphicItem {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the root canvas it belongs to
    RectGeometry geometry;
    CanvasGroup::Effect group;  // what the canvas groups above it add up to
    // A raycast target whose groups let touches reach it.
    bool raycastable = false;
    // Set below an enabled RectMask2D: only the part inside `clip` (screen pixels) shows
    // and takes touches. An empty clip hides the item whole.
    bool clipped = false;
    Rect clip;

    // Inside the rectangle and inside the clip.
    bool Hits(Vector2 screen) const { return geometry.Contains(screen) && (!clipped || clip.Contains(screen)); }
};

// The overlap of two rectangles; zero-sized where they do not meet.
Rect Intersect(const Rect& a, const Rect& b);

// Every enabled graphic on a shown object, bottom first. Hidden objects, disabled canvases
// (nested ones included) and disabled graphics are left out with their subtrees
// (a disabled graphic only itself). Items entirely outside their clip are left out too.
void CollectGraphics(const std::vector<Canvas*>& rootCanvases, std::vector<GraphicItem>& out);

}  // namespace ui
}  // namespace engine
