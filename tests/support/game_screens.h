#pragma once
// The game's screens as named states that any test can put a booted game in: the headless
// layout checks and the drawn screenshots share one table, so a new screen is one line here.
//
// To add a screen, append {"Name", [](GameScreens& g) { ...; return g.Ok(); }} to the table in
// game_screens.cpp: the step starts from the main menu, drives the game through its own
// objects, and returns false (with g.failure saying why) when the screen could not be reached.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/input_driver.h"
#include "game/content/game_session.h"

class PlayerController;
class UIGameplayController;

// The real game on the real assets with an in-memory preference store, booted at a screen size.
class GameScreens {
public:
    GameScreens();
    ~GameScreens();
    GameScreens(const GameScreens&) = delete;
    GameScreens& operator=(const GameScreens&) = delete;

    // Sets the screen to width x height and boots to the main menu.
    bool Boot(int width, int height);
    // Presses play, waits until the hero is out on the field and takes the first card of
    // the run's first choice.
    bool StartRun();
    void Frames(int n);
    // Fails the state with a reason; returns false so steps can `return g.Fail(...)`.
    bool Fail(const std::string& why);
    bool Ok() const { return failure.empty(); }

    PlayerController* pc();
    UIGameplayController* ui();
    GameSession& session() { return session_; }

    bool RunUntil(const std::function<bool()>& done, int maxFrames);

    std::string failure;

private:

    GameSession session_;
    engine::InputDriver input_;
};

struct ScreenState {
    std::string name;  // reads in test names: "Menu", "DefeatPopup"
    std::function<bool(GameScreens&)> enter;
};

// Every screen the layout tests look at, starting from the main menu.
const std::vector<ScreenState>& GameScreenStates();

// The window shapes the game must fit: a portrait phone, a landscape window and a square.
struct ScreenShape {
    std::string name;  // "540x960"
    int width = 0, height = 0;
};
const std::vector<ScreenShape>& GameScreenShapes();

// Test listings show the names.
inline void PrintTo(const ScreenState& s, std::ostream* os) { *os << s.name; }
inline void PrintTo(const ScreenShape& s, std::ostream* os) { *os << s.name; }
