// The one-line notice and the reward popups of the notices' canvas.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/object_api.h"
#include "engine/core/time.h"
#include "engine/input/input_driver.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/content/notices_setup.h"
#include "game/content/ui_builder.h"
#include "game/presentation/notify_manager.h"
#include "game/presentation/popup_reward.h"
#include "game/presentation/reward_ui_manager.h"

namespace {

// Sets up the notices' canvas in a bare world and checks its two kinds of message: the one-line
// notice, which leaves by itself, and the reward popups, which stay until closed. Tests call the
// static Show functions or the manager directly, advance the world in frames of a sixtieth of a
// second and read back text, opacity, position and scale. Touches go through the input driver and
// are checked after one more frame. Several tests freeze game time to show that these messages run
// on real time, and the destructor restores it.
class NoticesCanvas : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    NoticesCanvas() {
        engine::PlayerPrefs::UseMemoryStore();
        // Registering just stores the function; loading the scene on the next line runs it and
        // fills the handles in made. The tests depend on those handles, so the order matters.
        engine::SceneManager::RegisterScene("Boot", [this](engine::Scene&) { made = SetUpNotices(); });
        world.LoadFirstScene("Boot");
    }
    ~NoticesCanvas() override { engine::Time::timeScale = 1; }

    void RunFor(double seconds) {
        // The small margin absorbs the error of adding sixtieths: 0.3 s is 18 frames, and a sum
        // landing just under 0.3 would otherwise run a 19th.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) world.Frame(kFrame);
    }
    float NoticeAlpha() const { return made.notify->popup->GetComponent<engine::CanvasGroup>()->alpha(); }
    // Includes hidden popups, so it counts the ones ever made, while ShownPopups counts those on
    // screen. Comparing the two tells reuse from creation.
    static std::vector<PopupReward*> Popups() { return engine::FindObjectsOfType<PopupReward>(true); }
    static std::vector<PopupReward*> ShownPopups() { return engine::FindObjectsOfType<PopupReward>(); }
    // Searches by object name and returns null when the popup has no such button.
    static engine::Button* CloseOf(PopupReward* popup) {
        for (engine::Button* b : popup->gameObject()->GetComponentsInChildren<engine::Button>())
            if (b->gameObject()->name == "HidePopup") return b;
        return nullptr;
    }
    // The card is taken to be the title's direct parent; the punch is measured on its scale.
    static engine::GameObject* Card(PopupReward* popup) {
        return popup->title->transform()->parent()->gameObject();
    }

    engine::World world;
    engine::InputDriver input;
    Notices made;
};

TEST_F(NoticesCanvas, ANoticeFadesInAndGoesByItselfOneAndAHalfSecondsLaterInRealTime) {
    engine::Time::timeScale = 0;  // a frozen game does not hold the notice up
    NotifyManager::Show("没有足够金币!");
    EXPECT_EQ(made.notify->shownText(), "没有足够金币!");
    // The checks fall at 0.3, 1.35, 1.45 and 1.55 s after the call, the last two on either side of
    // the 1.5 s end.
    RunFor(0.3);
    EXPECT_FLOAT_EQ(NoticeAlpha(), 1.0f) << "faded in";
    RunFor(1.05);
    EXPECT_TRUE(made.notify->isShown());
    RunFor(0.1);
    EXPECT_TRUE(made.notify->isShown());
    EXPECT_LT(NoticeAlpha(), 1.0f) << "fading out in its last 0.3 s";
    RunFor(0.1);
    EXPECT_FALSE(made.notify->isShown());
    EXPECT_EQ(made.notify->shownText(), "");
}

TEST_F(NoticesCanvas, TwoNoticesOneSecondApartShowTheSecondUntilOneAndAHalfSecondsAfterIt) {
    made.notify->ShowPopup("Upgrade Succes");
    // The first notice would end at 1.5 s. The checks at 2.0 and 2.45 s fail if its timer still
    // runs after being replaced, and by 2.55 s the second must be gone as well.
    RunFor(1.0);
    made.notify->ShowPopup("购买!");
    EXPECT_EQ(made.notify->shownText(), "购买!");
    RunFor(1.0);
    EXPECT_TRUE(made.notify->isShown()) << "2 s after the first call, 1 s after the second";
    RunFor(0.45);
    EXPECT_TRUE(made.notify->isShown());
    EXPECT_EQ(made.notify->shownText(), "购买!");
    RunFor(0.1);
    EXPECT_FALSE(made.notify->isShown()) << "gone 1.5 s after the second call";
}

