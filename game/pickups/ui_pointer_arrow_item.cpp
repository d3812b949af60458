#include "game/pickups/ui_pointer_arrow_item.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/pickups/canvas_info_pointer.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Depths at or below this count as on the camera's plane or behind it.
constexpr float kMinDepth = 1e-6f;
constexpr int kStartedBorder = 100;

float AngleOf(Vector2 d) {
    float deg = std::atan2(d.y, d.x) * engine::math::Rad2Deg;
    if (deg < 0.0f) deg += 360.0f;
    if (deg >= 360.0f) deg -= 360.0f;  // -0.00001 + 360 rounds to 360
    return deg;
}

}  // namespace

Vector3 ProjectForPointer(const engine::Camera& camera, Vector3 world) {
    const engine::Vector4 clip =
        camera.projectionMatrix() * (camera.worldToCameraMatrix() * engine::Vector4(world, 1.0f));
    const Vector2 half = engine::Screen::size() * 0.5f;
    const bool inFront = clip.w > kMinDepth;
    // Behind, dividing by the depth would mirror the point; dividing by its size keeps its side.
    const float w = inFront ? clip.w : std::max(-clip.w, kMinDepth);
    const Vector2 ndc = Vector2(clip.x, clip.y) / w;
    const Vector2 at = half + ndc * half;
    return {at.x, at.y, inFront ? clip.w : std::min(clip.w, 0.0f)};
}

PointerPlacement PlacePointer(Vector3 point, Vector2 screenSize, float border, float maxScreenX, float maxScreenY) {
    PointerPlacement out;
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) return out;
    const bool behind = !(point.z > 0.0f);
    Vector2 p(point.x, point.y);
    const Vector2 middle = screenSize * 0.5f;
    Vector2 d = p - middle;
    // Straight behind (or a margin too wide for the window): point down, toward the camera.
    if (!(std::fabs(d.x) + std::fabs(d.y) > 1e-4f)) d = Vector2(0.0f, -1.0f);
    out.angle = AngleOf(d);
    if (!behind && p.x > border && p.y > border && p.x < maxScreenX && p.y < maxScreenY) {
        out.position = p;
        return out;
    }
    out.offScreen = true;
    // A window smaller than two margins leaves an empty margin: its edge is its low corner.
    const float hiX = std::max(border, maxScreenX);
    const float hiY = std::max(border, maxScreenY);
    if (behind) {
        constexpr float kFar = std::numeric_limits<float>::max();
        const float reachX = std::max(0.0f, std::min(hiX - middle.x, middle.x - border));
        const float reachY = std::max(0.0f, std::min(hiY - middle.y, middle.y - border));
        const float sx = d.x != 0.0f ? reachX / std::fabs(d.x) : kFar;
        const float sy = d.y != 0.0f ? reachY / std::fabs(d.y) : kFar;
        p = middle + d * std::min(sx, sy);
    }
    out.position = Vector2(std::min(std::max(p.x, border), hiX), std::min(std::max(p.y, border), hiY));
    return out;
}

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
    if (arrow && arrow->gameObject()->activeSelf() != visible) arrow->gameObject()->SetActive(visible);
    if (contentItem && contentItem->gameObject()->activeSelf() != visible)
        contentItem->gameObject()->SetActive(visible);
}

bool UIPointerArrowItem::arrowShown() const { return arrow && arrow->gameObject()->activeSelf(); }

void UIPointerArrowItem::Start() {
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
    if (!parent.ScreenToLocal(screen, local)) return;
    // Undo the layout: the pivot lands at the anchors' point + anchoredPosition + the local offset.
    const Vector2 lo = parent.rect.min(), size = parent.rect.size();
    const Vector2 aMin = lo + rt->anchorMin * size;
    const Vector2 aMax = lo + rt->anchorMax * size;
    const Vector3 offset = own->localPosition();
    rt->anchoredPosition = local - (aMin + (aMax - aMin) * rt->pivot) - Vector2(offset.x, offset.y);
}
