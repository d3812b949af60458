// The daily gift in the booted game, on a guarded clock the tests drive: the 24 h rule to
// the second, the week and its wrap, the bonus on its own currency, the doubled claim and
// the reclaim through a fake gate, daylight-saving nights and a clock moved back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <ostream>
#include <string>

#include "engine/core/guarded_clock.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "game/meta/popup_daily_gift.h"
#include "game/presentation/popup_reward.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::GuardedClock;

constexpr std::int64_t kT0 = 1'798'000'000;  // 2026-12-23 UTC
constexpr std::int64_t kDay = 86'400;

// The clock is set in the constructor, before the game boots, so the start-up already sees the
// fixed wall time. From then on only After and Launch move it; frames run the popup's own
// animation and countdown but do not advance mono. Claims, the calendar day and the wait are all
// read back through PopupDailyGift.
class DailyGift : public GameFixture {
protected:
    DailyGift() { Launch(kT0); }
    // The time source captures this fixture, so it has to be removed before the fixture is gone.
    ~DailyGift() override { GuardedClock::Reset(); }

    // A launch at wall time `at`: the session's monotonic clock starts again from 0.
    void Launch(std::int64_t at) {
        // Reset before the new start, so the wall time given is paired with a monotonic reading of
        // 0.
        mono = 0;
        GuardedClock::SetMonotonicSource([this] { return mono; });
        GuardedClock::StartAtWallTime(at);
    }
    void BootToMenu() {
        Boot();
        if (popup()->isOpen()) popup()->ClosePopup();  // a new day's first scene opens it by itself
        Frames(2);
    }
    // Moves the clock without running a frame, so nothing on screen reacts until the test opens or
    // checks something. A negative value takes the clock back.
    void After(double seconds) { mono += seconds; }
    PopupDailyGift* popup() { return ui()->popupDailyGift.get(); }
    float Gold() { return ResourcesDataController::GetResource(ResourcesType::GOLD); }
    float Tickets() { return ResourcesDataController::GetResource(ResourcesType::VIDEO_TICKET); }
    bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    bool Shown(const engine::Ref<engine::Button>& b) { return b && b->gameObject()->activeInHierarchy(); }
    std::string Remain() { return popup()->remainTime->text(); }
    // The reward popup's figures as shown ("" when its line is hidden).
    std::string ShownFigure(bool gold) {
        // The search includes inactive objects, so a hidden reward popup is found as well. The
        // answer "none" means no popup is shown, which keeps it apart from the empty text of a
        // hidden line.
        PopupReward* reward = engine::FindObjectOfType<PopupReward>(true);
        if (!reward || !reward->isShown()) return "none";
        const auto& line = gold ? reward->coinReward : reward->ticketReward;
        if (!line || !line->activeSelf()) return "";
        return (gold ? reward->coinAmount : reward->ticketAmount)->text();
    }
    // A plain claim pays the day once and leaves it open to a reclaim, while the doubled claim
    // closes the day for good. The reward popup it brings up is dismissed so that the next step
    // starts from the menu.
    void ClaimPlainly() {
        popup()->OpenPopup(nullptr);
        ASSERT_TRUE(Shown(popup()->btnClaim)) << "no claim offered";
        popup()->ClaimReward();
        DismissReward();
    }
    // The player closes the reward popup before touching the menu again.
    void DismissReward() {
        if (PopupReward* reward = engine::FindObjectOfType<PopupReward>(true)) reward->HidePopup();
        Frames(1);
    }

    // Seconds since the last Launch, read by the clock through the captured fixture.
    double mono = 0;
};

