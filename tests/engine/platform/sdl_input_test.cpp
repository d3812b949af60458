// SDL events into engine input, fed as synthetic SDL_Events: pointers in drawable pixels
// with y up, fingers as pointers 1+, keys without repeats, the left stick with y up, and
// window changes reaching the World and the Application.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/component.h"
#include "engine/core/object_api.h"
#include "engine/core/world.h"
#include "engine/platform/sdl_input.h"

using namespace engine;
using T = InputEvent::Type;

namespace {

// A 540x960 point window whose drawable has twice the pixels (a HiDPI screen).
const SdlViewport kHiDpi{Vector2(540.0f, 960.0f), Vector2(1080.0f, 1920.0f)};

// Takes window points with y down, as SDL reports them. Passing SDL_TOUCH_MOUSEID as the mouse id
// marks an event that SDL made from a touch.
SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// A flipped wheel reports its amounts with the opposite sign, so the translator has to look at the
// direction field as well as x and y.
SDL_Event MouseWheel(int x, int y, bool flipped = false) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.x = x;
    e.wheel.y = y;
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return e;
}

// Finger positions are fractions of the window from 0 to 1 with y down, unlike the mouse's points.
SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Keys are identified by scancode, the physical position, so the keyboard layout plays no part.
// The repeat flag marks the presses the system generates while a key is held.
SDL_Event KeyboardEvent(bool down, SDL_Scancode sc, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = sc;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// SDL axis values run from -32768 to 32767, and a positive y means down. The range is lopsided,
// which is why the far negative end needs its own case.
SDL_Event Axis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

SDL_Event PadButton(bool down, SDL_GameControllerButton b) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(b);
    return e;
}

// Window changes share one SDL event type; the id in window.event tells them apart.
SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
}

// For events that need nothing but a type, or whose other fields the caller fills in afterwards,
// as with controller devices.
SDL_Event Plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// Expected pointer event in drawable pixels with y up; id 0 is the mouse. The screen size is not
// filled in, so the test checks it separately.
InputEvent Ptr(T type, int id, float x, float y) {
    InputEvent e;
    e.type = type;
    e.pointerId = id;
    e.position = Vector2(x, y);
    return e;
}

// A scroll also carries a position, the place where the mouse hovers, besides its steps.
InputEvent Wheel(float x, float y, float dx, float dy) {
    InputEvent e = Ptr(T::Scroll, 0, x, y);
    e.scrollDelta = Vector2(dx, dy);
    return e;
}

InputEvent KeyEv(T type, Key key) {
    InputEvent e;
    e.type = type;
    e.key = key;
    return e;
}

// The stick's deflection travels in the position field, from -1 to 1 on each axis with y up.
InputEvent Stick(float x, float y) {
    InputEvent e;
    e.type = T::Stick;
    e.position = Vector2(x, y);
    return e;
}

struct InputCase {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<InputEvent> expected;  // every input event the sequence gives, in order
};

// Labels a failed comparison in the trace. The scroll amount is not included.
std::string Describe(const InputEvent& e) {
    return "type " + std::to_string(static_cast<int>(e.type)) + " id " + std::to_string(e.pointerId) + " at (" +
           std::to_string(e.position.x) + ", " + std::to_string(e.position.y) + ") key " +
           std::to_string(static_cast<int>(e.key));
}

