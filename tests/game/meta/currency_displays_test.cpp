// The balance displays, the ticket-or-video icon, the coin text's start and the pooled
// spend text.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/content/currency_widgets.h"
#include "game/meta/currency_manager.h"
#include "game/meta/icon_video_ticket_currency.h"
#include "game/meta/ui_resources_change.h"
#include "game/meta/ui_spend_text.h"
#include "tests/game/meta/meta_test_support.h"

using R = ResourcesDataController;

namespace {

using meta_test::CurrencyWorld;

// Expects the object itself, not a child, to carry the UIResourcesChange, and uses the pointer
// unchecked, so pass what BalanceDisplay returned.
std::string Shown(engine::GameObject* display) {
    return display->GetComponent<UIResourcesChange>()->amount->plainText();
}

// A rewarded button with its ticket-or-video icon.
IconVideoTicketCurrency* RewardedButton(engine::GameObject* canvas, float y) {
    engine::Button* b = ui_build::LabelButton("Rewarded", canvas, {0.5f, 0.5f}, {0, y}, {400, 120}, "观看",
                                              ui_build::Hex("#e63946"));
    return VideoOrTicketIcon(b->gameObject());
}

// Both pictures are checked, so an icon showing both or neither passes neither helper.
// activeSelf() ignores hidden parents, which lets a test ask a hidden icon which picture it was
// left with.
bool ShowsTicket(const IconVideoTicketCurrency* icon) {
    return icon->iconTicket->activeSelf() && !icon->iconVideo->activeSelf();
}
bool ShowsVideo(const IconVideoTicketCurrency* icon) {
    return icon->iconVideo->activeSelf() && !icon->iconTicket->activeSelf();
}

TEST_F(CurrencyWorld, AFreshInstallShowsNoGoldNoTicketsAndTheVideoIcon) {
    engine::GameObject* gold = BalanceDisplay(canvas, {0.5f, 1.0f}, {-170, -100}, ResourcesType::GOLD);
    engine::GameObject* tickets = BalanceDisplay(canvas, {0.5f, 1.0f}, {170, -100}, ResourcesType::VIDEO_TICKET);
    IconVideoTicketCurrency* icon = RewardedButton(canvas, 0);
    Frames(1);
    EXPECT_EQ(Shown(gold), "0");
    EXPECT_EQ(Shown(tickets), "0");
    EXPECT_TRUE(ShowsVideo(icon));
}

TEST_F(CurrencyWorld, AddingOneTicketFlipsEveryShownIconAtOnceAndAHiddenOneWhenShownAgain) {
    std::vector<IconVideoTicketCurrency*> icons = {RewardedButton(canvas, -300), RewardedButton(canvas, 0),
                                                   RewardedButton(canvas, 300)};
    IconVideoTicketCurrency* hidden = RewardedButton(canvas, 600);
    Frames(1);
    // Hidden only after a frame with no tickets, so the video picture it was left with is out of
    // date once a ticket arrives.
    hidden->gameObject()->SetActive(false);

    R::AddResources(ResourcesType::VIDEO_TICKET, 1);
    for (auto* icon : icons) EXPECT_TRUE(ShowsTicket(icon)) << "no frame is needed";
    EXPECT_TRUE(ShowsVideo(hidden)) << "a hidden icon is not listening";
    hidden->gameObject()->SetActive(true);
    EXPECT_TRUE(ShowsTicket(hidden)) << "shown again, it looks afresh";

    // Asserted because the flip back checked next would mean nothing if the spend had been
    // refused.
    ASSERT_TRUE(R::SpendResources(ResourcesType::VIDEO_TICKET, 1));
    for (auto* icon : icons) EXPECT_TRUE(ShowsVideo(icon)) << "spending the last ticket flips back";
    // The balance is now 1 - 1 + 0.5 = 0.5. An icon that tested for "more than zero" would wrongly
    // flip here; it has to ask for a whole ticket.
    R::AddResources(ResourcesType::VIDEO_TICKET, 0.5f);
    for (auto* icon : icons) EXPECT_TRUE(ShowsVideo(icon)) << "half a ticket pays for nothing";
}

// The name becomes the end of the test's name, so it must be unique in the list and hold only
// letters and digits.
struct RoundingCase {
    const char* name;
    float balance;
    const char* shown;
};
// GoogleTest finds this by argument-dependent lookup and prints the case readably in a failure;
// without it the raw bytes of the struct would appear.
void PrintTo(const RoundingCase& c, std::ostream* os) { *os << c.balance << " shows " << c.shown; }

// CurrencyWorld is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class BalanceRounding : public CurrencyWorld, public ::testing::WithParamInterface<RoundingCase> {};

TEST_P(BalanceRounding, ShowsTheNearestWholeNumberWithHalvesToTheEvenOne) {
    engine::GameObject* gold = BalanceDisplay(canvas, {0.5f, 0.5f}, {0, 0}, ResourcesType::GOLD);
    Frames(1);
    // Set after the frame, so the label has to change through the notification itself, with no
    // later frame to help it.
    R::SetResource(ResourcesType::GOLD, GetParam().balance);
    EXPECT_EQ(Shown(gold), GetParam().shown);
    // The static formatter is held to the same answer as the live label, so the two cannot drift
    // apart.
    EXPECT_EQ(UIResourcesChange::AmountText(GetParam().balance), GetParam().shown);
}

// The halves are exact in a float, so they are true ties: 2.5 goes down to 2 and 3.5 up to 4,
// where rounding halves up would give 3 and 4. 2.49 and 2.51 lie on either side of a tie. The
// million must come out in plain digits, not as 1e+06 or with separators.
INSTANTIATE_TEST_SUITE_P(
    Balances, BalanceRounding,
    ::testing::Values(RoundingCase{"TwoAndAHalf", 2.5f, "2"}, RoundingCase{"ThreeAndAHalf", 3.5f, "4"},
                      RoundingCase{"AHalf", 0.5f, "0"}, RoundingCase{"OneAndAHalf", 1.5f, "2"},
                      RoundingCase{"JustUnderAHalf", 2.49f, "2"}, RoundingCase{"JustOverAHalf", 2.51f, "3"},
                      RoundingCase{"Zero", 0.0f, "0"}, RoundingCase{"AShopReward", 250.0f, "250"},
                      RoundingCase{"AMillion", 1000000.0f, "1000000"}),
    [](const ::testing::TestParamInfo<RoundingCase>& info) { return std::string(info.param.name); });

TEST_F(CurrencyWorld, AHiddenDisplayStopsListeningAndADestroyedOneIsNeverCalled) {
    engine::GameObject* gold = BalanceDisplay(canvas, {0.5f, 0.5f}, {0, 0}, ResourcesType::GOLD);
    Frames(1);
    // Counted with the display already listening, and compared only by difference, so the test
    // does not depend on how many other listeners the world has.
    const std::size_t before = Listeners(ResourcesType::GOLD);
    R::SetResource(ResourcesType::GOLD, 40);
    EXPECT_EQ(Shown(gold), "40");

    gold->SetActive(false);
    EXPECT_EQ(Listeners(ResourcesType::GOLD), before - 1);
    // Changed while hidden, so the old "40" proves the display missed the call and the later "75"
    // can only come from being shown again.
    R::SetResource(ResourcesType::GOLD, 75);
    EXPECT_EQ(Shown(gold), "40") << "no refresh while hidden";
    gold->SetActive(true);
    EXPECT_EQ(Shown(gold), "75") << "shown again, it refreshes once";
    EXPECT_EQ(Listeners(ResourcesType::GOLD), before) << "and listens once, not twice";

    engine::Destroy(gold);
    // The frame lets the destruction take effect before the listeners are counted.
    Frames(1);
    EXPECT_EQ(Listeners(ResourcesType::GOLD), before - 1);
    R::SetResource(ResourcesType::GOLD, 90);  // under the address sanitizer a dangling call would show here
    EXPECT_FLOAT_EQ(R::GetResource(ResourcesType::GOLD), 90);
}

// Each change is followed by a look at both labels, so a display that reacts to the other currency
// is caught in either direction.
TEST_F(CurrencyWorld, ADisplayFollowsOnlyItsOwnCurrency) {
    engine::GameObject* gold = BalanceDisplay(canvas, {0.5f, 0.5f}, {-170, 0}, ResourcesType::GOLD);
    engine::GameObject* tickets = BalanceDisplay(canvas, {0.5f, 0.5f}, {170, 0}, ResourcesType::VIDEO_TICKET);
    Frames(1);
    R::AddResources(ResourcesType::VIDEO_TICKET, 20);
    EXPECT_EQ(Shown(tickets), "20");
    EXPECT_EQ(Shown(gold), "0");
    R::AddResources(ResourcesType::GOLD, 250);
    EXPECT_EQ(Shown(gold), "250");
    EXPECT_EQ(Shown(tickets), "20");
}

TEST_F(CurrencyWorld, CopiesOfAPopupTemplateFollowTheCurrenciesAndTheTemplateDoesNot) {
    // Both widgets are built on the template, so a copy works only if its references point at its
    // own children and not back at the template's.
    engine::GameObject* tmpl = engine::CreateTemplate("RewardedPopup");
    tmpl->AddComponent<engine::RectTransform>()->Stretch();
    engine::Button* watch = ui_build::LabelButton("Watch", tmpl, {0.5f, 0.5f}, {0, 0}, {400, 120}, "观看",
                                                  ui_build::Hex("#e63946"));
    VideoOrTicketIcon(watch->gameObject());
    BalanceDisplay(tmpl, {0.5f, 1.0f}, {0, -100}, ResourcesType::GOLD);
    const std::size_t before = Listeners(ResourcesType::VIDEO_TICKET) + Listeners(ResourcesType::GOLD);
    EXPECT_EQ(before, 0u) << "a template is never shown, so it never listens";

    // Set before the copy exists, so its "12" must come from reading the balance when it is shown,
    // not from a notification.
    R::SetResource(ResourcesType::GOLD, 12);
    engine::GameObject* copy = engine::Instantiate(*tmpl, canvas->transform());
    copy->SetActive(true);
    auto* icon = copy->GetComponentInChildren<IconVideoTicketCurrency>();
    auto* gold = copy->GetComponentInChildren<UIResourcesChange>();
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->amount->plainText(), "12");
    EXPECT_TRUE(ShowsVideo(icon));
    // The two new listeners are the copy's icon, on tickets, and its balance display, on gold.
    EXPECT_EQ(Listeners(ResourcesType::VIDEO_TICKET) + Listeners(ResourcesType::GOLD), before + 2)
        << "only the shown copy listens";