TEST_F(DailyGift, AFreshInstallClaimsDayOneFromTheMenuAndMovesToDayTwo) {
    BootToMenu();
    EXPECT_TRUE(ui()->notiDailyGift->activeSelf()) << "the badge shows a claim is possible";
    ASSERT_TRUE(input.Click(*ui()->btnDailyGift));
    Frames(1);
    ASSERT_TRUE(popup()->isOpen());
    EXPECT_TRUE(Shown(popup()->btnClaim));
    EXPECT_TRUE(Shown(popup()->btnClaimx2));
    EXPECT_FALSE(Shown(popup()->btnClose));
    EXPECT_FALSE(popup()->remainTime->gameObject()->activeSelf());
    EXPECT_TRUE(Shown(popup()->uiItemGifts[0]->btnSelected)) << "day 1 is today";
    for (int i = 1; i < 7; ++i) EXPECT_FALSE(Shown(popup()->uiItemGifts[i]->btnSelected)) << "tile " << i;
    Frames(20);  // past the opening animation

    // Taken just before the click. The comparison after it relies on the first day's gift being
    // gold.
    const float gold = Gold();
    ASSERT_TRUE(input.Click(*popup()->btnClaim->GetComponent<engine::Button>()));
    Frames(1);
    EXPECT_FLOAT_EQ(Gold(), gold + popup()->dailyGifts[0].amount);
    // The calendar moves on at the claim itself, not when the next gift becomes available, so day
    // 2 is already today while its claim is still a day away.
    EXPECT_EQ(PopupDailyGift::DayliGiftOpenDay(), 2);
    EXPECT_TRUE(PopupDailyGift::CheckGiftRecived(1));
    EXPECT_FALSE(popup()->isOpen());
    EXPECT_FALSE(ui()->notiDailyGift->activeSelf()) << "closing the popup refreshes the badge";
    PopupReward* reward = engine::FindObjectOfType<PopupReward>(true);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->title->text(), "每日奖励成功");
}

TEST_F(DailyGift, ReopeningAfterAClaimShowsTheCloseButtonAndACountdownFrom235959) {
    BootToMenu();
    ClaimPlainly();
    // One second after the claim, 86400 - 1 = 86399 s remain, which reads 23:59:59.
    After(1);
    ui()->BtnShowPopupDailyGift();
    EXPECT_FALSE(Shown(popup()->btnClaim));
    EXPECT_FALSE(Shown(popup()->btnClaimx2));
    EXPECT_TRUE(Shown(popup()->btnClose));
    EXPECT_EQ(Remain(), "23:59:59");
    // The fixture's clock stands still while frames run, so the second that drops off here is
    // counted by the open popup itself.
    Frames(52);  // a little over one real second
    EXPECT_EQ(Remain(), "23:59:58");
    EXPECT_FALSE(Shown(popup()->uiItemGifts[1]->btnSelected)) << "day 2 is today but cannot be claimed yet";
    EXPECT_TRUE(Shown(popup()->uiItemGifts[0]->btnReclaim)) << "day 1, claimed plainly, may be reclaimed";
    ASSERT_TRUE(input.Click(*popup()->btnClose->GetComponent<engine::Button>()));
    Frames(1);
    EXPECT_FALSE(popup()->isOpen());
}

TEST_F(DailyGift, TheNextGiftIsRefusedAt235951AndAllowedAt235952AfterAClaim) {
    BootToMenu();
    ClaimPlainly();
    // 23 * 3600 + 59 * 60 + 51 = 86391 s, which leaves 9 s of the day and is still refused. One
    // second later 8 s are left and the gift opens, so the limit lies slightly before the full 24
    // hours.
    After(23 * 3600 + 59 * 60 + 51);
    EXPECT_FALSE(PopupDailyGift::CanReceiveNewDailyReward());
    EXPECT_FALSE(ui()->CheckNotiDailyGift());
    EXPECT_FALSE(ui()->notiDailyGift->activeSelf());
    After(1);
    EXPECT_TRUE(PopupDailyGift::CanReceiveNewDailyReward());
    // The check also updates the badge: it returns the answer and sets notiDailyGift to match,
    // which is why the object is read after it.
    EXPECT_TRUE(ui()->CheckNotiDailyGift());
    EXPECT_TRUE(ui()->notiDailyGift->activeSelf());
}

