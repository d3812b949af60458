// The two currencies: stored balances, spending, and the change events displays listen to.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/log/log.h"
#include "engine/prefs/preferences.h"
#include "game/persistence/resources_data_controller.h"
#include "tests/engine/prefs/prefs_test_support.h"

using engine::LogLevel;
using engine::PlayerPrefs;
using R = ResourcesDataController;

namespace {

// Exercises the two currency balances, kept as floats in the preferences, and the change events
// raised when they move. Each test calls InitData first, which sets up an event entry per
// currency. An accepted change updates the balance before its listeners run, so a listener can
// read the new amount, while a refused one leaves both balance and listeners alone. The
// initialised flag and the events are static, so Reset puts them back between tests along with the
// store.
class MetaCurrencies : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        PlayerPrefs::UseMemoryStore();
        // InitData does nothing while this is set, so leaving it true would keep the next test
        // from getting back the event entries cleared below.
        R::isInitialized = false;
        // Listeners capture a test's locals by reference; left registered, they would be called by
        // a later test after those locals are gone.
        R::OnResourceChange.clear();
    }
};

TEST_F(MetaCurrencies, AFreshInstallHoldsNothingAndEachCurrencyHasItsOwnKey) {
    R::InitData();
    EXPECT_EQ(R::GetResource(ResourcesType::GOLD), 0);
    EXPECT_EQ(R::GetResource(ResourcesType::VIDEO_TICKET), 0);
    R::AddResources(ResourcesType::GOLD, 250);
    R::AddResources(ResourcesType::GOLD, 50);
    R::AddResources(ResourcesType::VIDEO_TICKET, 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("player_resources_GOLD"), 300);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("player_resources_VIDEO_TICKET"), 1);
}

TEST_F(MetaCurrencies, SpendingTheWholeBalanceWorksAndAnyMoreChangesNothing) {
    R::InitData();
    R::SetResource(ResourcesType::GOLD, 120.5f);
    int raised = 0;
    R::OnResourceChange[ResourcesType::GOLD].AddListener([&] { ++raised; });

    // 120.5 is exact as a float, and floats near 120 lie about 0.000008 apart, so 120.51 is
    // distinctly more than the balance.
    EXPECT_FALSE(R::CheckSpendResources(ResourcesType::GOLD, 120.51f));
    EXPECT_FALSE(R::SpendResources(ResourcesType::GOLD, 120.51f));
    EXPECT_FLOAT_EQ(R::GetResource(ResourcesType::GOLD), 120.5f);
    EXPECT_EQ(raised, 0) << "a refused spend raises no change";

    EXPECT_TRUE(R::CheckSpendResources(ResourcesType::GOLD, 120.5f));
    EXPECT_TRUE(R::SpendResources(ResourcesType::GOLD, 120.5f));
    EXPECT_EQ(R::GetResource(ResourcesType::GOLD), 0);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(R::SpendResources(ResourcesType::GOLD, 0.01f));
    EXPECT_TRUE(R::SpendResources(ResourcesType::GOLD, 0)) << "nothing costs nothing";
}

TEST_F(MetaCurrencies, ListenersSeeTheNewBalanceOfTheirOwnCurrencyOnly) {
    R::InitData();
    std::vector<float> goldSeen, ticketsSeen;
    R::OnResourceChange[ResourcesType::GOLD].AddListener(
        [&] { goldSeen.push_back(R::GetResource(ResourcesType::GOLD)); });
    int token = R::OnResourceChange[ResourcesType::VIDEO_TICKET].AddListener(
        [&] { ticketsSeen.push_back(R::GetResource(ResourcesType::VIDEO_TICKET)); });

    R::AddResources(ResourcesType::GOLD, 30);
    R::AddResources(ResourcesType::VIDEO_TICKET, 20);
    R::SpendResources(ResourcesType::VIDEO_TICKET, 1);
    // The last 5 tickets arrive after the removal, so their balance of 24 is missing from the list
    // checked below, which ends at 19.
    R::OnResourceChange[ResourcesType::VIDEO_TICKET].RemoveListener(token);
    R::AddResources(ResourcesType::VIDEO_TICKET, 5);

    EXPECT_EQ(goldSeen, (std::vector<float>{30}));
    EXPECT_EQ(ticketsSeen, (std::vector<float>{20, 19}));
}

