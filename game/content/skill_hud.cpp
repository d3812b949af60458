/*
 * Builds the skill slots and the cast panel of the in-run screen, then connects them to a hero in
 * a separate step. BuildSkillHud needs only the parent object and returns raw pointers to the
 * widgets it made; WireSkillHud later passes those pointers to the hero's skill set and gives the
 * panel the hero's parts. Build must therefore come first, and the widgets must outlive the skill
 * set's use of them. Positions come from the constants below, measured from the top left corner
 * for slots and the top right for buttons.
 */
#include "game/content/skill_hud.h"

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/choice/panel_cast_skill.h"
#include "game/choice/ui_player_skill_slot.h"
#include "game/content/currency_widgets.h"
#include "game/content/ui_builder.h"
#include "game/pickups/player_item_collect.h"
#include "game/player/player_physics.h"
#include "game/skills/player_skills.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using ui_build::Hex;

namespace {

constexpr int kSlotsPerKind = 4;
constexpr float kSlotSize = 100.0f;
// A pitch of 114 leaves 14 units between 100-wide slots; the fourth is centred at 70 + 3 * 114 =
// 412.
constexpr float kSlotPitch = 114.0f;
// Just under the top bar (310 units tall), from the left edge.
constexpr float kSlotLeft = 70.0f;
// A slot centred at -375 reaches up to -325, 15 units below the bar. The passive row is 120 lower,
// which leaves 20 between the rows.
constexpr float kActiveRowY = -375.0f;
constexpr float kPassiveRowY = -495.0f;

constexpr float kButtonWidth = 280.0f;
constexpr float kButtonHeight = 104.0f;
constexpr float kButtonRight = -160.0f;
constexpr float kFirstButtonY = -375.0f;
// Buttons 104 tall at this pitch are 20 apart; the three are centred at -375, -499 and -623.
constexpr float kButtonPitch = 124.0f;

// The final false keeps the image from taking touches, which every layer of a slot depends on.
engine::Image* Layer(const std::string& name, GameObject* parent, float size, Color color) {
    return ui_build::AddImage(ui_build::Element(name, parent, {0.5f, 0.5f}, {0, 0}, {size, size}), color, false);
}

// Touch-transparent, so a drag that starts on a slot still steers the hero.
UIPlayerSkillSlot* MakeSlot(const std::string& name, GameObject* row, int index, float y, bool active) {
    GameObject* go = ui_build::Element(name, row, {0.0f, 1.0f}, {kSlotLeft + kSlotPitch * index, y},
                                       {kSlotSize, kSlotSize});
    auto* slot = go->AddComponent<UIPlayerSkillSlot>();
    // Active slots wear a bright blue frame, passive ones a softer green one.
    slot->borderImage = Layer("Border", go, kSlotSize, active ? Hex("#4cc9f0") : Hex("#95d5b2"));
    // Ten units smaller than the border, so a 5-unit rim of the frame colour stays visible all
    // round. Layers are added back to front, so keep this order.
    slot->bgImage = Layer("Background", go, kSlotSize - 10.0f, slot->noneColor);
    slot->icLock = Layer("Lock", go, kSlotSize * 0.6f, Color::White());
    slot->icLock->sprite = "icon_lock";
    slot->iconSkill = Layer("Icon", go, kSlotSize - 18.0f, Color::White());
    // Passive slots get no overlay, so their cooldown pointer is not set here. At 90 units the
    // overlay fully covers the 82-unit icon and stops short of the frame.
    if (active) {
        engine::Image* overlay = Layer("Cooldown", go, kSlotSize - 10.0f, Color{0.0f, 0.0f, 0.0f, 0.55f});
        overlay->type = engine::Image::Type::Filled;
        overlay->fillMethod = engine::Image::FillMethod::Radial360;
        overlay->fillOrigin = 2;
        slot->cooldown = overlay;
    }
    // Comes last because the images it may work on have to be assigned first.
    slot->ResetData();
    return slot;
}

// Returns the object rather than the button, since the panel's fields hold objects; the caller
// fetches the Button again to add its listener. A null icon leaves out the mark on the right.
GameObject* CastButton(const std::string& name, GameObject* panel, int index, const std::string& label,
                       Color color, const char* icon) {
    engine::Button* button = ui_build::LabelButton(name, panel, {1.0f, 1.0f},
                                                   {kButtonRight, kFirstButtonY - kButtonPitch * index},
                                                   {kButtonWidth, kButtonHeight}, label, color);
    GameObject* go = button->gameObject();
    VideoOrTicketIcon(go);
    if (icon) {
        // With a height of 104 the mark is 62.4 wide and centred 45.2 in from the right edge,
        // which keeps a 14-unit margin.
        const float size = kButtonHeight * 0.6f;
        GameObject* mark = ui_build::Element("Mark", go, {1.0f, 0.5f}, {-size * 0.5f - 14.0f, 0}, {size, size});
        ui_build::AddImage(mark, Color::White(), false)->sprite = icon;
    }
    return go;
}

}  // namespace

SkillHud BuildSkillHud(GameObject* inRun) {
    SkillHud hud;
    GameObject* slots = ui_build::Stretched("SkillSlots", inRun);
    for (int i = 0; i < kSlotsPerKind; ++i)
        hud.activeSlots.push_back(MakeSlot("ActiveSlot" + std::to_string(i + 1), slots, i, kActiveRowY, true));
    for (int i = 0; i < kSlotsPerKind; ++i)
        hud.passiveSlots.push_back(MakeSlot("PassiveSlot" + std::to_string(i + 1), slots, i, kPassiveRowY, false));

    GameObject* panelObj = ui_build::Stretched("CastPanel", inRun);
    // Set up while hidden, so the panel's first show finds its buttons.
    const bool wasActive = panelObj->activeSelf();
    panelObj->SetActive(false);
    auto* panel = panelObj->AddComponent<PanelCastSkill>();
    GameObject* heal = CastButton("CastHeal", panelObj, 0, "治疗", Hex("#2a9d8f"), "icon_heart");
    // The sweep spares the boss, so a video clears the crowd but never buys the win.
    GameObject* nuke = CastButton("CastNuke", panelObj, 1, "清屏", Hex("#e63946"), nullptr);
    GameObject* collect = CastButton("CastCollectAll", panelObj, 2, "吸取", Hex("#4361ee"), "icon_gem");
    panel->btnHeal = heal;
    panel->btnNuke = nuke;
    panel->btnCollectAll = collect;
    // Listeners are bound to the panel itself, so the panel must live as long as its buttons.
    heal->GetComponent<engine::Button>()->onClick.AddListener(panel, &PanelCastSkill::SkillHealing);
    nuke->GetComponent<engine::Button>()->onClick.AddListener(panel, &PanelCastSkill::SkillNukeAllEnemy);
    collect->GetComponent<engine::Button>()->onClick.AddListener(panel, &PanelCastSkill::SkillCollectAllItem);
    panelObj->SetActive(wasActive);
    hud.castPanel = panel;
    return hud;
}

void WireSkillHud(const SkillHud& hud, PlayerSkills* skills, PlayerPhysics* physics, PlayerItemCollect* collect) {
    if (skills) {
        // assign replaces the old lists, so wiring a second time does not pile up slots.
        skills->activeSkillSlots.assign(hud.activeSlots.begin(), hud.activeSlots.end());
        skills->passiveSkillSlots.assign(hud.passiveSlots.begin(), hud.passiveSlots.end());
    }
    // The hero's parts are passed on as given, null included.
    if (hud.castPanel) {
        hud.castPanel->playerPhysics = physics;
        hud.castPanel->playerItemCollect = collect;
    }
}