TEST_F(DailyGift, AWeekPaysEachDaysGiftAndTheBonusOnDaySevenThenStartsAgainAtDayOne) {
    BootToMenu();
    const std::vector<ResourcesItem>& gifts = popup()->dailyGifts;
    // Seven entries for the days and an eighth, at index 7, for the bonus that comes with day 7.
    ASSERT_EQ(gifts.size(), 8u);
    for (int week = 1; week <= 2; ++week) {
        for (int day = 1; day <= 7; ++day) {
            SCOPED_TRACE("week " + std::to_string(week) + " day " + std::to_string(day));
            ASSERT_EQ(PopupDailyGift::DayliGiftOpenDay(), day);
            // The expected totals are built up before the claim. On day 7 the gift and the bonus
            // may fall on the same currency or on two, and both amounts are added either way.
            float gold = Gold(), tickets = Tickets();
            const ResourcesItem& g = gifts[day - 1];
            (g.resourcesType == ResourcesType::GOLD ? gold : tickets) += g.amount;
            if (day == 7) (gifts[7].resourcesType == ResourcesType::GOLD ? gold : tickets) += gifts[7].amount;
            ClaimPlainly();
            EXPECT_FLOAT_EQ(Gold(), gold);
            EXPECT_FLOAT_EQ(Tickets(), tickets);
            EXPECT_FALSE(PopupDailyGift::CanReceiveNewDailyReward()) << "one claim a day";
            // A full day passes the limit with a few seconds to spare, so the next round of the
            // loop can claim.
            After(kDay);
        }
        EXPECT_EQ(PopupDailyGift::DayliGiftOpenDay(), 1) << "day 7 wraps to day 1";
    }
    // In the second week every earlier day still shows its plain claim with a reclaim button.
    popup()->OpenPopup(nullptr);
    EXPECT_TRUE(Shown(popup()->uiItemGifts[0]->btnSelected));
    // Tiles 1 to 6 are days 2 to 7. Their claims from the week before still stand, while tile 0 is
    // today and waits for a new one.
    for (int i = 1; i < 7; ++i) EXPECT_TRUE(Shown(popup()->uiItemGifts[i]->btnReclaim)) << "tile " << i;
}

TEST_F(DailyGift, DaySevenShowsItsOwnGoldAndATicketBonusAsTickets) {
    BootToMenu();
    // Different currencies for the day and its bonus, so a figure put on the wrong line, or the
    // two added together, would show.
    popup()->dailyGifts[6] = {ResourcesType::GOLD, 500};
    popup()->dailyGifts[7] = {ResourcesType::VIDEO_TICKET, 3};
    // Pays day 7 directly, without first claiming the six days before it.
    popup()->ClaimRewardTask(7, 1);
    EXPECT_EQ(ShownFigure(true), PopupReward::AmountText(500));
    EXPECT_EQ(ShownFigure(false), PopupReward::AmountText(3));
}

// One row for RewardFigures on day 7: the day's gift, the bonus, the multiplier and the two sums
// expected. The multiplier covers the bonus too, so 2 tickets and a 1 ticket bonus taken twice
// give (2 + 1) * 2 = 6.
struct FigureCase {
    const char* name;
    ResourcesItem day7;
    ResourcesItem bonus;
    int xTime;
    int gold;
    int tickets;
};
// GoogleTest finds this by argument type and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const FigureCase& c, std::ostream* os) { *os << c.name; }


class DailyGiftFigures : public ::testing::TestWithParam<FigureCase> {};

