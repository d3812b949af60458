#pragma once
// The rectangle of a UI element, placed inside its parent's rectangle by anchors, pivot,
// size delta and anchored position. Screen-space UI: a root canvas covers the screen, so
// "world" corners are screen pixels (origin bottom-left, y up).
//
// The object's Transform still applies on top, about the pivot: its local position is an
// offset in the parent's canvas units, its scale and rotation turn and shrink the element
// (and its hit area), so move, scale and rotate tweens work on UI objects.
#include <array>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

class GameObject;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges count as inside.
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

// Where an element ends up: its rectangle in its own space (pivot at the origin) and the
// map from that space to screen pixels.
struct RectGeometry {
    Matrix4x4 toScreen{1.0f};
    Rect rect;

    Vector2 ToScreen(Vector2 local) const;
    // False when the element is squashed flat (zero scale) and no point maps back.
    bool ScreenToLocal(Vector2 screen, Vector2& local) const;
    // Bottom-left, top-left, top-right, bottom-right, in screen pixels.
    std::array<Vector2, 4> Corners() const;
    Vector2 Center() const { return ToScreen(rect.center()); }
    bool Contains(Vector2 screen) const;
    // The axis-aligned bounds of the corners.
    Rect ScreenBounds() const;
    // Screen pixels per local unit along x (canvas scale and every transform scale).
    float ScaleX() const;
};

class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 anchoredPosition{0.0f, 0.0f};

    // Anchors on the parent's corners and no size delta: the element fills its parent.
    void Stretch();
    void SetSizeWithCurrentAnchors(Vector2 size);

    RectGeometry Geometry() const;
    // The local rectangle (pivot at the origin), as laid out in the current parent.
    Rect rect() const { return Geometry().rect; }
    std::array<Vector2, 4> GetWorldCorners() const { return Geometry().Corners(); }
    Rect GetScreenRect() const { return Geometry().ScreenBounds(); }
    bool ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const {
        return Geometry().ScreenToLocal(screen, local);
    }
};

namespace ui {
// Lays out one element inside its parent's geometry. rt may be null: an object without a
// RectTransform fills its parent.
RectGeometry LayOut(const RectGeometry& parent, const RectTransform* rt, const Transform& transform);
// The geometry of any object: up to its root canvas (the screen when there is none).
RectGeometry GeometryOf(const GameObject& object);
}  // namespace ui

}  // namespace engine
