#pragma once
// Routes pointer events through the UI, one state per pointer id, and answers raycast
// queries. One per World, made on first use; canvases register while they are shown.
//
// Down: the topmost raycast target under the point is hit; the first object from it up
// through its parents with a down handler receives OnPointerDown (every such component on
// that object), and becomes the pressed object (the click handler's object if nothing
// handles downs). The drag handler is looked up the same way and receives every move
// until the pointer goes up; a drag handler that clears eligibleForClick turns the
// coming release into no click. Up: the pressed object receives OnPointerUp; then, when the
// click handler under the release point is the pressed object, it receives OnPointerClick.
// A touch whose topmost target has no handler anywhere above it (a blocking panel) does
// nothing, and nothing below the panel hears of it.
#include <map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/math/math.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class Canvas;
class Graphic;
class GameObject;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

class EventSystem final : public System {
public:
    static EventSystem& Current();

    // Raycast targets under the point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    GameObject* RaycastTop(Vector2 screenPoint) const;
    bool IsPointerOverUI(Vector2 screenPoint) const { return RaycastTop(screenPoint) != nullptr; }
    bool IsPointerDown(int pointerId) const { return pointers_.count(pointerId) > 0; }
    // The object that received the down of a pointer that is still down.
    GameObject* PressedObject(int pointerId) const;

    // A down for a pointer that is already down releases it first.
    void PointerDown(int pointerId, Vector2 position);
    void PointerMove(int pointerId, Vector2 position);
    void PointerUp(int pointerId, Vector2 position);
    // Wheel steps at a point; no pointer needs to be down.
    void Scroll(Vector2 position, Vector2 delta);
    // Releases every pointer where it last was, without clicks (focus loss).
    void ReleaseAll();

    void RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);
    // Shown root canvases, bottom first.
    std::vector<Canvas*> RootCanvases() const;

    void OnFocusChanged(bool hasFocus) override {
        if (!hasFocus) ReleaseAll();
    }

private:
    struct Pointer {
        Ref<GameObject> press;
        Ref<GameObject> drag;
        Vector2 position{0.0f};
        Vector2 pressPosition{0.0f};
        bool eligibleForClick = false;
    };
    void Release(int pointerId, Vector2 position, bool mayClick);
    PointerEventData MakeEvent(int pointerId, const Pointer& p, Vector2 position, GameObject* over) const;

    std::vector<Ref<Canvas>> canvases_;
    std::map<int, Pointer> pointers_;
};

}  // namespace engine