TEST_P(DailyGiftFigures, AddEachAmountToItsOwnCurrency) {
    const FigureCase& c = GetParam();
    std::vector<ResourcesItem> gifts(8, ResourcesItem{ResourcesType::GOLD, 10});
    gifts[6] = c.day7;
    gifts[7] = c.bonus;
    // Starting at -1 tells a figure that was set to 0 from one that was never written.
    int gold = -1, tickets = -1;
    PopupDailyGift::RewardFigures(gifts, 7, c.xTime, gold, tickets);
    EXPECT_EQ(gold, c.gold);
    EXPECT_EQ(tickets, c.tickets);
    // The same variables are passed again with the day 7 sums still in them, so this also shows
    // that the figures are replaced and not added to. Day 6 holds 10 gold, giving 10 times the
    // multiplier.
    PopupDailyGift::RewardFigures(gifts, 6, c.xTime, gold, tickets);
    EXPECT_EQ(gold, 10 * c.xTime) << "no bonus before day 7";
    EXPECT_EQ(tickets, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DailyGiftFigures,
    ::testing::Values(
        FigureCase{"GoldDayGoldBonus", {ResourcesType::GOLD, 500}, {ResourcesType::GOLD, 250}, 1, 750, 0},
        FigureCase{"GoldDayTicketBonus", {ResourcesType::GOLD, 500}, {ResourcesType::VIDEO_TICKET, 3}, 1, 500, 3},
        FigureCase{"TicketDayTicketBonusDoubled", {ResourcesType::VIDEO_TICKET, 2}, {ResourcesType::VIDEO_TICKET, 1}, 2,
                   0, 6},
        FigureCase{"TicketDayGoldBonus", {ResourcesType::VIDEO_TICKET, 2}, {ResourcesType::GOLD, 300}, 1, 300, 2}),
    [](const ::testing::TestParamInfo<FigureCase>& info) { return std::string(info.param.name); });

struct RemainCase {
    std::int64_t seconds;
    const char* shown;
};
void PrintTo(const RemainCase& c, std::ostream* os) { *os << c.seconds << " s"; }

class DailyGiftCountdown : public ::testing::TestWithParam<RemainCase> {};

// Hours are not wrapped at a day or padded: 90000 s is 25:00:00, and 5 h 3 min 9 s is 5:03:09. A
// time that has run past zero reads 0:00:00.
TEST_P(DailyGiftCountdown, ShowsTotalHoursMinutesAndSeconds) {
    EXPECT_EQ(PopupDailyGift::FormatRemainTime(GetParam().seconds), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, DailyGiftCountdown,
                         ::testing::Values(RemainCase{90'000, "25:00:00"}, RemainCase{86'399, "23:59:59"},
                                           RemainCase{5 * 3600 + 3 * 60 + 9, "5:03:09"}, RemainCase{0, "0:00:00"},
                                           RemainCase{-42, "0:00:00"}),
                         [](const ::testing::TestParamInfo<RemainCase>& info) {
                             // A test name cannot contain a minus sign. The -42 case is therefore
                             // called Seconds0Negative, which also keeps it apart from Seconds0.
                             return "Seconds" + std::to_string(info.param.seconds < 0 ? 0 : info.param.seconds) +
                                    (info.param.seconds < 0 ? "Negative" : "");
                         });

// A fake gate: records the reason and answers with the chosen outcome at once.
struct FakeGate {
    bool complete = true;
    int asked = 0;
    RewardedPositionType position = RewardedPositionType::None;
    // The returned function captures this gate, so the gate must outlive the popup's use of it.
    // When complete is false, success is simply not called, which is all the popup gets to see of
    // a failed video.
    PopupDailyGift::VideoRequest Request() {
        return [this](std::function<void()> success, RewardedPositionType p) {
            ++asked;
            position = p;
            if (complete) success();
        };
    }
};

class DailyGiftVideo : public DailyGift, public ::testing::WithParamInterface<bool> {};

// Run once for each outcome. On success the payment, the claim mark, the reclaim mark and the
// calendar change together; on failure none of them may move and the popup stays open for another
// try.
TEST_P(DailyGiftVideo, ADoubledClaimPaysTwiceAndMarksTheDayDoneOnlyWhenTheVideoCompletes) {
    const bool complete = GetParam();
    BootToMenu();
    FakeGate gate{complete};
    // The popup belongs to the loaded scene, so its video request can be replaced only after the
    // boot.
    popup()->requestVideo = gate.Request();
    popup()->dailyGifts[0] = {ResourcesType::GOLD, 100};
    const float gold = Gold();
    popup()->OpenPopup(nullptr);
    ASSERT_TRUE(input.Click(*popup()->btnClaimx2->GetComponent<engine::Button>()));
    Frames(1);
    EXPECT_EQ(gate.asked, 1);
    EXPECT_EQ(gate.position, RewardedPositionType::ClaimDailyGiftx2);
    EXPECT_FLOAT_EQ(Gold(), gold + (complete ? 200.0f : 0.0f));
    EXPECT_EQ(PopupDailyGift::CheckGiftRecived(1), complete);
    // The doubled claim uses up the reclaim as well, otherwise the day could be paid a third time.
    EXPECT_EQ(PopupDailyGift::CheckGiftReclaim(1), complete);
    EXPECT_EQ(PopupDailyGift::DayliGiftOpenDay(), complete ? 2 : 1);
    EXPECT_EQ(popup()->isOpen(), !complete) << "a failed video leaves the popup open";
    if (complete) {
        popup()->OpenPopup(nullptr);
        EXPECT_TRUE(Shown(popup()->uiItemGifts[0]->giftDone));
        EXPECT_FALSE(Shown(popup()->uiItemGifts[0]->btnReclaim));
    }
}

TEST_P(DailyGiftVideo, AReclaimPaysTheDayOnceMoreWithoutMovingTheCalendarOrTheClaimTime) {
    const bool complete = GetParam();
    BootToMenu();
    for (int day = 1; day <= 3; ++day) {
        ClaimPlainly();
        After(kDay);
    }
    // The loop ended a full day after the third claim. Going back a day and on an hour puts the
    // clock 3600 s after it, so day 3 can be reclaimed while day 4 cannot be claimed yet.
    After(-kDay + 3600);  // an hour after day 3's claim: no new claim yet
    const engine::DateTime claimTime = PopupDailyGift::OpenDailyGiftsTime();
    FakeGate gate{complete};
    popup()->requestVideo = gate.Request();
    // Changed to a ticket after the claims were made, so the reclaim shows up in the tickets alone
    // and gold must stay as it was.
    popup()->dailyGifts[2] = {ResourcesType::VIDEO_TICKET, 1};
    const float gold = Gold(), tickets = Tickets();
    popup()->OpenPopup(nullptr);
    ASSERT_TRUE(Shown(popup()->uiItemGifts[2]->btnReclaim));
    Frames(20);
    ASSERT_TRUE(input.Click(*popup()->uiItemGifts[2]->btnReclaim));
    Frames(1);
    EXPECT_EQ(gate.position, RewardedPositionType::ClaimDailyGiftx2);
    EXPECT_FLOAT_EQ(Tickets(), tickets + (complete ? 1.0f : 0.0f));
    EXPECT_FLOAT_EQ(Gold(), gold);
    EXPECT_EQ(PopupDailyGift::CheckGiftReclaim(3), complete);
    EXPECT_EQ(PopupDailyGift::DayliGiftOpenDay(), 4);
    EXPECT_EQ(PopupDailyGift::OpenDailyGiftsTime(), claimTime);
    EXPECT_EQ(popup()->isOpen(), !complete);
}

INSTANTIATE_TEST_SUITE_P(Outcome, DailyGiftVideo, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "VideoCompleted" : "VideoFailed");
                         });

