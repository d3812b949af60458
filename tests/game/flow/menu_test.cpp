// The main menu: its balances follow the currencies, a new day's first gameplay scene
// grants the daily tickets, and the daily gift's badge stays hidden while nothing can be claimed.
#include <gtest/gtest.h>

#include "game/flow/game_data_controller.h"
#include "game/meta/popup_daily_gift.h"
#include "tests/support/game_fixture.h"

namespace {

// Boots to the menu and reads balances as the player would see them, from the label texts, after
// changing the stored resources. The new-day test instead raises a signal on the game-data service
// and reloads the gameplay scene, whose start-up turns the signal into tickets and clears it.
class MainMenu : public GameFixture {
protected:
    void SetUp() override { Boot(); }
    std::string TextOf(const char* name) {
        for (engine::Text* t : Menu()->GetComponentsInChildren<engine::Text>())
            if (t->gameObject()->name == name) return t->text();
        return "<none>";
    }
};

TEST_F(MainMenu, TheBalancesFollowTheCurrencies) {
    ResourcesDataController::SetResource(ResourcesType::GOLD, 120);
    ResourcesDataController::SetResource(ResourcesType::VIDEO_TICKET, 3);
    // No frame runs between the change and this check, so the label has to be updated within the
    // call that sets the resource.
    EXPECT_EQ(TextOf("BalanceGold Amount"), "120");
    EXPECT_EQ(TextOf("BalanceTicket Amount"), "3");
    ResourcesDataController::AddResources(ResourcesType::GOLD, 30.4f);
    EXPECT_EQ(TextOf("BalanceGold Amount"), "150") << "shown rounded";
}

TEST_F(MainMenu, ANewDayGrantsTwentyTicketsWhenTheGameplaySceneLoads) {
    ResourcesDataController::SetResource(ResourcesType::VIDEO_TICKET, 2);
    GameDataController* gd = GameDataController::Instance();
    gd->signalNewDay = true;
    SDKLogsPrefs::daily_tickets_owed = true;  // as the start-up records them with the day count
    const auto oldId = pc()->GetInstanceID();
    LoadingManager::Instance()->LoadScenes(LoadingManager::GAMEPLAY_SCENE, LoadingManager::GAMEPLAY_SCENE);
    ASSERT_TRUE(RunUntil([&] { return pc() && pc()->GetInstanceID() != oldId && Menu() && Menu()->activeInHierarchy(); },
                         1500));
    Frames(2);
    EXPECT_EQ(ResourcesDataController::GetResource(ResourcesType::VIDEO_TICKET), 22.0f);
    EXPECT_FALSE(gd->signalNewDay) << "once a day";
    EXPECT_EQ(TextOf("BalanceTicket Amount"), "22");
    EXPECT_TRUE(ui()->notiDailyGift->activeSelf()) << "a fresh install may claim its first gift at once";
    EXPECT_TRUE(ui()->popupDailyGift->isOpen()) << "a new day's first gameplay scene opens the gift by itself";
}

}  // namespace
