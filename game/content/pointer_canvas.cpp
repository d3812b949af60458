#include "game/content/pointer_canvas.h"

#include "engine/core/object_api.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/view/camera.h"
#include "game/content/ui_builder.h"
#include "game/pickups/canvas_info_pointer.h"
#include "game/pickups/ui_pointer_arrow_item.h"

using engine::GameObject;
using engine::Vector2;

namespace {

// In canvas units; the margin keeps the pointer's middle 100 pixels in from the edge.
constexpr Vector2 kPointerSize{160.0f, 160.0f};
constexpr Vector2 kTipSize{44.0f, 60.0f};
constexpr float kTipInset = 6.0f;  // the tip clears the disc
constexpr Vector2 kIconSize{74.0f, 74.0f};
constexpr Vector2 kDiscSize{100.0f, 100.0f};

}  // namespace

UIPointerArrowItem* MakePointerArrowTemplate() {
    GameObject* root = engine::CreateTemplate("PointerArrow");
    auto* rect = root->AddComponent<engine::RectTransform>();
    // Placed by its middle from the bottom-left corner, in screen pixels turned into canvas units.
    rect->anchorMin = rect->anchorMax = Vector2(0.0f, 0.0f);
    rect->sizeDelta = kPointerSize;
    auto* pointer = root->AddComponent<UIPointerArrowItem>();
    pointer->pointerRectTransform = rect;

    // Nothing here takes touches: the joystick under it must get them all.
    GameObject* arrow = ui_build::Element("Arrow", root, {0.5f, 0.5f}, {0, 0}, kPointerSize);
    GameObject* tip = ui_build::Element("Tip", arrow, {1.0f, 0.5f}, {-kTipSize.x * 0.5f + kTipInset, 0}, kTipSize);
    ui_build::AddImage(tip, engine::Color::White(), false)->sprite = "icon_pointer";
    pointer->arrow = arrow->GetComponent<engine::RectTransform>();

    GameObject* content = ui_build::Element("Content", root, {0.5f, 0.5f}, {0, 0}, kDiscSize);
    ui_build::AddImage(content, engine::Color{0.05f, 0.05f, 0.1f, 0.7f}, false)->sprite = "circle";
    GameObject* icon = ui_build::Element("Icon", content, {0.5f, 0.5f}, {0, 0}, kIconSize);
    ui_build::AddImage(icon, engine::Color::White(), false)->sprite = "icon_chest";
    pointer->contentItem = content->GetComponent<engine::RectTransform>();
    pointer->ShowArrow(false);  // copies start hidden until their first placement
    return pointer;
}

CanvasInfoPointer* BuildPointerCanvas(GameObject* pointers, UIPointerArrowItem* pointerTemplate) {
    if (!pointers) return nullptr;
    auto* canvas = pointers->AddComponent<CanvasInfoPointer>();
    canvas->pointerArrowTemplate = pointerTemplate;
    return canvas;
}

void AimPointerCanvas(CanvasInfoPointer* canvas, GameObject* camera) {
    if (!canvas || !camera) return;
    canvas->mainCamTransform = camera->transform();
    canvas->uiCamera = camera->GetComponent<engine::Camera>();
}
