/*
 * Runs a seven-day reward cycle whose progress lives in player prefs: the last claim's time, the
 * current day and two flags per day. Opening the popup leads to CheckTimeOpen, which either offers
 * the claim buttons or starts a countdown that calls it again at the end, and redraws the tiles
 * both ways. A daily claim reads the current day, sets its flags and pays, then restarts the wait
 * and moves the day on, so the day must be read first. Reclaiming a received day pays without
 * touching the wait or the current day.
 */
#include "game/meta/popup_daily_gift.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/guarded_clock.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "game/persistence/resources_data_controller.h"
#include "game/persistence/sdk_player_prefs.h"
#include "game/presentation/reward_ui_manager.h"
#include "game/services/ads_controller.h"

namespace {

// VERSION ends each key, so changing it leaves earlier progress unread. DayKey puts the day before
// it: the received flag of day 3 is "dailygifts_receivied_day_3_1_0_".
std::string Key(const char* prefix) { return std::string(prefix) + PopupDailyGift::VERSION; }
std::string DayKey(const char* prefix, int day) {
    return std::string(prefix) + std::to_string(day) + PopupDailyGift::VERSION;
}

void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// Null for an index outside the list, so a short gift table loses an entry and is not read past
// its end.
const ResourcesItem* Entry(const std::vector<ResourcesItem>& gifts, int index) {
    if (index < 0 || index >= static_cast<int>(gifts.size())) return nullptr;
    return &gifts[static_cast<std::size_t>(index)];
}

void AddTo(const ResourcesItem& g, int xTime, int& gold, int& tickets) {
    (g.resourcesType == ResourcesType::VIDEO_TICKET ? tickets : gold) += g.amount * xTime;
}

}  // namespace

PopupDailyGift::VideoRequest PopupDailyGift::DefaultVideoRequest() {
    return [](std::function<void()> success, RewardedPositionType position) {
        AdsController::ShowRewardedVideoDontUseTicket(std::move(success), position);
    };
}

bool PopupDailyGift::isOpen() const { return gameObject() && gameObject()->activeSelf(); }

void PopupDailyGift::OpenPopup(std::function<void()> onCloseAction) {
    // Activated before CheckTimeOpen, which starts the countdown only while the object is active
    // in the hierarchy.
    gameObject()->SetActive(true);
    engine::Tweens::Restart(OPEN_ANIMATION);
    onClose = std::move(onCloseAction);
    CheckTimeOpen();
}

void PopupDailyGift::ClosePopup() {
    if (onClose) {
        // The callback is moved out and onClose emptied before the call, so a ClosePopup from
        // inside it cannot run it twice. The object has not been hidden yet at that point.
        std::function<void()> closed = std::move(onClose);
        onClose = nullptr;
        closed();
    }
    gameObject()->SetActive(false);
}

// ---- stored values ----

engine::DateTime PopupDailyGift::OpenDailyGiftsTime() {
    const engine::DateTime now = engine::GuardedClock::UtcNow();
    // With nothing stored the last claim counts as one day ago, which passes the threshold, so a
    // new player can claim at once.
    const engine::DateTime stored =
        SDKPlayerPrefs::GetDateTime(Key(PREF_FIRST_OPEN_DAILY_GIFTS_TIME), now.AddSeconds(-double(kSecondsPerDay)));
    const engine::DateTime utc = stored.kind == engine::DateTimeKind::Local ? stored.ToUniversalTime() : stored;
    if (utc.ToUnixSeconds() > now.ToUnixSeconds()) {
        // Claimed while the device clock was ahead: wait one day from now, never longer.
        engine::Debug::LogWarning("PopupDailyGift: the last claim " + utc.ToString() +
                                  " UTC lies ahead of now; the claim time is set to now");
        // Stored as well as returned, so the wait runs from this moment; returning now alone would
        // push the claim time forward on each call.
        SetOpenDailyGiftsTime(now);
        return now;
    }
    return utc;
}

void PopupDailyGift::SetOpenDailyGiftsTime(const engine::DateTime& utc) {
    SDKPlayerPrefs::SetDateTime(Key(PREF_FIRST_OPEN_DAILY_GIFTS_TIME),
                                engine::DateTime::FromUnixSeconds(utc.ToUnixSeconds()));
}

