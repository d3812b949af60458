// The ticket shop over a stand-in "Gameplay", in the game's real first scene: its balances,
// the free-ticket video (asked for through a replaceable request) and the way back.
#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/input_driver.h"
#include "engine/ui/button.h"
#include "game/content/gameplay_scene.h"
#include "game/meta/ui_resources_change.h"
#include "game/meta/ui_shop_ticket_controller.h"
#include "game/presentation/notify_manager.h"
#include "game/presentation/popup_reward.h"
#include "tests/game/flow/flow_test_support.h"
#include "tests/game/meta/meta_test_support.h"

using R = ResourcesDataController;

namespace {

// Each test starts with the shop open over "Gameplay", holding 40 gold and 3 tickets. The expected
// balances below are all counted from these two numbers.
class ShopTicket : public flow_test::SceneFlow {
protected:
    void SetUp() override {
        meta_test::ResetCurrencies();
        R::isInitialized = false;  // the game-data service initialises them at boot
        Register("Gameplay");
        engine::SceneManager::RegisterScene("ShopTicket", BuildShopTicketScene);
        Boot();
        RunUntilIdle();
        // The balances are set after the boot and before the shop loads, so its displays have to
        // pick up 40 and 3 when they first show.
        R::SetResource(ResourcesType::GOLD, 40);
        R::SetResource(ResourcesType::VIDEO_TICKET, 3);
        // Loading additively keeps "Gameplay" in place underneath, which is the scene the close
        // button has to lead back to.
        loader->LoadScenesAdditive(LoadingManager::SHOPTICKET_SCENE);
        RunUntilIdle();
        ASSERT_EQ(ActiveScene(), "ShopTicket");
        shop = engine::FindObjectOfType<UIShopTicketController>();
        ASSERT_NE(shop, nullptr);
    }
    void TearDown() override { meta_test::ResetCurrencies(); }

    // Stands in for the ad gate: remembers each request so the test can answer it.
    void AnswerRequestsByHand() {
        // The callbacks are stored and not called, so a test can look at the balances between the
        // tap and the answer. This has to run before the tap, while the shop still holds its own
        // request function.
        shop->requestVideo = [this](std::function<void()> failed, std::function<void(bool)> closed,
                                    RewardedPositionType position) {
            requests.push_back({std::move(failed), std::move(closed), position});
        };
    }
    // Finds a button by its object's name; with several of that name the last one found is used. A
    // failed assertion here leaves this helper only, and the calling test goes on, which is why
    // callers check the result of the tap themselves.
    void Tap(const std::string& name) {
        engine::Button* button = nullptr;
        for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
            if (b->gameObject()->name == name) button = b;
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(input.Click(*button)) << name << " cannot be reached";
        world.Frame(kFrame);
    }
    // Reads the text on screen and not the stored amount, so a display that missed a change is
    // noticed. The fallback text equals no number, so a missing display fails the comparison.
    static std::string Balance(ResourcesType type) {
        for (UIResourcesChange* d : engine::FindObjectsOfType<UIResourcesChange>())
            if (d->resourcesType == type) return d->amount->plainText();
        return "(no display)";
    }
    static std::vector<PopupReward*> ShownPopups() { return engine::FindObjectsOfType<PopupReward>(); }
    static std::string Notice() { return NotifyManager::Instance()->shownText(); }

