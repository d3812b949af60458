/*
 * Builds UI objects in layers: Element and Stretched create a placed child, AddImage and AddText
 * put a graphic on it, and Bar and LabelButton combine these into finished widgets. The functions
 * keep no state of their own; what they return is the object or component the caller goes on to
 * adjust.
 */
#include "game/content/ui_builder.h"

#include <cstdlib>

#include "engine/core/object_api.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/content/object_builder.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace ui_build {

GameObject* Canvas(const std::string& name, int sortOrder) {
    GameObject* go = engine::CreateGameObject(name);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->sortOrder = sortOrder;
    // The portrait layout fits the short side of any window; anchors reach the real edges.
    canvas->screenMatchMode = engine::Canvas::ScreenMatchMode::Expand;
    return go;
}

GameObject* Element(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 offset, Vector2 size) {
    GameObject* go = ChildObject(name, parent);
    auto* rt = go->AddComponent<engine::RectTransform>();
    // With both anchors on one point, sizeDelta is the element's full size and does not depend on
    // the parent's.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = offset;
    rt->sizeDelta = size;
    return go;
}

GameObject* Stretched(const std::string& name, GameObject* parent) {
    GameObject* go = ChildObject(name, parent);
    go->AddComponent<engine::RectTransform>()->Stretch();
    return go;
}

engine::Image* AddImage(GameObject* go, Color color, bool raycastTarget) {
    auto* img = go->AddComponent<engine::Image>();
    img->color = color;
    img->raycastTarget = raycastTarget;
    return img;
}

engine::Text* AddText(GameObject* go, const std::string& text, float size, Color color) {
    auto* t = go->AddComponent<engine::Text>();
    t->SetText(text);
    // The fraction is dropped: a label on a button 70 high asks for 29.4 and gets 29.
    t->fontSize = static_cast<int>(size);
    t->color = color;
    t->alignment = engine::TextAnchor::MiddleCenter;
    // Text never catches the pointer, so a label lying over a button does not block the button's
    // image.
    t->raycastTarget = false;
    return t;
}

engine::Image* Bar(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 offset, Vector2 size,
                   Color fill) {
    GameObject* back = Element(name, parent, anchor, offset, size);
    AddImage(back, Color{0.08f, 0.08f, 0.12f, 0.85f}, false);
    GameObject* front = Stretched(name + " Fill", back);
    engine::Image* img = AddImage(front, fill, false);
    img->type = engine::Image::Type::Filled;
    img->fillMethod = engine::Image::FillMethod::Horizontal;
    // Starts empty; the caller moves the bar through SetFillAmount on the returned image.
    img->SetFillAmount(0.0f);
    return img;
}

engine::Button* LabelButton(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 offset, Vector2 size,
                            const std::string& label, Color color) {
    GameObject* go = Element(name, parent, anchor, offset, size);
    AddImage(go, color);
    auto* button = go->AddComponent<engine::Button>();
    GameObject* text = Stretched(name + " Label", go);
    AddText(text, label, size.y * 0.42f, Color::White());
    return button;
}

// Turns "#2a9d8f" into 42, 157 and 143, each divided by 255. Null or a missing '#' gives magenta,
// which is easy to spot on screen. Six digits are needed: "#fff" reads as 0x000fff, a blue and not
// white.
Color Hex(const char* rrggbb, float alpha) {
    if (!rrggbb || rrggbb[0] != '#') return Color{1, 0, 1, alpha};
    unsigned long v = std::strtoul(rrggbb + 1, nullptr, 16);
    return Color{((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f, (v & 0xFF) / 255.0f, alpha};
}

void AddPopupOpening(engine::GameObject* card, const char* id) {
    auto* tween = card->AddComponent<engine::TweenAnimation>();
    tween->id = id;
    tween->animationType = engine::TweenAnimationType::Scale;
    tween->endValueV3 = engine::Vector3(0.8f, 0.8f, 1.0f);
    // Makes endValueV3 the starting scale, so the card grows from 0.8 to the scale it already has.
    tween->isFrom = true;
    tween->duration = 0.25f;
    tween->easeType = engine::Ease::OutBack;
    tween->autoPlay = false;
    // Keeps the tween after it finishes; otherwise a second opening would have nothing to restart.
    tween->autoKill = false;
    tween->isIndependentUpdate = true;
}

}  // namespace ui_build
