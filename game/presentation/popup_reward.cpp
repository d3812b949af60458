/*
 * Fills and shows one reward popup. ShowPopup activates the object, restarts its opening tweens,
 * sets the texts and then places the two lines according to which of them are shown. The object
 * can be shown again after hiding, so each show sets both lines' visibility and height anew.
 */
#include "game/presentation/popup_reward.h"

#include <cstdio>

#include "engine/tween/tween_animation.h"
#include "engine/ui/rect_transform.h"

std::string PopupReward::AmountText(int amount) {
    // Room enough: a 32-bit int takes at most 11 characters, plus the sign and the terminator
    // makes 13.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "+%d", amount);
    return buffer;
}

void PopupReward::ShowLine(engine::GameObject* line, engine::Text* text, int amount) {
    if (line) line->SetActive(amount != 0);
    if (amount != 0 && text) text->SetText(AmountText(amount));
}

void PopupReward::ShowPopup(const std::string& titleText, int coinAmountValue, int ticketAmountValue) {
    gameObject()->SetActive(true);
    // Only this popup's group: another popup still open under it keeps still.
    for (engine::TweenAnimation* anim : gameObject()->GetComponentsInChildren<engine::TweenAnimation>(true))
        if (anim->id == OPEN_ANIMATION) anim->Restart();
    if (title) title->SetText(titleText);
    ShowLine(coinReward.get(), coinAmount.get(), coinAmountValue);
    ShowLine(ticketReward.get(), ticketAmount.get(), ticketAmountValue);
    PlaceLines(coinAmountValue != 0, ticketAmountValue != 0);
}

void PopupReward::PlaceLines(bool coinShown, bool ticketShown) {
    auto* coin = coinReward ? coinReward->GetComponent<engine::RectTransform>() : nullptr;
    auto* ticket = ticketReward ? ticketReward->GetComponent<engine::RectTransform>() : nullptr;
    if (!coin || !ticket) return;
    // Read once, before anything is moved; a later read could take a line already in the middle
    // for its authored place.
    if (!linesKnown_) {
        coinY_ = coin->anchoredPosition.y;
        ticketY_ = ticket->anchoredPosition.y;
        linesKnown_ = true;
    }
    const float middle = 0.5f * (coinY_ + ticketY_);
    // With heights 40 and -40 a lone line goes to 0; with both or neither shown, each returns to
    // its own.
    coin->anchoredPosition.y = coinShown && !ticketShown ? middle : coinY_;
    ticket->anchoredPosition.y = ticketShown && !coinShown ? middle : ticketY_;
}

void PopupReward::HidePopup() { gameObject()->SetActive(false); }

bool PopupReward::isShown() const { return gameObject()->activeInHierarchy(); }
