// The scene loader: swaps behind the covering panel, one change at a time, in real time,
// and never left busy by a scene that fails.
#include <functional>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "tests/game/flow/flow_test_support.h"

using engine::Color;

namespace {

using flow_test::SceneFlow;

// Drives the loader frame by frame and checks what it leaves behind: which scenes are loaded,
// whether the panel and icon show, and whether taskLoadingRunning has come down. SetUp registers
// the scenes, boots and runs to idle, so a test starts with Gameplay active and no change in
// flight. A request returns with its change still running, and the test then steps frames with
// RunFor or RunUntilIdle before it looks at the outcome. State that exists only while a change
// ends is recorded inside the callback handed to the request.
class Loader : public SceneFlow {
protected:
    void SetUp() override {
        for (const char* name : {"Gameplay", "Collection", "ShopTicket"}) Register(name);
        Boot();
        RunUntilIdle();
        ASSERT_EQ(ActiveScene(), "Gameplay");
    }
    float PanelAlpha() const { return loader->objLoading->color.a; }
};

TEST_F(Loader, SwapWaitsForTheConditionThenUnloadsBeforeLoading) {
    bool ready = false;
    int done = 0;
    bool busyAtDone = false, panelAtDone = false;
    std::string activeAtDone;
    loader->LoadScenes("Gameplay", "Collection", [&] { return ready; }, [&] {
        ++done;
        // Read inside the callback because the flag and the panel are both down again by the time
        // RunUntilIdle returns, when the order could no longer be told.
        busyAtDone = loader->taskLoadingRunning;
        panelAtDone = PanelShown();
        activeAtDone = ActiveScene();
    });
    EXPECT_TRUE(loader->taskLoadingRunning);
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(IconShown());
    EXPECT_EQ(loader->objLoading->color, loader->colorLoadScene) << "the fade starts from the load colour";

    // The condition is still false here. The alpha of 1 shows that the fade has finished, so only
    // the condition is holding the swap back.
    RunFor(2.0);
    EXPECT_TRUE(Loaded("Gameplay")) << "nothing is unloaded before the condition holds";
    EXPECT_FALSE(Loaded("Collection"));
    EXPECT_FLOAT_EQ(PanelAlpha(), 1.0f);

    ready = true;
    // Latched over the frames because the gap between unload and load may be short. The loop stops
    // after 120 frames, so a loader that never brings Collection in fails the check instead of
    // hanging the test.
    bool sawNeither = false;
    for (int i = 0; i < 120 && !Loaded("Collection"); ++i) {
        world.Frame(kFrame);
        sawNeither = sawNeither || (!Loaded("Gameplay") && !Loaded("Collection"));
    }
    EXPECT_TRUE(sawNeither) << "the current scene goes before the next one comes";
    RunUntilIdle();
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(busyAtDone);
    EXPECT_TRUE(panelAtDone) << "the panel hides only after the action";
    EXPECT_EQ(activeAtDone, "Collection");
    EXPECT_FALSE(loader->taskLoadingRunning);
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(IconShown());
}

// The first request raises the busy flag before it returns, so the three that follow are refused
// without a frame in between.
TEST_F(Loader, RequestsWhileBusyAreDropped) {
    loader->LoadScenes("Gameplay", "Collection");
    loader->LoadScenes("Gameplay", "Collection");  // a second tap on the hero button
    loader->LoadScenesAdditive("ShopTicket");
    loader->UnloadScenesAdditive("Collection", "Gameplay");
    RunUntilIdle();
    // The extra second gives a request that had been queued rather than dropped the time to show
    // itself as another build.
    RunFor(1.0);
    EXPECT_EQ(builds["Collection"], 1);
    EXPECT_EQ(builds["ShopTicket"], 0);
    EXPECT_EQ(ActiveScene(), "Collection");

    loader->LoadScenes("Collection", "Gameplay");
    EXPECT_TRUE(loader->taskLoadingRunning) << "an idle loader takes the next request";
    RunUntilIdle();
    // One build from the boot and one from this swap.
    EXPECT_EQ(builds["Gameplay"], 2);
    EXPECT_EQ(ActiveScene(), "Gameplay");
}

TEST_F(Loader, ReloadingGameplayGivesAFreshSceneAndKeepsTheSignals) {
    GameDataController* data = GameDataController::Instance();
    data->signalWinGame = data->signalNewDay = data->signalFirsttime = true;
    // The reference turns false once its object is destroyed, so keeping it across the reload
    // tells a rebuilt scene from one that was left in place.
    engine::Ref<flow_test::SceneMarker> before = MarkerOf("Gameplay");
    ASSERT_TRUE(before);

    loader->LoadScenes("Gameplay", "Gameplay");
    RunUntilIdle();
    EXPECT_FALSE(before) << "the old scene's objects are gone";
    EXPECT_NE(MarkerOf("Gameplay"), nullptr);
    EXPECT_EQ(builds["Gameplay"], 2);
    EXPECT_EQ(ActiveScene(), "Gameplay");
    // Asserted before the signals are read through the pointer taken earlier, which is valid only
    // if the controller outlived the reload.
    ASSERT_EQ(GameDataController::Instance(), data);
    EXPECT_TRUE(data->signalWinGame && data->signalNewDay && data->signalFirsttime);
}

TEST_F(Loader, EveryWaitAndFadeRunsInRealTimeWhileTheGameIsFrozen) {
    // With game time stopped, a wait or fade counted in game time would never end, and the change
    // would stay busy.
    engine::Time::timeScale = 0.0f;
    const float gameTime = engine::Time::time;
    loader->LoadScenes("Gameplay", "Collection");
    RunFor(loader->timeStart / 2);
    EXPECT_GT(PanelAlpha(), 0.1f) << "the fade moves at time scale 0";
    EXPECT_LT(PanelAlpha(), 1.0f);
    // RunUntilIdle returns the time it ran, so adding the half fade already spent gives the length
    // of the whole change.
    const double took = loader->timeStart / 2 + RunUntilIdle();
    EXPECT_EQ(ActiveScene(), "Collection");
    const double planned = loader->timeStart + loader->timeWait + 0.02;
    // The lower bound catches a wait that was skipped or cut short, the upper one a wait that was
    // run twice or stretched.
    EXPECT_GE(took, planned);
    EXPECT_LE(took, planned + 0.15) << "a few frames for the scene operations at most";
    EXPECT_EQ(engine::Time::time, gameTime);
    engine::Time::timeScale = 1.0f;
}

TEST_F(Loader, OnTopAndBackAgainActOnlyOnceThePanelIsHidden) {
    std::vector<std::string> seen;
    auto note = [&](const char* what) {
        // The name is captured by value because note's parameter is gone when the callback runs.
        // Panel, busy flag and active scene go into one string, so a single comparison checks the
        // states and the order of the callbacks.
        return [&, what] {
            seen.push_back(std::string(what) + (PanelShown() || IconShown() ? " panel" : " clear") +
                           (loader->taskLoadingRunning ? " busy" : " idle") + " " + ActiveScene());
        };
    };
    // Unlike LoadScenes, whose action runs while the panel still covers the screen, the additive
    // calls run theirs after it is hidden. In both cases the loader is still busy at that moment.
    loader->LoadScenesAdditive("ShopTicket", {}, note("opened"));
    RunUntilIdle();
    EXPECT_TRUE(Loaded("Gameplay")) << "opened on top";
    loader->UnloadScenesAdditive("ShopTicket", "Gameplay", {}, note("closed"));
    RunUntilIdle();
    EXPECT_FALSE(Loaded("ShopTicket"));
    EXPECT_EQ(seen, (std::vector<std::string>{"opened clear busy ShopTicket", "closed clear busy Gameplay"}));
}

TEST_F(Loader, AFailedSceneOperationStillEndsTheChange) {
    struct Case {
        const char* what;
        const char* logNames;
        std::function<void(LoadingManager&, std::function<void()>)> request;
        const char* openFirst = nullptr;  // a scene opened on top before the request
    };
    // The cases share one loader and run in order, so a case that left it busy would make the next
    // request be dropped and its action never run. The last case opens ShopTicket first, so that
    // closing it is possible and only the scene to return to is unknown.
    const Case cases[] = {
        {"open an unknown scene on top", "Nowhere",
         [](LoadingManager& l, std::function<void()> d) { l.LoadScenesAdditive("Nowhere", {}, d); }},
        {"close a scene that is not open", "ShopTicket",
         [](LoadingManager& l, std::function<void()> d) { l.UnloadScenesAdditive("ShopTicket", "Gameplay", {}, d); }},
        {"load an unknown scene", "Nowhere",
         [](LoadingManager& l, std::function<void()> d) { l.LoadScenes("", "Nowhere", {}, d); }},
        {"swap to an unknown scene", "Nowhere",
         [](LoadingManager& l, std::function<void()> d) { l.LoadScenes("Gameplay", "Nowhere", {}, d); }},
        {"close into an unknown scene", "Nowhere",
         [](LoadingManager& l, std::function<void()> d) { l.UnloadScenesAdditive("ShopTicket", "Nowhere", {}, d); },
         "ShopTicket"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.openFirst) {
            loader->LoadScenesAdditive(c.openFirst);
            RunUntilIdle();
            ASSERT_TRUE(Loaded(c.openFirst));
        }
        // Capturing starts after the optional opening, so only messages from the request under
        // test are counted.
        engine::LogCapture log;
        int done = 0;
        c.request(*loader, [&] { ++done; });
        RunUntilIdle();
        EXPECT_FALSE(loader->taskLoadingRunning);
        EXPECT_FALSE(PanelShown());
        EXPECT_FALSE(IconShown());
        EXPECT_EQ(done, 1);
        // The two counts together say that there is exactly one error and that it is the one
        // naming the scene at fault.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, c.logNames), 1u);
    }
    // After all the failures an ordinary request must still go through.
    loader->LoadScenesAdditive("ShopTicket");
    RunUntilIdle();
    EXPECT_EQ(ActiveScene(), "ShopTicket");
}

TEST_F(Loader, HidingTheLoaderMidChangeLeavesItIdle) {
    loader->LoadScenes("Gameplay", "Collection");
    loader->gameObject()->SetActive(false);
    // Checked without running a frame: the flag has to fall with the deactivation itself. If it
    // stayed up, the request after reactivation would be dropped as busy.
    EXPECT_FALSE(loader->taskLoadingRunning);
    loader->gameObject()->SetActive(true);
    loader->LoadScenesAdditive("ShopTicket");
    RunUntilIdle();
    EXPECT_EQ(ActiveScene(), "ShopTicket");
}

TEST_F(Loader, PanelColourIconAndBlockFollowTheMode) {
    // Set before the table below is built, since its rows copy the colours. The block colour has
    // alpha 0, so PanelShown has to hold even for a fully transparent panel.
    loader->colorLoading = Color{0.1f, 0.2f, 0.3f, 0.9f};
    loader->colorBlock = Color{0.4f, 0.5f, 0.6f, 0.0f};
    struct Step {
        const char* what;
        std::function<void()> call;
        bool panel, icon, block;
        Color color;
    };
    // The rows run in order on one loader, each starting from the state the last one left. Block
    // on arrives while the loading panel is up and takes it over, so block off then hides
    // everything although loading was never switched off.
    const Step steps[] = {
        {"loading on", [&] { loader->ShowLoadingPanel(true); }, true, true, true, loader->colorLoading},
        {"block on", [&] { loader->ShowBlockPanel(true); }, true, false, true, loader->colorBlock},
        {"block off", [&] { loader->ShowBlockPanel(false); }, false, false, false, loader->colorBlock},
        {"loading on again", [&] { loader->ShowLoadingPanel(true); }, true, true, true, loader->colorLoading},
        {"loading off", [&] { loader->ShowLoadingPanel(false); }, false, false, false, loader->colorLoading},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.call();
        world.Frame(kFrame);
        EXPECT_EQ(PanelShown(), s.panel);
        EXPECT_EQ(IconShown(), s.icon);
        EXPECT_EQ(BlockShown(), s.block);
        EXPECT_EQ(loader->objLoading->color, s.color);
    }
}

TEST_F(Loader, ABlockPanelDuringAFadeKeepsItsColour) {
    loader->LoadScenesAdditive("ShopTicket");
    RunFor(loader->timeStart / 2);
    loader->ShowBlockPanel(true);
    // In total 1.5 times timeStart has passed, which is beyond the end of the fade. A fade still
    // writing to the panel would have replaced the block colour by now.
    RunFor(loader->timeStart);
    EXPECT_EQ(loader->objLoading->color, loader->colorBlock) << "the load's fade-in no longer drives the panel";
}

}  // namespace