int PopupDailyGift::DayliGiftOpenDay() {
    // A missing or out-of-range stored day reads as day 1.
    const int day = SDKPlayerPrefs::GetInt(Key(PREF_DAILY_GIFTS_OPEN_DAY), 1);
    return day >= 1 && day <= kDays ? day : 1;
}

void PopupDailyGift::SetDayliGiftOpenDay(int day) { SDKPlayerPrefs::SetInt(Key(PREF_DAILY_GIFTS_OPEN_DAY), day); }

bool PopupDailyGift::CheckGiftRecived(int day) { return SDKPlayerPrefs::GetBoolean(DayKey(PREF_DAILY_GIFTS_RECEIVED, day), false); }

void PopupDailyGift::SetGiftReceived(int day, bool value) {
    SDKPlayerPrefs::SetInt(DayKey(PREF_DAILY_GIFTS_RECEIVED, day), value ? 1 : 0);
}

bool PopupDailyGift::CheckGiftReclaim(int day) { return SDKPlayerPrefs::GetBoolean(DayKey(PREF_DAILY_GIFTS_RECLAIMED, day), false); }

void PopupDailyGift::SetGiftReclaim(int day, bool value) {
    SDKPlayerPrefs::SetInt(DayKey(PREF_DAILY_GIFTS_RECLAIMED, day), value ? 1 : 0);
}

// ---- time ----

bool PopupDailyGift::CanReceiveNewDailyReward() {
    // The threshold is about 86,391.4 s, so a claim opens some 8.6 s before SecondsToNextClaim
    // reaches 0.
    const engine::TimeSpan elapsed = engine::GuardedClock::UtcNow() - OpenDailyGiftsTime();
    return elapsed.TotalDays() > kClaimThresholdDays;
}

std::int64_t PopupDailyGift::SecondsToNextClaim() {
    const std::int64_t next = OpenDailyGiftsTime().ToUnixSeconds() + kSecondsPerDay;
    const std::int64_t left = next - engine::GuardedClock::NowUnixSeconds();
    return left > 0 ? left : 0;
}

