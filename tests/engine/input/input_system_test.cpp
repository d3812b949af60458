// The input queue: handled at frame start in arrival order, key edges, screen facts, focus loss.
#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/input/joystick.h"
#include "tests/engine/ui/ui_test_support.h"

using namespace engine;
using uitest::CountedButton;
using uitest::MakeButton;
using uitest::MakeCanvas;

namespace {

// The base fixture supplies the world, the input driver and the default 1080 by 1920 screen used
// below.
class Input : public uitest::UiWorld {};

TEST_F(Input, EventsWaitForFrameStartAndKeepTheirOrder) {
    GameObject* canvas = MakeCanvas();
    CountedButton b;
    MakeButton(b, "b", canvas, Vector2(0.0f));
    ASSERT_TRUE(input.Click(*b.button));
    EXPECT_EQ(b.clicks, 0) << "queued, not yet handled";
    // One click is two queued events, a down and an up.
    EXPECT_EQ(InputSystem::Current().queuedCount(), 2u);
    world.Frame(0.02);
    EXPECT_EQ(b.clicks, 1) << "down then up in one frame is a click";

    // Up before down in the queue is not a click: the up finds no pointer down.
    InputSystem::Current().PushPointerUp(0, Centre());
    InputSystem::Current().PushPointerDown(0, Centre());
    world.Frame(0.02);
    EXPECT_EQ(b.clicks, 1);
    // The down that followed the stray up is still held, so the next up completes a click and
    // brings the count to 2.
    EXPECT_TRUE(b.button->isPressed());

    // Flush handles the queue at once.
    input.PointerUp();
    input.Flush();
    EXPECT_EQ(b.clicks, 2);
}

TEST_F(Input, KeyEdgesLastOneRoundAndRepeatsAreNoNewPress) {
    InputSystem& in = InputSystem::Current();
    input.KeyDown(Key::Escape);
    // A repeat while the key is held, as a keyboard sends it; it must not disturb the held state
    // or the edge.
    input.KeyDown(Key::Escape);
    world.Frame(0.02);
    EXPECT_TRUE(in.GetKey(Key::Escape));
    EXPECT_TRUE(in.GetKeyDown(Key::Escape));
    // No new key events: the key stays held, but its down edge belonged to the previous round.
    world.Frame(0.02);
    EXPECT_TRUE(in.GetKey(Key::Escape));
    EXPECT_FALSE(in.GetKeyDown(Key::Escape));
    input.KeyUp(Key::Escape);
    // An up without a down must not raise an up edge.
    input.KeyUp(Key::Space);  // never went down
    world.Frame(0.02);
    EXPECT_FALSE(in.GetKey(Key::Escape));
    EXPECT_TRUE(in.GetKeyUp(Key::Escape));
    EXPECT_FALSE(in.GetKeyUp(Key::Space));
    in.PushKeyDown(static_cast<Key>(9999));  // out of range: ignored, no crash
    world.Frame(0.02);
    EXPECT_FALSE(in.GetKey(Key::None));
}

TEST_F(Input, ScreenFactsBelongToTheWorldAndFollowPointerEvents) {
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    // The last argument is the screen size that comes with the event; handling the event updates
    // Screen to it.
    InputSystem::Current().PushPointerDown(0, Vector2(10.0f), Vector2(720.0f, 1600.0f));
    world.Frame(0.02);
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1600);
    // Unusable sizes are raised to 1 and a zero dpi is replaced by a positive one, so code
    // dividing by them gets no zero.
    Screen::Set({0, -5, 0.0f});
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
    EXPECT_GT(Screen::dpi(), 0.0f);
    {
        // While it lives, the inner world is the current one and Screen reads from it. Once it is
        // gone, the outer world's clamped width of 1 shows again.
        World other;
        EXPECT_EQ(Screen::width(), 1080) << "a new world starts from the default phone";
    }
    EXPECT_EQ(Screen::width(), 1);
}

TEST_F(Input, FocusLossReleasesKeysAndTheJoystick) {
    GameObject* canvas = MakeCanvas();
    // The area covers the whole screen, so the finger below lands on it wherever it goes down.
    GameObject* area = uitest::MakeElement("stick", canvas, Vector2(0.0f), Vector2(1080.0f, 1920.0f));
    auto* stick = area->AddComponent<Joystick>();
    input.KeyDown(Key::A);
    world.Frame(0.02);
    EXPECT_EQ(stick->Horizontal(), -1.0f);
    // The key gets no up event; the focus loss alone has to let it go, or the axis would stay at
    // -1.
    world.NotifyFocus(false);
    world.Frame(0.02);
    EXPECT_FALSE(InputSystem::Current().GetKey(Key::A));
    EXPECT_EQ(stick->Horizontal(), 0.0f);

    input.PointerDown(500.0f, 500.0f);
    input.Drag(Vector2(600.0f, 500.0f));
    world.Frame(0.02);
    EXPECT_TRUE(stick->isTouched());
    world.NotifyFocus(false);
    // Checked without a frame in between: the joystick lets go during the notification itself.
    EXPECT_FALSE(stick->isTouched());
    EXPECT_EQ(stick->Horizontal(), 0.0f);
}

TEST_F(Input, ClickRefusesButtonsAPersonCouldNotReach) {
    GameObject* canvas = MakeCanvas();
    CountedButton hidden, offScreen;
    MakeButton(hidden, "hidden", canvas, Vector2(0.0f));
    // The canvas is 1080 wide, so its edge lies 540 from the centre; an offset of 2000 is far
    // outside.
    MakeButton(offScreen, "off", canvas, Vector2(2000.0f, 0.0f));
    hidden.object->SetActive(false);
    EXPECT_FALSE(input.Click(*hidden.button));
    EXPECT_FALSE(input.Click(*offScreen.button));
    // A refused click must leave nothing behind, not even a lone down.
    EXPECT_EQ(InputSystem::Current().queuedCount(), 0u);
}

}  // namespace
