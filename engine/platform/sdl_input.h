#pragma once
// SDL events into engine input and window changes. SdlEventTranslator is the pure part:
// given an SDL_Event and the window's size in points and pixels it says which input
// events to push and which window change happened (it keeps only the stick's two axes
// and which finger is which pointer). SdlInput applies that to a World: pushes the
// input, opens and closes game controllers, tells the World about focus, updates the
// Screen on resize and asks the Application to quit when the window closes.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <vector>

#include "engine/input/input_system.h"
#include "engine/input/keys.h"
#include "engine/math/math.h"

namespace engine {

class World;

// The window in screen points (what SDL's mouse reports) and its drawable in pixels.
struct SdlViewport {
    Vector2 windowSize{1.0f};
    Vector2 drawableSize{1.0f};
};

enum class SdlWindowChange {
    None,
    FocusLost,
    FocusGained,
    Minimized,
    Restored,
    Resized,
    CloseRequested,
    ControllerAdded,    // device: the joystick device index to open
    ControllerRemoved,  // device: the instance id that went away
};

struct SdlTranslation {
    std::vector<InputEvent> input;
    SdlWindowChange change = SdlWindowChange::None;
    int device = -1;
};

// Our key for an SDL scancode; Key::None for keys the game has no use for.
Key KeyFromScancode(SDL_Scancode scancode);
// A controller axis in [-1, 1]; SDL's range is -32768..32767.
float NormalizedAxis(std::int16_t value);

class SdlEventTranslator {
public:
    // The mouse is pointer 0; fingers get the lowest free id from 1.
    static constexpr int kMousePointer = 0;

    SdlTranslation Translate(const SDL_Event& event, const SdlViewport& viewport);
    // A window point (y down from the top) as a drawable pixel (y up from the bottom).
    static Vector2 PointToPixel(float x, float y, const SdlViewport& viewport);

    // The controller went away: the next axis event starts from a centred stick.
    void ResetStick() { stick_ = Vector2(0.0f); }
    // Pointer-up events for the mouse button and every finger still down, at their last
    // positions (focus lost: their releases will never arrive).
    std::vector<InputEvent> ReleaseAll(const SdlViewport& viewport);

private:
    struct Finger {
        int pointer = 0;
        Vector2 position{0.0f};
    };
    int AllocatePointer() const;
    void TranslateWindow(const SDL_WindowEvent& w, SdlTranslation& out);

    Vector2 stick_{0.0f};
    bool mouseDown_ = false;
    Vector2 mousePosition_{0.0f};
    std::map<SDL_FingerID, Finger> fingers_;
};

class SdlInput {
public:
    explicit SdlInput(World& world);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Handles one event; returns what it did to the window.
    SdlWindowChange Handle(const SDL_Event& event, const SdlViewport& viewport);
    // Minimised: the runner stops drawing until the window is restored.
    bool minimized() const { return minimized_; }
    bool focused() const { return focused_; }
    int openControllers() const { return static_cast<int>(controllers_.size()); }
    void CloseControllers();

private:
    void SetFocus(bool hasFocus);

    World& world_;
    SdlEventTranslator translator_;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    bool focused_ = true;
    bool minimized_ = false;
};

}  // namespace engine
