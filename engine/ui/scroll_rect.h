#pragma once
// A scrolling list: a `content` rectangle moved inside a `viewport` by a finger or the
// mouse dragged across it, and by the mouse wheel. Put a RectMask2D on the viewport so
// the rows outside it are neither drawn nor touched.
//
// The content hangs from the viewport's top-left corner (anchors and pivot at (0, 1); the
// builder sets them): the scroll offset, in canvas units, moves it left (x) and up (y) from
// there. The offset stops hard at the ends: 0 and the content's size less the viewport's,
// never below 0, so a list shorter than its viewport does not move.
//
// A press moves nothing until the pointer has gone `dragThreshold` screen pixels from where
// it went down: a tap on a row (a button inside the content) still clicks it, and once the
// drag has started the release is no click.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class RectTransform;

class ScrollRect final : public Behaviour, public IDragHandler, public IEndDragHandler, public IScrollHandler {
public:
    Ref<RectTransform> viewport;
    Ref<RectTransform> content;
    bool vertical = true;
    bool horizontal = false;
    float dragThreshold = 12.0f;        // screen pixels
    float scrollSensitivity = 120.0f;   // canvas units per wheel step

    // Anchors the content to the viewport's top-left and scrolls back to the start.
    void SetUp(RectTransform* viewportRect, RectTransform* contentRect);

    Vector2 scrollOffset() const { return offset_; }
    // The largest offset along each axis: the content's size beyond the viewport's.
    Vector2 MaxOffset() const;
    // Clamped to [0, MaxOffset()] along the axes that scroll; the others stay 0.
    void SetScrollOffset(Vector2 offset);
    // Clamps again after the content or the viewport changed size.
    void Refresh() { SetScrollOffset(offset_); }
    bool isDragging() const { return dragging_; }

    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;
    void OnDisable() override;
    void LateUpdate() override { Refresh(); }

private:
    // Screen pixels per canvas unit at the viewport.
    float PixelsPerUnit() const;

    Vector2 offset_{0.0f};
    bool tracking_ = false;  // a pointer is down on the list
    bool dragging_ = false;  // ... and has gone past the threshold
    int pointerId_ = 0;
    Vector2 anchor_{0.0f};        // the screen point the drag moves from
    Vector2 anchorOffset_{0.0f};  // the offset when it was there
};

}  // namespace engine
