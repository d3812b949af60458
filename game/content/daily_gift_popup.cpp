// The daily gift popup: a card with the seven day tiles (days 1-6 in two rows of three,
// day 7 wide with its bonus), the countdown, and the claim, doubled-claim and close buttons.
#include "game/content/daily_gift_popup.h"

#include <string>

#include "engine/log/log.h"
#include "game/content/currency_widgets.h"
#include "game/content/ui_builder.h"
#include "game/content/ui_shapes.h"
#include "game/meta/item_daily_gift.h"
#include "game/meta/popup_daily_gift.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using ui_build::Hex;

namespace {

std::string AmountText(const ResourcesItem& g) { return engine::StrFormat("x%d", static_cast<int>(g.amount)); }

// One gift line: the currency icon and its amount, centred at `offset` of the tile.
void GiftLine(GameObject* tile, const std::string& name, const ResourcesItem& g, Vector2 offset) {
    // The 80-wide icon covers −100 to −20 around offset.x and the 140-wide amount −20 to 120, so
    // the two meet without overlapping.
    currency_ui::CurrencyIcon(name + "Icon", tile, g.resourcesType, {0.5f, 0.5f}, {offset.x - 60, offset.y}, 80);
    ui_build::AddText(ui_build::Element(name + "Amount", tile, {0.5f, 0.5f}, {offset.x + 50, offset.y}, {140, 70}),
                      AmountText(g), 44, Hex("#ffd166"));
}

// Builds one day's tile and hands its changing parts to the ItemDailyGift on it. The Today,
// Reclaim and Done pieces are all placed at the same spot near the bottom edge, so they cover one
// another if more than one is active.
ItemDailyGift* MakeTile(GameObject* card, PopupDailyGift* popup, int day, Vector2 offset, Vector2 size,
                        const std::vector<ResourcesItem>& gifts) {
    GameObject* tile = ui_shapes::Rounded(engine::StrFormat("Day%d", day), card, {0.5f, 0.5f}, offset, size, 30,
                                          Hex("#0f3460"), false);
    auto* item = tile->AddComponent<ItemDailyGift>();
    item->normalColor = Color::White();
    item->slectedColor = Hex("#ffd166");
    item->titleDayColor = ui_build::AddText(
        ui_build::Element("Title", tile, {0.5f, 1.0f}, {0, -40}, {size.x - 20, 60}), engine::StrFormat("第 %d 天", day),
        44, Color::White());
    const bool wide = day == PopupDailyGift::kDays;
    // A day's gift is at index day − 1; a table that is too short leaves the tile without a gift
    // line instead of reading past the end. On the last day's wide tile the gift moves 200 left to
    // make room for the bonus.
    if (static_cast<int>(gifts.size()) >= day) GiftLine(tile, "Gift", gifts[day - 1], {wide ? -200.0f : 0.0f, 10});
    // The bonus has no tile of its own: it comes from index kGiftEntries − 1 and is drawn at +200,
    // mirroring the gift at −200.
    if (wide && static_cast<int>(gifts.size()) >= PopupDailyGift::kGiftEntries) {
        ui_build::AddText(ui_build::Element("Plus", tile, {0.5f, 0.5f}, {0, 10}, {60, 70}), "+", 52, Color::White());
        GiftLine(tile, "Bonus", gifts[PopupDailyGift::kGiftEntries - 1], {200, 10});
    }

    GameObject* selected = ui_shapes::Rounded("Today", tile, {0.5f, 0.0f}, {0, 45}, {200, 60}, 24, Hex("#2a9d8f"), false);
    ui_build::AddText(ui_build::Element("Label", selected, {0.5f, 0.5f}, {0, 0}, {200, 60}), "今天", 36, Color::White());
    item->btnSelected = selected;

    // The leading spaces push the caption right, clear of the 50-wide video icon centred 38 from
    // the left edge.
    engine::Button* reclaim =
        ui_shapes::RoundedButton("Reclaim", tile, {0.5f, 0.0f}, {0, 45}, {220, 70}, "  再领", Hex("#e63946"));
    currency_ui::VideoIcon("Video", reclaim->gameObject(), {0.0f, 0.5f}, {38, 0}, 50);
    // Both captures are by value, so each button keeps its own day after MakeTile returns. popup
    // is a raw pointer and has to be alive when the button is pressed.
    reclaim->onClick.AddListener([popup, day] { popup->BtnReclaimReward(day); });
    item->btnReclaim = reclaim;

    GameObject* done = ui_shapes::Rounded("Done", tile, {0.5f, 0.0f}, {0, 45}, {200, 60}, 24, Hex("#495057"), false);
    ui_build::AddText(ui_build::Element("Label", done, {0.5f, 0.5f}, {0, 0}, {200, 60}), "已领取", 36, Color::White());
    item->giftDone = done;
    return item;
}

}  // namespace

