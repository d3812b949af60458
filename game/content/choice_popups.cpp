/*
 * Builds three hidden popups out of shared pieces (option card, control, rewarded offer) and then
 * connects them to the run. MakeChoicePopups creates the objects and fills the popup components'
 * fields; WireChoicePopups must follow, since until then the popups and their cards know neither
 * the run nor the skill set. In each popup the holder with the component stays active while its
 * "Body" child is switched off, so showing a popup means activating the body. Texts that depend on
 * the picked skill are left blank here.
 */
#include "game/content/choice_popups.h"

#include <string>

#include "engine/ui/rect_transform.h"
#include "game/choice/level_up_data.h"
#include "game/choice/popup_chest_skill.h"
#include "game/choice/popup_choose_skill.h"
#include "game/choice/popup_reward_choose_skill.h"
#include "game/content/currency_widgets.h"
#include "game/content/ui_builder.h"
#include "game/content/ui_shapes.h"
#include "game/core/hero_run.h"
#include "game/choice/skill_card_text.h"
#include "game/skills/player_skills.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using ui_build::Hex;

namespace {

// Tall enough for six changed stats under the name row, the most any authored level has.
const Vector2 kCardSize{920, 400};
// With the bottom margin this leaves 400 - 110 - 12 = 278 units for the description on a card.
constexpr float kDescriptionTop = 110;  // below the name row
constexpr float kDescriptionBottomMargin = 12;

engine::Text* Label(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 offset, Vector2 size,
                    const std::string& text, float fontSize, Color color = Color::White()) {
    return ui_build::AddText(ui_build::Element(name, parent, anchor, offset, size), text, fontSize, color);
}

GameObject* Panel(const std::string& name, GameObject* parent, Vector2 size, Color color) {
    GameObject* panel = ui_build::Element(name, parent, {0.5f, 0.5f}, {0, 0}, size);
    ui_build::AddImage(panel, color);
    return panel;
}

// One option card: the icon on the left, name and level across the top, what the pick
// changes below; the whole card is its button.
SkillSlotItem* Card(const std::string& name, GameObject* parent, Vector2 offset, bool tappable, engine::Image*& bg) {
    // Offsets are measured from the parent's top centre. The background is returned through bg as
    // well as stored on the card, because the popups keep their own reference to it.
    GameObject* go = ui_build::Element(name, parent, {0.5f, 1.0f}, offset, kCardSize);
    bg = ui_build::AddImage(go, Hex("#34495e"));
    auto* card = go->AddComponent<SkillSlotItem>();
    card->skillBg = bg;
    // Without a button the card is for display, and card->button stays unset; the offer and the
    // chest use it that way and act through their own controls.
    if (tappable) card->button = go->AddComponent<engine::Button>();
    card->skillIcon = ui_build::AddImage(ui_build::Element(name + " Icon", go, {0.0f, 0.5f}, {130, 0}, {200, 200}),
                                         Color::White(), false);
    card->skillName = Label(go, name + " Name", {0.5f, 1.0f}, {60, -55}, {500, 70}, "", 48);
    card->skillLevel = Label(go, name + " Level", {1.0f, 1.0f}, {-100, -55}, {170, 60}, "", 36, Hex("#ffd166"));
    const float descriptionHeight = kCardSize.y - kDescriptionTop - kDescriptionBottomMargin;
    // Offsets name the box's centre, hence the half height: -110 - 139 = -249, so the text area
    // runs from 110 to 388 units below the card's top.
    engine::Text* description =
        Label(go, name + " Description", {0.5f, 1.0f}, {115, -kDescriptionTop - descriptionHeight * 0.5f},
              {650, descriptionHeight}, "", 30, Hex("#e9ecef"));
    // Starts the text right under the name row, however few lines it has.
    description->alignment = engine::TextAnchor::UpperLeft;
    card->skillDescription = description;
    return card;
}

// Anchored to the parent's bottom centre, so a larger y sits higher, the opposite of the cards and
// titles. A paid control also carries the video-or-ticket mark.
engine::Button* Control(const std::string& name, GameObject* parent, float y, Vector2 size, const char* label,
                        Color color, bool paid) {
    engine::Button* button = ui_build::LabelButton(name, parent, {0.5f, 0.0f}, {0, y}, size, label, color);
    if (paid) VideoOrTicketIcon(button->gameObject());
    return button;
}

// The offer inside the level-up choice and the stand-alone one share this look.
struct Offer {
    // Carries the pieces out of MakeOffer; the caller copies the pointers it needs into its
    // popup's fields and drops the struct.
    GameObject* panel = nullptr;
    SkillSlotItem* card = nullptr;
    engine::Image* bg = nullptr;
    engine::Button* watch = nullptr;
    engine::Button* noThanks = nullptr;
};

// The panel is returned active. Whoever calls this decides what to hide: the level-up choice hides
// the panel itself, the stand-alone popup hides the body around it.
Offer MakeOffer(GameObject* parent, const char* animation) {
    Offer o;
    o.panel = Panel("Offer", parent, {1000, 1100}, Hex("#1d3557"));
    ui_build::AddPopupOpening(o.panel, animation);
    Label(o.panel, "Title", {0.5f, 1.0f}, {0, -100}, {900, 110}, "再升一级!", 76, Hex("#ffd166"));
    Label(o.panel, "Message", {0.5f, 1.0f}, {0, -200}, {900, 70}, "观看视频，技能再升一级", 38);
    engine::Image* cardBg = nullptr;
    o.card = Card("OfferCard", o.panel, {0, -450}, false, cardBg);  // the watch control buys it
    o.bg = cardBg;
    o.watch = Control("Watch", o.panel, 330, {620, 150}, "观看视频", Hex("#2a9d8f"), true);
    o.noThanks = Control("NoThanks", o.panel, 130, {400, 110}, "不用了", Hex("#6c757d"), false);
    // Starts hidden, so the refusal does not appear together with the offer until something
    // activates it.
    o.noThanks->gameObject()->SetActive(false);
    return o;
}

// The cards panel and the offer panel are both centred in one body and would cover each other, so
// the offer starts switched off while the cards are ready to show.
PopupChooseSkill* MakeChoose(GameObject* canvas, const LevelUpData* numbers) {
    GameObject* holder = ui_build::Stretched("PopupChooseSkill", canvas);
    auto* popup = holder->AddComponent<PopupChooseSkill>();
    GameObject* body = ui_build::Stretched("Body", holder);
    ui_build::AddImage(body, ui_build::kPopupBackdrop);  // swallows touches under it
    popup->popup = body;

    GameObject* cards = Panel("Cards", body, {1000, 1500}, Hex("#14213d"));
    ui_build::AddPopupOpening(cards, PopupChooseSkill::OPEN_ANIMATION);
    popup->popupChooseSkill = cards;
    Label(cards, "Title", {0.5f, 1.0f}, {0, -80}, {900, 110}, "选择技能", 80, Hex("#ffd166"));
    // Card centres lie at -360, -780 and -1200. At 400 tall they are 20 apart, and the last one
    // ends 1400 units down in a panel of 1500.
    for (int i = 0; i < 3; ++i) {
        engine::Image* bg = nullptr;
        popup->skillSlots.push_back(Card("Card" + std::to_string(i), cards, {0, -360.0f - 420.0f * i}, true, bg));
    }
    // Sits in the middle of the panel, over the place of the second card, so it must not be
    // visible together with the skill cards; it starts hidden for that reason.
    GameObject* gold = ui_build::Element("GoldCard", cards, {0.5f, 0.5f}, {0, 0}, kCardSize);
    ui_build::AddImage(gold, popup->passiveColor);
    auto* addGold = gold->AddComponent<SkillSlotAddGold>();
    addGold->button = gold->AddComponent<engine::Button>();
    // Has to come before the label below, which writes the amount into its text once; without
    // numbers the component's default sum is shown.
    if (numbers) addGold->amoutGold = numbers->amoutGold;
    engine::Image* goldIcon =
        ui_build::AddImage(ui_build::Element("GoldCard Icon", gold, {0.0f, 0.5f}, {130, 0}, {200, 200}), Color::White(), false);
    goldIcon->sprite = "icon_gold";
    Label(gold, "GoldCard Label", {0.5f, 0.5f}, {115, 0}, {650, 120}, GoldCardText(addGold->amoutGold),
          64, Hex("#ffd166"));
    gold->SetActive(false);
    popup->slotAddGold = addGold;
    if (numbers) popup->CountForRewardSkill = numbers->countForRewardSkill;

    Offer offer = MakeOffer(body, PopupChooseSkill::OFFER_ANIMATION);
    popup->popupRewardChooseSkill = offer.panel;
    popup->skillSlot = offer.card;
    popup->bgSkill = offer.bg;
    popup->btnWatch = offer.watch;
    popup->btnNoThanks = offer.noThanks;
    offer.panel->SetActive(false);
    body->SetActive(false);
    return popup;
}

// Differs from the level-up choice in that its cards cannot be tapped: the two controls below act
// for the whole chest.
PopupChestSkill* MakeChest(GameObject* canvas, const LevelUpData* numbers) {
    GameObject* holder = ui_build::Stretched("PopupChestSkill", canvas);
    auto* popup = holder->AddComponent<PopupChestSkill>();
    if (numbers) popup->goldAmount = numbers->chestGoldAmount;
    GameObject* body = ui_build::Stretched("Body", holder);
    ui_build::AddImage(body, ui_build::kPopupBackdrop);
    popup->popup = body;
    // The title, three cards and the two controls below them, each clear of the next.
    GameObject* panel = Panel("Chest", body, {1000, 1820}, Hex("#3d2c14"));
    ui_build::AddPopupOpening(panel, PopupChestSkill::OPEN_ANIMATION);
    Label(panel, "Title", {0.5f, 1.0f}, {0, -80}, {900, 100}, "宝箱", 76, Hex("#ffd166"));
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Card" + std::to_string(i);
        engine::Image* bg = nullptr;
        // The lists filled in this loop run in parallel: entry i of skillSlots, bgSkills,
        // iconSkills, textLvSkills and grantedMarks belongs to the same card. A push that is
        // skipped for one card would shift the later entries.
        SkillSlotItem* card = Card(name, panel, {0, -360.0f - 420.0f * i}, false, bg);  // granted, not picked
        popup->skillSlots.push_back(card);
        popup->bgSkills.push_back(bg);
        popup->iconSkills.push_back(card->skillIcon);
        engine::Text* gold = Label(card->gameObject(), name + " Gold", {0.5f, 0.5f}, {115, 0}, {650, 120}, "", 64,
                                   Hex("#ffd166"));
        gold->gameObject()->SetActive(false);
        // Despite the field's name this is the gold text laid over the card; the skill's level is
        // shown by card->skillLevel.
        popup->textLvSkills.push_back(gold);
        // Under the icon, as the daily gift marks a day already taken.
        GameObject* granted = ui_shapes::Rounded(name + " Granted", card->gameObject(), {0.0f, 0.0f}, {130, 45},
                                                 {180, 56}, 22, engine::Color{0.0f, 0.0f, 0.0f, 0.45f}, false);
        ui_build::AddText(ui_build::Element(name + " Granted Label", granted, {0.5f, 0.5f}, {0, 0}, {180, 56}),
                          PopupChestSkill::kGrantedText, 34, Color::White());
        granted->SetActive(false);
        popup->grantedMarks.push_back(granted);
    }
    // The last card ends 1400 units down. This control covers 1440 to 1580 and the one below it
    // 1645 to 1755, inside the panel's 1820.
    popup->btnWatch = Control("WatchAll", panel, 310, {620, 140}, "全部领取", Hex("#2a9d8f"), true);
    popup->btnNoThanks = Control("NoThanks", panel, 120, {400, 110}, "不用了", Hex("#6c757d"), false);
    popup->btnNoThanks->gameObject()->SetActive(false);
    body->SetActive(false);
    return popup;
}

