#include "game/content/upgrades_menu.h"

#include <vector>

#include "game/content/currency_widgets.h"
#include "game/content/ui_builder.h"
#include "game/flow/game_data_controller.h"
#include "game/meta/button_upgrade_stat_menu.h"
#include "game/meta/icon_video_ticket_currency.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using ui_build::Hex;

namespace {

// Two rows of three between the title (whose foot is 560 below the top) and the play
// control (whose head is 505 above the bottom) of the 1920-high reference.
constexpr Vector2 kButtonSize{330, 370};
constexpr float kColumnStep = 350;
constexpr float kRowStep = 390;
constexpr float kTop = -590;

// A caption beside a ticket or video icon, shown and hidden with it.
void Caption(GameObject* icon, const char* text) {
    engine::Text* t = ui_build::AddText(ui_build::Element(icon->name + " Caption", icon, {1.0f, 0.5f}, {105, 0}, {190, 70}),
                                        text, 40, Color::White());
    t->alignment = engine::TextAnchor::MiddleLeft;
}

ButtonUpgradeStatMenu* MakeButton(GameObject* panel, const MenuUpgradeDef& def, int index) {
    const int column = index % 3;
    const int row = index / 3;
    const Vector2 at{(static_cast<float>(column) - 1.0f) * kColumnStep,
                     kTop - kButtonSize.y * 0.5f - static_cast<float>(row) * kRowStep};
    GameObject* go = ui_build::Element(std::string("Upgrade ") + CharacterStatTypeName(def.characterStatType), panel,
                                       {0.5f, 1.0f}, at, kButtonSize);
    engine::Image* back = ui_build::AddImage(go, Hex("#2a9d8f"));
    engine::Button* button = go->AddComponent<engine::Button>();

    ui_build::AddText(ui_build::Element("Name", go, {0.5f, 1.0f}, {0, -50}, {310, 70}), def.label, 50, Color::White());
    engine::Text* level =
        ui_build::AddText(ui_build::Element("Level", go, {0.5f, 1.0f}, {0, -118}, {310, 56}), "", 40, Hex("#d8f3dc"));
    engine::Text* bonus =
        ui_build::AddText(ui_build::Element("Bonus", go, {0.5f, 1.0f}, {0, -192}, {310, 80}), "", 64, Hex("#ffd166"));

    const Vector2 rowSize{300, 100};
    GameObject* coin = ui_build::Element("Coin", go, {0.5f, 0.0f}, {0, 70}, rowSize);
    currency_ui::CurrencyIcon("CoinIcon", coin, ResourcesType::GOLD, {0.0f, 0.5f}, {45, 0}, 70);
    engine::Text* price =
        ui_build::AddText(ui_build::Element("Price", coin, {0.0f, 0.5f}, {190, 0}, {190, 80}), "", 52, Color::White());
    price->alignment = engine::TextAnchor::MiddleLeft;

    GameObject* reward = ui_build::Element("Reward", go, {0.5f, 0.0f}, {0, 70}, rowSize);
    IconVideoTicketCurrency* icon = VideoOrTicketIcon(reward);
    Caption(icon->iconTicket.get(), "使用1张票");
    Caption(icon->iconVideo.get(), "看广告");

    GameObject* maxState = ui_build::Element("Max", go, {0.5f, 0.0f}, {0, 70}, rowSize);
    ui_build::AddText(maxState, ButtonUpgradeStatMenu::MAX_TEXT, 60, Hex("#fff3b0"));

    // Set up while hidden: shown, it reads its stored level and the balances.
    const bool wasActive = go->activeSelf();
    go->SetActive(false);
    auto* upgrade = go->AddComponent<ButtonUpgradeStatMenu>();
    upgrade->Configure(def);
    upgrade->textLvMulti = level;
    upgrade->textMultiAmout = bonus;
    upgrade->textPriceMulti = price;
    upgrade->coin = coin;
    upgrade->reward = reward;
    upgrade->ticket = icon->iconTicket;
    upgrade->video = icon->iconVideo;
    upgrade->maxState = maxState;
    upgrade->button = button;
    upgrade->background = back;
    // See-through, so the hero standing behind the grid on the menu still shows.
    for (engine::Color* c : {&upgrade->affordableColor, &upgrade->shortColor, &upgrade->maxColor}) c->a = 0.62f;
    if (GameDataController* gd = GameDataController::Instance()) upgrade->mainMenuStatData = gd->menuStatData;
    go->SetActive(wasActive);
    return upgrade;
}

}  // namespace

void MakeMenuUpgrades(GameObject* menu, const std::vector<MenuUpgradeDef>& upgrades) {
    GameObject* panel = ui_build::Stretched("Upgrades", menu);
    std::vector<ButtonUpgradeStatMenu*> buttons;
    for (std::size_t i = 0; i < upgrades.size() && i < static_cast<std::size_t>(kMaxMenuUpgrades); ++i)
        buttons.push_back(MakeButton(panel, upgrades[i], static_cast<int>(i)));
    // Any level gained changes the gold left, and so every other button's state.
    for (ButtonUpgradeStatMenu* b : buttons) {
        for (ButtonUpgradeStatMenu* other : buttons) b->onFinishUpgrade.AddListener(other, &ButtonUpgradeStatMenu::Refresh);
    }
}
