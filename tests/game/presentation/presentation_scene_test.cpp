// The gameplay scene's look as the game builds it: the main camera on the hero's rig, the
// sun, the ground that never ends, the fitted HUD and the health bars.
#include <gtest/gtest.h>

#include "engine/render/light.h"
#include "engine/ui/canvas.h"
#include "engine/view/camera.h"
#include "game/content/effect_templates.h"
#include "game/content/unit_templates.h"
#include "game/enemies/enemy_unit.h"
#include "game/player/fake2d_phys_unit.h"
#include "game/player/player_movement.h"
#include "game/player/player_physics.h"
#include "game/presentation/background_loop_controller.h"
#include "game/presentation/camera_system.h"
#include "game/presentation/day_night_controller.h"
#include "game/presentation/ui_canvas_scaler.h"
#include "game/presentation/ui_hp_progress.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::Vector3;

// Boots the game before each fixture test and inspects the live scene objects instead of the defs
// they were built from. Tests that need a moving hero call StartRun, steer with the stick, let
// simulated time pass and then compare world positions on the x-z ground plane. The enemy bar test
// stands apart: it makes its own engine::World and copies unit templates there without booting the
// game.
class PresentationScene : public GameFixture {
protected:
    void SetUp() override { Boot(); }
    Vector3 Hero() { return pc()->pos3D(); }
};

TEST_F(PresentationScene, TheMainCameraRidesTheRigAndTheSunShinesByDay) {
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->gameObject()->name, "Main Camera");
    EXPECT_EQ(cam->gameObject()->tag, "MainCamera");
    ASSERT_NE(cam->transform()->parent(), nullptr);
    // The CameraSystem is on the parent object, so the follow movement is read from the rig, as
    // the ground test does, and not from the camera itself.
    EXPECT_NE(cam->transform()->parent()->gameObject()->GetComponent<CameraSystem>(), nullptr);
    // The z of a screen point is the depth in front of the camera; a negative or tiny one would
    // mean the hero is behind it or clipped.
    EXPECT_GT(cam->WorldToScreenPoint(Hero()).z, cam->nearClipPlane) << "the hero is in front of the camera";

    engine::Light* sun = engine::Light::main();
    ASSERT_NE(sun, nullptr);
    DayNightController* dn = engine::FindObjectOfType<DayNightController>();
    ASSERT_NE(dn, nullptr);
    EXPECT_FALSE(dn->isNight);
    EXPECT_EQ(dn->mainLight.get(), sun);
    EXPECT_FLOAT_EQ(sun->intensity, dn->lightIntensity);
    ASSERT_TRUE(dn->outerShadow);
    EXPECT_FALSE(dn->outerShadow->raycastTarget);

    UICanvasScaler* scaler = ui()->gameObject()->GetComponent<UICanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->canvasScaler->matchWidthOrHeight(), 0.0f) << "a 9:16 screen matches the width";
}

TEST_F(PresentationScene, TheHeroBarIsHiddenInTheMenuAndFollowsTheHeroInARun) {
    UIHPprogress* bar = pc()->playerHpProgress.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->gameObject()->activeInHierarchy());
    const engine::Canvas* canvas = bar->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode, engine::Canvas::RenderMode::WorldSpace);

    StartRun();
    ASSERT_TRUE(bar->gameObject()->activeInHierarchy());
    EXPECT_EQ(bar->getAmount(), 1.0f);
    pc()->invicible = true;
    input.SetStick(-1, 0);
    Seconds(1.0);
    const Vector3 hero = pc()->playerPhysics->mainObj->position();
    // Proves that the hero has really moved; otherwise the next check could pass with both still
    // at the start.
    EXPECT_LT(hero.x, -2.0f);
    // The bar takes the hero's x and z but stays at height 0.
    EXPECT_EQ(bar->transform()->position(), Vector3(hero.x, 0, hero.z));
}

