/*
 * Builds the overlay canvas for short notices and reward popups and hands back the two managers
 * that drive it. SetUpNotices makes the canvas, a parent for popups and the hidden notice strip,
 * and puts both managers on the canvas itself. The reward popup is made as a template outside the
 * canvas and given to its manager along with that parent. Animations are prepared here but not
 * started; they are told apart by ids that the presentation classes define.
 */
#include "game/content/notices_setup.h"

#include "engine/core/object_api.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/content/currency_widgets.h"
#include "game/content/object_builder.h"
#include "game/content/ui_builder.h"
#include "game/content/ui_shapes.h"
#include "game/presentation/notify_manager.h"
#include "game/presentation/popup_reward.h"
#include "game/presentation/reward_ui_manager.h"

using engine::Color;
using engine::GameObject;
using engine::TweenAnimation;
using engine::TweenAnimationType;
using engine::Vector2;
using ui_build::Hex;

namespace {

constexpr float kNoticeFadeIn = 0.2f;

// Real time: notices and reward popups come up while the game is frozen.
TweenAnimation* AuthoredTween(GameObject* go, const char* id, TweenAnimationType type, float duration) {
    // Leaves the end value to the caller, and the target too where a fade needs one. With autoPlay
    // off nothing moves until the tween is asked for, which matters on the strip, where a show and
    // a hide tween sit side by side.
    auto* anim = go->AddComponent<TweenAnimation>();
    anim->id = id;
    anim->animationType = type;
    anim->duration = duration;
    anim->autoPlay = false;
    anim->isIndependentUpdate = true;
    return anim;
}

NotifyManager* BuildNotice(GameObject* canvas) {
    GameObject* strip = ui_build::Element("Notify", canvas, {0.5f, 1.0f}, {0, -260}, {860, 120});
    auto* group = strip->AddComponent<engine::CanvasGroup>();
    // Starts transparent, so the first show tween has a way to go from 0 to 1.
    group->SetAlpha(0.0f);
    group->blocksRaycasts = false;  // a notice never takes a touch meant for what is under it
    ui_shapes::FillRounded(strip, 40, Color{0.05f, 0.05f, 0.08f, 0.86f}, false);
    GameObject* label = ui_build::Element("Notify Text", strip, {0.5f, 0.5f}, {0, 0}, {800, 110});
    engine::Text* text = ui_build::AddText(label, "", 46, Color::White());

    TweenAnimation* show = AuthoredTween(strip, NotifyManager::SHOW_ANIMATION, TweenAnimationType::Fade, kNoticeFadeIn);
    show->endValueFloat = 1.0f;
    // Both fades act on the group, so the strip and its text fade as one.
    show->target = group;
    TweenAnimation* hide =
        AuthoredTween(strip, NotifyManager::HIDE_ANIMATION, TweenAnimationType::Fade, NotifyManager::kHideSeconds);
    hide->endValueFloat = 0.0f;
    hide->target = group;
    strip->SetActive(false);

    // Sits on the canvas and not on the strip, because the strip is inactive between notices and
    // the manager has to stay awake to show it.
    auto* notify = canvas->AddComponent<NotifyManager>();
    notify->popup = strip;
    notify->txtContent = text;
    return notify;
}

// Builds one icon and amount row and stores it in the popup's fields for that currency. Any type
// other than GOLD lands in the ticket fields, so a third currency would need its own branch.
void RewardLine(GameObject* card, PopupReward* popup, ResourcesType type, float y) {
    const bool gold = type == ResourcesType::GOLD;
    GameObject* line = ui_build::Element(gold ? "CoinReward" : "TicketReward", card, {0.5f, 0.5f}, {0, y}, {520, 130});
    currency_ui::CurrencyIcon(line->name + " Icon", line, type, {0.0f, 0.5f}, {65, 0}, 110);
    GameObject* amount =
        ui_build::Element(gold ? "CoinAmount" : "TicketAmount", line, {0.5f, 0.5f}, {70, 0}, {360, 120});
    engine::Text* text = ui_build::AddText(amount, "+0", 72, gold ? Hex("#ffd166") : Hex("#ff8fab"));
    text->alignment = engine::TextAnchor::MiddleLeft;
    if (gold) {
        popup->coinReward = line;
        popup->coinAmount = text;
    } else {
        popup->ticketReward = line;
        popup->ticketAmount = text;
    }
}

// The objects made here are a pattern and not a popup on screen; the widgets are wired to the
// component now, so the texts start empty or as "+0".
GameObject* BuildRewardTemplate() {
    GameObject* root = engine::CreateTemplate("PopupReward");
    root->AddComponent<engine::RectTransform>()->Stretch();
    auto* popup = root->AddComponent<PopupReward>();
    ui_build::AddImage(ui_build::Stretched("Backdrop", root), Color{0.0f, 0.0f, 0.03f, 0.62f});  // swallows touches

    GameObject* card = ui_build::Element("Card", root, {0.5f, 0.5f}, {0, 40}, {780, 760});
    ui_shapes::FillRounded(card, 56, Hex("#1d3557"));
    GameObject* title = ui_build::Element("Title", card, {0.5f, 1.0f}, {0, -110}, {700, 120});
    popup->title = ui_build::AddText(title, "", 64, Color::White());
    // The rows are 130 high and their centres 160 apart, from 70 to -90, which leaves a gap of 30.
    RewardLine(card, popup, ResourcesType::GOLD, 70);
    RewardLine(card, popup, ResourcesType::VIDEO_TICKET, -90);
    engine::Button* close =
        ui_shapes::RoundedButton("HidePopup", card, {0.5f, 0.0f}, {0, 120}, {400, 140}, "确定", Hex("#2a9d8f"));
    close->onClick.AddListener(popup, &PopupReward::HidePopup);

    TweenAnimation* punch = AuthoredTween(card, PopupReward::OPEN_ANIMATION, TweenAnimationType::PunchScale, 0.4f);
    // A punch is a swing around the present scale: 0.18 in x and y swells the card evenly, and z
    // stays out of it.
    punch->endValueV3 = engine::Vector3(0.18f, 0.18f, 0.0f);
    return root;
}

}  // namespace

Notices SetUpNotices() {
    GameObject* canvas = ui_build::Canvas("NoticesCanvas", kNoticesSortOrder);
    // Popups first: a notice shows over an open reward popup.
    GameObject* popups = ui_build::Stretched("Popups", canvas);
    Notices made;
    made.rewards = canvas->AddComponent<RewardUIManager>();
    // Reward popups go under this object and not directly under the canvas, where a later child
    // would cover the notice strip.
    made.rewards->parentPopup = popups->transform();
    made.rewards->popupRewardTemplate = BuildRewardTemplate();
    made.notify = BuildNotice(canvas);
    return made;
}
