// The small full-screen helpers: the block canvas, the loading popup and the spinning icon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object_api.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "game/flow/block_canvas.h"
#include "game/flow/icon_loading.h"
#include "game/flow/ui_loading.h"

using namespace engine;

namespace {

// Exercises three small full-screen helpers in a bare engine world, with objects built by hand
// instead of the game's scenes. The base fixture loads an empty Boot scene in its constructor, so
// the derived fixtures can create their objects in theirs. Tests then call a helper directly and
// advance time in steps of 1/60 s with RunFor or Watch. Setting the time scale to 0 separates what
// runs in real time from what waits for game time.
class LoadingWidgets : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    LoadingWidgets() {
        SceneManager::RegisterScene("Boot", [](Scene&) {});
        SceneManager::RegisterScene("Level", [](Scene&) {});
        world.LoadFirstScene("Boot");
    }
    void RunFor(double seconds) {
        // The small slack absorbs rounding in the summed steps: 0.5 s gives 30 frames, where a sum
        // landing just under 0.5 would otherwise add a 31st.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) world.Frame(kFrame);
    }
    // The block child starts inactive, so a later BlockInteract(true) has something to change. It
    // is assigned only after AddComponent, so the component cannot count on it while being added.
    static BlockCanvas* MakeBlockCanvas(const std::string& name) {
        GameObject* go = CreateGameObject(name);
        GameObject* block = CreateGameObject(name + "Block");
        block->transform()->SetParent(go->transform(), false);
        block->SetActive(false);
        auto* canvas = go->AddComponent<BlockCanvas>();
        canvas->blockObject = block;
        return canvas;
    }
    World world;
};

TEST_F(LoadingWidgets, TheFirstBlockCanvasStaysAndANewcomerRemovesItself) {
    BlockCanvas* first = MakeBlockCanvas("First");
    EXPECT_EQ(BlockCanvas::Instance.get(), first);

    // A scene loaded later brings its own copy.
    SceneManager::RegisterScene("WithBlock", [](Scene&) { MakeBlockCanvas("Second"); });
    // The load is asynchronous, so frames have to run before the second canvas exists and can give
    // way.
    SceneManager::LoadSceneAsync("WithBlock");
    world.Frame(kFrame);
    world.Frame(kFrame);
    EXPECT_EQ(BlockCanvas::Instance.get(), first);
    EXPECT_EQ(FindObjectsOfType<BlockCanvas>().size(), 1u) << "the duplicate's object is destroyed";

    first->BlockInteract(true);
    EXPECT_TRUE(first->blockObject->activeSelf());
    first->BlockInteract(false);
    EXPECT_FALSE(first->blockObject->activeSelf());

    Destroy(first->gameObject());
    world.Frame(kFrame);
    // Instance has to read as empty once its object is destroyed. A stale value would make the
    // next canvas take itself for a duplicate and remove itself.
    EXPECT_FALSE(BlockCanvas::Instance);
    BlockCanvas* next = MakeBlockCanvas("Next");
    EXPECT_EQ(BlockCanvas::Instance.get(), next) << "with the old one gone a new one takes over";
}

class UILoadingPopup : public LoadingWidgets {
protected:
    // Both objects start hidden, so finding them active later can only come from ShowPopup.
    UILoadingPopup() {
        ui = CreateGameObject("UILoading")->AddComponent<UILoading>();
        ui->popup = CreateGameObject("Popup");
        ui->objLoading = CreateGameObject("Shadow");
        ui->popup->SetActive(false);
        ui->objLoading->SetActive(false);
    }
    // An authored-style tween with the id, kept when complete so it can be restarted.
    Tween Authored(const char* id, float& value) {
        // The tween reads and writes the caller's variable by reference, taking it to 1 in 0.1 s.
        return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 0.1f)
            .SetId(id)
            .SetAutoKill(false)
            .SetUpdate(true);
    }
    UILoading* ui;
};

TEST_F(UILoadingPopup, ShowRestartsTheShowTweensAndHideHidesBothAtOnce) {
    float show = 0, hide = 0;
    Authored(UILoading::SHOW_TWEEN_ID, show);
    Authored(UILoading::HIDE_TWEEN_ID, hide);
    // Plays the 0.1 s tweens to their end, so a tween found running afterwards must have been
    // restarted.
    RunFor(0.5);
    ASSERT_FLOAT_EQ(show, 1.0f);

    ui->ShowPopup();
    EXPECT_TRUE(ui->popup->activeSelf());
    EXPECT_TRUE(ui->objLoading->activeSelf());
    EXPECT_TRUE(Tweens::IsTweening(UILoading::SHOW_TWEEN_ID, true));
    // The hide tween still exists, since it is kept when complete. The true argument therefore has
    // to mean playing now, not merely present.
    EXPECT_FALSE(Tweens::IsTweening(UILoading::HIDE_TWEEN_ID, true));

    ui->HidePopup();
    EXPECT_FALSE(ui->popup->activeSelf());
    EXPECT_FALSE(ui->objLoading->activeSelf());
}

