// The on-screen joystick: finger drags, dead zone, touch-down order, keys and the gamepad stick.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/input/input_system.h"
#include "engine/input/joystick.h"
#include "tests/engine/ui/ui_test_support.h"

using namespace engine;
using uitest::MakeCanvas;
using uitest::MakeElement;

namespace {

// Gives each test a joystick on the lower half of the screen and records what a listener sees at
// touch-down.
class JoystickTest : public uitest::UiWorld {
protected:
    JoystickTest() {
        GameObject* canvas = MakeCanvas();
        // The lower half of the screen; its centre is (540, 480).
        area = MakeElement("joystick", canvas, Vector2(0.0f, -480.0f), Vector2(1080.0f, 960.0f));
        stick = area->AddComponent<Joystick>();
        // With these two values the axes are the drag divided by 100, and drags up to 10 units
        // long count as no drag.
        stick->baseRadius = 100.0f;
        stick->deadZone = 0.1f;
        stick->onTouchDown.AddListener([this] {
            ++touchDowns;
            // Keeps the axes as they are during the callback; by the end of the frame the drag may
            // have changed them.
            seenAtTouchDown.push_back(stick->Direction());
        });
    }
    void Frame() { world.Frame(0.02); }
    void ExpectAxes(Vector2 expected, const char* what) {
        EXPECT_NEAR(stick->Horizontal(), expected.x, 1e-4f) << what;
        EXPECT_NEAR(stick->Vertical(), expected.y, 1e-4f) << what;
    }