TEST(SdlEventTranslation, InputEventsFromSdlEvents) {
    // With twice as many pixels as points, a mouse position becomes (2x, 1920 - 2y): (100, 200)
    // gives (200, 1520). Finger fractions scale by the drawable: (0.25, 0.75) gives (270, 480).
    // When finger 77 lifts, its pointer id 1 is free again, so the next finger takes 1 and not 3.
    const InputCase cases[] = {
        {"left button: points become pixels, y flipped",
         {MouseButton(true, 100, 200), MouseMotion(110, 250), MouseButton(false, 120, 960)},
         {Ptr(T::PointerDown, 0, 200, 1520), Ptr(T::PointerMove, 0, 220, 1420), Ptr(T::PointerUp, 0, 240, 0)}},
        {"the mouse moves no pointer while released", {MouseMotion(10, 10), MouseButton(false, 10, 10)}, {}},
        {"the wheel scrolls where the mouse hovers, in steps, flipped wheels turned back",
         {MouseMotion(50, 100), MouseWheel(0, 2), MouseWheel(1, -1, true), MouseWheel(0, 0)},
         {Wheel(100, 1720, 0, 2), Wheel(100, 1720, -1, 1)}},
        {"other buttons and SDL's mouse copies of touches are not pointers",
         {MouseButton(true, 5, 5, SDL_BUTTON_RIGHT), MouseButton(true, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
         {}},
        {"fingers: normalised positions on the drawable, lowest free id from 1",
         {FingerEvent(SDL_FINGERDOWN, 77, 0.25f, 0.75f), FingerEvent(SDL_FINGERDOWN, 12, 0.5f, 0.5f),
          FingerEvent(SDL_FINGERMOTION, 77, 0.5f, 1.0f), FingerEvent(SDL_FINGERUP, 77, 0.5f, 1.0f),
          FingerEvent(SDL_FINGERDOWN, 5, 1.0f, 0.0f)},
         {Ptr(T::PointerDown, 1, 270, 480), Ptr(T::PointerDown, 2, 540, 960), Ptr(T::PointerMove, 1, 540, 0),
          Ptr(T::PointerUp, 1, 540, 0), Ptr(T::PointerDown, 1, 1080, 1920)}},
        {"a finger never seen going down is ignored",
         {FingerEvent(SDL_FINGERMOTION, 3, 0.1f, 0.1f), FingerEvent(SDL_FINGERUP, 3, 0.1f, 0.1f)},
         {}},
        {"keys: repeats are no presses; unknown keys give nothing",
         {KeyboardEvent(true, SDL_SCANCODE_W), KeyboardEvent(true, SDL_SCANCODE_W, true),
          KeyboardEvent(false, SDL_SCANCODE_W), KeyboardEvent(true, SDL_SCANCODE_CAPSLOCK)},
         {KeyEv(T::KeyDown, Key::W), KeyEv(T::KeyUp, Key::W)}},
        {"keys: the digit row, arrows and escape",
         {KeyboardEvent(true, SDL_SCANCODE_0), KeyboardEvent(true, SDL_SCANCODE_1),
          KeyboardEvent(true, SDL_SCANCODE_9), KeyboardEvent(true, SDL_SCANCODE_LEFT),
          KeyboardEvent(true, SDL_SCANCODE_ESCAPE), KeyboardEvent(true, SDL_SCANCODE_F12)},
         {KeyEv(T::KeyDown, Key::Digit0), KeyEv(T::KeyDown, Key::Digit1), KeyEv(T::KeyDown, Key::Digit9),
          KeyEv(T::KeyDown, Key::LeftArrow), KeyEv(T::KeyDown, Key::Escape), KeyEv(T::KeyDown, Key::F12)}},
        {"left stick: both axes kept, y up, the far negative end clamped",
         {Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767), Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768),
          Axis(SDL_CONTROLLER_AXIS_LEFTY, 16384), Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768)},
         {Stick(1, 0), Stick(1, 1), Stick(1, -16384.0f / 32767), Stick(-1, -16384.0f / 32767)}},
        {"other axes do not move the stick",
         {Axis(SDL_CONTROLLER_AXIS_RIGHTX, 20000), Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000)},
         {}},
        {"the d-pad is the arrow keys; other buttons give nothing",
         {PadButton(true, SDL_CONTROLLER_BUTTON_DPAD_UP), PadButton(false, SDL_CONTROLLER_BUTTON_DPAD_UP),
          PadButton(true, SDL_CONTROLLER_BUTTON_A)},
         {KeyEv(T::KeyDown, Key::UpArrow), KeyEv(T::KeyUp, Key::UpArrow)}},
        {"the start button is its own key",
         {PadButton(true, SDL_CONTROLLER_BUTTON_START), PadButton(false, SDL_CONTROLLER_BUTTON_START)},
         {KeyEv(T::KeyDown, Key::GamepadStart), KeyEv(T::KeyUp, Key::GamepadStart)}},
    };
    // For the stick, every axis event yields both axes, so the one not mentioned keeps its last
    // value. A y of -32768 would come out slightly above 1 and is clamped; 16384 gives about -0.5
    // because y is turned over.
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The translator remembers fingers, the mouse position and the stick between events, so
        // each case needs a fresh one.
        SdlEventTranslator translator;
        std::vector<InputEvent> got;
        for (const SDL_Event& e : c.events) {
            // One SDL event may give no input at all. Joining the results checks the sequence as a
            // whole, without tying each output to its source event.
            SdlTranslation t = translator.Translate(e, kHiDpi);
            got.insert(got.end(), t.input.begin(), t.input.end());
        }
        // Has to stop the test on a mismatch, since the loop indexes the expected list by the size
        // of the received one.
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(Describe(got[i]));
            EXPECT_EQ(got[i].type, c.expected[i].type);
            EXPECT_EQ(got[i].pointerId, c.expected[i].pointerId);
            EXPECT_EQ(got[i].scrollDelta, c.expected[i].scrollDelta);
            EXPECT_NEAR(got[i].position.x, c.expected[i].position.x, 1e-3);
            EXPECT_NEAR(got[i].position.y, c.expected[i].position.y, 1e-3);
            EXPECT_EQ(got[i].key, c.expected[i].key);
            // Pointer events must carry the drawable size, 1080 by 1920 here, and not the window's
            // size in points.
            const bool pointer = got[i].type == T::PointerDown || got[i].type == T::PointerMove ||
                                 got[i].type == T::PointerUp;
            if (pointer) {
                EXPECT_EQ(got[i].screenSize, kHiDpi.drawableSize) << "pointers carry the drawable size";
            }
        }
    }
}