    R::AddResources(ResourcesType::VIDEO_TICKET, 2);
    R::AddResources(ResourcesType::GOLD, 3);
    EXPECT_TRUE(ShowsTicket(icon)) << "the copy's own icons flip";
    EXPECT_EQ(gold->amount->plainText(), "15");
}

TEST_F(CurrencyWorld, TheCoinTextReadsZeroFromItsFirstFrame) {
    engine::GameObject* go = ui_build::Element("Coins", canvas, {0.5f, 0.5f}, {0, 0}, {200, 80});
    auto* manager = go->AddComponent<CurrencyManager>();
    // "123" is a marker: it differs from the expected "0", so the write made by the first frame
    // can be seen.
    manager->txtCoin = ui_build::AddText(go, "123", 40, engine::Color::White());
    EXPECT_EQ(manager->txtCoin->text(), "123") << "nothing happens before the first frame";
    Frames(1);
    EXPECT_EQ(manager->txtCoin->text(), "0");
}

TEST_F(CurrencyWorld, ASpendTextGoesBackToItsPoolAndIsHandedOutAgain) {
    engine::GameObject* tmpl = engine::CreateTemplate("SpendText");
    auto* spend = tmpl->AddComponent<UISpendText>();
    ui_build::AddText(tmpl, "", 40, engine::Color::White());

    // Instances are asked for through the template's own component, and the same component is
    // asked again below, so all three requests concern one pool.
    UISpendText* first = spend->GetPooledInstance<UISpendText>();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->GetComponent<engine::Text>(), nullptr) << "the copy carries its text";
    first->GetComponent<engine::Text>()->SetText("-200");
    EXPECT_TRUE(first->gameObject()->activeSelf());
    first->ReturnToPool();
    EXPECT_FALSE(first->gameObject()->activeSelf());
    // The order of these two requests matters: the first takes the only spare copy, which leaves
    // the pool empty, so the second has to make a new one.
    EXPECT_EQ(spend->GetPooledInstance<UISpendText>(), first);
    EXPECT_NE(spend->GetPooledInstance<UISpendText>(), first) << "a second one out is a new copy";
}

}  // namespace