PopupDailyGift* BuildPopupDailyGift(GameObject* canvas, const std::vector<ResourcesItem>& gifts) {
    GameObject* holder = ui_build::Stretched("PopupDailyGift", canvas);
    auto* popup = holder->AddComponent<PopupDailyGift>();
    popup->dailyGifts = gifts;
    GameObject* body = ui_build::Stretched("Body", holder);
    ui_build::AddImage(body, ui_build::kPopupBackdrop);  // swallows touches under it
    GameObject* card = ui_shapes::Rounded("Card", body, {0.5f, 0.5f}, {0, 0}, {960, 1500}, 56, Hex("#16213e"));
    ui_build::AddPopupOpening(card, PopupDailyGift::OPEN_ANIMATION);
    ui_build::AddText(ui_build::Element("Title", card, {0.5f, 1.0f}, {0, -90}, {860, 110}), "每日奖励", 80,
                      Color::White());

    const Vector2 small{280, 300};
    for (int day = 1; day <= PopupDailyGift::kDays; ++day) {
        Vector2 offset;
        Vector2 size = small;
        if (day < PopupDailyGift::kDays) {
            // Day 5 gives col 1 and row 1, so its centre is (0, 80). Steps of 300 and 320 leave
            // gaps of 20 between the 280×300 tiles.
            const int col = (day - 1) % 3;
            const int row = (day - 1) / 3;
            offset = {(col - 1) * 300.0f, 400.0f - row * 320.0f};
        } else {
            // 880 is the width of a row above (3 × 280 plus two gaps of 20). The tile's top is at
            // −80, 10 below the second row's bottom at −70.
            offset = {0, -230};
            size = {880, 300};
        }
        popup->uiItemGifts.push_back(MakeTile(card, popup, day, offset, size, gifts));
    }

    popup->remainTime = ui_build::AddText(ui_build::Element("RemainTime", card, {0.5f, 0.0f}, {0, 330}, {800, 80}),
                                          "", 56, Hex("#ffd166"));
    engine::Button* claim =
        ui_shapes::RoundedButton("Claim", card, {0.5f, 0.0f}, {-220, 150}, {380, 140}, "领取", Hex("#2a9d8f"));
    claim->onClick.AddListener(popup, &PopupDailyGift::ClaimReward);
    engine::Button* claimx2 =
        ui_shapes::RoundedButton("Claimx2", card, {0.5f, 0.0f}, {220, 150}, {380, 140}, "    双倍领取", Hex("#e76f51"));
    currency_ui::VideoIcon("Video", claimx2->gameObject(), {0.0f, 0.5f}, {50, 0}, 70);
    claimx2->onClick.AddListener(popup, &PopupDailyGift::BtnClaimRewardx2);
    // Close spans −210 to 210 and covers the inner 180 units of each claim button (−410 to −30 and
    // 30 to 410), so the layout only works with either the pair or Close active.
    engine::Button* close =
        ui_shapes::RoundedButton("Close", card, {0.5f, 0.0f}, {0, 150}, {420, 140}, "关闭", Hex("#3a86ff"));
    close->onClick.AddListener(popup, &PopupDailyGift::ClosePopup);
    popup->btnClaim = claim->gameObject();
    popup->btnClaimx2 = claimx2->gameObject();
    popup->btnClose = close->gameObject();
    // Hidden last, once the parts are wired to the popup; nothing shows until the holder is
    // activated.
    holder->SetActive(false);
    return popup;
}