TEST(SdlEventTranslation, WindowAndAppEventsBecomeWindowChanges) {
    struct Case {
        SDL_Event event;
        SdlWindowChange change;
    };
    SDL_Event added = Plain(SDL_CONTROLLERDEVICEADDED);
    // For an added controller SDL puts a device index in this field, and the translation must hand
    // it on.
    added.cdevice.which = 3;
    // Several SDL events share one meaning: both size events count as a resize, quitting counts as
    // a close request, and going to the background or returning counts as minimising or restoring.
    // A moved window changes nothing.
    const Case cases[] = {
        {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), SdlWindowChange::FocusLost},
        {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), SdlWindowChange::FocusGained},
        {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), SdlWindowChange::Minimized},
        {WindowEvent(SDL_WINDOWEVENT_RESTORED), SdlWindowChange::Restored},
        {WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), SdlWindowChange::Resized},
        {WindowEvent(SDL_WINDOWEVENT_RESIZED), SdlWindowChange::Resized},
        {WindowEvent(SDL_WINDOWEVENT_CLOSE), SdlWindowChange::CloseRequested},
        {WindowEvent(SDL_WINDOWEVENT_MOVED), SdlWindowChange::None},
        {Plain(SDL_QUIT), SdlWindowChange::CloseRequested},
        {Plain(SDL_APP_WILLENTERBACKGROUND), SdlWindowChange::Minimized},
        {Plain(SDL_APP_DIDENTERFOREGROUND), SdlWindowChange::Restored},
        {added, SdlWindowChange::ControllerAdded},
    };
    for (const Case& c : cases) {
        // Window events have the same type, so their id is added to keep the traces distinct.
        SCOPED_TRACE(static_cast<int>(c.event.type) * 1000 + c.event.window.event);
        SdlEventTranslator translator;
        const SdlTranslation t = translator.Translate(c.event, kHiDpi);
        EXPECT_EQ(t.change, c.change);
        // No pointer is held in a fresh translator, so even losing focus has nothing to release.
        EXPECT_TRUE(t.input.empty());
        // The device index is compared just for added controllers, the one change in this table
        // that uses it.
        if (c.change == SdlWindowChange::ControllerAdded) {
            EXPECT_EQ(t.device, 3);
        }
    }
}

TEST(SdlEventTranslation, PlainWindowWithoutHiDpi) {
    const SdlViewport plain{Vector2(540.0f, 960.0f), Vector2(540.0f, 960.0f)};
    // At equal sizes the scale is 1 and only the flip remains: y = 960 - 0 = 960.
    const Vector2 p = SdlEventTranslator::PointToPixel(0.0f, 0.0f, plain);
    EXPECT_EQ(p, Vector2(0.0f, 960.0f)) << "the top-left point is the top of a bottom-up screen";
}

// SdlInput over a World: focus reaches behaviours once per change, pointers held when
// focus goes are released, and closing asks the application to quit.
class SdlInputWorld : public ::testing::Test {
protected:
    // Keeps each callback in order, so a repeated notification shows up as an extra entry and not
    // just as the same final state.
    struct FocusLog : Behaviour {
        std::vector<bool> focus;
        void OnApplicationFocus(bool hasFocus) override { focus.push_back(hasFocus); }
    };

    void SetUp() override {
        // These flags are static and outlive a test, so they are set before each one and put back
        // in TearDown.
        Application::isFocused = true;
        Application::quitRequested = false;
        log = CreateGameObject("focus")->AddComponent<FocusLog>();
        // Runs a frame with the listener in place before any event is sent.
        world.Frame(0.02);
    }
    void TearDown() override {
        Application::isFocused = true;
        Application::quitRequested = false;
    }

