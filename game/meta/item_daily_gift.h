#pragma once
// One day's tile of the daily gift: the day title's colour, today's marker, the reclaim
// button (bound to this tile's day by the popup's builder) and the finished mark.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

class ItemDailyGift : public engine::Behaviour {
public:
    engine::Ref<engine::Text> titleDayColor;
    engine::Color normalColor = engine::Color::White();
    engine::Color slectedColor = engine::Color::White();
    engine::Ref<engine::GameObject> btnSelected;
    engine::Ref<engine::Button> btnReclaim;
    engine::Ref<engine::GameObject> giftDone;

    // received/reclaim: this day's stored marks; nowaday: the calendar's day;
    // canClaimNewReward: a claim is allowed now.
    void InitData(bool received, bool reclaim, bool nowaday, bool canClaimNewReward);
};
