// The notices' canvas as the real game boots it: over the gameplay screens, under the
// loading and block panels, and usable from the menu.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/canvas.h"
#include "game/flow/block_canvas.h"
#include "game/presentation/notify_manager.h"
#include "game/presentation/popup_reward.h"
#include "game/presentation/reward_ui_manager.h"
#include "tests/support/game_fixture.h"

namespace {

// The order of the outermost canvas above the object.
int RootCanvasOrder(const engine::GameObject& object) {
    const engine::Canvas* found = nullptr;
    // The walk goes on to the root and overwrites the result at each canvas it meets, so the last
    // one found is the outermost; a canvas nested inside another doesn't count.
    for (engine::Transform* t = object.transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<engine::Canvas>()) found = c;
    // An object under no canvas gives -1 rather than a null access.
    return found ? found->sortOrder : -1;
}

class NoticesInTheGame : public GameFixture {};

TEST_F(NoticesInTheGame, TheNoticeAndRewardPopupLieOverTheGameplayCanvasAndUnderTheLoadingOne) {
    Boot();
    ASSERT_NE(Menu(), nullptr);
    const int gameplay = RootCanvasOrder(*Menu());
    const int loading = RootCanvasOrder(*LoadingManager::Instance()->objLoading->gameObject());
    ASSERT_NE(BlockCanvas::Instance, nullptr);
    const int block = RootCanvasOrder(*BlockCanvas::Instance->blockObject);

    NotifyManager::Show("没有足够金币!");
    // No gold and 20 tickets, so the popup's ticket line is the one to read: "+20".
    RewardUIManager::Show("每天收到的票", 0, 20);
    Frames(1);
    NotifyManager* notify = NotifyManager::Instance();
    ASSERT_NE(notify, nullptr);
    EXPECT_EQ(notify->shownText(), "没有足够金币!");
    std::vector<PopupReward*> popups = engine::FindObjectsOfType<PopupReward>();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->ticketAmount->plainText(), "+20");

    // Both notices must lie strictly between the layers: an order equal to a neighbour's fails
    // too.
    for (const engine::GameObject* shown : {notify->popup.get(), popups[0]->gameObject()}) {
        const int order = RootCanvasOrder(*shown);
        EXPECT_GT(order, gameplay) << shown->name;
        EXPECT_LT(order, loading) << shown->name;
        EXPECT_LT(order, block) << shown->name;
    }
    // An object in the gameplay scene would be destroyed when that scene is loaded again, so the
    // popup has to belong to another one.
    EXPECT_TRUE(popups[0]->gameObject()->scene() != engine::SceneManager::GetSceneByName("Gameplay"))
        << "the popup outlives a reload of the gameplay scene";
}

}  // namespace
