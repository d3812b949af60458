/*
 * Builds currency visuals by stacking coloured shapes and a text glyph under one root object, then
 * connects two of them to live components. The icon functions only create objects; BalanceDisplay
 * and VideoOrTicketIcon call them first and attach a component that is handed the results. Both
 * switch their root off before adding that component and put its earlier active state back
 * afterwards, so the component has its references before it is shown. An icon's inner parts scale
 * from its one size argument.
 */
#include "game/content/currency_widgets.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"
#include "game/content/object_builder.h"
#include "game/content/ui_builder.h"
#include "game/content/ui_shapes.h"
#include "game/meta/icon_video_ticket_currency.h"
#include "game/meta/ui_resources_change.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using ui_build::Hex;

namespace currency_ui {

namespace {
// The text object is stretched over the whole icon, so the glyph follows the icon's rect and needs
// no position of its own.
void Glyph(GameObject* icon, const std::string& glyph, float size, Color color) {
    ui_build::AddText(ui_build::Stretched(icon->name + " Glyph", icon), glyph, size, color);
}
}  // namespace

// Every type other than GOLD gets the ticket card. The returned root is a size × size square in
// both cases, so callers can lay out either icon the same way.
GameObject* CurrencyIcon(const std::string& name, GameObject* parent, ResourcesType type, Vector2 anchor,
                         Vector2 offset, float size) {
    GameObject* icon = ui_build::Element(name, parent, anchor, offset, {size, size});
    if (type == ResourcesType::GOLD) {
        ui_build::AddImage(icon, Hex("#b8860b"), false)->sprite = "circle";  // the rim
        // At size 80 the face is 65.6 across, which leaves a darker rim of 7.2 units on each side.
        GameObject* face = ui_build::Element(name + " Face", icon, {0.5f, 0.5f}, {0, 0}, {size * 0.82f, size * 0.82f});
        ui_build::AddImage(face, Hex("#ffd166"), false)->sprite = "circle";
        Glyph(icon, "金", size * 0.5f, Hex("#7a4b00"));
    } else {
        // The card is lower than its square root: 80 × 57.6 at size 80. The root itself carries no
        // image here.
        GameObject* card = ui_shapes::Rounded(name + " Card", icon, {0.5f, 0.5f}, {0, 0}, {size, size * 0.72f},
                                              size * 0.16f, Hex("#ef476f"), false);
        Glyph(card, "票", size * 0.46f, Color::White());
    }
    return icon;
}

GameObject* VideoIcon(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 offset, float size) {
    GameObject* icon = ui_build::Element(name, parent, anchor, offset, {size, size});
    ui_build::AddImage(icon, Hex("#d62828"), false)->sprite = "circle";
    Glyph(icon, "▶", size * 0.5f, Color::White());
    return icon;
}

}  // namespace currency_ui

GameObject* BalanceDisplay(GameObject* parent, Vector2 anchor, Vector2 offset, ResourcesType type) {
    const bool gold = type == ResourcesType::GOLD;
    // The corner radius of 48 is half the height of 96, which makes the ends full half circles.
    GameObject* pill = ui_shapes::Rounded(gold ? "BalanceGold" : "BalanceTicket", parent, anchor, offset, {300, 96},
                                          48, Color{0.0f, 0.0f, 0.0f, 0.45f}, false);
    // The icon covers x 10 to 90 of the pill (centre 50, size 80) and the number's box 105 to 285
    // (centre 195, width 180), leaving 15 units between them and 15 before the right edge.
    currency_ui::CurrencyIcon(pill->name + " Icon", pill, type, {0.0f, 0.5f}, {50, 0}, 80);
    // Anchored to the left, just clear of the icon, so a narrowed pill keeps the gap.
    GameObject* number = ui_build::Element(pill->name + " Amount", pill, {0.0f, 0.5f}, {105 + 90, 0}, {180, 90});
    engine::Text* text = ui_build::AddText(number, "0", 52, Color::White());
    text->alignment = engine::TextAnchor::MiddleLeft;
    // Set up while hidden: shown, it reads and follows the currency it was given.
    const bool wasActive = pill->activeSelf();
    pill->SetActive(false);
    auto* display = pill->AddComponent<UIResourcesChange>();
    display->resourcesType = type;
    display->amount = text;
    pill->SetActive(wasActive);
    return pill;
}

IconVideoTicketCurrency* VideoOrTicketIcon(GameObject* parentButton) {
    auto* rt = parentButton->GetComponent<engine::RectTransform>();
    // sizeDelta is a real height only when both anchors coincide; on a stretched button it is a
    // difference from the parent's size, so 120 is assumed instead, as it is when there is no
    // RectTransform.
    const float height = rt && rt->anchorMin == rt->anchorMax ? rt->sizeDelta.y : 120.0f;
    const float size = std::max(24.0f, height * 0.7f);
    // Half the icon plus a margin of 15% of the height: a button 140 high gives size 98 and offset
    // 70, so the icon covers x 21 to 119.
    const Vector2 offset{size * 0.5f + height * 0.15f, 0.0f};
    GameObject* holder = ui_build::Element("VideoOrTicket", parentButton, {0.0f, 0.5f}, offset,
                                           {size, size});
    // Both icons are created at the same spot, one over the other; the component added below is
    // what chooses between them.
    GameObject* video = currency_ui::VideoIcon("IconVideo", holder, {0.5f, 0.5f}, {0, 0}, size);
    GameObject* ticket =
        currency_ui::CurrencyIcon("IconTicket", holder, ResourcesType::VIDEO_TICKET, {0.5f, 0.5f}, {0, 0}, size);
    // Set up while hidden: shown, it picks its icon from the icons it was given.
    const bool wasActive = holder->activeSelf();
    holder->SetActive(false);
    auto* icon = holder->AddComponent<IconVideoTicketCurrency>();
    icon->iconVideo = video;
    icon->iconTicket = ticket;
    holder->SetActive(wasActive);
    return icon;
}