TEST_F(NoticesCanvas, ANoticeDuringTheFadeOutStaysFullyShown) {
    made.notify->ShowPopup("继续尝试!");
    // The fade-out starts at 1.2 s, so this is 0.05 s into it with about 0.25 s left. An old fade
    // still running would pull the new notice's opacity down.
    RunFor(1.25);  // early in the fade-out, which would outlast the new fade-in
    ASSERT_LT(NoticeAlpha(), 1.0f) << "the first is fading out";
    made.notify->ShowPopup("Rewarded not available");
    RunFor(0.5);
    EXPECT_TRUE(made.notify->isShown());
    EXPECT_FLOAT_EQ(NoticeAlpha(), 1.0f) << "the old fade-out must not take the new notice with it";
    RunFor(0.55);
    EXPECT_FLOAT_EQ(NoticeAlpha(), 1.0f) << "still fully shown before its own fade-out";
    RunFor(0.4);
    EXPECT_TRUE(made.notify->isShown()) << "1.45 s after the second call";
    RunFor(0.1);
    EXPECT_FALSE(made.notify->isShown());
}

TEST_F(NoticesCanvas, ANoticeNeverTakesATouchMeantForWhatIsUnderIt) {
    engine::GameObject* screen = ui_build::Canvas("Screen", 20);
    engine::Button* under = ui_build::LabelButton("Under", screen, {0.5f, 1.0f}, {0, -260}, {600, 100}, "x",
                                                  engine::Color::White());
    int clicks = 0;
    // The count is raised by the button itself, so a touch caught by the notice would leave it at
    // zero.
    under->onClick.AddListener([&] { ++clicks; });
    made.notify->ShowPopup("购买!");
    RunFor(0.3);
    ASSERT_TRUE(input.Click(*under));
    world.Frame(kFrame);
    EXPECT_EQ(clicks, 1);
}

// The two flags say which lines must be visible. The text of a hidden line is left empty here and
// is not compared.
struct RewardCase {
    const char* name;
    int gold;
    int tickets;
    bool coinLine;
    const char* coinText;
    bool ticketLine;
    const char* ticketText;
};
void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }


class RewardLines : public NoticesCanvas, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardLines, ShowOnlyTheAmountsReceived) {
    const RewardCase& c = GetParam();
    RewardUIManager::Show("每日奖励成功", c.gold, c.tickets);
    ASSERT_EQ(ShownPopups().size(), 1u);
    PopupReward* popup = ShownPopups().front();
    EXPECT_EQ(popup->title->plainText(), "每日奖励成功");
    EXPECT_EQ(popup->coinReward->activeSelf(), c.coinLine);
    EXPECT_EQ(popup->ticketReward->activeSelf(), c.ticketLine);
    if (c.coinLine) {
        EXPECT_EQ(popup->coinAmount->plainText(), c.coinText);
    }
    if (c.ticketLine) {
        EXPECT_EQ(popup->ticketAmount->plainText(), c.ticketText);
    }
}

// Where the line's middle is on the screen, in pixels up from the bottom.
float MiddleOf(const engine::GameObject& line) {
    const engine::Rect r = engine::ui::GeometryOf(line).ScreenBounds();
    return r.y + 0.5f * r.height;
}

// Uses one popup three times: with both lines for reference, with the case's lines, then with both
// again. If the lines' middles were at 600 and 500, the reference would be 550, and a single line
// must move there. The last showing proves that the move is undone.
TEST_P(RewardLines, LeaveNoGapWhereAHiddenLineWouldBe) {
    const RewardCase& c = GetParam();
    RewardUIManager::Show("收到的奖励", 250, 1);
    PopupReward* popup = ShownPopups().front();
    const float coinAt = MiddleOf(*popup->coinReward);
    const float both = 0.5f * (coinAt + MiddleOf(*popup->ticketReward));
    ASSERT_GT(MiddleOf(*popup->coinReward), MiddleOf(*popup->ticketReward) + 50.0f) << "the gold line is on top";
    popup->HidePopup();
    RewardUIManager::Show("每日奖励成功", c.gold, c.tickets);
    // The positions can be compared only if the same popup came back, so this is required before
    // measuring.
    ASSERT_EQ(ShownPopups(), std::vector<PopupReward*>{popup});
    float sum = 0.0f;
    int shown = 0;
    for (const engine::GameObject* line : {popup->coinReward.get(), popup->ticketReward.get()})
        if (line->activeSelf()) {
            sum += MiddleOf(*line);
            ++shown;
        }
    ASSERT_GT(shown, 0);
    EXPECT_NEAR(sum / static_cast<float>(shown), both, 0.5f) << "the lines shown sit about the same middle";
    popup->HidePopup();
    RewardUIManager::Show("收到的奖励", 250, 1);
    EXPECT_NEAR(MiddleOf(*popup->coinReward), coinAt, 0.5f) << "both lines back in their places";
}

