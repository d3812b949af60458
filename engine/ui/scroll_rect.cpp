/*
 * Turns drags and wheel steps into a scroll offset and places the content by it. Both inputs end
 * in SetScrollOffset, which clamps against MaxOffset and writes the content's anchoredPosition. A
 * drag first claims one pointer, then waits for the threshold, and from there derives each offset
 * from a fixed anchor rather than adding up small moves.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

void ScrollRect::SetUp(RectTransform* viewportRect, RectTransform* contentRect) {
    viewport = viewportRect;
    content = contentRect;
    if (contentRect) {
        contentRect->anchorMin = Vector2(0.0f, 1.0f);
        contentRect->anchorMax = Vector2(0.0f, 1.0f);
        contentRect->pivot = Vector2(0.0f, 1.0f);
    }
    offset_ = Vector2(0.0f);
    SetScrollOffset(offset_);
}

Vector2 ScrollRect::MaxOffset() const {
    const RectTransform* v = viewport.get();
    const RectTransform* c = content.get();
    if (!v || !c) return Vector2(0.0f);
    const Vector2 view = v->rect().size();
    const Vector2 all = c->rect().size();
    return Vector2(horizontal ? std::max(0.0f, all.x - view.x) : 0.0f, vertical ? std::max(0.0f, all.y - view.y) : 0.0f);
}

void ScrollRect::SetScrollOffset(Vector2 offset) {
    const Vector2 max = MaxOffset();
    // std::clamp would let a NaN through into the content's position, so a non-finite component
    // goes to 0, the start.
    auto clamp = [](float v, float hi) { return std::isfinite(v) ? std::clamp(v, 0.0f, hi) : 0.0f; };
    offset_ = Vector2(clamp(offset.x, max.x), clamp(offset.y, max.y));
    if (RectTransform* c = content.get()) c->anchoredPosition = Vector2(-offset_.x, offset_.y);
}

float ScrollRect::PixelsPerUnit() const {
    const RectTransform* v = viewport.get();
    const float s = v ? v->Geometry().ScaleX() : 1.0f;
    // A scale near zero or NaN fails this test and gives 1, which keeps the division in OnDrag
    // sane.
    return s > 1e-6f ? s : 1.0f;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!isActiveAndEnabled()) return;
    if (!tracking_) {
        tracking_ = true;
        dragging_ = false;
        pointerId_ = e.pointerId;
    }
    if (e.pointerId != pointerId_) return;  // a second finger does not steer
    if (!dragging_) {
        Vector2 moved = e.position - e.pressPosition;
        if (!horizontal) moved.x = 0.0f;
        if (!vertical) moved.y = 0.0f;
        // The second test matters when dragThreshold is 0: it stops a zero length from reaching
        // the division below.
        if (glm::length(moved) < dragThreshold || glm::length(moved) <= 0.0f) return;
        dragging_ = true;
        // From the point where it crossed the threshold, so the content does not jump.
        anchor_ = e.pressPosition + moved * (dragThreshold / glm::length(moved));
        anchorOffset_ = offset_;
    }
    e.eligibleForClick = false;
    // With a threshold of 12, a pointer 20 pixels above its press point has moved 8 from the
    // anchor; at 2 pixels per unit the offset grows by 4.
    const Vector2 moved = (e.position - anchor_) / PixelsPerUnit();
    // Dragging up pulls the content up: the offset grows; dragging left moves it left.
    SetScrollOffset(anchorOffset_ + Vector2(-moved.x, moved.y));
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (tracking_ && e.pointerId != pointerId_) return;
    tracking_ = false;
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled()) return;
    Vector2 step(0.0f);
    // Turning the wheel away from the user goes back toward the start.
    if (vertical) step.y = -e.scrollDelta.y;
    // A list that scrolls only sideways also takes the ordinary wheel, with the same sign as a
    // vertical one.
    if (horizontal) step.x = vertical ? e.scrollDelta.x : e.scrollDelta.x - e.scrollDelta.y;
    SetScrollOffset(offset_ + step * scrollSensitivity);
}

void ScrollRect::OnDisable() {
    tracking_ = false;
    dragging_ = false;
}

}  // namespace engine
