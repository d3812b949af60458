/*
 * Draws rounded rectangles by adding plain and quarter-disc images as children of an element.
 * Rounded creates the element and hands it to FillRounded, which picks a radius that fits and lays
 * out the pieces; RoundedButton adds the button and its label on top. The radius is worked out
 * once, at the time of the call.
 */
#include "game/content/ui_shapes.h"

#include <algorithm>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/content/object_builder.h"
#include "game/content/ui_builder.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace ui_shapes {

namespace {

// When the two anchors are equal, size is absolute; when they differ along an axis, size on that
// axis is added to the parent's, so a negative value insets the piece.
engine::Image* Piece(const std::string& name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                     Vector2 position, Vector2 size, Color color, bool raycastTarget) {
    GameObject* go = ChildObject(name, parent);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return ui_build::AddImage(go, color, raycastTarget);
}

// A quarter of a disc of radius r whose centre sits r in from the corner at `anchor`;
// the radial fill from `origin` (0 bottom, 1 right, 2 top, 3 left) a quarter turn
// clockwise covers exactly the corner's quadrant.
void Corner(GameObject* parent, Vector2 anchor, Vector2 inward, int origin, float r, Color color, bool raycast) {
    // For r = 20 at the bottom-left corner this is a 40 by 40 disc centred on (20, 20), of which
    // only the outer quarter is drawn.
    engine::Image* img = Piece("Corner", parent, anchor, anchor, {0.5f, 0.5f}, {inward.x * r, inward.y * r},
                               {2 * r, 2 * r}, color, raycast);
    img->sprite = "circle";
    img->type = engine::Image::Type::Filled;
    img->fillMethod = engine::Image::FillMethod::Radial360;
    img->fillOrigin = origin;
    img->fillClockwise = true;
    img->SetFillAmount(0.25f);
}

}  // namespace

void FillRounded(GameObject* element, float radius, Color color, bool raycastTarget) {
    auto* rt = element->GetComponent<engine::RectTransform>();
    // A fixed-size element knows its size before it is placed under a canvas.
    const bool fixed = rt && rt->anchorMin == rt->anchorMax;
    // A stretched element has no size of its own, so its current rect is read, which depends on
    // the parent's size at this moment.
    const Vector2 size = fixed ? rt->sizeDelta : rt ? rt->rect().size() : Vector2(2 * radius, 2 * radius);
    // Limits the radius to half the shorter side so that opposite corners cannot overlap: 80 on a
    // 300 by 100 element becomes 50.
    const float r = std::max(0.0f, std::min(radius, 0.5f * std::min(size.x, size.y)));
    // At r = 20 on 300 by 100, the middle is 260 by 100 and each side band 20 by 60, leaving four
    // 20 by 20 corners.
    Piece("Middle", element, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * r, 0}, color, raycastTarget);
    if (r <= 0.0f) return;
    Piece("Left", element, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {r, -2 * r}, color, raycastTarget);
    Piece("Right", element, {1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {r, -2 * r}, color, raycastTarget);
    Corner(element, {0, 0}, {1, 1}, 0, r, color, raycastTarget);
    Corner(element, {0, 1}, {1, -1}, 3, r, color, raycastTarget);
    Corner(element, {1, 1}, {-1, -1}, 2, r, color, raycastTarget);
    Corner(element, {1, 0}, {-1, 1}, 1, r, color, raycastTarget);
}

GameObject* Rounded(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 offset, Vector2 size,
                    float radius, Color color, bool raycastTarget) {
    GameObject* go = ui_build::Element(name, parent, anchor, offset, size);
    FillRounded(go, radius, color, raycastTarget);
    return go;
}

engine::Button* RoundedButton(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 offset,
                              Vector2 size, const std::string& label, Color color) {
    // The button object has no image of its own, so the pieces must be raycast targets for the
    // pointer to hit it.
    GameObject* go = Rounded(name, parent, anchor, offset, size, size.y * 0.3f, color, true);
    auto* button = go->AddComponent<engine::Button>();
    ui_build::AddText(ui_build::Stretched(name + " Label", go), label, size.y * 0.42f, Color::White());
    return button;
}

}  // namespace ui_shapes