    GameObject* area = nullptr;
    Joystick* stick = nullptr;
    int touchDowns = 0;
    std::vector<Vector2> seenAtTouchDown;
};

TEST_F(JoystickTest, DragAwayFromWhereTheFingerWentDownGivesTheAxes) {
    struct Case {
        Vector2 drag;
        Vector2 axes;
    };
    // A drag of (300, 400) is 500 long, five radii, so it is cut to length 1 and gives (0.6, 0.8).
    // (6, 8) is exactly 10 long and still falls in the dead zone, which shows that its edge is
    // included and that length counts, not each axis alone. (-30, 40) gives (-0.3, 0.4): past the
    // dead zone the values are not rescaled.
    const Case cases[] = {
        {{50.0f, 0.0f}, {0.5f, 0.0f}},    {{0.0f, -100.0f}, {0.0f, -1.0f}}, {{300.0f, 400.0f}, {0.6f, 0.8f}},
        {{9.0f, 0.0f}, {0.0f, 0.0f}},     {{6.0f, 8.0f}, {0.0f, 0.0f}},     {{-30.0f, 40.0f}, {-0.3f, 0.4f}},
    };
    const Vector2 down(300.0f, 200.0f);
    for (const Case& c : cases) {
        input.PointerDown(down);
        input.Drag(down + c.drag);
        Frame();
        ExpectAxes(c.axes, "while held");
        EXPECT_NEAR(glm::length(stick->Direction()), glm::length(c.axes), 1e-4f);
        const Joystick::Visual v = stick->visual();
        EXPECT_TRUE(v.shown);
        EXPECT_EQ(v.baseCenter, down) << "a floating base sits where the finger went down";
        input.PointerUp();
        Frame();
        ExpectAxes(Vector2(0.0f), "released");
    }
    EXPECT_FALSE(stick->visual().shown) << "a floating joystick hides at rest";
}

TEST_F(JoystickTest, ScreenScaleAndModesMoveTheBase) {
    // The radius shrinks to 50 pixels along with the canvas, so the 25 pixel drag gives 0.5.
    Screen::SetSize(540, 960);  // half size: 100 canvas units are 50 pixels
    input.PointerDown(100.0f, 100.0f);
    input.Drag(Vector2(125.0f, 100.0f));
    Frame();
    ExpectAxes(Vector2(0.5f, 0.0f), "radius scales with the canvas");
    input.PointerUp();

    stick->mode = Joystick::Mode::Fixed;
    // At half size the area's centre is (270, 240). A fixed base measures from there, so a finger
    // landing 25 pixels to the right gives 0.5 without a drag.
    input.PointerDown(270.0f + 25.0f, 240.0f);  // the area's centre is the base
    Frame();
    ExpectAxes(Vector2(0.5f, 0.0f), "fixed base");
    EXPECT_TRUE(stick->visual().shown);
    input.PointerUp();
    Frame();

    stick->mode = Joystick::Mode::Dynamic;
    input.PointerDown(100.0f, 100.0f);
    input.Drag(Vector2(250.0f, 100.0f));  // three radii out: the base follows to one radius behind
    Frame();
    ExpectAxes(Vector2(1.0f, 0.0f), "dynamic");
    // The finger is at 250 and the scaled radius is 50, so the base has been pulled from 100 to
    // 200.
    EXPECT_NEAR(stick->visual().baseCenter.x, 200.0f, 1e-3f);
    EXPECT_NEAR(stick->visual().handleCenter.x, 250.0f, 1e-3f);
}

TEST_F(JoystickTest, TouchDownRunsBeforeTheDragOfTheSameDown) {
    stick->mode = Joystick::Mode::Fixed;
    // Down 50 px right of the base centre: the drag of this very down gives 0.5.
    input.PointerDown(590.0f, 480.0f);
    Frame();
    // ASSERT rather than EXPECT, because the next line reads element 0.
    ASSERT_EQ(touchDowns, 1);
    EXPECT_EQ(seenAtTouchDown[0], Vector2(0.0f)) << "listeners see the axes before the drag";
    ExpectAxes(Vector2(0.5f, 0.0f), "the drag follows at once");

    input.Drag(Vector2(640.0f, 480.0f));
    input.PointerUp();
    Frame();
    EXPECT_EQ(touchDowns, 1) << "drags and releases raise nothing";
    ExpectAxes(Vector2(0.0f), "released");

    // A finger landing while a key drives the axes starts from 0 too.
    input.KeyDown(Key::W);
    // The key press is itself a touch-down, the second one so far.
    Frame();
    ExpectAxes(Vector2(0.0f, 1.0f), "key");
    input.PointerDown(540.0f, 480.0f);
    Frame();
    // The key's (0, 1) must not leak into what the listener sees; the axes are cleared before it
    // is called.
    EXPECT_EQ(seenAtTouchDown.back(), Vector2(0.0f));
    ExpectAxes(Vector2(0.0f), "the finger overrides the key");
    input.PointerUp();
    Frame();
    ExpectAxes(Vector2(0.0f, 1.0f), "the key drives again once the finger lifts");
    EXPECT_EQ(touchDowns, 3) << "key press, finger; the key taking over again is no new touch";
}

TEST_F(JoystickTest, KeysCombineAndTheFirstPressIsOneTouchDown) {
    input.KeyDown(Key::W);
    input.KeyDown(Key::D);
    Frame();
    // Up and right add to (1, 1), which is cut to length 1, so each axis is the square root of one
    // half.
    ExpectAxes(Vector2(std::sqrt(0.5f), std::sqrt(0.5f)), "diagonal");
    EXPECT_EQ(touchDowns, 1);
    EXPECT_EQ(seenAtTouchDown[0], Vector2(0.0f));

    // W is still held, so the sum is (0, 1).
    input.KeyDown(Key::LeftArrow);  // cancels D
    Frame();
    ExpectAxes(Vector2(0.0f, 1.0f), "left against right");
    input.KeyDown(Key::S);
    Frame();
    ExpectAxes(Vector2(0.0f), "up against down");
    EXPECT_EQ(touchDowns, 1) << "more keys while some are held are the same touch";

    for (Key k : {Key::W, Key::D, Key::LeftArrow, Key::S}) input.KeyUp(k);
    Frame();
    ExpectAxes(Vector2(0.0f), "all released");
    // With all keys up the touch had ended, so this press counts as a new one.
    input.KeyDown(Key::DownArrow);
    Frame();
    ExpectAxes(Vector2(0.0f, -1.0f), "arrow");
    EXPECT_EQ(touchDowns, 2);
}

TEST_F(JoystickTest, TheGamepadStickHasItsOwnDeadZone) {
    stick->stickDeadZone = 0.2f;
    // The stick's length is about 0.14, below 0.2, so it neither moves the axes nor starts a
    // touch.
    input.SetStick(0.1f, 0.1f);
    Frame();
    ExpectAxes(Vector2(0.0f), "inside the stick's dead zone");
    EXPECT_EQ(touchDowns, 0);

    // Just as with drags, values outside the dead zone pass through unscaled.
    input.SetStick(0.6f, 0.0f);
    Frame();
    ExpectAxes(Vector2(0.6f, 0.0f), "outside");
    EXPECT_EQ(touchDowns, 1);
    // The stick moved without returning to rest, so this is still the same touch.
    input.SetStick(0.0f, 0.9f);
    Frame();
    EXPECT_EQ(touchDowns, 1);

    input.SetStick(0.8f, 0.8f);  // keys and stick add up, but never beyond length 1
    input.KeyDown(Key::D);
    Frame();
    EXPECT_NEAR(glm::length(stick->Direction()), 1.0f, 1e-4f);
    input.KeyUp(Key::D);

    // The stick was last at (0.8, 0.8) and never went back to zero; the disconnect has to drop
    // that value.
    input.SetGamepadConnected(false);
    Frame();
    ExpectAxes(Vector2(0.0f), "a lost pad lets go");
}

TEST_F(JoystickTest, ASecondFingerDoesNotStealIt) {
    // A driver with its own pointer id, so its events are those of a different finger.
    InputDriver second(1);
    input.PointerDown(300.0f, 300.0f);
    input.Drag(Vector2(350.0f, 300.0f));
    second.PointerDown(700.0f, 300.0f);
    // If this drag were taken for the first finger's, the vertical axis would change.
    second.Drag(Vector2(700.0f, 200.0f));
    Frame();
    ExpectAxes(Vector2(0.5f, 0.0f), "first finger");
    second.PointerUp();
    Frame();
    ExpectAxes(Vector2(0.5f, 0.0f), "lifting the other finger changes nothing");
    EXPECT_EQ(touchDowns, 1);
}

TEST_F(JoystickTest, HidingItLetsGoAndTouchesOutsideItsAreaMissIt) {
    input.PointerDown(300.0f, 300.0f);
    input.Drag(Vector2(350.0f, 300.0f));
    Frame();
    area->SetActive(false);
    // No frame has run since the area was hidden: letting go happens on deactivation.
    ExpectAxes(Vector2(0.0f), "hidden");
    EXPECT_FALSE(stick->isTouched());
    // Lifted while hidden, so no finger is still down when the area comes back.
    input.PointerUp();
    area->SetActive(true);
    Frame();

    input.PointerDown(540.0f, 1500.0f);  // upper half: not the joystick's area
    input.Drag(Vector2(640.0f, 1500.0f));
    Frame();
    // Still the one touch from before the area was hidden.
    EXPECT_EQ(touchDowns, 1);
    ExpectAxes(Vector2(0.0f), "missed");
}

// Subscribes in Start and unsubscribes the same method when destroyed.
struct Mover : Behaviour {
    // Has to be assigned before the first frame, because Start uses it unchecked. OnDestroy does
    // check it, since the joystick may be gone by then.
    Ref<Joystick> joystick;
    int unpauses = 0;
    void UnPauseGame() { ++unpauses; }
    void Start() override { joystick->onTouchDown.AddListener(this, &Mover::UnPauseGame); }
    void OnDestroy() override {
        if (joystick) joystick->onTouchDown.RemoveListener(this, &Mover::UnPauseGame);
    }
};

TEST_F(JoystickTest, ASubscriberUnsubscribesWhenDestroyed) {
    auto* mover = CreateGameObject("hero")->AddComponent<Mover>();
    mover->joystick = stick;
    Frame();
    // Down and up arrive in the same frame; the touch-down must be raised all the same.
    input.Tap(300.0f, 300.0f);
    Frame();
    EXPECT_EQ(mover->unpauses, 1);
    // One is the fixture's counter, the other the mover.
    EXPECT_EQ(stick->onTouchDown.listenerCount(), 2u);
    Destroy(mover->gameObject());
    Frame();
    // The fixture's listener stays: removal matches the object and method, and does not clear the
    // list.
    EXPECT_EQ(stick->onTouchDown.listenerCount(), 1u);
    input.Tap(300.0f, 300.0f);
    Frame();
    // The second tap still reaches the fixture's listener and no longer calls into the destroyed
    // mover.
    EXPECT_EQ(touchDowns, 2);
}

}  // namespace
