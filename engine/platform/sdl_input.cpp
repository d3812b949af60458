/*
 * Turns SDL events into queued input for the World's InputSystem and into focus, minimise, quit
 * and controller changes. Handle passes each event to the translator, pushes the input events it
 * returns, then acts on the window change, if there is one. The translator remembers which
 * pointers are down, and where, so a loss of focus can release them and a late or repeated event
 * yields nothing. Positions leave here in drawable pixels with y growing upwards, whatever units
 * SDL used.
 */
#include "engine/platform/sdl_input.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

namespace {

InputEvent Pointer(InputEvent::Type type, int id, Vector2 position, Vector2 screenSize) {
    InputEvent e;
    e.type = type;
    e.pointerId = id;
    e.position = position;
    e.screenSize = screenSize;
    return e;
}

InputEvent KeyEvent(bool down, Key key) {
    InputEvent e;
    e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.key = key;
    return e;
}

// The two axes travel in position, the field pointer events use for pixels, so a reader must check
// type first. Here the values lie in [-1, 1] and screenSize is not filled in.
InputEvent StickEvent(Vector2 axes) {
    InputEvent e;
    e.type = InputEvent::Type::Stick;
    e.position = axes;
    return e;
}

// The pad's directions arrive as arrow keys, so they take the same KeyDown and KeyUp path as a
// keyboard. A button without a case gives Key::None, which Translate drops.
Key PadButtonKey(std::uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::UpArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::DownArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::LeftArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::RightArrow;
        case SDL_CONTROLLER_BUTTON_START: return Key::GamepadStart;
        default: return Key::None;
    }
}

}  // namespace

// Scancodes name physical key positions, so the keyboard layout does not alter the result. The
// ranges are mapped by offset, which needs Key to keep A to Z, Digit1 to Digit9 and F1 to F12
// consecutive and in this order: SDL_SCANCODE_C lies 2 past A and becomes Key::A + 2. Reordering
// Key would remap keys without a compile error.
Key KeyFromScancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
    // SDL orders the digit row 1..9 then 0.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        case SDL_SCANCODE_0: return Key::Digit0;
        case SDL_SCANCODE_UP: return Key::UpArrow;
        case SDL_SCANCODE_DOWN: return Key::DownArrow;
        case SDL_SCANCODE_LEFT: return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT: return Key::RightArrow;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_AC_BACK: return Key::Escape;  // a phone's back button
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN: return Key::Enter;
        case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftControl;
        case SDL_SCANCODE_RCTRL: return Key::RightControl;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        default: return Key::None;
    }
}

// Dividing by 32767 makes full positive travel exactly 1. The negative side reaches one step
// further, and -32768 / 32767 is just below -1, so max brings it back to -1.
float NormalizedAxis(std::int16_t value) { return std::max(-1.0f, static_cast<float>(value) / 32767.0f); }

// Scales by pixels per point, then flips y. With a 540x960 window and a 1080x1920 drawable, both
// scales are 2, so the point (100, 200) becomes (200, 1920 - 400) = (200, 1520). A window size of
// zero falls back to a scale of 1 instead of dividing by it.
Vector2 SdlEventTranslator::PointToPixel(float x, float y, const SdlViewport& v) {
    const float sx = v.windowSize.x > 0 ? v.drawableSize.x / v.windowSize.x : 1.0f;
    const float sy = v.windowSize.y > 0 ? v.drawableSize.y / v.windowSize.y : 1.0f;
    return Vector2(x * sx, v.drawableSize.y - y * sy);
}

// Tries ids upwards from 1 until no finger holds one: with 1 and 3 taken it returns 2. The loop
// ends because fingers_ is finite, and 0 is never tried since it belongs to the mouse.
int SdlEventTranslator::AllocatePointer() const {
    for (int id = 1;; ++id) {
        bool used = false;
        for (const auto& [finger, f] : fingers_) used = used || f.pointer == id;
        if (!used) return id;
    }
}

std::vector<InputEvent> SdlEventTranslator::ReleaseAll(const SdlViewport& viewport) {
    std::vector<InputEvent> out;
    if (mouseDown_) out.push_back(Pointer(InputEvent::Type::PointerUp, kMousePointer, mousePosition_, viewport.drawableSize));
    for (const auto& [finger, f] : fingers_)
        out.push_back(Pointer(InputEvent::Type::PointerUp, f.pointer, f.position, viewport.drawableSize));
    // Forgetting the presses keeps releases single: if SDL still delivers an up for one of them,
    // Translate finds nothing pressed and emits no second PointerUp. Calling ReleaseAll again
    // returns an empty list.
    mouseDown_ = false;
    fingers_.clear();
    return out;
}

