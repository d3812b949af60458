#pragma once
// PopupDailyGift: the seven-day gift calendar opened from the menu. Once a claim is
// allowed the player takes today's gift plainly or doubled for a video; the next claim
// comes a full day (to the second, on the guarded clock) after the last one, and the
// calendar moves on, day 7 wrapping to day 1. A day claimed plainly may be claimed once
// more later for a video. Day 7 pays the bonus (the eighth entry) on top.
//
// Times are UTC instants (engine::GuardedClock); local time is only shown.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/datetime.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"
#include "game/meta/item_daily_gift.h"
#include "game/meta/resources_item.h"
#include "game/services/rewarded_position_type.h"

class PopupDailyGift : public engine::Behaviour {
public:
    static constexpr const char* PREF_FIRST_OPEN_DAILY_GIFTS_TIME = "dailygifts_check_time";
    static constexpr const char* PREF_DAILY_GIFTS_OPEN_DAY = "dailygifts_open_day";
    static constexpr const char* PREF_DAILY_GIFTS_RECEIVED = "dailygifts_receivied_day_";
    static constexpr const char* PREF_DAILY_GIFTS_RECLAIMED = "dailygifts_reclaimed_day_";
    static constexpr const char* VERSION = "_1_0_";
    static constexpr const char* REWARD_TITLE = "每日奖励成功";
    static constexpr const char* OPEN_ANIMATION = "OPEN_POPUP_DAILY_GIFT";
    static constexpr int kDays = 7;
    static constexpr int kGiftEntries = 8;  // seven days and the bonus
    static constexpr std::int64_t kSecondsPerDay = 86'400;
    // 0.9999 in single precision, widened: a claim is allowed just under a day after the last.
    static constexpr double kClaimThresholdDays = 0.9998999834060669;

    std::vector<ResourcesItem> dailyGifts;
    std::vector<engine::Ref<ItemDailyGift>> uiItemGifts;
    engine::Ref<engine::Text> remainTime;
    engine::Ref<engine::GameObject> btnClaim;
    engine::Ref<engine::GameObject> btnClaimx2;
    engine::Ref<engine::GameObject> btnClose;
    std::function<void()> onClose;
    engine::Coroutine checkTimeCoroutine;

    // How a video is asked for: the ad gate's video-only request unless replaced.
    using VideoRequest = std::function<void(std::function<void()> success, RewardedPositionType position)>;
    VideoRequest requestVideo = DefaultVideoRequest();

    void OpenPopup(std::function<void()> onClose);
    void ClosePopup();
    bool isOpen() const;

    // Also read by the menu for its badge.
    static bool CanReceiveNewDailyReward();

    void ClaimReward();
    void BtnClaimRewardx2();
    void BtnReclaimReward(int day);
    // Pays day `day`'s gift (and on day 7 the bonus) xTime times and shows the reward popup.
    void ClaimRewardTask(int day, int xTime);
    // Stores now as the claim time and moves the calendar on.
    static void IncreaseTimeDailyRewawd();
    void CheckTimeOpen();

    // The last claim (UTC). A stored time ahead of now (the device clock went back) is
    // pulled to now with one log line: no claim, at most one day's wait.
    static engine::DateTime OpenDailyGiftsTime();
    static void SetOpenDailyGiftsTime(const engine::DateTime& utc);
    static int DayliGiftOpenDay();
    static void SetDayliGiftOpenDay(int day);
    static bool CheckGiftRecived(int day);
    static void SetGiftReceived(int day, bool value);
    static bool CheckGiftReclaim(int day);
    static void SetGiftReclaim(int day, bool value);

    // Seconds until the next claim, never below 0.
    static std::int64_t SecondsToNextClaim();
    // Total hours, then minutes and seconds: 90,000 s shows "25:00:00".
    static std::string FormatRemainTime(std::int64_t seconds);
    // The figures a claim shows: each amount on its own currency's figure.
    static void RewardFigures(const std::vector<ResourcesItem>& gifts, int day, int xTime, int& gold, int& tickets);

private:
    void RefreshTiles();
    engine::Routine Countdown(std::int64_t seconds);
    static VideoRequest DefaultVideoRequest();
};
