// The chests' off-screen pointers in a run of the real game: a chest takes a pointer from
// the HUD's pointer canvas while it is shown, the arrow shows only while the chest lies off
// screen and then sits on the margin in screen pixels, whatever the canvas's scale and
// after the window changes shape, and pointers given back are handed out again.
#include <cmath>
#include <vector>

#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/view/camera.h"
#include "engine/view/screen.h"
#include "game/pickups/canvas_info_pointer.h"
#include "game/pickups/ui_pointer_arrow_item.h"
#include "tests/game/pickups/pickup_test_support.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// The helpers turn screen pixels into ground positions and back, so tests can state in pixels
// where a chest lies and where its pointer must appear.
class PointerRun : public PickupRun {
protected:
    void SetUp() override {
        PickupRun::SetUp();
        Seconds(1.0);  // the camera's move into the run pose has ended
        canvas = CanvasInfoPointer::Find();
        camera = engine::Camera::main();
        // A fatal failure in SetUp keeps the test body from running, so the tests use canvas and
        // camera without checking them again.
        ASSERT_NE(canvas, nullptr) << "the run's HUD has a pointer canvas";
        ASSERT_NE(camera, nullptr);
        ASSERT_TRUE(ui()->WindowPointer && ui()->WindowPointer->activeInHierarchy()) << "shown during the run";
    }

    // Where the camera's ray through a screen pixel (possibly off the screen) meets the ground.
    Vector3 GroundAt(Vector2 pixel) const {
        // Maps the pixel to -1..1 across the screen; points off the screen fall outside that
        // range. At a width of 720, x = 360 gives 0 and x = 920 gives about 1.56.
        const Vector2 ndc = pixel / engine::Screen::size() * 2.0f - Vector2(1.0f);
        // Dividing by ty multiplies by the tangent of half the vertical field of view. With 60
        // degrees the top edge lies about 0.577 units up for each unit forward; the aspect ratio
        // widens x in the same way.
        const float ty = 1.0f / std::tan(camera->fieldOfView * 0.5f * engine::math::Deg2Rad);
        const engine::Transform* t = camera->transform();
        const Vector3 dir =
            t->right() * (ndc.x * engine::Camera::aspect() / ty) + t->up() * (ndc.y / ty) + t->forward();
        const Vector3 eye = t->position();
        // Solves eye.y + s * dir.y = 0 for the ground at height zero: an eye 20 up and dir.y of
        // -0.5 give s = 40. The ray must point downward, since a level one divides by zero and a
        // rising one meets the ground behind the eye.
        return eye + dir * (-eye.y / dir.y);
    }
    ItemChest* ChestAt(Vector3 at) { return items().chest->GetPooledInstance<ItemChest>(at); }
    void Resize(int width, int height) {
        engine::Screen::SetSize(width, height);
        // One frame must pass before the canvas and the pointers are checked against the new size.
        Frames(1);
    }

    static Vector2 ScreenCentre(const engine::RectTransform* rt) { return rt->Geometry().Center(); }
    // The arrow's tip, relative to the pointer's middle: the way the arrow points on the screen.
    static Vector2 TipDirection(const UIPointerArrowItem* p) {
        // ASSERT cannot be used in a function that returns a value, so an explicit return follows
        // the check. The zero vector it gives also fails the callers' checks on direction.
        const engine::Transform* arrow = p->arrow->transform();
        EXPECT_FALSE(arrow->children().empty());
        if (arrow->children().empty()) return Vector2(0.0f);
        // The tip is taken to be the arrow's first child, so reordering the children changes what
        // is measured.
        const auto* tip = arrow->children().front()->gameObject()->GetComponent<engine::RectTransform>();
        return ScreenCentre(tip) - ScreenCentre(p->pointerRectTransform.get());
    }
    std::vector<UIPointerArrowItem*> PointersUnderCanvas() const {
        std::vector<UIPointerArrowItem*> out;
        // Children without the pointer component are skipped, so the count covers pointers alone.
        for (engine::Transform* child : canvas->transform()->children())
            if (auto* p = child->gameObject()->GetComponent<UIPointerArrowItem>()) out.push_back(p);
        return out;
    }

