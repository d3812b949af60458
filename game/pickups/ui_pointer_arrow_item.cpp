/*
 * Runs one off-screen pointer: each update projects the target to the screen, lets PlacePointer
 * decide whether it lies outside the margin, then shows, moves and turns the arrow or hides it. A
 * pointer whose target is gone hands itself back to its canvas, which hides it and queues it for
 * the next GetObject. The margin limits derive from the border and the last screen size taken, so
 * both must be current before placement.
 */
#include "game/pickups/ui_pointer_arrow_item.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/view/camera.h"
#include "engine/view/screen.h"
#include "game/pickups/canvas_info_pointer.h"
#include "game/pickups/pointer_placement.h"

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr int kStartedBorder = 100;

}  // namespace

UIPointerArrowItem* UIPointerArrowItem::GetPooledInstance() {
    CanvasInfoPointer* canvas = CanvasInfoPointer::Find();
    return canvas ? canvas->GetObject() : nullptr;
}

void UIPointerArrowItem::ReturnToPool() {
    if (parentCanvas) {
        parentCanvas->RemoveObject(this);
    } else if (engine::GameObject* go = gameObject()) {
        go->SetActive(false);  // no canvas to queue on: at least out of sight
    }
}

void UIPointerArrowItem::ShowArrow(bool visible) {
    // Update calls this every time it places the pointer, so SetActive is reached only on a real
    // change.
    if (arrow && arrow->gameObject()->activeSelf() != visible) arrow->gameObject()->SetActive(visible);
    if (contentItem && contentItem->gameObject()->activeSelf() != visible)
        contentItem->gameObject()->SetActive(visible);
}

bool UIPointerArrowItem::arrowShown() const { return arrow && arrow->gameObject()->activeSelf(); }

void UIPointerArrowItem::Start() {
    // Replaces whatever border was set before, and must precede TakeScreenSize: a 1920-pixel width
    // then gives a maxScreenX of 1820.
    border = kStartedBorder;
    TakeScreenSize();
}

void UIPointerArrowItem::TakeScreenSize() {
    screenTaken_ = engine::Screen::size();
    maxScreenX = screenTaken_.x - static_cast<float>(border);
    maxScreenY = screenTaken_.y - static_cast<float>(border);
}

void UIPointerArrowItem::Update() {
    if (!target) {
        ReturnToPool();
        return;
    }
    // ProjectForPointer reads the live screen size, so the stored one has to match it before
    // PlacePointer compares the two.
    if (engine::Screen::size() != screenTaken_) TakeScreenSize();
    const engine::Camera* camera =
        parentCanvas && parentCanvas->uiCamera ? parentCanvas->uiCamera.get() : engine::Camera::main();
    if (!camera) {
        ShowArrow(false);
        return;
    }
    targetRootPos = ProjectForPointer(*camera, target->position());
    const PointerPlacement at =
        PlacePointer(targetRootPos, screenTaken_, static_cast<float>(border), maxScreenX, maxScreenY);
    ShowArrow(at.offScreen);
    if (!at.offScreen) return;
    PlaceAtScreenPoint(at.position);
    if (arrow) arrow->transform()->SetLocalEulerAngles(Vector3(0.0f, 0.0f, at.angle));
}

void UIPointerArrowItem::PlaceAtScreenPoint(Vector2 screen) {
    engine::RectTransform* rt = pointerRectTransform.get();
    if (!rt) return;
    engine::Transform* own = rt->transform();
    engine::RectGeometry parent;
    if (engine::Transform* p = own->parent()) {
        parent = engine::ui::GeometryOf(*p->gameObject());
    } else {
        parent.rect = {0.0f, 0.0f, engine::Screen::size().x, engine::Screen::size().y};
    }
    Vector2 local;
    // If the pixel cannot be mapped into the parent, the pointer keeps its last position.
    if (!parent.ScreenToLocal(screen, local)) return;
    // Undo the layout: the pivot lands at the anchors' point + anchoredPosition + the local offset.
    const Vector2 lo = parent.rect.min(), size = parent.rect.size();
    const Vector2 aMin = lo + rt->anchorMin * size;
    const Vector2 aMax = lo + rt->anchorMax * size;
    const Vector3 offset = own->localPosition();
    // With a parent spanning 0 to 1000, both anchors at 0.5 and no local offset, a local x of 900
    // gives 900 - 500 = 400.
    rt->anchoredPosition = local - (aMin + (aMax - aMin) * rt->pivot) - Vector2(offset.x, offset.y);
}
