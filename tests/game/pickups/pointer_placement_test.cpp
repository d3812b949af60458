// Where a pointer goes for a target's screen point: in view inside the margin, clamped onto
// the margin otherwise, and for a target behind the camera carried out to the margin on the
// side it lies on; and the projection that flips such a target back to its own side.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/object_api.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/view/camera.h"
#include "engine/view/screen.h"
#include "game/pickups/pointer_placement.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// A 1000 x 2000 screen with the started margin of 100 pixels.
constexpr Vector2 kScreen{1000.0f, 2000.0f};
constexpr float kBorder = 100.0f;
constexpr float kMaxX = 900.0f;
constexpr float kMaxY = 1900.0f;

struct Placement {
    const char* name;
    Vector3 point;  // x, y in pixels; z the depth before the camera
    bool offScreen;
    Vector2 position;  // off screen only
    float angle;       // off screen only
};
void PrintTo(const Placement& p, std::ostream* os) { *os << p.name; }

class PointerPlacementFor : public ::testing::TestWithParam<Placement> {};

TEST_P(PointerPlacementFor, ShowsTheArrowOnlyOutsideTheMarginAndPutsItOnTheMarginTurnedTowardTheTarget) {
    const Placement& c = GetParam();
    const PointerPlacement at = PlacePointer(c.point, kScreen, kBorder, kMaxX, kMaxY);
    EXPECT_EQ(at.offScreen, c.offScreen);
    if (!c.offScreen) return;
    EXPECT_NEAR(at.position.x, c.position.x, 0.01f);
    EXPECT_NEAR(at.position.y, c.position.y, 0.01f);
    EXPECT_NEAR(at.angle, c.angle, 0.01f);
    EXPECT_GE(at.angle, 0.0f);
    EXPECT_LT(at.angle, 360.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PointerPlacementFor,
    ::testing::Values(
        Placement{"InTheMiddle", {500, 1000, 10}, false, {}, 0},
        Placement{"OnePixelInsideEveryEdge", {101, 101, 10}, false, {}, 0},
        Placement{"OnePixelInsideTheTopRight", {899, 1899, 10}, false, {}, 0},
        Placement{"ExactlyOnTheBottomMargin", {500, 100, 10}, true, {500, 100}, 270.0f},
        Placement{"ExactlyOnTheRightMargin", {900, 1000, 10}, true, {900, 1000}, 0.0f},
        Placement{"BeyondTheRightEdge", {1400, 1200, 10}, true, {900, 1200}, 12.5288f},
        Placement{"BeyondTheTopLeftCorner", {-300, 2500, 10}, true, {100, 1900}, 118.0725f},
        Placement{"BelowTheBottomEdge", {300, -50, 10}, true, {300, 100}, 259.2157f},
        // Behind: the point is flipped already; its direction from the middle is what counts.
        Placement{"BehindButFlippedIntoTheScreen", {600, 1000, -5}, true, {900, 1000}, 0.0f},
        Placement{"BehindAndDownLeft", {400, 600, -5}, true, {275, 100}, 255.9638f},
        Placement{"BehindOnTheCamerasPlane", {500, 1500, 0}, true, {500, 1900}, 90.0f},
        Placement{"StraightBehind", {500, 1000, -5}, true, {500, 100}, 270.0f},
        Placement{"NotANumber", {std::numeric_limits<float>::quiet_NaN(), 10, 10}, false, {}, 0}),
    [](const ::testing::TestParamInfo<Placement>& info) { return std::string(info.param.name); });

TEST(PointerPlacement, AWindowSmallerThanTwoMarginsPutsEveryPointerOnTheMarginsCorner) {
    // 150 x 150 with a margin of 100: no point lies inside.
    const PointerPlacement at = PlacePointer(Vector3(75, 75, 10), Vector2(150, 150), 100, 50, 50);
    EXPECT_TRUE(at.offScreen);
    EXPECT_FLOAT_EQ(at.position.x, 100.0f);
    EXPECT_FLOAT_EQ(at.position.y, 100.0f);
}

// A camera 20 units up looking straight down the -y axis at a 1000 x 2000 screen.
class PointerProjection : public ::testing::Test {
protected:
    PointerProjection() {
        engine::SceneManager::RegisterScene("PointerProjection", [](engine::Scene&) {});
        world.LoadFirstScene("PointerProjection");
        engine::Screen::SetSize(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y));
        engine::GameObject* go = engine::CreateGameObject("Camera");
        go->transform()->SetPosition(Vector3(0, 20, 0));
        go->transform()->SetEulerAngles(Vector3(60, 0, 0));
        camera = go->AddComponent<engine::Camera>();
    }
    engine::World world;
    engine::Camera* camera = nullptr;
};

TEST_F(PointerProjection, ATargetInFrontProjectsAsTheCameraDoesAndOneBehindIsFlippedToItsOwnSide) {
    for (const Vector3 world : {Vector3(3, 0, 11), Vector3(-40, 0, 30), Vector3(0, 5, 2)}) {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        ASSERT_GT(screen.z, 0.0f);
        const Vector3 p = ProjectForPointer(*camera, world);
        EXPECT_NEAR(p.x, screen.x, 0.05f);
        EXPECT_NEAR(p.y, screen.y, 0.05f);
        EXPECT_NEAR(p.z, screen.z, 1e-4f);
    }
    // Behind the camera and to its right: the camera's projection mirrors it to the left.
    const Vector3 behind(15, 0, -60);
    const Vector3 mirrored = camera->WorldToScreenPoint(behind);
    ASSERT_LT(mirrored.z, 0.0f);
    ASSERT_LT(mirrored.x, kScreen.x * 0.5f) << "the projection is expected to mirror a point behind";
    const Vector3 p = ProjectForPointer(*camera, behind);
    EXPECT_LE(p.z, 0.0f);
    EXPECT_NEAR(p.x, kScreen.x - mirrored.x, 0.05f);
    EXPECT_NEAR(p.y, kScreen.y - mirrored.y, 0.05f);
    EXPECT_GT(p.x, kScreen.x * 0.5f);
    EXPECT_LT(p.y, kScreen.y * 0.5f) << "below the middle, toward the camera";
}

TEST_F(PointerProjection, ATargetOnTheCamerasPlaneGetsAPointerOnItsOwnSide) {
    // The camera looks 60 degrees down: forward (0, -sin 60, cos 60); this point is at depth 0.
    const Vector3 eye(0, 20, 0);
    const Vector3 right(1, 0, 0), up(0, std::cos(engine::math::Deg2Rad * 60), std::sin(engine::math::Deg2Rad * 60));
    const Vector3 onPlane = eye + right * 4.0f + up * 3.0f;
    const Vector3 p = ProjectForPointer(*camera, onPlane);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_GT(p.x, kScreen.x * 0.5f);
    EXPECT_GT(p.y, kScreen.y * 0.5f);
    const PointerPlacement at = PlacePointer(p, kScreen, kBorder, kMaxX, kMaxY);
    EXPECT_TRUE(at.offScreen);
    EXPECT_GT(at.angle, 0.0f);
    EXPECT_LT(at.angle, 90.0f);
}

}  // namespace
