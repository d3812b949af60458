// The endless ground, its material and tint, the screen-fitting helpers and the
// world-space health bar.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/object_api.h"
#include "engine/log/log.h"
#include "engine/prefs/preferences.h"
#include "engine/view/screen.h"
#include "game/flow/player_controller.h"
#include "game/persistence/player_profile.h"
#include "game/presentation/background_change_mat.h"
#include "game/presentation/background_fill_screen.h"
#include "game/presentation/background_loop_controller.h"
#include "game/presentation/ui_canvas_scaler.h"
#include "game/presentation/ui_hp_progress.h"

namespace {

using engine::Color;
using engine::Vector3;

TEST(GroundBox, EdgesAreInsideAndEachAxisReportsItsWayOut) {
    struct Case {
        Vector3 pos;
        bool inside;
        Vector3 direction;
    };
    // With a half size of 50 the box spans x from 50 to 150 and z from -250 to -150.
    const Vector3 c(100, 0, -200);
    const Case cases[] = {
        {{150, 0, -200}, true, {0, 0, 0}},        // on the +x edge
        {{50, 0, -250}, true, {0, 0, 0}},         // on the corner
        {{150.01f, 0, -200}, false, {1, 0, 0}},
        {{49.99f, 0, -200}, false, {-1, 0, 0}},
        {{100, 0, -149.99f}, false, {0, 0, 1}},
        {{160, 0, -260}, false, {1, 0, -1}},      // diagonal
        {{100, 500, -200}, true, {0, 0, 0}},      // height does not count
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.pos.x << ", " << k.pos.z);
        // Starting from 9 on each axis shows that the call overwrites the whole vector, also when
        // the answer is zero. A caller may therefore pass in a vector still holding an old
        // direction.
        Vector3 dir(9.0f);
        EXPECT_EQ(BackgroundLoopController::InBoxXZ(c, k.pos, 50.0f, dir), k.inside);
        EXPECT_EQ(dir, k.direction);
    }
}

// Three tiles stand 100 apart along x and follow a hero whose cached position the tests write
// directly. The list of three colours makes 0 to 2 the valid material ids.
class Ground : public ::testing::Test {
protected:
    Ground() {
        engine::GameObject* heroObject = engine::CreateGameObject("hero");
        heroObject->SetActive(false);  // only its cached position is read
        hero = heroObject->AddComponent<PlayerController>();
        bg = engine::CreateGameObject("ground")->AddComponent<BackgroundLoopController>();
        bg->playerController = hero;
        bg->bgs = {Color{0.2f, 0.6f, 0.2f, 1}, Color{0.8f, 0.7f, 0.4f, 1}, Color{0.9f, 0.9f, 1, 1}};
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* tile = engine::CreateGameObject("tile");
            tile->transform()->SetPosition(Vector3(100.0f * i, 0, 0));
            bg->allBg.emplace_back(tile->AddComponent<engine::MeshRenderer>());
        }
    }
    // The step length matters to the fades below, where 0.1 seconds is meant to be five steps.
    void Step() { world.Frame(0.02); }
    Vector3 TilePos(int i) { return bg->allBg[i]->transform()->position(); }

    engine::World world;
    PlayerController* hero;
    BackgroundLoopController* bg;
};

// An offset of exactly 50 is still inside. At 50.01 the tiles and the square move by 100, so the
// square then spans 50 to 150 and the same hero position lies just within it; without moving the
// square the tiles would jump again on each step.
TEST_F(Ground, TilesJumpAHundredOnlyOnceTheHeroIsPastTheEdge) {
    hero->_cachePos3D = Vector3(50, 0, 0);
    Step();
    EXPECT_EQ(TilePos(0), Vector3(0, 0, 0));
    hero->_cachePos3D = Vector3(50.01f, 0, 0);
    Step();
    EXPECT_EQ(TilePos(0), Vector3(100, 0, 0));
    EXPECT_EQ(TilePos(2), Vector3(300, 0, 0)) << "every tile moves";
    Step();
    EXPECT_EQ(TilePos(0), Vector3(100, 0, 0)) << "the hero is inside the moved square";
}

// The offsets -60 and 70 both exceed 50, so one step moves x by -100 and z by +100. Tile 1 started
// at x = 100 and ends at 0.
TEST_F(Ground, ADiagonalExitMovesBothAxesInOneStep) {
    hero->_cachePos3D = Vector3(-60, 0, 70);
    Step();
    EXPECT_EQ(TilePos(0), Vector3(-100, 0, 100));
    EXPECT_EQ(TilePos(1), Vector3(0, 0, 100));
}

// The id indexes the colour list, so 3 is the first value past the end and -1 the one before the
// start. A refused id leaves the stored id and the tiles as they were.
TEST_F(Ground, TheMaterialFollowsTheIdAndAMissingOneIsRefusedWithOneLine) {
    bg->ChangeBackgorundMaterial(2);
    EXPECT_EQ(bg->id, 2);
    EXPECT_EQ(bg->allBg[1]->color, bg->bgs[2]);
    EXPECT_EQ(bg->allBg[1]->patternColor.g, bg->bgs[2].g * bg->patternShade);
    for (int bad : {3, -1}) {
        engine::LogCapture log;
        bg->ChangeBackgorundMaterial(bad);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
        EXPECT_EQ(bg->id, 2);
        EXPECT_EQ(bg->allBg[0]->color, bg->bgs[2]);
    }
}

