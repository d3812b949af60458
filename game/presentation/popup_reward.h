#pragma once
// PopupReward: the reward popup itself: a title and one line each for the gold and the
// tickets received ("+250"); a line whose amount is 0 is hidden and a lone line takes the
// middle of the two lines' places. Its close control hides it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

class PopupReward : public engine::Behaviour {
public:
    // The popup's own opening animation: tween components with this id under the popup.
    static constexpr const char* OPEN_ANIMATION = "OPEN_POPUP_REWARD";

    engine::Ref<engine::Text> title;
    engine::Ref<engine::GameObject> coinReward;
    engine::Ref<engine::GameObject> ticketReward;
    engine::Ref<engine::Text> coinAmount;
    engine::Ref<engine::Text> ticketAmount;

    void ShowPopup(const std::string& titleText, int coinAmountValue, int ticketAmountValue);
    void HidePopup();
    bool isShown() const;

    // "+{0}": a plus sign and the number.
    static std::string AmountText(int amount);

private:
    static void ShowLine(engine::GameObject* line, engine::Text* text, int amount);
    void PlaceLines(bool coinShown, bool ticketShown);

    // The lines' authored heights, taken at the first show.
    bool linesKnown_ = false;
    float coinY_ = 0.0f;
    float ticketY_ = 0.0f;
};