// A claim on the evening before a clock change. In spring the local clock skips an hour, so 24
// real hours after 20:00 it reads 21:00, an advance of 25 hours; in autumn it repeats one and
// reads 19:00, an advance of 23.
struct DstCase {
    const char* name;
    const char* tz;
    int year, month, day, hour;  // the claim, in local time, the evening before the change
    double localHoursToNextClaim;  // the local clock's advance over the next 24 real hours
};
void PrintTo(const DstCase& c, std::ostream* os) { *os << c.name; }


// Sets the process time zone for one case and puts back what was there. Whether TZ existed is kept
// separately, because an empty value and an unset one do not mean the same.
class DailyGiftDst : public DailyGift, public ::testing::WithParamInterface<DstCase> {
protected:
    DailyGiftDst() {
        const char* old = std::getenv("TZ");
        hadTz = old != nullptr;
        // Copied into a string because the pointer from getenv may no longer be valid after
        // setenv.
        if (old) savedTz = old;
        setenv("TZ", GetParam().tz, 1);
        // Makes the C library read the changed TZ; the destructor needs the same call after
        // restoring it.
        tzset();
    }
    ~DailyGiftDst() override {
        if (hadTz) setenv("TZ", savedTz.c_str(), 1); else unsetenv("TZ");
        tzset();
    }
    bool hadTz = false;
    std::string savedTz;
};