TEST_F(PresentationScene, TheGroundStaysUnderAHeroWhoWalksFarAndTheCameraKeepsUp) {
    BackgroundLoopController* bg = engine::FindObjectOfType<BackgroundLoopController>();
    ASSERT_NE(bg, nullptr);
    ASSERT_EQ(bg->allBg.size(), 9u);
    StartRun();
    pc()->invicible = true;
    pc()->playerMovement->SetSpeed(30);
    // The stick vector has length 1 (0.64 + 0.36), so the hero walks at full speed.
    input.SetStick(0.8f, -0.6f);
    ASSERT_TRUE(RunUntil([&] { return engine::math::Magnitude(Hero()) > 250.0f; }, 2000));
    input.SetStick(0, 0);
    Frames(5);
    // 250 units at speed 30 take about 8.3 s, so a run clock at 8 s or less would mean a jump.
    EXPECT_GT(pc()->runGameSeconds(), 8.0) << "walked, not jumped";

    Vector3 dir(0.0f);
    // Tile 0 is the reference: the hero must be within 50 units of its centre on both axes, half
    // of the 100-unit spacing checked below. The dir output is not used here.
    EXPECT_TRUE(BackgroundLoopController::InBoxXZ(bg->allBg[0]->transform()->position(), Hero(), 50.0f, dir))
        << "hero at " << Hero().x << ", " << Hero().z;
    // The eight neighbours surround the reference tile.
    const Vector3 c = bg->allBg[0]->transform()->position();
    for (const auto& tile : bg->allBg) {
        const Vector3 p = tile->transform()->position();
        EXPECT_LE(std::abs(p.x - c.x), 100.0f);
        EXPECT_LE(std::abs(p.z - c.z), 100.0f);
    }

    // The stick is already at rest, so the rig has two seconds to close the remaining distance.
    Seconds(2.0);
    const Vector3 rig = engine::Camera::main()->transform()->parent()->position();
    EXPECT_NEAR(rig.x, Hero().x, 0.1f);
    EXPECT_NEAR(rig.z, Hero().z, 0.1f);
}

// Copying a template must re-point the references inside it: a bar, host or progress image still
// belonging to the template would make the copy move or fill the wrong one.
TEST(EnemyBars, ABarredTemplateCopiesWithABarOnItsOwnModel) {
    engine::World world;
    EnemyTemplateDef def;
    def.hasHpBar = true;
    HpBarDefs look;
    look.size = engine::Vector2(90, 9);
    EnemyUnit* barred = MakeEnemyTemplate(def, EffectTemplates{}, nullptr, look);
    def.hasHpBar = false;
    EnemyUnit* plain = MakeEnemyTemplate(def, EffectTemplates{}, nullptr, look);

    EXPECT_FALSE(plain->enemyHPBar);
    ASSERT_TRUE(barred->enemyHPBar);
    EXPECT_TRUE(barred->enemyHPBar->gameObject()->isTemplate());

    EnemyUnit* copy = engine::Instantiate(*barred);
    ASSERT_NE(copy, nullptr);
    UIHPprogress* bar = copy->enemyHPBar.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->transform()->IsChildOf(copy->transform()));
    ASSERT_TRUE(bar->host);
    EXPECT_TRUE(bar->host->IsChildOf(copy->transform()));
    ASSERT_TRUE(bar->hpProgress);
    EXPECT_TRUE(bar->hpProgress->transform()->IsChildOf(copy->transform()));
    // The true argument includes inactive children, so a hidden image that takes touches is caught
    // too.
    for (engine::Image* img : bar->gameObject()->GetComponentsInChildren<engine::Image>(true))
        EXPECT_FALSE(img->raycastTarget) << "a bar never takes the joystick's touches";

    copy->gameObject()->SetActive(true);
    copy->physUnit->SetPos2D(engine::Vector2(7, 9));
    world.Frame(0.02);
    // The 2D position (7, 9) maps to world x = 7 and z = 9, with height 0.
    EXPECT_EQ(bar->transform()->position(), Vector3(7, 0, 9));
}

}  // namespace