namespace {

// Holds are counted, not kept as a flag: two calls with true and one with false leave one holder,
// and the block lifts only when the count is back at 0.
TEST_F(Loader, TheBlockStaysWhileAnyHolderStillHoldsItEvenThroughASceneChange) {
    loader->ShowBlockPanel(true);  // say, a video request
    loader->ShowBlockPanel(true);  // say, a run starting
    loader->ShowBlockPanel(false);
    world.Frame(kFrame);
    EXPECT_TRUE(BlockShown()) << "one holder lifting must not end the other's block";
    EXPECT_EQ(loader->blockHolders(), 1);

    loader->LoadScenesAdditive("ShopTicket");
    RunUntilIdle();
    EXPECT_TRUE(BlockShown()) << "the change's end hides its panel, not a block still held";
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(loader->objLoading->color, loader->colorBlock);

    loader->ShowBlockPanel(false);
    world.Frame(kFrame);
    EXPECT_FALSE(BlockShown());
    EXPECT_FALSE(PanelShown());

    engine::LogCapture log;
    // If the count went to -1 here, the next hold would only bring it back to 0 and its block
    // would not show.
    loader->ShowBlockPanel(false);  // an unpaired release
    EXPECT_EQ(loader->blockHolders(), 0) << "the count never goes below nothing";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no block is held"), 1u);
}

}  // namespace