std::string PopupDailyGift::FormatRemainTime(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    // 3,725 s gives 1 hour, 62 % 60 = 2 minutes and 5 seconds: "1:02:05".
    return engine::StrFormat("%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                             static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
}

void PopupDailyGift::CheckTimeOpen() {
    // Stops the countdown of an earlier call, or two would write remainTime together.
    if (!checkTimeCoroutine.empty()) {
        StopCoroutine(checkTimeCoroutine);
        checkTimeCoroutine = engine::Coroutine();
    }
    const bool allowed = CanReceiveNewDailyReward();
    if (allowed) {
        Show(remainTime ? remainTime->gameObject() : nullptr, false);
        Show(btnClaim.get(), true);
        Show(btnClaimx2.get(), true);
        Show(btnClose.get(), false);
    } else {
        const engine::DateTime next = OpenDailyGiftsTime().AddSeconds(double(kSecondsPerDay));
        engine::Debug::Log("timeToNextReward " + next.ToLocalTime().ToString() + " DayliGiftOpenDay " +
                           std::to_string(DayliGiftOpenDay()));
        Show(btnClaim.get(), false);
        Show(btnClaimx2.get(), false);
        Show(btnClose.get(), true);
        if (gameObject()->activeInHierarchy()) checkTimeCoroutine = StartCoroutine(Countdown(SecondsToNextClaim()));
    }
    RefreshTiles();
}

engine::Routine PopupDailyGift::Countdown(std::int64_t seconds) {
    engine::Debug::Log("PopupDailyGift: next claim in " + std::to_string(seconds) + " s");
    Show(remainTime ? remainTime->gameObject() : nullptr, true);
    // Counts waits, not clock time, so the text may drift; CheckTimeOpen asks the clock again at
    // the end and starts a new countdown if the claim is not due yet.
    while (seconds > 0) {
        if (remainTime) remainTime->SetText(FormatRemainTime(seconds));
        co_await engine::WaitForSecondsRealtime{1.0f};
        --seconds;
    }
    if (remainTime) remainTime->SetText(FormatRemainTime(0));
    co_await engine::WaitForSecondsRealtime{1.0f};
    // The handle is cleared first; otherwise CheckTimeOpen would stop the very coroutine that is
    // calling it.
    checkTimeCoroutine = engine::Coroutine();
    CheckTimeOpen();
}

void PopupDailyGift::RefreshTiles() {
    const bool allowed = CanReceiveNewDailyReward();
    const int today = DayliGiftOpenDay();
    for (std::size_t i = 0; i < uiItemGifts.size(); ++i) {
        const int day = static_cast<int>(i) + 1;
        if (ItemDailyGift* tile = uiItemGifts[i].get())
            tile->InitData(CheckGiftRecived(day), CheckGiftReclaim(day), day == today, allowed);
    }
}

// ---- claims ----

void PopupDailyGift::ClaimReward() {
    if (!CanReceiveNewDailyReward()) return;  // a stale click after the day was taken
    const int day = DayliGiftOpenDay();
    SetGiftReceived(day, true);
    ClaimRewardTask(day, 1);
    IncreaseTimeDailyRewawd();
    ClosePopup();
}

void PopupDailyGift::BtnClaimRewardx2() {
    if (!CanReceiveNewDailyReward()) return;
    // The video ends later, so the callback holds the popup by Ref and tests it before use.
    engine::Ref<PopupDailyGift> self(this);
    requestVideo(
        [self] {
            PopupDailyGift* popup = self.get();
            // The video may end after a claim was made some other way; pay once only.
            if (!popup || !CanReceiveNewDailyReward()) return;
            const int day = DayliGiftOpenDay();
            SetGiftReceived(day, true);
            // With the reclaimed flag set too, a doubled day cannot be claimed again for a video.
            SetGiftReclaim(day, true);
            popup->ClaimRewardTask(day, 2);
            IncreaseTimeDailyRewawd();
            popup->ClosePopup();
        },
        RewardedPositionType::ClaimDailyGiftx2);
}

// Takes a day already received but not yet reclaimed, whatever the clock says. The flag is tested
// again when the video ends, since another request may have paid meanwhile.
void PopupDailyGift::BtnReclaimReward(int day) {
    if (day < 1 || day > kDays || !CheckGiftRecived(day) || CheckGiftReclaim(day)) return;
    engine::Ref<PopupDailyGift> self(this);
    requestVideo(
        [self, day] {
            PopupDailyGift* popup = self.get();
            if (!popup || CheckGiftReclaim(day)) return;
            SetGiftReclaim(day, true);
            popup->ClaimRewardTask(day, 1);
            popup->ClosePopup();
        },
        RewardedPositionType::ClaimDailyGiftx2);
}

// Must pick the same entries as ClaimRewardTask, or the popup would show other amounts than were
// paid. With 100 gold on day 7 and a bonus of 3 tickets, xTime 2 gives gold 200 and tickets 6.
void PopupDailyGift::RewardFigures(const std::vector<ResourcesItem>& gifts, int day, int xTime, int& gold,
                                   int& tickets) {
    gold = 0;
    tickets = 0;
    if (const ResourcesItem* g = Entry(gifts, day - 1)) AddTo(*g, xTime, gold, tickets);
    if (day == kDays) {
        if (const ResourcesItem* b = Entry(gifts, kGiftEntries - 1)) AddTo(*b, xTime, gold, tickets);
    }
}

void PopupDailyGift::ClaimRewardTask(int day, int xTime) {
    const ResourcesItem* g = Entry(dailyGifts, day - 1);
    if (!g) {
        engine::Debug::LogError("PopupDailyGift: no gift for day " + std::to_string(day) + "; nothing paid");
        return;
    }
    ResourcesDataController::AddResources(g->resourcesType, float(g->amount * xTime));
    if (day == kDays) {
        if (const ResourcesItem* b = Entry(dailyGifts, kGiftEntries - 1))
            ResourcesDataController::AddResources(b->resourcesType, float(b->amount * xTime));
    }
    int gold = 0;
    int tickets = 0;
    RewardFigures(dailyGifts, day, xTime, gold, tickets);
    RewardUIManager::Show(REWARD_TITLE, gold, tickets);
}

void PopupDailyGift::IncreaseTimeDailyRewawd() {
    SetOpenDailyGiftsTime(engine::GuardedClock::UtcNow());
    // Day 3 moves to 4; day 7 gives 8, past kDays, and wraps to 1.
    const int next = DayliGiftOpenDay() + 1;
    SetDayliGiftOpenDay(next > kDays ? 1 : next);
}