void SdlEventTranslator::TranslateWindow(const SDL_WindowEvent& w, SdlTranslation& out) {
    switch (w.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: out.change = SdlWindowChange::FocusLost; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: out.change = SdlWindowChange::FocusGained; break;
        case SDL_WINDOWEVENT_MINIMIZED: out.change = SdlWindowChange::Minimized; break;
        case SDL_WINDOWEVENT_RESTORED: out.change = SdlWindowChange::Restored; break;
        // SDL can send both of these for one resize, so a caller may see Resized twice in a row.
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: out.change = SdlWindowChange::Resized; break;
        case SDL_WINDOWEVENT_CLOSE: out.change = SdlWindowChange::CloseRequested; break;
        default: break;
    }
}

// Each call yields at most one window change and at most one input event. Events that mean nothing
// here return an empty translation with change None.
SdlTranslation SdlEventTranslator::Translate(const SDL_Event& e, const SdlViewport& viewport) {
    using T = InputEvent::Type;
    SdlTranslation out;
    const Vector2 screen = viewport.drawableSize;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches come as finger events; SDL's mouse copies of them would double them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Only a real change of the button passes, so a repeated down, or an up that follows
            // ReleaseAll, is dropped.
            if (down == mouseDown_) break;
            mouseDown_ = down;
            mousePosition_ = PointToPixel(static_cast<float>(e.button.x), static_cast<float>(e.button.y), viewport);
            out.input.push_back(Pointer(down ? T::PointerDown : T::PointerUp, kMousePointer, mousePosition_, screen));
            break;
        }
        case SDL_MOUSEMOTION: {
            // The mouse stands in for a finger: it only moves while pressed. Its position is
            // still kept while it hovers, for the wheel.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            mousePosition_ = PointToPixel(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), viewport);
            if (!mouseDown_) break;
            out.input.push_back(Pointer(T::PointerMove, kMousePointer, mousePosition_, screen));
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID || (e.wheel.x == 0 && e.wheel.y == 0)) break;
            // SDL reports a flipped wheel with its signs reversed. Multiplying by -1 undoes that,
            // so a flipped y of -2 scrolls by 2.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            // The wheel event is placed at the last known mouse position, which is why hovering
            // has to update mousePosition_.
            InputEvent wheel = Pointer(T::Scroll, kMousePointer, mousePosition_, screen);
            wheel.scrollDelta = Vector2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)) * flip;
            out.input.push_back(wheel);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger coordinates are fractions of the window with y downwards, so they scale
            // straight to the drawable without PointToPixel. On 1080x1920, (0.5, 0.25) becomes
            // (540, 1440).
            const Vector2 pos(e.tfinger.x * screen.x, (1.0f - e.tfinger.y) * screen.y);
            auto it = fingers_.find(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                if (it != fingers_.end()) break;  // a second down for one finger
                const int id = AllocatePointer();
                fingers_[e.tfinger.fingerId] = Finger{id, pos};
                out.input.push_back(Pointer(T::PointerDown, id, pos, screen));
            } else if (it != fingers_.end()) {
                // The id is copied out first because erasing the entry on finger-up invalidates
                // the iterator. A motion or up for a finger not in the map, such as one already
                // released by ReleaseAll, is skipped.
                const int id = it->second.pointer;
                it->second.position = pos;
                if (e.type == SDL_FINGERUP) fingers_.erase(it);
                out.input.push_back(Pointer(e.type == SDL_FINGERUP ? T::PointerUp : T::PointerMove, id, pos, screen));
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The system repeats a held key; only the first press goes through, so one hold gives
            // one KeyDown.
            if (e.key.repeat) break;
            const Key key = KeyFromScancode(e.key.keysym.scancode);
            if (key != Key::None) out.input.push_back(KeyEvent(e.type == SDL_KEYDOWN, key));
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                // SDL reports one axis per event, while a Stick event carries both. The other axis
                // therefore comes from stick_: after x = 0.5, a y event still sends 0.5 along with
                // the new y.
                stick_.x = NormalizedAxis(e.caxis.value);
            } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                stick_.y = -NormalizedAxis(e.caxis.value);  // SDL's y grows downwards
            } else {
                break;
            }
            out.input.push_back(StickEvent(stick_));
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const Key key = PadButtonKey(e.cbutton.button);
            if (key != Key::None) out.input.push_back(KeyEvent(e.type == SDL_CONTROLLERBUTTONDOWN, key));
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            out.change = SdlWindowChange::ControllerAdded;
            out.device = e.cdevice.which;
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            out.change = SdlWindowChange::ControllerRemoved;
            out.device = e.cdevice.which;
            break;
        case SDL_WINDOWEVENT: TranslateWindow(e.window, out); break;
        // Phones and browser tabs go to the background without window events.
        case SDL_APP_WILLENTERBACKGROUND: out.change = SdlWindowChange::Minimized; break;
        case SDL_APP_DIDENTERFOREGROUND: out.change = SdlWindowChange::Restored; break;
        case SDL_QUIT:
        case SDL_APP_TERMINATING: out.change = SdlWindowChange::CloseRequested; break;
        default: break;
    }
    return out;
}