// Red goes from 1 to 0.5 in five steps, which is 0.1 a step: 0.9, then 0.8. The tile colour is the
// ground colour times the tint, so it must be worked out again whenever the tint moves.
TEST_F(Ground, TheTintFadesInEqualStepsAndAZeroFadeLandsAtTheNextStep) {
    bg->ChangeBackgorundMaterial(0);
    const Color night{0.5f, 0.5f, 1.0f, 1.0f};
    bg->DarkerBg(0.1f, night);  // five steps
    Step();
    EXPECT_NEAR(bg->tint().r, 0.9f, 1e-5f);
    Step();
    EXPECT_NEAR(bg->tint().r, 0.8f, 1e-5f);
    EXPECT_NEAR(bg->allBg[2]->color.r, 0.2f * 0.8f, 1e-5f) << "the tint shades the ground colour";
    // Six steps in total, one more than the fade needs, which leaves room for rounding in the step
    // count. The tint must then equal the target exactly, not just come near it.
    for (int i = 0; i < 4; ++i) Step();
    EXPECT_EQ(bg->tint(), night);
    EXPECT_FALSE(bg->signalChangeBGColor);

    bg->DarkerBg(0.0f, Color::White());
    // Even a fade of no length changes nothing during the call itself; the new tint arrives with
    // the next step.
    EXPECT_EQ(bg->tint(), night);
    Step();
    EXPECT_EQ(bg->tint(), Color::White());
    EXPECT_EQ(bg->allBg[0]->color, bg->bgs[0]);
}

TEST_F(Ground, ANewFadeReplacesTheRunningOne) {
    bg->DarkerBg(1.0f, Color::Black());
    Step();
    bg->DarkerBg(0.0f, Color{1, 0, 0, 1});
    Step();
    // The first fade would have taken 50 steps of 0.02 seconds. Running past that point shows that
    // it no longer pulls the tint towards black.
    for (int i = 0; i < 60; ++i) Step();
    EXPECT_EQ(bg->tint(), (Color{1, 0, 0, 1}));
}

// The screen size is static and outlives a test, so the destructor puts back 1080 by 1920 for
// whatever runs next.
class ScreenFit : public ::testing::Test {
protected:
    ~ScreenFit() override { engine::Screen::SetSize(1080, 1920); }
    engine::World world;
};