TEST_F(MetaCurrencies, AListenerMayRemoveItselfWhileCalled) {
    R::InitData();
    auto& event = R::OnResourceChange[ResourcesType::GOLD];
    int first = 0, second = 0, token = 0;
    // token is captured by reference because its value exists only once AddListener has returned,
    // which is before the listener is first called.
    token = event.AddListener([&] {
        ++first;
        R::OnResourceChange[ResourcesType::GOLD].RemoveListener(token);
    });
    // This listener is added after the one that removes itself. A loop that lost its place on the
    // removal would skip it in the first round and leave second at 1.
    event.AddListener([&] { ++second; });
    R::AddResources(ResourcesType::GOLD, 1);
    R::AddResources(ResourcesType::GOLD, 1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST_F(MetaCurrencies, InitDataRunsOnceAndKeepsTheListeners) {
    engine::LogCapture log;
    R::InitData();
    ASSERT_TRUE(R::isInitialized);
    EXPECT_EQ(R::OnResourceChange.size(), 2u);
    int raised = 0;
    R::OnResourceChange[ResourcesType::GOLD].AddListener([&] { ++raised; });
    // A second run that rebuilt the entries would drop the listener and leave raised at 0.
    R::InitData();
    R::AddResources(ResourcesType::GOLD, 1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "ResourcesDataController Init"), 1u);
}

// A balance stored as another kind than the float the game reads (a hand-edited
// or damaged save) reads as nothing, but a run's reward must not replace it.
TEST_F(MetaCurrencies, GoldStoredAsAnotherKindIsKeptAndLoggedOnceNamingTheKey) {
    struct Case {
        const char* name;
        const char* row;  // kind, value
    };
    const Case cases[] = {
        {"gold kept as text", "'string', '1200'"},
        {"gold kept as an integer", "'int', 1200"},
        {"a float row holding text", "'float', 'lots'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs_test::TempDir dir;
        ASSERT_TRUE(dir.ok());
        const std::string path = dir.File("prefs.db");
        // The row text completes the INSERT and gives gold a kind or value that does not read as a
        // float. Tickets hold 1073741824, which is 0x40000000, the bits of 2.0f, since a float is
        // kept as the integer with the same bits.
        ASSERT_EQ(prefs_test::ExecSql(path, std::string("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT "
                                                        "NOT NULL, value NOT NULL) WITHOUT ROWID;"
                                                        "INSERT INTO prefs VALUES ('player_resources_GOLD', ") +
                                                c.row + "), ('player_resources_VIDEO_TICKET', 'float', 1073741824);"),
                  "");
        const std::string before =
            prefs_test::QueryText(path, "SELECT kind || ':' || value FROM prefs WHERE key = 'player_resources_GOLD'");

        // Capture starts before the file is opened, so a line logged while opening also counts
        // towards the one allowed.
        engine::LogCapture log;
        ASSERT_TRUE(PlayerPrefs::OpenFile(path));
        R::InitData();
        EXPECT_EQ(R::GetResource(ResourcesType::GOLD), 0);
        // The reward is given twice so that a repeated log line would push the count past one. The
        // balance still reads 0 afterwards, which is why the spend of 10 is refused.
        R::AddResources(ResourcesType::GOLD, 35);  // a run's reward
        R::AddResources(ResourcesType::GOLD, 35);
        EXPECT_FALSE(R::SpendResources(ResourcesType::GOLD, 10));
        R::AddResources(ResourcesType::VIDEO_TICKET, 1);  // the other currency is unaffected
        EXPECT_FLOAT_EQ(R::GetResource(ResourcesType::VIDEO_TICKET), 3);
        // The store is closed before the queries below read the file, and before dir goes out of
        // scope.
        PlayerPrefs::Close();

        EXPECT_EQ(log.Count(LogLevel::Error, "player_resources_GOLD") + log.Count(LogLevel::Warning, "player_resources_GOLD"),
                  1u)
            << prefs_test::Dump(log);
        EXPECT_EQ(prefs_test::QueryText(path, "SELECT kind || ':' || value FROM prefs WHERE key = 'player_resources_GOLD'"),
                  before);
        EXPECT_EQ(prefs_test::QueryText(path, "SELECT value FROM prefs WHERE key = 'player_resources_VIDEO_TICKET'"),
                  "1077936128");  // 3.0f
        // The flag and the listeners carry over between rounds; without this InitData would do
        // nothing for the next file.
        Reset();
    }
}

}  // namespace

namespace {

TEST_F(MetaCurrencies, NegativeNanOrInfiniteAmountsAreRefusedWithOneLineAndChangeNothing) {
    R::InitData();
    R::SetResource(ResourcesType::GOLD, 50);
    int changes = 0;
    R::OnResourceChange[ResourcesType::GOLD].AddListener([&] { ++changes; });
    // NaN compares false with every number, so a check for amounts below zero would let it
    // through, and adding it once would turn the balance into NaN.
    const float bad[] = {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    for (float amount : bad) {
        SCOPED_TRACE(amount);
        engine::LogCapture log;
        R::AddResources(ResourcesType::GOLD, amount);
        EXPECT_FALSE(R::SpendResources(ResourcesType::GOLD, amount));
        EXPECT_FALSE(R::CheckSpendResources(ResourcesType::GOLD, amount));
        R::SetResource(ResourcesType::GOLD, amount);
        // Four lines, one from each call above: add, spend, check and set.
        EXPECT_EQ(log.Count(LogLevel::Error, "refused amount"), 4u) << prefs_test::Dump(log);
        EXPECT_FLOAT_EQ(R::GetResource(ResourcesType::GOLD), 50);
    }
    EXPECT_EQ(changes, 0) << "no listener hears a refused change";
}

}  // namespace