TEST_F(UILoadingPopup, IEHideDropsTheShadowAtOnceAndThePopupAfterAGameTimeDelay) {
    float hide = 0;
    Authored(UILoading::HIDE_TWEEN_ID, hide);
    RunFor(0.5);
    ui->ShowPopup();

    Time::timeScale = 0.0f;
    // No frame runs before the next two checks, so the coroutine's first part, up to its delay,
    // has to run inside StartCoroutine.
    ui->StartCoroutine(ui->IEHide());
    EXPECT_FALSE(ui->objLoading->activeSelf());
    EXPECT_TRUE(Tweens::IsTweening(UILoading::HIDE_TWEEN_ID, true));
    RunFor(1.0);
    EXPECT_TRUE(ui->popup->activeSelf()) << "game time stands still";

    Time::timeScale = 1.0f;
    // Stops 0.05 s short of the delay and then goes 0.05 s past it, which brackets the moment the
    // popup closes. The second spent at time scale 0 must not count towards it.
    RunFor(UILoading::HIDE_DELAY - 0.05);
    EXPECT_TRUE(ui->popup->activeSelf());
    RunFor(0.1);
    EXPECT_FALSE(ui->popup->activeSelf());
}

class Icon : public LoadingWidgets {
protected:
    Icon() {
        GameObject* go = CreateGameObject("Icon");
        // The object stays inactive while it is put together, so the image and frames are in place
        // when a test first shows it.
        go->SetActive(false);
        image = go->AddComponent<Image>();
        icon = go->AddComponent<IconLoading>();
        icon->image = image;
        icon->loadingFrames = {"f0", "f1", "f2"};
    }
    // The sprites shown, one entry per change, over the given real time.
    std::vector<std::string> Watch(double seconds) {
        // Starts with the sprite shown on entry, so the list has one entry more than there were
        // changes.
        std::vector<std::string> seen{image->sprite};
        for (double t = 0; t < seconds - 1e-9; t += kFrame) {
            world.Frame(kFrame);
            if (image->sprite != seen.back()) seen.push_back(image->sprite);
        }
        return seen;
    }
    Image* image;
    IconLoading* icon;
};

TEST_F(Icon, TurnsThroughItsFramesInRealTimeAndStartsOverWhenShownAgain) {
    Time::timeScale = 0.0f;
    icon->gameObject()->SetActive(true);
    EXPECT_EQ(image->sprite, "f0") << "the first frame shows at once";
    std::vector<std::string> seen = Watch(0.25);
    // Seven entries are six changes, two full turns through three frames. The loop below also
    // catches a skipped or repeated frame: entry 6 has to be f0 again, as 6 % 3 is 0.
    ASSERT_GE(seen.size(), 7u) << "frames keep turning while the game is frozen";
    const char* const cycle[] = {"f0", "f1", "f2"};
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], cycle[i % 3]) << i;

    // Hidden while on f0, the icon would pass the last sprite check even if showing it again did
    // not start it over.
    for (int i = 0; i < 10 && image->sprite == "f0"; ++i) world.Frame(kFrame);  // stop away from the first frame
    icon->gameObject()->SetActive(false);
    const std::string stopped = image->sprite;
    ASSERT_NE(stopped, "f0");
    RunFor(0.2);
    EXPECT_EQ(image->sprite, stopped) << "hidden, it stands still";

    icon->gameObject()->SetActive(true);
    EXPECT_EQ(image->sprite, "f0");
    Time::timeScale = 1.0f;
}

// The object is shown three times, so a warning given at every showing would be counted three
// times.
TEST_F(Icon, WithoutFramesItWarnsOnceAndStaysStill) {
    icon->loadingFrames.clear();
    image->sprite = "still";
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        icon->gameObject()->SetActive(true);
        RunFor(0.1);
        icon->gameObject()->SetActive(false);
    }
    EXPECT_EQ(image->sprite, "still");
    EXPECT_EQ(log.Count(LogLevel::Warning, "loadingFrames"), 1u);
}

}  // namespace
