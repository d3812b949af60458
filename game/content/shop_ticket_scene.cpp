// The ticket shop, opened over "Gameplay": the balances, the free-ticket offer with its
// watch button, and the way back.
#include "engine/ui/rect_transform.h"
#include "game/content/currency_widgets.h"
#include "game/content/gameplay_scene.h"
#include "game/content/ui_builder.h"
#include "game/content/ui_shapes.h"
#include "game/flow/loading_manager.h"
#include "game/meta/ui_shop_ticket_controller.h"

using engine::Color;
using engine::GameObject;
using ui_build::Hex;

namespace {
constexpr int kScreenSortOrder = 20;
}  // namespace

// Builds the tree from the outside in, canvas, dimming body, panel, offer, since each helper takes
// its parent. The controller goes on the canvas first, so that both buttons can be bound to it at
// the end.
void BuildShopTicketScene(engine::Scene&) {
    GameObject* canvas = ui_build::Canvas("ShopTicketCanvas", kScreenSortOrder);
    auto* shop = canvas->AddComponent<UIShopTicketController>();
    // The controller gets its way out as a callback, which names both the scene to unload and the
    // one to go back to. Without a LoadingManager the callback does nothing.
    shop->closeScreen = [] {
        if (LoadingManager* lm = LoadingManager::Instance())
            lm->UnloadScenesAdditive(LoadingManager::SHOPTICKET_SCENE, LoadingManager::GAMEPLAY_SCENE);
    };

    // The menu stays drawn under the shop but cannot be touched through it.
    GameObject* body = ui_build::Stretched("Body", canvas);
    // At 0.7 alpha about 30 percent of the menu's brightness still shows through.
    ui_build::AddImage(body, Color{0.01f, 0.02f, 0.05f, 0.7f});

    GameObject* panel = ui_shapes::Rounded("Panel", body, {0.5f, 0.5f}, {0, 0}, {900, 1180}, 64, Hex("#16213e"));
    ui_build::AddText(ui_build::Element("Title", panel, {0.5f, 1.0f}, {0, -110}, {800, 120}), "票务商店", 80,
                      Color::White());
    // The balances sit 170 units either side of the panel's middle, so their anchors are 340 apart
    // at one height.
    BalanceDisplay(panel, {0.5f, 1.0f}, {-170, -250}, ResourcesType::GOLD);
    BalanceDisplay(panel, {0.5f, 1.0f}, {170, -250}, ResourcesType::VIDEO_TICKET);

    GameObject* offer = ui_shapes::Rounded("Offer", panel, {0.5f, 0.5f}, {0, -20}, {760, 500}, 44, Hex("#0f3460"));
    currency_ui::VideoIcon("OfferVideo", offer, {0.5f, 1.0f}, {0, -105}, 140);
    ui_build::AddText(ui_build::Element("OfferText", offer, {0.5f, 0.5f}, {0, 10}, {720, 100}),
                      "观看视频: +250 金币 +1 票", 50, Hex("#ffd166"));
    engine::Button* watch = ui_shapes::RoundedButton("ButtonWatchAdsgetTicket", offer, {0.5f, 0.0f}, {30, 90},
                                                     {460, 130}, "观看", Hex("#e63946"));
    // Anchored to the button's left edge and centred 80 units in, the 92-wide icon covers units 34
    // to 126 of the button's 460.
    currency_ui::VideoIcon("WatchVideo", watch->gameObject(), {0.0f, 0.5f}, {80, 0}, 92);
    watch->onClick.AddListener(shop, &UIShopTicketController::ButtonWatchAdsgetTicket);

    engine::Button* close =
        ui_shapes::RoundedButton("Close", panel, {0.5f, 0.0f}, {0, 130}, {420, 140}, "关闭", Hex("#3a86ff"));
    // Closing goes through the controller, like the watch button, rather than straight to the
    // loading manager.
    close->onClick.AddListener(shop, &UIShopTicketController::HidePopup);
}
