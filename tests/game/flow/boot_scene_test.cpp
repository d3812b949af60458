// The first scene: its long-lived services, the panels that cover the screen, and the
// first load of "Gameplay".
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/icon_loading.h"
#include "tests/game/flow/flow_test_support.h"

using namespace engine;

namespace {

using BootScene = flow_test::SceneFlow;

TEST_F(BootScene, HoldsTheServicesAndItsPanelsCoverEverythingElse) {
    // False clears the loader's firstSceneToLoad, so no load starts and the panels change only
    // through the calls below.
    Boot(false);
    GameDataController* data = GameDataController::Instance();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->menuStatData && data->shopStatData);
    EXPECT_EQ(data->menuStatData->source, GlobalStatSource::MENU);
    EXPECT_EQ(data->shopStatData->source, GlobalStatSource::SHOP_HERO);
    ASSERT_TRUE(BlockCanvas::Instance);
    ASSERT_TRUE(loader->iconLoading);
    IconLoading* icon = loader->iconLoading->GetComponent<IconLoading>();
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->loadingFrames.empty());

    // Some other screen's full-screen control underneath.
    GameObject* menu = CreateGameObject("Menu");
    menu->AddComponent<Canvas>();
    GameObject* under = CreateGameObject("Under");
    under->transform()->SetParent(menu->transform(), false);
    under->AddComponent<RectTransform>()->Stretch();
    under->AddComponent<Image>();
    world.Frame(kFrame);

    // The middle of a 1080 x 1920 screen and a point two units from its corner. The corner shows
    // that a panel reaches the edges and does not just cover the middle.
    const Vector2 centre(540.0f, 960.0f), corner(2.0f, 2.0f);
    auto topAt = [](Vector2 p) { return EventSystem::Current().RaycastTop(p); };
    EXPECT_FALSE(PanelShown() || IconShown() || BlockShown()) << "all hidden at start";
    EXPECT_EQ(topAt(centre), under);

    loader->ShowBlockPanel(true);
    EXPECT_NE(topAt(centre), under);
    EXPECT_NE(topAt(corner), under);
    // Hidden before the loading panel is shown, so each of the two has to cover the screen by
    // itself.
    loader->ShowBlockPanel(false);
    loader->ShowLoadingPanel(true);
    EXPECT_NE(topAt(corner), under);
    loader->ShowLoadingPanel(false);
    EXPECT_EQ(topAt(centre), under);
}

TEST_F(BootScene, BringsUpGameplayBehindThePanelOnItsFirstFrame) {
    // Has to precede the first frame, because that is when the loader asks for "Gameplay".
    Register("Gameplay");
    Boot();
    world.Frame(kFrame);
    EXPECT_TRUE(loader->taskLoadingRunning);
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(IconShown());
    // One frame in, the load is under way but the scene must not be there yet, so the panel is up
    // before the new scene appears.
    EXPECT_FALSE(Loaded("Gameplay"));

    RunUntilIdle();
    EXPECT_EQ(builds["Gameplay"], 1);
    EXPECT_EQ(ActiveScene(), "Gameplay");
    EXPECT_FALSE(PanelShown() || IconShown() || BlockShown());
}

TEST_F(BootScene, WithoutAGameplaySceneTheFirstLoadGivesUpCleanly) {
    LogCapture log;
    Boot();
    RunUntilIdle();
    // About thirty more frames after the loader went idle, so a late retry, a second error or a
    // panel coming back would be noticed.
    RunFor(0.5);
    EXPECT_FALSE(loader->taskLoadingRunning);
    EXPECT_FALSE(PanelShown() || IconShown() || BlockShown());
    // Together the two counts say that there is a single error and that it names the scene.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "Gameplay"), 1u);
}

}  // namespace
