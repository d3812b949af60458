/*
 * Builds the five popups of a run in code and connects them. Each has a stretched holder that
 * carries the popup component and stays active, and under it a body, the backdrop with a card,
 * that is stored in the component's popup field and starts hidden. MakeRunPopups creates them on
 * one canvas and links pause and quit to each other. WireRunPopups comes afterwards, as it writes
 * the player's controller and skills into popups that must already exist.
 */
#include "game/content/run_popups.h"

#include <string>

#include "engine/tween/tween_animation.h"
#include "engine/ui/rect_transform.h"
#include "game/content/currency_widgets.h"
#include "game/content/ui_builder.h"
#include "game/flow/popup_pause.h"
#include "game/flow/popup_quit.h"
#include "game/flow/popup_result.h"
#include "game/flow/player_controller.h"
#include "game/flow/popup_revive.h"
#include "game/skills/player_skills.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using ui_build::Hex;

namespace {

// A rewarded button shows whether a ticket or a video will pay; its label moves right of the icon.
void AddPayIcon(engine::Button* button) {
    GameObject* go = button->gameObject();
    VideoOrTicketIcon(go);
    auto* rt = go->GetComponent<engine::RectTransform>();
    // The space kept for the icon follows the button's height: 150 gives 127.5 units. 100 is the
    // fallback for a button without a rect.
    const float room = rt ? rt->sizeDelta.y * 0.85f : 100.0f;
    for (engine::Transform* child : go->transform()->children()) {
        // The label is found by its name, the button's name followed by " Label", such as "Revive
        // Label". A label named otherwise would be passed over and keep its full width.
        if (child->gameObject()->name != go->name + " Label") continue;
        if (auto* label = child->gameObject()->GetComponent<engine::RectTransform>()) {
            // On a label stretched over its button, this takes the room from the left side only.
            // For a button of 520 by 150 the label becomes 520 - 127.5 = 392.5 wide and moves
            // right by 63.75, so its right edge stays at 260 from the middle.
            label->sizeDelta.x = -room;
            label->anchoredPosition.x = room * 0.5f;
        }
    }
}

// The backdrop (returned, the popup's body) and its card.
GameObject* Body(GameObject* holder, Vector2 cardSize, Color cardColor, GameObject*& card) {
    GameObject* body = ui_build::Stretched("Body", holder);
    ui_build::AddImage(body, ui_build::kPopupBackdrop);  // swallows touches under it
    // The card goes out through the reference because the return value is the body. Callers need
    // both: the body is what they hide, the card is what they fill and animate.
    card = ui_build::Element("Card", body, {0.5f, 0.5f}, {0, 0}, cardSize);
    ui_build::AddImage(card, cardColor);
    return body;
}

// The offset runs from the anchor point on the parent to the label's middle. Anchor {0.5, 1} with
// offset {0, -90} centres it 90 units below the top edge.
engine::Text* Label(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 offset, Vector2 size,
                    const std::string& text, float fontSize, Color color = Color::White()) {
    return ui_build::AddText(ui_build::Element(name, parent, anchor, offset, size), text, fontSize, color);
}

PopupPause* MakePause(GameObject* canvas) {
    GameObject* holder = ui_build::Stretched("PopupPause", canvas);
    auto* popup = holder->AddComponent<PopupPause>();
    popup->iconLock = "icon_lock";
    GameObject* card = nullptr;
    GameObject* body = Body(holder, {960, 1560}, Hex("#1d3557"), card);
    // The opening animation sits on the card, so the full-screen backdrop is not part of it.
    ui_build::AddPopupOpening(card, PopupPause::OPEN_ANIMATION);
    Label(card, "Title", {0.5f, 1.0f}, {0, -90}, {800, 120}, "暂停", 84, Hex("#ffd166"));
    Label(card, "ActiveHeader", {0.5f, 1.0f}, {-235, -190}, {440, 60}, "主动技能", 38, Hex("#a8dadc"));
    Label(card, "PassiveHeader", {0.5f, 1.0f}, {235, -190}, {440, 60}, "被动技能", 38, Hex("#a8dadc"));
    // Slots are numbered straight through, active skills first and passive ones from
    // kFirstPassiveSlot on. The index used here is the one the popup's arrays share, so a slot's
    // background, icon and texts must all be stored under it.
    for (int slot = 0; slot < PopupPause::kSlots; ++slot) {
        const bool passive = slot >= PopupPause::kFirstPassiveSlot;
        // Passive slots count their rows from 0 again, which puts the first of them level with the
        // first active one.
        const int row = passive ? slot - PopupPause::kFirstPassiveSlot : slot;
        const std::string name = "Slot" + std::to_string(slot);
        // Rows are 240 apart and 220 tall, which leaves gaps of 20: row 0 is centred at -340, row
        // 1 at -580. A column spans 10 to 460 from the middle, so it also ends 20 short of the
        // card's edge at 480. A further row needs a taller card or it runs towards the buttons.
        GameObject* bg = ui_build::Element(name, card, {0.5f, 1.0f}, {passive ? 235.0f : -235.0f, -340.0f - 240.0f * row},
                                           {450, 220});
        popup->arrBgSkill[slot] = ui_build::AddImage(bg, popup->noneColor, false);
        GameObject* icon = ui_build::Element(name + " Icon", bg, {0.0f, 0.5f}, {75, 0}, {110, 110});
        popup->arrIconSkill[slot] = ui_build::AddImage(icon, Hex("#ffffff"), false);
        popup->arrTxtNameSkill[slot] = Label(bg, name + " Name", {0.5f, 0.5f}, {65, 70}, {300, 56}, "?", 34);
        popup->arrTxtLevelSkill[slot] =
            Label(bg, name + " Level", {0.5f, 0.5f}, {65, 20}, {300, 44}, "?", 30, Hex("#ffd166"));
        engine::Text* descript = Label(bg, name + " Descript", {0.5f, 0.5f}, {65, -55}, {300, 96}, "?", 24);
        popup->arrTxtDescriptSkill[slot] = descript;
    }
    popup->btnResume =
        ui_build::LabelButton("Resume", card, {0.5f, 0.0f}, {-210, 110}, {380, 130}, "继续", Hex("#2a9d8f"));
    popup->btnGiveUp =
        ui_build::LabelButton("GiveUp", card, {0.5f, 0.0f}, {210, 110}, {380, 130}, "放弃", Hex("#9d0208"));
    popup->popup = body;
    // Only the body is switched off. The popup component sits on the holder, which stays active
    // while the popup is closed.
    body->SetActive(false);
    return popup;
}

PopupQuit* MakeQuit(GameObject* canvas) {
    GameObject* holder = ui_build::Stretched("PopupQuit", canvas);
    auto* popup = holder->AddComponent<PopupQuit>();
    GameObject* card = nullptr;
    GameObject* body = Body(holder, {860, 720}, Hex("#3b1f24"), card);
    ui_build::AddPopupOpening(card, PopupQuit::OPEN_ANIMATION);
    Label(card, "Title", {0.5f, 1.0f}, {0, -110}, {780, 120}, "放弃本局?", 76, Hex("#ff6b6b"));
    Label(card, "Message", {0.5f, 0.5f}, {0, 40}, {780, 140}, "本局将以失败结束，已收集的金币会保留", 38);
    popup->btnAccept =
        ui_build::LabelButton("Accept", card, {0.5f, 0.0f}, {-200, 120}, {340, 130}, "确定", Hex("#9d0208"));
    popup->btnCancel =
        ui_build::LabelButton("Cancel", card, {0.5f, 0.0f}, {200, 120}, {340, 130}, "取消", Hex("#2a9d8f"));
    popup->popup = body;
    body->SetActive(false);
    return popup;
}

PopupRevive* MakeRevive(GameObject* canvas) {
    GameObject* holder = ui_build::Stretched("PopupRevive", canvas);
    auto* popup = holder->AddComponent<PopupRevive>();
    GameObject* card = nullptr;
    GameObject* body = Body(holder, {860, 960}, Hex("#1d3557"), card);
    ui_build::AddPopupOpening(card, PopupRevive::OPEN_ANIMATION);
    Label(card, "Title", {0.5f, 1.0f}, {0, -110}, {780, 120}, "复活?", 84, Hex("#ffd166"));
    Label(card, "Message", {0.5f, 1.0f}, {0, -250}, {780, 90}, "以一半生命继续战斗", 40);
    popup->progress = ui_build::Bar("Countdown", card, {0.5f, 0.5f}, {0, 60}, {700, 50}, Hex("#4cc9f0"));
    popup->btnRevive =
        ui_build::LabelButton("Revive", card, {0.5f, 0.0f}, {0, 330}, {520, 150}, "复活", Hex("#2a9d8f"));
    // Has to come after the button is built, since it reads the button's height and looks for its
    // label among the children.
    AddPayIcon(popup->btnRevive.get());
    popup->btnClose =
        ui_build::LabelButton("Decline", card, {0.5f, 0.0f}, {0, 130}, {400, 110}, "不用了", Hex("#6c757d"));
    popup->popup = body;
    body->SetActive(false);
    return popup;
}

// The rows of a result, anchored to the top of its card so the victory card can grow.
void MakeResultRows(GameObject* card, PopupResult* popup, bool win) {
    // Shared by both results; win changes only the title's text and colour. The caller keeps the
    // card, its size and the body.
    Label(card, "Title", {0.5f, 1.0f}, {0, -100}, {800, 130}, win ? "胜利!" : "失败", 96,
          win ? Hex("#ffd166") : Hex("#ff6b6b"));
    struct Row {
        const char* name;
        const char* label;
        float y;
    };
    const Row rows[] = {{"Time", "时间", -250}, {"Kills", "击杀", -350}, {"Gold", "金币", -450}};
    // Filled in the order of rows, and handed out by index below. Reordering the rows without
    // changing those assignments would put the kills under the time label.
    engine::Text* values[3] = {};
    for (int i = 0; i < 3; ++i) {
        const Row& r = rows[i];
        Label(card, std::string(r.name) + "Label", {0.5f, 1.0f}, {-190, r.y}, {340, 80}, r.label, 50);
        values[i] = Label(card, r.name, {0.5f, 1.0f}, {190, r.y}, {340, 80}, "0", 58,
                          i == 2 ? Hex("#ffd166") : Color::White());
    }
    popup->timeSurvived = values[0];
    popup->creature_kill = values[1];
    popup->baseLoot = values[2];
    popup->xGold = Label(card, "Multiple", {0.5f, 1.0f}, {-190, -560}, {340, 90}, "x3", 64, Hex("#f4a261"));
    popup->rewardLoot = Label(card, "RewardGold", {0.5f, 1.0f}, {190, -560}, {340, 90}, "0", 64, Hex("#ffd166"));
    // The two buttons hang from the bottom edge while the rows hang from the top, so a taller card
    // opens a space between them.
    popup->btnWatchGold =
        ui_build::LabelButton("WatchGold", card, {0.5f, 0.0f}, {0, 300}, {620, 150}, "领取多倍金币", Hex("#2a9d8f"));
    AddPayIcon(popup->btnWatchGold.get());
    popup->btnNoThanks =
        ui_build::LabelButton("NoThanks", card, {0.5f, 0.0f}, {0, 110}, {420, 110}, "不用了", Hex("#6c757d"));
}

PopupResult* MakeLose(GameObject* canvas) {
    GameObject* holder = ui_build::Stretched("PopupLose", canvas);
    auto* popup = holder->AddComponent<PopupResult>();
    GameObject* card = nullptr;
    GameObject* body = Body(holder, {900, 1150}, Hex("#3b1f24"), card);
    ui_build::AddPopupOpening(card, PopupResult::OPEN_ANIMATION);
    MakeResultRows(card, popup, false);
    popup->popup = body;
    body->SetActive(false);
    return popup;
}

PopupResultWin* MakeWin(GameObject* canvas) {
    GameObject* holder = ui_build::Stretched("PopupWin", canvas);
    auto* popup = holder->AddComponent<PopupResultWin>();
    GameObject* card = nullptr;
    // Starts at the size for a victory without an unlocked skill. The card's rect is kept in
    // content below so that the popup can resize it.
    GameObject* body = Body(holder, popup->sizeNoSkill, Hex("#1f3b2d"), card);
    ui_build::AddPopupOpening(card, PopupResult::OPEN_ANIMATION);
    popup->content = card->GetComponent<engine::RectTransform>();
    MakeResultRows(card, popup, true);
    // The badge covers 660 to 940 below the card's top, and the upper button reaches 300 + 75 =
    // 375 above its bottom. The card therefore has to be at least 940 + 375 = 1315 tall while the
    // badge shows, or the two overlap.
    GameObject* badge = ui_build::Element("SkillUnlock", card, {0.5f, 1.0f}, {0, -800}, {720, 280});
    popup->SkillUnlock = ui_build::AddImage(badge, popup->activeColor, false);
    Label(badge, "UnlockTitle", {0.5f, 1.0f}, {0, -45}, {680, 60}, "新技能解锁", 40, Hex("#ffd166"));
    popup->iconSkill = ui_build::AddImage(ui_build::Element("Icon", badge, {0.0f, 0.5f}, {110, -30}, {140, 140}),
                                          Hex("#ffffff"), false);
    popup->skillName = Label(badge, "SkillName", {0.5f, 0.5f}, {70, -30}, {460, 90}, "", 52);
    auto* pop = badge->AddComponent<engine::TweenAnimation>();
    pop->id = PopupResultWin::UNLOCK_ANIMATION;
    pop->animationType = engine::TweenAnimationType::PunchScale;
    // A punch swings out and returns to where it began: x and y swell from 1 towards 1.15 and
    // settle at 1 again.
    pop->endValueV3 = engine::Vector3(0.15f, 0.15f, 0.0f);
    pop->duration = 0.4f;
    // The animation waits to be started through its id, and without autoKill it is kept after it
    // ends, so it can play again for a later unlock.
    pop->autoPlay = false;
    pop->autoKill = false;
    // Runs on unscaled time, so the badge still animates when the game's time scale is 0.
    pop->isIndependentUpdate = true;
    badge->SetActive(false);
    popup->popup = body;
    body->SetActive(false);
    return popup;
}

}  // namespace

RunPopups MakeRunPopups(GameObject* canvas, int goldMultiple) {
    RunPopups p;
    // The order of these calls is the stacking order on the canvas, as later siblings are drawn on
    // top.
    p.revive = MakeRevive(canvas);
    p.lose = MakeLose(canvas);
    p.win = MakeWin(canvas);
    p.pause = MakePause(canvas);
    p.quit = MakeQuit(canvas);  // above the pause popup it is opened from
    p.lose->goldMultiple = goldMultiple;
    p.win->goldMultiple = goldMultiple;
    // Linked both ways, which is possible only once both exist.
    p.pause->popupQuit = p.quit;
    p.quit->popupPause = p.pause;
    return p;
}

// Lose and win get no controller here; only pause also receives the skills, which its slots
// describe. The struct is const, but its pointers lead to the live popups, so each one used here
// must be set.
void WireRunPopups(const RunPopups& p, PlayerController* controller, PlayerSkills* skills) {
    p.pause->playerController = controller;
    p.pause->playerSkills = skills;
    p.quit->playerController = controller;
    p.revive->playerController = controller;
}
