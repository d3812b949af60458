/*
 * Turns anchors, pivots and offsets into a rectangle plus a matrix to screen pixels, and answers
 * hit tests and bounds from that pair. GeometryOf climbs from an object to its outermost canvas,
 * then runs LayOut back down one level at a time, each result serving as the parent of the next.
 * RectTransform stores no result: a query repeats the walk, so changed anchors show up in the next
 * call.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/view/screen.h"

namespace engine {

Vector2 RectGeometry::ToScreen(Vector2 local) const {
    Vector4 p = toScreen * Vector4(local.x, local.y, 0.0f, 1.0f);
    return {p.x, p.y};
}

bool RectGeometry::ScreenToLocal(Vector2 screen, Vector2& local) const {
    // A flat UI element maps its plane affinely onto the screen (depth is dropped).
    const Vector2 ax(toScreen[0].x, toScreen[0].y);
    const Vector2 ay(toScreen[1].x, toScreen[1].y);
    const Vector2 t(toScreen[3].x, toScreen[3].y);
    const float det = ax.x * ay.y - ay.x * ax.y;
    // Written as a negation so that a not-a-number determinant is rejected too.
    if (!(std::fabs(det) > 1e-9f)) return false;
    const Vector2 d = screen - t;
    // Cramer's rule for the two axes. With axes (2, 0) and (0, 2), d = (4, 6) and det = 4, the
    // local point is (2, 3).
    local = Vector2((d.x * ay.y - ay.x * d.y) / det, (ax.x * d.y - d.x * ax.y) / det);
    return true;
}

std::array<Vector2, 4> RectGeometry::Corners() const {
    const Vector2 lo = rect.min(), hi = rect.max();
    return {ToScreen({lo.x, lo.y}), ToScreen({lo.x, hi.y}), ToScreen({hi.x, hi.y}), ToScreen({hi.x, lo.y})};
}

bool RectGeometry::Contains(Vector2 screen) const {
    Vector2 local;
    // The size test comes first because the slack below would otherwise give an empty rectangle a
    // small area that takes hits.
    if (rect.width <= 0.0f || rect.height <= 0.0f || !ScreenToLocal(screen, local)) return false;
    // A little slack so a point computed from a corner still counts as inside.
    const float eps = 1e-4f * std::max(1.0f, std::max(rect.width, rect.height));
    return local.x >= rect.x - eps && local.y >= rect.y - eps && local.x <= rect.x + rect.width + eps &&
           local.y <= rect.y + rect.height + eps;
}

// For a rotated element this box is larger than the element: a 100 by 100 square turned 45 degrees
// gives about 141 by 141.
Rect RectGeometry::ScreenBounds() const {
    auto c = Corners();
    Vector2 lo = c[0], hi = c[0];
    for (const Vector2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

float RectGeometry::ScaleX() const { return glm::length(Vector2(toScreen[0].x, toScreen[0].y)); }

void RectTransform::Stretch() {
    anchorMin = Vector2(0.0f);
    anchorMax = Vector2(1.0f);
    sizeDelta = Vector2(0.0f);
    anchoredPosition = Vector2(0.0f);
}

void RectTransform::SetSizeWithCurrentAnchors(Vector2 size) {
    GameObject* go = gameObject();
    Transform* parentT = go ? go->transform()->parent() : nullptr;
    Vector2 parentSize = parentT ? ui::GeometryOf(*parentT->gameObject()).rect.size() : Screen::size();
    // Inverts the size formula in LayOut. Anchors spanning a 400-wide parent and a wanted width of
    // 300 give -100; with both anchors at one point the delta is the size itself.
    sizeDelta = size - (anchorMax - anchorMin) * parentSize;
}

RectGeometry RectTransform::Geometry() const {
    if (GameObject* go = gameObject()) return ui::GeometryOf(*go);
    return {};
}

namespace ui {

RectGeometry LayOut(const RectGeometry& parent, const RectTransform* rt, const Transform& transform) {
    // Needs Stretch, since a default RectTransform would be a centred 100 by 100 box.
    static const RectTransform kFill = [] {
        RectTransform r;
        r.Stretch();
        return r;
    }();
    const RectTransform& r = rt ? *rt : kFill;
    const Vector2 pmin = parent.rect.min(), psize = parent.rect.size();
    const Vector2 aMin = pmin + r.anchorMin * psize;
    const Vector2 aMax = pmin + r.anchorMax * psize;
    const Vector2 size = aMax - aMin + r.sizeDelta;
    const Vector3 offset = transform.localPosition();
    const Vector2 pivotPos = aMin + (aMax - aMin) * r.pivot + r.anchoredPosition + Vector2(offset.x, offset.y);

    RectGeometry g;
    // Read right to left: scale, rotate, move to the pivot position, then the parent's map. Scale
    // and rotation act about the pivot because it is the local origin.
    g.toScreen = parent.toScreen * glm::translate(Matrix4x4(1.0f), Vector3(pivotPos, offset.z)) *
                 glm::mat4_cast(transform.localRotation()) * glm::scale(Matrix4x4(1.0f), transform.localScale());
    // Puts the pivot at the origin: width 100 with pivot 0.25 runs from -25 to 75.
    g.rect = {-r.pivot.x * size.x, -r.pivot.y * size.y, size.x, size.y};
    return g;
}

RectGeometry GeometryOf(const GameObject& object) {
    // The chain from the object up to its root canvas, or to the top of the tree.
    std::vector<const GameObject*> chain;
    const GameObject* rootCanvas = nullptr;
    for (const Transform* t = object.transform(); t; t = t->parent()) {
        const GameObject* go = t->gameObject();
        chain.push_back(go);
        // No break here: the last canvas met is the outermost, and nested ones are laid out like
        // ordinary elements.
        if (go->GetComponent<Canvas>()) rootCanvas = go;
    }
    RectGeometry g;
    std::size_t i = chain.size();
    if (rootCanvas) {
        while (chain[i - 1] != rootCanvas) --i;
        // The canvas supplies its own geometry, so it is stepped over, and ancestors above it play
        // no part.
        g = rootCanvas->GetComponent<Canvas>()->RootGeometry();
        --i;
    } else {
        g.rect = {0.0f, 0.0f, Screen::size().x, Screen::size().y};
    }
    while (i > 0) {
        const GameObject* go = chain[--i];
        g = LayOut(g, go->GetComponent<RectTransform>(), *go->transform());
    }
    return g;
}

}  // namespace ui
}  // namespace engine
