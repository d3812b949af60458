/*
 * Turns one day's four flags into what its tile shows. The marker, the reclaim button and the
 * finished mark exclude one another, and parts that are not assigned are skipped.
 */
#include "game/meta/item_daily_gift.h"

namespace {
void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void ItemDailyGift::InitData(bool received, bool reclaim, bool nowaday, bool canClaimNewReward) {
    engine::GameObject* reclaimObj = btnReclaim ? btnReclaim->gameObject() : nullptr;
    Show(btnSelected.get(), nowaday && canClaimNewReward);
    Show(reclaimObj, !nowaday && received && !reclaim);
    Show(giftDone.get(), !nowaday && received && reclaim);
    if (!titleDayColor) return;
    if (nowaday && canClaimNewReward) {
        // Today is highlighted only while its gift can be taken; during the wait it falls to the
        // normal colour below.
        titleDayColor->color = slectedColor;
    } else if (nowaday || !received) {
        titleDayColor->color = normalColor;
    }  // a received day keeps the colour it has
}