TEST_P(DailyGiftDst, TheNextClaimComesTwentyFourRealHoursLaterAcrossTheChangeNight) {
    const DstCase& c = GetParam();
    // Local kind, so the conversion to universal time uses the zone that the constructor has just
    // set. Create gives no value for a date that does not exist, hence the check.
    const auto local = engine::DateTime::Create(c.year, c.month, c.day, c.hour, 0, 0, 0, engine::DateTimeKind::Local);
    ASSERT_TRUE(local.has_value());
    const std::int64_t claimAt = local->ToUniversalTime().ToUnixSeconds();
    Launch(claimAt);
    BootToMenu();
    ClaimPlainly();
    EXPECT_EQ(PopupDailyGift::OpenDailyGiftsTime().ToUnixSeconds(), claimAt);
    After(1);
    popup()->OpenPopup(nullptr);
    EXPECT_EQ(Remain(), "23:59:59") << "the night's hour change does not reach the countdown";
    // With the second already passed this makes 86391 s since the claim, leaving 9 s and a
    // refusal. The next second leaves 8 s and allows the claim, the same limit as on an ordinary
    // night.
    After(86'391 - 1);
    EXPECT_FALSE(PopupDailyGift::CanReceiveNewDailyReward());
    EXPECT_EQ(PopupDailyGift::SecondsToNextClaim(), 9);
    After(1);
    EXPECT_TRUE(PopupDailyGift::CanReceiveNewDailyReward());
    // The local clock did jump: the claim is at another local hour the next day.
    const engine::TimeSpan localAdvance = GuardedClock::LocalNow() - *local;
    // The clock stands 86392 s after the claim, 8 s short of a day. That is about 0.002 h and well
    // inside the tolerance, while a missing hour change would be off by a whole hour.
    EXPECT_NEAR(localAdvance.TotalHours(), c.localHoursToNextClaim, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Nights, DailyGiftDst,
    ::testing::Values(DstCase{"BerlinSpring", "Europe/Berlin", 2026, 3, 28, 20, 25.0},
                      DstCase{"BerlinAutumn", "Europe/Berlin", 2026, 10, 24, 20, 23.0},
                      DstCase{"NewYorkSpring", "America/New_York", 2026, 3, 7, 20, 25.0},
                      DstCase{"NewYorkAutumn", "America/New_York", 2026, 10, 31, 20, 23.0}),
    [](const ::testing::TestParamInfo<DstCase>& info) { return std::string(info.param.name); });

struct BackCase {
    const char* name;
    std::int64_t back;  // how far the wall clock at the next launch lies behind the claim
};
void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }


class DailyGiftClockBack : public DailyGift, public ::testing::WithParamInterface<BackCase> {};

TEST_P(DailyGiftClockBack, GrantsNoClaimNoNewDayAndNoNegativeCountdown) {
    // Ten days after the fixture's first launch. The one-hour case lands between the two, and the
    // one-month case goes back to before that launch.
    const std::int64_t claimAt = kT0 + 10 * kDay;
    Launch(claimAt);
    BootToMenu();
    ClaimPlainly();
    // The same booted game now sees a claim time that lies in the future, which would make a plain
    // difference of the two times negative.
    Launch(claimAt - GetParam().back);  // the device clock was put back before this launch
    EXPECT_FALSE(PopupDailyGift::CanReceiveNewDailyReward());
    EXPECT_FALSE(ui()->CheckNotiDailyGift());
    EXPECT_EQ(PopupDailyGift::DayliGiftOpenDay(), 2);
    // The wait is bounded at both ends: above zero, so setting the clock back does not open the
    // gift, and at most a day even when the claim lies a month ahead.
    const std::int64_t left = PopupDailyGift::SecondsToNextClaim();
    EXPECT_GT(left, 0);
    EXPECT_LE(left, kDay) << "never more than a day's wait";
    popup()->OpenPopup(nullptr);
    EXPECT_FALSE(Shown(popup()->btnClaim));
    EXPECT_EQ(Remain().find('-'), std::string::npos) << Remain();
    // The claim button is hidden here, so the call reaches ClaimReward past the screen's own
    // check, and the method has to refuse by itself.
    popup()->ClaimReward();  // a stale press grants nothing
    EXPECT_EQ(PopupDailyGift::DayliGiftOpenDay(), 2);
    // Nine seconds before the reported wait is over the claim is still refused; after those nine
    // it is allowed. The wait therefore runs down with the clock and does not start again at each
    // check.
    After(double(left) - 9);
    EXPECT_FALSE(PopupDailyGift::CanReceiveNewDailyReward());
    After(9);
    EXPECT_TRUE(PopupDailyGift::CanReceiveNewDailyReward()) << "the gift is never locked out for good";
}

INSTANTIATE_TEST_SUITE_P(Cases, DailyGiftClockBack,
                         ::testing::Values(BackCase{"AnHour", 3600}, BackCase{"AMonth", 30 * kDay}),
                         [](const ::testing::TestParamInfo<BackCase>& info) { return std::string(info.param.name); });

}  // namespace