// The body holds nothing but the offer, so hiding the body is enough and the offer's panel needs
// no field of its own.
PopupRewardChooseSkill* MakeReward(GameObject* canvas) {
    GameObject* holder = ui_build::Stretched("PopupRewardChooseSkill", canvas);
    auto* popup = holder->AddComponent<PopupRewardChooseSkill>();
    GameObject* body = ui_build::Stretched("Body", holder);
    ui_build::AddImage(body, ui_build::kPopupBackdrop);
    popup->popup = body;
    Offer offer = MakeOffer(body, PopupRewardChooseSkill::OPEN_ANIMATION);
    popup->skillSlot = offer.card;
    popup->bgSkill = offer.bg;
    popup->btnWatch = offer.watch;
    popup->btnNoThanks = offer.noThanks;
    body->SetActive(false);
    return popup;
}

}  // namespace

// numbers may be null: the popups then keep the defaults of their own fields.
ChoicePopups MakeChoicePopups(GameObject* canvas, const LevelUpData* numbers) {
    ChoicePopups p;
    p.choose = MakeChoose(canvas, numbers);
    p.chest = MakeChest(canvas, numbers);
    p.reward = MakeReward(canvas);
    return p;
}

// Call it after MakeChoicePopups has filled the struct. The three popups, their cards and skills
// are dereferenced unchecked, while run is merely stored.
void WireChoicePopups(const ChoicePopups& p, HeroRun* run, PlayerSkills* skills) {
    p.choose->playerController = run;
    p.choose->slotAddGold->playerController = run;
    p.chest->playerController = run;
    p.reward->playerController = run;
    // These are the two offer cards, which are single fields and not part of a skillSlots list, so
    // the loops below do not reach them.
    for (SkillSlotItem* card : {p.choose->skillSlot.get(), p.reward->skillSlot.get()}) card->playerSkills = skills;
    for (const auto& card : p.choose->skillSlots) card->playerSkills = skills;
    for (const auto& card : p.chest->skillSlots) card->playerSkills = skills;
    // The skill set is given the level-up choice and the chest; the stand-alone offer is not
    // handed to it.
    skills->popupChooseSkill = p.choose;
    skills->popupChestSkill = p.chest;
    skills->playerController = run;
}