// The World is held by reference and must outlive every Handle call.
SdlInput::SdlInput(World& world) : world_(world) {}

SdlInput::~SdlInput() { CloseControllers(); }

// Must run while SDL's game controller subsystem is still up, as the handles belong to it.
// Clearing the map makes a later call, such as the destructor's, do nothing. No disconnect is
// pushed to the input system.
void SdlInput::CloseControllers() {
    for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
    controllers_.clear();
}

// Minimising often brings a focus loss as well, and this check lets the World hear of it once. The
// flags are set before NotifyFocus so that code it runs already reads the new state.
void SdlInput::SetFocus(bool hasFocus) {
    if (focused_ == hasFocus) return;
    focused_ = hasFocus;
    Application::isFocused = hasFocus;
    world_.NotifyFocus(hasFocus);
}

SdlWindowChange SdlInput::Handle(const SDL_Event& event, const SdlViewport& viewport) {
    SdlTranslation t = translator_.Translate(event, viewport);
    InputSystem& input = world_.GetOrAddSystem<InputSystem>();
    for (const InputEvent& e : t.input) input.Push(e);
    switch (t.change) {
        case SdlWindowChange::FocusLost:
        case SdlWindowChange::Minimized:
            if (t.change == SdlWindowChange::Minimized) minimized_ = true;
            // The releases are queued before the World learns of the lost focus, so no pointer
            // stays held while the game is away.
            for (const InputEvent& e : translator_.ReleaseAll(viewport)) input.Push(e);
            SetFocus(false);
            break;
        case SdlWindowChange::FocusGained: SetFocus(true); break;
        // Also stands for an app's return to the foreground, where no FocusGained need follow, so
        // focus is given back here too.
        case SdlWindowChange::Restored:
            minimized_ = false;
            SetFocus(true);
            break;
        case SdlWindowChange::CloseRequested: Application::Quit(); break;
        case SdlWindowChange::ControllerAdded: {
            // Joysticks for which SDL has no controller mapping are ignored.
            if (!SDL_IsGameController(t.device)) break;
            SDL_GameController* pad = SDL_GameControllerOpen(t.device);
            if (!pad) {
                Debug::LogWarning(StrFormat("input: game controller %d did not open (SDL: %s)", t.device, SDL_GetError()));
                break;
            }
            // t.device is an index that shifts as devices come and go, whereas the instance id
            // stays with the pad while it is connected. Removal events carry that id, so it is the
            // map's key.
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            auto it = controllers_.find(id);
            if (it != controllers_.end()) {
                // Opening an open pad again only raises SDL's reference count, so this close drops
                // the extra reference and leaves the stored handle valid.
                SDL_GameControllerClose(pad);  // already open: SDL reports pads present at start-up too
                break;
            }
            controllers_[id] = pad;
            input.PushGamepadConnected(true);
            break;
        }
        case SdlWindowChange::ControllerRemoved: {
            auto it = controllers_.find(static_cast<SDL_JoystickID>(t.device));
            // A removed joystick that was never opened as a controller has no entry.
            if (it == controllers_.end()) break;
            SDL_GameControllerClose(it->second);
            controllers_.erase(it);
            // Without this the removed pad's last tilt would return with the next single-axis
            // event. If other pads remain, a centred stick is pushed at once so that the tilt
            // stops now.
            translator_.ResetStick();
            if (controllers_.empty()) input.PushGamepadConnected(false);
            else input.PushStick(Vector2(0.0f));
            break;
        }
        // Resized ends up here: the caller learns of it from the return value.
        default: break;
    }
    return t.change;
}

}  // namespace engine
