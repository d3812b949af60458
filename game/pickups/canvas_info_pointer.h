#pragma once
// The canvas of the off-screen pointers: it hands out a pointer per target (a chest takes
// one when it is shown) and takes it back hidden, to hand out again. Shown only during a run.
// Pointers are placed in screen pixels; the canvas may scale its units however it likes.
#include <deque>

#include "engine/core/ref.h"
#include "game/core/singleton.h"

class UIPointerArrowItem;

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class CanvasInfoPointer : public Singleton<CanvasInfoPointer> {
public:
    engine::Ref<engine::Transform> mainCamTransform;  // the pointers' reference point
    engine::Ref<engine::Camera> uiCamera;             // projects targets to the screen; the main camera when unset
    engine::Ref<UIPointerArrowItem> pointerArrowTemplate;
    std::deque<engine::Ref<UIPointerArrowItem>> availablePointers;  // given back, hidden, oldest first

    // The scene's canvas, shown or not; never made on demand (unlike Instance()), since a
    // canvas with no pointer template would only linger across scenes pointing at nothing.
    static CanvasInfoPointer* Find();

    // A shown pointer: the oldest given back, or a new copy of the template under the canvas
    // when none is queued or the queued one is still in use. nullptr without a template.
    UIPointerArrowItem* GetObject();
    // Hides the pointer and queues it; one queued already stays where it is.
    void RemoveObject(UIPointerArrowItem* pointer);

private:
    UIPointerArrowItem* MakePointer();
    bool warnedNoTemplate_ = false;
};
