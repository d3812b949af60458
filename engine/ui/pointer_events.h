#pragma once
// What a component implements to receive pointer events from the event system.
// Down and up go to the first object, from the touched one up through its parents, that
// has a handler; drags go to the drag handler found the same way when the pointer went
// down; a click goes to the pressed object when the pointer is released over it again;
// wheel steps go to the scroll handler above the topmost target under the pointer.
#include "engine/math/math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    Vector2 position{0.0f};  // screen pixels, origin bottom-left, y up
    Vector2 delta{0.0f};     // since the previous event of this pointer
    Vector2 pressPosition{0.0f};
    GameObject* pointerCurrentRaycast = nullptr;  // the topmost target under the pointer now
    GameObject* pointerPress = nullptr;           // the object that received the down
    GameObject* pointerDrag = nullptr;
    // A drag handler may clear it (a scroll that started moving) so the release is no click.
    bool eligibleForClick = false;
    Vector2 scrollDelta{0.0f};  // wheel steps: +y turns the wheel away from the user
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

// The drag handler of a pointer, once, when that pointer is released (or let go on focus loss).
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

// The mouse wheel over the object (or a child without a handler of its own).
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace engine
