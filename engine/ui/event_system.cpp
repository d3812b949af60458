/*
 * Turns pointer input into handler calls. A point is tested against the graphics of the shown root
 * canvases, the topmost hit is the starting point for a climb through its parents to a live
 * handler, and Execute then calls that object's handlers. Press and drag targets are chosen at the
 * down and kept per pointer id until the release. Handlers may call back into this class or
 * destroy objects, so stored pointer state is held through Ref, and no iterator into the pointer
 * map is used after a handler has run.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_tree.h"

namespace engine {

namespace {

// A component that is not a Behaviour has no enabled state to test, so it counts as live.
bool Receives(const Component* c) {
    auto* b = dynamic_cast<const Behaviour*>(c);
    return !b || b->isActiveAndEnabled();
}

template <class I>
bool HasHandler(const GameObject& go) {
    for (const auto& c : go.components())
        if (dynamic_cast<I*>(c.get()) && Receives(c.get())) return true;
    return false;
}

// The first object from `from` up through its parents with a live handler of kind I.
template <class I>
GameObject* FindHandler(GameObject* from) {
    for (Transform* t = from ? from->transform() : nullptr; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (go->activeInHierarchy() && HasHandler<I>(*go)) return go;
    }
    return nullptr;
}

// Calls every live handler of kind I on the object. Handlers may hide or destroy things,
// so each is checked again just before its call.
template <class I, class F>
void Execute(GameObject* go, F&& call) {
    if (!go || !go->activeInHierarchy()) return;
    // The targets are gathered first because a handler may add or remove components, which would
    // upset a loop over the live list. Ref lets a destroyed target show up as null.
    std::vector<Ref<Component>> targets;
    for (const auto& c : go->components())
        if (dynamic_cast<I*>(c.get()) && Receives(c.get())) targets.emplace_back(c.get());
    for (const auto& r : targets) {
        Component* c = r.get();
        if (c && Receives(c)) call(*dynamic_cast<I*>(c));
    }
}

}  // namespace

EventSystem& EventSystem::Current() { return World::Current().GetOrAddSystem<EventSystem>(); }

void EventSystem::RegisterCanvas(Canvas* canvas) {
    // Removing first prevents duplicates and moves a canvas shown again to the end of the list,
    // above others of equal order.
    UnregisterCanvas(canvas);
    canvases_.emplace_back(canvas);
}

void EventSystem::UnregisterCanvas(Canvas* canvas) {
    // Entries whose canvas has been destroyed are swept out on the same pass.
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                   [canvas](const Ref<Canvas>& r) { return !r || r.get() == canvas; }),
                    canvases_.end());
}

std::vector<Canvas*> EventSystem::RootCanvases() const {
    std::vector<Canvas*> out;
    for (const auto& r : canvases_) {
        Canvas* c = r.get();
        if (c && c->isActiveAndEnabled() && c->isRootCanvas() && c->isVisible()) out.push_back(c);
    }
    // World-space canvases lie under every screen canvas.
    auto key = [](const Canvas* c) {
        // Pairs compare the bool first and false sorts before true, so a world-space canvas with
        // sortOrder 100 still lies below a screen canvas with sortOrder 0.
        return std::make_pair(c->renderMode == Canvas::RenderMode::ScreenSpaceOverlay, c->sortOrder);
    };
    // The sort must be stable, or canvases with equal keys would lose their registration order.
    std::stable_sort(out.begin(), out.end(), [&](const Canvas* a, const Canvas* b) { return key(a) < key(b); });
    return out;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<ui::GraphicItem> items;
    ui::CollectGraphics(RootCanvases(), items);
    std::vector<RaycastResult> hits;
    // Items are walked backwards so that hits come out topmost first, which RaycastTop relies on
    // when it takes the front one.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->raycastable && it->Hits(screenPoint))
            hits.push_back({it->graphic->gameObject(), it->graphic, it->canvas});
    }
    return hits;
}

GameObject* EventSystem::RaycastTop(Vector2 screenPoint) const {
    std::vector<RaycastResult> hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

GameObject* EventSystem::PressedObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.press.get();
}

PointerEventData EventSystem::MakeEvent(int pointerId, const Pointer& p, Vector2 position, GameObject* over) const {
    PointerEventData e;
    e.pointerId = pointerId;
    e.position = position;
    // The pointer passed in must still hold its previous position, otherwise the delta is zero.
    e.delta = position - p.position;
    e.pressPosition = p.pressPosition;
    e.pointerCurrentRaycast = over;
    e.pointerPress = p.press.get();
    e.pointerDrag = p.drag.get();
    e.eligibleForClick = p.eligibleForClick;
    return e;
}

void EventSystem::PointerDown(int pointerId, Vector2 position) {
    // This goes through the ordinary release, so the earlier press can still end in a click at its
    // last position.
    if (auto it = pointers_.find(pointerId); it != pointers_.end()) PointerUp(pointerId, it->second.position);
    GameObject* hit = RaycastTop(position);
    Pointer p;
    p.position = position;
    p.pressPosition = position;
    p.eligibleForClick = true;
    GameObject* downHandler = FindHandler<IPointerDownHandler>(hit);
    // With no down handler the click handler's object is remembered instead. It gets no
    // OnPointerDown, but the release can still match it.
    p.press = downHandler ? downHandler : FindHandler<IPointerClickHandler>(hit);
    p.drag = FindHandler<IDragHandler>(hit);
    // Stored before the handlers run, so they can already query or release this pointer.
    pointers_[pointerId] = p;
    PointerEventData e = MakeEvent(pointerId, p, position, hit);
    Execute<IPointerDownHandler>(downHandler, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void EventSystem::PointerMove(int pointerId, Vector2 position) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;  // hovering: nothing listens
    // The copy keeps the old position for the delta, moving from (100, 50) to (104, 50) gives (4,
    // 0), and stays valid if a handler erases the entry.
    Pointer p = it->second;
    it->second.position = position;
    if (!p.drag) return;
    PointerEventData e = MakeEvent(pointerId, p, position, nullptr);
    Execute<IDragHandler>(p.drag.get(), [&](IDragHandler& h) { h.OnDrag(e); });
    // The handler may have released the pointer (hiding things); look it up again.
    if (auto again = pointers_.find(pointerId); again != pointers_.end() && !e.eligibleForClick)
        again->second.eligibleForClick = false;
}

void EventSystem::Scroll(Vector2 position, Vector2 delta) {
    GameObject* hit = RaycastTop(position);
    GameObject* handler = FindHandler<IScrollHandler>(hit);
    if (!handler) return;
    PointerEventData e;
    e.position = position;
    e.pointerCurrentRaycast = hit;
    e.scrollDelta = delta;
    Execute<IScrollHandler>(handler, [&](IScrollHandler& h) { h.OnScroll(e); });
}

void EventSystem::PointerUp(int pointerId, Vector2 position) { Release(pointerId, position, true); }

void EventSystem::Release(int pointerId, Vector2 position, bool mayClick) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    const Pointer p = it->second;
    // Erased before any handler runs, so a nested release of the same pointer finds nothing and no
    // handler is told twice.
    pointers_.erase(it);
    GameObject* hit = RaycastTop(position);
    PointerEventData e = MakeEvent(pointerId, p, position, hit);
    // Sent even if the pointer never moved, and before the press check, because a drag target can
    // exist without a pressed object.
    Execute<IEndDragHandler>(p.drag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    GameObject* press = p.press.get();
    if (!press) return;
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    // Comparing handler objects, not raw hits, lets a press on a button's label and a release on
    // its icon count as one click.
    if (mayClick && p.eligibleForClick && FindHandler<IPointerClickHandler>(hit) == press)
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
}

void EventSystem::ReleaseAll() {
    // Each pass takes the first entry afresh, since Release erases it and handlers may change the
    // map, which would invalidate a running iterator.
    while (!pointers_.empty()) {
        auto it = pointers_.begin();
        Release(it->first, it->second.position, false);
    }
}

}  // namespace engine