    CanvasInfoPointer* canvas = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(PointerRun, AChestOnScreenShowsNoArrowAndBeyondTheRightEdgeItsArrowSitsOnTheRightMargin) {
    Resize(720, 1280);  // the HUD canvas scales by two thirds here: pixels are not canvas units
    const Vector2 screen = engine::Screen::size();
    ItemChest* chest = ChestAt(GroundAt(screen * 0.5f));
    ASSERT_NE(chest, nullptr);
    // The chest takes its pointer when it is spawned, but the pointer is placed only when a frame
    // runs.
    Frames(1);
    UIPointerArrowItem* pointer = chest->_chestPointer.get();
    ASSERT_NE(pointer, nullptr) << "a shown chest holds a pointer";
    EXPECT_EQ(pointer->target.get(), chest->transform());
    EXPECT_EQ(pointer->transform()->parent(), canvas->transform());
    // Starting a pointer changes the margin of that instance; the template it was made from must
    // keep its own 50.
    EXPECT_EQ(canvas->pointerArrowTemplate->border, 50) << "as made";
    EXPECT_EQ(pointer->border, 100) << "once started";
    EXPECT_FALSE(pointer->arrowShown());
    EXPECT_FALSE(pointer->contentItem->gameObject()->activeSelf()) << "the icon goes with the arrow";

    // 200 pixels past the right edge at mid height, so the expected arrow has no vertical part and
    // only x is clamped, to 720 - 100 = 620.
    chest->transform()->SetPosition(GroundAt(Vector2(screen.x + 200.0f, screen.y * 0.5f)));
    Frames(1);
    ASSERT_TRUE(pointer->arrowShown());
    EXPECT_TRUE(pointer->contentItem->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(pointer->maxScreenX, screen.x - 100.0f);
    const Vector2 at = ScreenCentre(pointer->pointerRectTransform.get());
    EXPECT_NEAR(at.x, pointer->maxScreenX, 0.5f);
    EXPECT_NEAR(at.y, screen.y * 0.5f, 0.5f);
    const Vector2 tip = TipDirection(pointer);
    EXPECT_GT(tip.x, 10.0f) << "the arrow points right";
    EXPECT_NEAR(tip.y, 0.0f, 1.0f);
}

TEST_F(PointerRun, AChestBehindTheCameraGetsItsArrowOnTheBottomMarginOnItsOwnSide) {
    const Vector3 eye = camera->transform()->position();
    // On the ground, 30 units to the right of the camera and 80 behind it.
    const Vector3 behind(eye.x + 30.0f, 0.0f, eye.z - 80.0f);
    const Vector3 naive = camera->WorldToScreenPoint(behind);
    // These two checks prove the setup: the depth is negative and the plain projection puts the
    // chest in the upper half. Without them the test could pass with a chest that needs no
    // flipping.
    ASSERT_LT(naive.z, 0.0f) << "the chest lies behind the camera";
    ASSERT_GT(naive.y, engine::Screen::height() * 0.5f) << "the plain projection mirrors it to the top";
    ItemChest* chest = ChestAt(behind);
    ASSERT_NE(chest, nullptr);
    Frames(1);
    UIPointerArrowItem* pointer = chest->_chestPointer.get();
    ASSERT_NE(pointer, nullptr);
    ASSERT_TRUE(pointer->arrowShown());
    const Vector2 at = ScreenCentre(pointer->pointerRectTransform.get());
    EXPECT_NEAR(at.y, 100.0f, 0.5f) << "on the bottom margin, toward the camera";
    EXPECT_GT(at.x, engine::Screen::width() * 0.5f) << "right of the middle, as the chest is";
    // Only the side and the limit are checked for x, because the arrow may lie anywhere from the
    // middle to the right margin.
    EXPECT_LE(at.x, pointer->maxScreenX + 0.5f);
    const Vector2 tip = TipDirection(pointer);
    EXPECT_LT(tip.y, -10.0f) << "the arrow points down";
    EXPECT_GT(tip.x, 0.0f) << "and a little right";
}

TEST_F(PointerRun, AChestJustBelowTheBottomEdgeGetsAnArrowPointingDownThoughItLiesAheadOfTheCamera) {
    const Vector2 screen = engine::Screen::size();
    // Sixty pixels below the screen, in its middle column.
    const Vector3 below = GroundAt(Vector2(screen.x * 0.5f, -60.0f));
    // Unlike the chest behind the camera, this one has not passed the camera, so its arrow must
    // point down without relying on a negative depth.
    ASSERT_GT(below.z, camera->transform()->position().z) << "ahead of the camera on the ground";
    ItemChest* chest = ChestAt(below);
    ASSERT_NE(chest, nullptr);
    Frames(1);
    UIPointerArrowItem* pointer = chest->_chestPointer.get();
    ASSERT_NE(pointer, nullptr);
    ASSERT_TRUE(pointer->arrowShown());
    EXPECT_NEAR(ScreenCentre(pointer->pointerRectTransform.get()).y, 100.0f, 0.5f);
    const Vector2 tip = TipDirection(pointer);
    EXPECT_LT(tip.y, -10.0f) << "toward the chest, below";
    EXPECT_NEAR(tip.x, 0.0f, 1.0f);
}

TEST_F(PointerRun, TwoChestsUseTwoPointersAndTheNextChestReusesTheOldestGivenBack) {
    const Vector3 far = GroundAt(Vector2(engine::Screen::width() + 300.0f, engine::Screen::height() * 0.5f));
    ItemChest* first = ChestAt(far);
    // Five units further along the ground, so that the two chests do not share one spot.
    ItemChest* second = ChestAt(far + Vector3(0, 0, 5));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The pointers are read before any frame runs, which shows that a chest takes its pointer
    // while being spawned.
    UIPointerArrowItem* a = first->_chestPointer.get();
    UIPointerArrowItem* b = second->_chestPointer.get();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    Frames(1);
    EXPECT_TRUE(a->arrowShown());
    EXPECT_TRUE(b->arrowShown());

    // Both taken: their pointers go back hidden, oldest first.
    first->ReturnToPool();
    second->ReturnToPool();
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_FALSE(b->gameObject()->activeSelf());
    // The size is unsigned, so without this check the subtraction of 2 below could wrap and index
    // far outside the list.
    ASSERT_GE(canvas->availablePointers.size(), 2u);
    // The list may already hold spare pointers, so the two are looked for at its end, where
    // returned pointers are added.
    EXPECT_EQ(canvas->availablePointers[canvas->availablePointers.size() - 2].get(), a);
    EXPECT_EQ(canvas->availablePointers.back().get(), b);

    const std::size_t made = PointersUnderCanvas().size();
    // The next pointer is taken from the front. That is the first chest's only if no spare was
    // waiting, so the test remembers whatever stands there.
    UIPointerArrowItem* oldest = canvas->availablePointers.front().get();
    ItemChest* third = ChestAt(far);
    ASSERT_NE(third, nullptr);
    UIPointerArrowItem* reused = third->_chestPointer.get();
    ASSERT_NE(reused, nullptr);
    EXPECT_EQ(reused, oldest) << "the oldest pointer given back";
    EXPECT_EQ(PointersUnderCanvas().size(), made) << "no new pointer made";
    EXPECT_TRUE(reused->gameObject()->activeSelf());
    EXPECT_EQ(reused->target.get(), third->transform());
    // The pointer is active again, but its arrow stays hidden until a frame has placed it for the
    // new target.
    EXPECT_FALSE(reused->arrowShown()) << "nothing at its old spot before it is placed again";
    Frames(1);
    EXPECT_TRUE(reused->arrowShown());
}

TEST_F(PointerRun, AfterAWindowResizeTheArrowSitsOnTheNewEdge) {
    Resize(540, 960);
    ItemChest* chest = ChestAt(Hero() + Vector3(80, 0, 0));  // far right in any window shape
    ASSERT_NE(chest, nullptr);
    UIPointerArrowItem* pointer = chest->_chestPointer.get();
    ASSERT_NE(pointer, nullptr);
    struct Shape {
        int width, height;
    };
    // Portrait, landscape, square and portrait again: the limits must be worked out anew for each
    // shape, and must shrink as well as grow. A width of 1000 puts the arrow at 900, then 720 puts
    // it at 620.
    for (const Shape s : {Shape{540, 960}, Shape{1000, 560}, Shape{720, 720}, Shape{540, 960}}) {
        SCOPED_TRACE(::testing::Message() << s.width << "x" << s.height);
        Resize(s.width, s.height);
        ASSERT_TRUE(pointer->arrowShown());
        EXPECT_FLOAT_EQ(pointer->maxScreenX, s.width - 100.0f);
        EXPECT_FLOAT_EQ(pointer->maxScreenY, s.height - 100.0f);
        const Vector2 at = ScreenCentre(pointer->pointerRectTransform.get());
        EXPECT_NEAR(at.x, s.width - 100.0f, 0.5f);
        // The height of the arrow varies with the window's shape, so y is only held between the
        // margins.
        EXPECT_GE(at.y, 100.0f - 0.5f);
        EXPECT_LE(at.y, s.height - 100.0f + 0.5f);
    }
}

TEST_F(PointerRun, APointerWhoseTargetIsGoneGoesBackHiddenToItsCanvas) {
    // This pointer is taken without a chest, so nothing else will hand it back when its target
    // goes.
    UIPointerArrowItem* pointer = UIPointerArrowItem::GetPooledInstance();
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->parentCanvas.get(), canvas);
    EXPECT_EQ(pointer->root.get(), camera->transform()) << "measured from the main camera";
    engine::GameObject* thing = engine::CreateGameObject("Thing");
    thing->transform()->SetPosition(Hero() + Vector3(80, 0, 0));
    pointer->target = thing->transform();
    Frames(1);
    // Confirms that the pointer was in use first; otherwise being hidden at the end would prove
    // nothing.
    ASSERT_TRUE(pointer->arrowShown());
    engine::Destroy(thing);
    // No call returns the pointer here: it must notice the lost target itself within these two
    // frames and join the end of the list.
    Frames(2);
    EXPECT_FALSE(pointer->gameObject()->activeSelf());
    ASSERT_FALSE(canvas->availablePointers.empty());
    EXPECT_EQ(canvas->availablePointers.back().get(), pointer);
}

}  // namespace