    // Must be declared before input, which is built from it: members are constructed in this order
    // and destroyed in reverse, so the World outlasts the SdlInput.
    World world;
    FocusLog* log = nullptr;
    SdlInput input{world};
};

// Four window events must produce two callbacks. Minimising while already unfocused adds none,
// restoring brings focus back, and the focus event after it reports nothing new.
TEST_F(SdlInputWorld, FocusChangesReachTheWorldOncePerChange) {
    input.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), kHiDpi);
    EXPECT_FALSE(Application::isFocused);
    input.Handle(WindowEvent(SDL_WINDOWEVENT_MINIMIZED), kHiDpi);
    EXPECT_TRUE(input.minimized());
    input.Handle(WindowEvent(SDL_WINDOWEVENT_RESTORED), kHiDpi);
    EXPECT_FALSE(input.minimized());
    EXPECT_TRUE(Application::isFocused);
    input.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), kHiDpi);
    EXPECT_EQ(log->focus, (std::vector<bool>{false, true})) << "minimised after losing focus is no second loss";
}

TEST_F(SdlInputWorld, MinimisingLosesFocusAndReleasesHeldPointers) {
    InputSystem& sys = world.GetOrAddSystem<InputSystem>();
    input.Handle(MouseButton(true, 10, 10), kHiDpi);
    input.Handle(FingerEvent(SDL_FINGERDOWN, 9, 0.5f, 0.5f), kHiDpi);
    // No frame runs between the events, so the queue still holds both downs and the counts below
    // add up.
    EXPECT_EQ(sys.queuedCount(), 2u);
    input.Handle(WindowEvent(SDL_WINDOWEVENT_MINIMIZED), kHiDpi);
    // Without these ups, the game would go on treating both pointers as held while the window is
    // hidden.
    EXPECT_EQ(sys.queuedCount(), 4u) << "the mouse and the finger get their ups";
    EXPECT_FALSE(Application::isFocused);
    EXPECT_EQ(log->focus, (std::vector<bool>{false}));
    // The mouse was already released by minimising, so the late SDL event finds nothing held and
    // the queue stays at four.
    input.Handle(MouseButton(false, 10, 10), kHiDpi);
    EXPECT_EQ(sys.queuedCount(), 4u) << "the real release later is no second up";
}

TEST_F(SdlInputWorld, KeysAndTheStickReachTheInputSystem) {
    input.Handle(KeyboardEvent(true, SDL_SCANCODE_D), kHiDpi);
    // Up is negative in SDL, so -32767 becomes exactly +1.
    input.Handle(Axis(SDL_CONTROLLER_AXIS_LEFTY, -32767), kHiDpi);
    // Handle only queues input; a frame has to run before keys and the stick can be read.
    world.Frame(0.02);
    InputSystem& sys = world.GetOrAddSystem<InputSystem>();
    EXPECT_TRUE(sys.GetKey(Key::D));
    EXPECT_EQ(sys.stick(), Vector2(0.0f, 1.0f)) << "pushing the stick up is +y";
}

TEST_F(SdlInputWorld, ClosingTheWindowOrQuittingAsksToQuit) {
    for (const SDL_Event& e : {WindowEvent(SDL_WINDOWEVENT_CLOSE), Plain(SDL_QUIT)}) {
        // Reset for each event, so the second cannot pass on the flag left by the first.
        Application::quitRequested = false;
        EXPECT_EQ(input.Handle(e, kHiDpi), SdlWindowChange::CloseRequested);
        EXPECT_TRUE(Application::quitRequested);
    }
}

TEST_F(SdlInputWorld, AControllerThatCannotOpenIsNoConnection) {
    // The controller subsystem has to be running for an attempt to open a device to mean anything.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    SDL_Event added = Plain(SDL_CONTROLLERDEVICEADDED);
    added.cdevice.which = 42;  // no such device
    input.Handle(added, kHiDpi);
    SDL_Event removed = Plain(SDL_CONTROLLERDEVICEREMOVED);
    // SDL uses a device index when a controller is added but an instance id when it is removed.
    // Here the number matches no opened controller either way.
    removed.cdevice.which = 42;
    input.Handle(removed, kHiDpi);
    world.Frame(0.02);
    // A failed open must not be counted, and the removal after it must not take the count below
    // zero.
    EXPECT_EQ(input.openControllers(), 0);
    EXPECT_FALSE(world.GetOrAddSystem<InputSystem>().gamepadConnected());
    // Pairs with the SDL_InitSubSystem call above, as SDL counts the uses of each subsystem.
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