// The border is height over width of 16:9, about 1.78, and that shape itself counts as tall. So
// 2400/1080 = 2.22 gives 0, match the width, and 1440/1080 = 1.33 gives 1, match the height.
TEST_F(ScreenFit, TheHudMatchesWidthOnTallScreensAndHeightOnWideOnes) {
    struct Case {
        int w, h;
        float match;
    };
    for (const Case c : {Case{1080, 2400, 0}, Case{1080, 1440, 1}, Case{1080, 1920, 0}, Case{1920, 1080, 1}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        engine::Screen::SetSize(c.w, c.h);
        engine::GameObject* go = engine::CreateGameObject("hud");
        auto* canvas = go->AddComponent<engine::Canvas>();
        // A starting value of 0.5 is neither answer, so a scaler that never wrote the setting
        // would fail each case.
        canvas->SetMatchWidthOrHeight(0.5f);
        go->AddComponent<UICanvasScaler>()->canvasScaler = canvas;
        world.Frame(0.02);
        EXPECT_EQ(canvas->matchWidthOrHeight(), c.match);
    }
}

// The backdrop's own shape is 20/10 = 2.0 against 1.78 for the screen, so it grows by 2.0/1.78 =
// 1.125: z goes from 20 to 22.5 and the listed child from 2 to 2.25.
TEST_F(ScreenFit, ABackdropTallerThanTheScreenGrowsWithItsChildren) {
    engine::Screen::SetSize(1080, 1920);  // height over width 1.777...
    engine::GameObject* go = engine::CreateGameObject("backdrop");
    // The object stays inactive until its type and child list are filled in, so activation finds
    // both in place.
    go->SetActive(false);
    go->transform()->SetLocalScale(Vector3(10, 1, 20));  // 2.0 tall over wide
    auto* fit = go->AddComponent<BackgroundFillScreen>();
    fit->BGType = BGType::ScaleXZ;
    engine::Transform* child = engine::CreateGameObject("child")->transform();
    child->SetLocalScale(Vector3(2.0f));
    fit->childBg.emplace_back(child);
    go->SetActive(true);
    world.Frame(0.02);
    const float k = 2.0f / (1920.0f / 1080.0f);
    // The original scale is kept apart from the grown one.
    EXPECT_EQ(fit->firstBGScale, Vector3(10, 1, 20));
    EXPECT_NEAR(go->transform()->localScale().z, 20 * k, 1e-4f);
    EXPECT_NEAR(child->localScale().x, 2 * k, 1e-4f);

    engine::GameObject* flat = engine::CreateGameObject("wide");
    // At 1.5 this backdrop is flatter than the screen's 1.78, so it keeps its scale. The type
    // picks the axes compared: y over x here, z over x above.
    flat->transform()->SetLocalScale(Vector3(10, 15, 1));  // 1.5 tall over wide (XY)
    flat->AddComponent<BackgroundFillScreen>()->BGType = BGType::ScaleXY;
    world.Frame(0.02);
    EXPECT_EQ(flat->transform()->localScale(), Vector3(10, 15, 1));
}

// This fit compares width over height. A sprite counts as 9:16, or 0.5625, and is enlarged by the
// larger shape over the smaller, so 1.25 on a 0.45 screen. Scaled types grow just when wider than
// the screen: 0.6 against 0.75 stays as it is, and 0.8 against 0.5625 grows by about 1.42.
TEST_F(ScreenFit, TheVerticalFitWidensOrGrowsASpriteToTheScreen) {
    struct Case {
        int w, h;
        BGType type;
        Vector3 scale;
        float factor;
    };
    const Case cases[] = {
        {1080, 2400, BGType::Sprite, {1, 1, 1}, 0.5625f / 0.45f},  // a 9:16 sprite on a taller phone
        {1080, 1440, BGType::Sprite, {1, 1, 1}, 0.75f / 0.5625f},  // on a tablet it grows to fill
        {1080, 1440, BGType::ScaleXY, {6, 10, 1}, 1.0f},           // narrower than the screen: kept
        {1080, 1920, BGType::ScaleXZ, {8, 1, 10}, 0.8f / 0.5625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " type " << static_cast<int>(c.type));
        engine::Screen::SetSize(c.w, c.h);
        engine::GameObject* go = engine::CreateGameObject("backdrop");
        go->transform()->SetLocalScale(c.scale);
        go->AddComponent<BackgroundFillScreenVertical>()->BGType = c.type;
        world.Frame(0.02);
        EXPECT_NEAR(go->transform()->localScale().x, c.scale.x * c.factor, 1e-4f);
        // The height axis grows by the same factor even for the XZ type, whose shape is taken from
        // x and z.
        EXPECT_NEAR(go->transform()->localScale().y, c.scale.y * c.factor, 1e-4f);
    }
}

// The remainder indexes the colour list directly, so chapter 5 wraps to the first colour and 14
// gives the last. The five colours differ in red, so a wrong index cannot pass unnoticed.
TEST(BackgroundChangeMat, TheChapterPicksTheMaterialModuloFive) {
    engine::PlayerPrefs::UseMemoryStore();
    engine::World world;
    struct Case {
        int chapter, index;
    };
    const std::vector<Color> bgs = {Color{0, 0, 0, 1}, Color{0.25f, 0, 0, 1}, Color{0.5f, 0, 0, 1},
                                    Color{0.75f, 0, 0, 1}, Color{1, 0, 0, 1}};
    for (const Case c : {Case{1, 1}, Case{5, 0}, Case{7, 2}, Case{14, 4}}) {
        SCOPED_TRACE(c.chapter);
        PlayerProfile::_CurrentChapter = c.chapter;
        engine::GameObject* go = engine::CreateGameObject("backdrop");
        auto* mesh = go->AddComponent<engine::MeshRenderer>();
        auto* change = go->AddComponent<BackgroundChangeMat>();
        change->mesh = mesh;
        change->bgs = bgs;
        world.Frame(0.02);
        EXPECT_EQ(mesh->color, bgs[c.index]);
    }
}

// The bar is a separate object that copies the host's x and z each frame and stays at height 0,
// whatever the host's own height is.
TEST(HpBar, StandsOnTheGroundUnderItsHostAndClampsItsFill) {
    engine::World world;
    engine::Transform* host = engine::CreateGameObject("unit")->transform();
    engine::GameObject* barObject = engine::CreateGameObject("bar");
    auto* fill = barObject->AddComponent<engine::Image>();
    auto* bar = barObject->AddComponent<UIHPprogress>();
    bar->host = host;
    bar->hpProgress = fill;
    host->SetPosition(Vector3(12, 3, -7));
    world.Frame(0.02);
    EXPECT_EQ(barObject->transform()->position(), Vector3(12, 0, -7));
    host->SetPosition(Vector3(-40, 1, 5));
    world.Frame(0.02);
    EXPECT_EQ(barObject->transform()->position(), Vector3(-40, 0, 5));

    struct Case {
        float in, out;
    };
    // Fill amounts are held between 0 and 1. NaN needs its own case because comparisons with it
    // are false, so a plain clamp could let it through; here it must count as empty.
    for (const Case c : {Case{0.25f, 0.25f}, Case{1.5f, 1.0f}, Case{-2.0f, 0.0f},
                         Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
        bar->SetAmount(c.in);
        EXPECT_EQ(bar->getAmount(), c.out);
        // The getter and the image are both checked, so a value clamped in one place but passed on
        // raw to the other would fail.
        EXPECT_EQ(fill->fillAmount(), c.out);
    }
}

}  // namespace