    struct Request {
        std::function<void()> failed;
        std::function<void(bool)> closed;
        RewardedPositionType position;
    };
    UIShopTicketController* shop = nullptr;
    std::vector<Request> requests;
    engine::InputDriver input;
};

TEST_F(ShopTicket, ShowsBothBalancesAndFollowsThem) {
    EXPECT_EQ(Balance(ResourcesType::GOLD), "40");
    EXPECT_EQ(Balance(ResourcesType::VIDEO_TICKET), "3");
    R::AddResources(ResourcesType::VIDEO_TICKET, 1);
    EXPECT_EQ(Balance(ResourcesType::VIDEO_TICKET), "4");
}

// One rewarded video turns 40 gold into 290 and 3 tickets into 4. The stored amounts and the
// displayed texts are checked separately, since either could be right without the other.
TEST_F(ShopTicket, AVideoWatchedToItsRewardPays250GoldAndATicketOnceAndShowsThePopup) {
    AnswerRequestsByHand();
    Tap("ButtonWatchAdsgetTicket");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].position, RewardedPositionType::GetFreeATicket);
    EXPECT_FLOAT_EQ(R::GetResource(ResourcesType::VIDEO_TICKET), 3) << "a held ticket never pays for this one";
    EXPECT_TRUE(ShownPopups().empty()) << "nothing before the video closes";

    // True means the video was watched as far as its reward; false is the skipped case tested
    // below.
    requests[0].closed(true);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(R::GetResource(ResourcesType::GOLD), 290);
    EXPECT_FLOAT_EQ(R::GetResource(ResourcesType::VIDEO_TICKET), 4);
    EXPECT_EQ(Balance(ResourcesType::GOLD), "290");
    EXPECT_EQ(Balance(ResourcesType::VIDEO_TICKET), "4");
    ASSERT_EQ(ShownPopups().size(), 1u);
    PopupReward* popup = ShownPopups().front();
    EXPECT_EQ(popup->title->plainText(), "收到的奖励");
    EXPECT_EQ(popup->coinAmount->plainText(), "+250");
    EXPECT_EQ(popup->ticketAmount->plainText(), "+1");
    EXPECT_EQ(Notice(), "");
    EXPECT_EQ(requests.size(), 1u) << "one tap, one request";

    Tap("HidePopup");  // the reward popup's own close, over the shop
    EXPECT_TRUE(ShownPopups().empty());
    EXPECT_EQ(ActiveScene(), "ShopTicket") << "closing the popup leaves the shop open";
}

// `answer` receives both stored callbacks and calls the one its case is about, so a single test
// body covers both ways of missing the reward.
struct NoRewardCase {
    const char* name;
    std::function<void(const std::function<void()>&, const std::function<void(bool)>&)> answer;
};
// GoogleTest finds this overload by its name and prints the case's name in place of the raw bytes
// of the struct.
void PrintTo(const NoRewardCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds GetParam() to a fixture that already derives from a GoogleTest Test;
// TestWithParam would bring in a second Test base.
class ShopTicketWithoutReward : public ShopTicket, public ::testing::WithParamInterface<NoRewardCase> {};

TEST_P(ShopTicketWithoutReward, GrantsNothingAndSaysNoVideoIsAvailable) {
    AnswerRequestsByHand();
    Tap("ButtonWatchAdsgetTicket");
    ASSERT_EQ(requests.size(), 1u);
    GetParam().answer(requests[0].failed, requests[0].closed);
    world.Frame(kFrame);
    EXPECT_FLOAT_EQ(R::GetResource(ResourcesType::GOLD), 40);
    EXPECT_FLOAT_EQ(R::GetResource(ResourcesType::VIDEO_TICKET), 3);
    EXPECT_TRUE(ShownPopups().empty());
    EXPECT_EQ(Notice(), "Rewarded not available");
}

// The last argument builds the test names from `name`, so the names must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Answers, ShopTicketWithoutReward,
    ::testing::Values(NoRewardCase{"TheVideoFailed", [](auto& failed, auto&) { failed(); }},
                      NoRewardCase{"TheVideoWasSkipped", [](auto&, auto& closed) { closed(false); }}),
    [](const ::testing::TestParamInfo<NoRewardCase>& info) { return std::string(info.param.name); });

// AnswerRequestsByHand is left out on purpose here, so the tap goes through the request function
// the shop came with.
TEST_F(ShopTicket, WithNoAdGateInTheScenesTheWatchButtonEndsWithTheNotice) {
    Tap("ButtonWatchAdsgetTicket");
    RunFor(0.5);
    EXPECT_EQ(Notice(), "Rewarded not available");
    EXPECT_FLOAT_EQ(R::GetResource(ResourcesType::GOLD), 40);
    EXPECT_FLOAT_EQ(R::GetResource(ResourcesType::VIDEO_TICKET), 3);
}

TEST_F(ShopTicket, TheCloseButtonReturnsToGameplay) {
    Tap("Close");
    RunUntilIdle();
    EXPECT_FALSE(Loaded("ShopTicket"));
    EXPECT_TRUE(Loaded("Gameplay"));
    EXPECT_EQ(ActiveScene(), "Gameplay");
    // Passing true counts inactive objects too, so a controller that was merely hidden would still
    // be found and fail the test.
    EXPECT_EQ(engine::FindObjectOfType<UIShopTicketController>(true), nullptr);
}

}  // namespace