// Covers both lines, tickets alone and gold alone. A case with neither would fail the check that
// at least one line is shown.
INSTANTIATE_TEST_SUITE_P(Rewards, RewardLines,
                         ::testing::Values(RewardCase{"GoldAndATicket", 250, 1, true, "+250", true, "+1"},
                                           RewardCase{"TicketsOnly", 0, 20, false, "", true, "+20"},
                                           RewardCase{"GoldOnly", 75, 0, true, "+75", false, ""}),
                         [](const ::testing::TestParamInfo<RewardCase>& info) { return std::string(info.param.name); });

// The first reward turns the gold line on, so the second, with 0 gold, has to turn it off and not
// merely leave it untouched.
TEST_F(NoticesCanvas, AReusedPopupHidesALineItShowedBefore) {
    RewardUIManager::Show("收到的奖励", 250, 1);
    PopupReward* popup = ShownPopups().front();
    popup->HidePopup();
    RewardUIManager::Show("每天收到的票", 0, 20);
    ASSERT_EQ(ShownPopups(), std::vector<PopupReward*>{popup});
    EXPECT_FALSE(popup->coinReward->activeSelf());
    EXPECT_EQ(popup->ticketAmount->plainText(), "+20");
    EXPECT_EQ(popup->title->plainText(), "每天收到的票");
}

TEST_F(NoticesCanvas, ASecondRewardStacksOnTopAndAThirdReusesTheLastMadeOnce) {
    RewardUIManager::Show("收到的奖励", 250, 1);
    PopupReward* first = ShownPopups().front();
    RewardUIManager::Show("每天收到的票", 0, 20);
    ASSERT_EQ(ShownPopups().size(), 2u);
    // This handle follows the most recently made popup, which is why it differs from the first one
    // here and names the one reused at the end.
    PopupReward* second = made.rewards->popupRewardInstances.get();
    ASSERT_NE(second, first);
    EXPECT_TRUE(first->isShown()) << "the first stays until the player closes it";
    EXPECT_GT(second->transform()->GetSiblingIndex(), first->transform()->GetSiblingIndex()) << "made on top";

    // The player closes them as they lie: the top one first; its backdrop covers the other.
    engine::Button* firstClose = CloseOf(first);
    ASSERT_TRUE(input.Click(*firstClose));
    world.Frame(kFrame);
    EXPECT_TRUE(first->isShown()) << "the popup on top swallows the touch";
    EXPECT_FALSE(second->isShown());
    ASSERT_TRUE(input.Click(*firstClose));
    world.Frame(kFrame);
    EXPECT_FALSE(first->isShown());

    RewardUIManager::Show("每日奖励成功", 40, 0);
    EXPECT_EQ(Popups().size(), 2u) << "no third popup is made";
    EXPECT_EQ(ShownPopups(), std::vector<PopupReward*>{second}) << "the most recently made one is reused";
    EXPECT_EQ(second->coinAmount->plainText(), "+40");
}

TEST_F(NoticesCanvas, APopupOpensWithItsPunchInRealTimeEachTimeItIsShown) {
    engine::Time::timeScale = 0;
    // The second round shows the popup again after hiding it, so an opening animation that played
    // just once would fail there.
    for (int round = 0; round < 2; ++round) {
        RewardUIManager::Show("收到的奖励", 250, 1);
        PopupReward* popup = made.rewards->popupRewardInstances.get();
        engine::Transform* card = Card(popup)->transform();
        float furthest = 0;
        // Keeps the largest departure from normal size over 12 frames, 0.2 s, so the test does not
        // depend on which frame holds the peak or on whether the card grows or shrinks.
        for (int i = 0; i < 12; ++i) {
            world.Frame(kFrame);
            furthest = std::max(furthest, std::abs(card->localScale().x - 1.0f));
        }
        EXPECT_GT(furthest, 0.02f) << "round " << round;
        RunFor(0.5);
        EXPECT_NEAR(card->localScale().x, 1.0f, 1e-4f) << "round " << round;
        popup->HidePopup();
    }
}

TEST_F(NoticesCanvas, AnOpenPopupSwallowsTouchesMeantForTheScreensUnderIt) {
    engine::GameObject* screen = ui_build::Canvas("Screen", 20);
    engine::Button* under =
        ui_build::LabelButton("Under", screen, {0.5f, 0.5f}, {0, 600}, {400, 100}, "x", engine::Color::White());
    int clicks = 0;
    under->onClick.AddListener([&] { ++clicks; });
    // The same button is pressed twice, with the popup open and after it is closed. The second
    // press proves that the button could be reached, so the zero before it is the popup's doing.
    RewardUIManager::Show("收到的奖励", 250, 1);
    ASSERT_TRUE(input.Click(*under));
    world.Frame(kFrame);
    EXPECT_EQ(clicks, 0);
    ASSERT_TRUE(input.Click(*CloseOf(ShownPopups().front())));
    world.Frame(kFrame);
    EXPECT_TRUE(ShownPopups().empty());
    ASSERT_TRUE(input.Click(*under));
    world.Frame(kFrame);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
