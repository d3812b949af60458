#pragma once
// Builds the run's popups on the gameplay canvas: pause, quit confirmation, revive offer
// and the two results. Each is a full-screen backdrop that swallows touches with a card
// centred on it (at most 1000 x 1700 canvas units, so it fits any window shape).
#include "engine/core/game_object.h"

class PlayerController;
class PlayerSkills;
class PopupPause;
class PopupQuit;
class PopupResult;
class PopupResultWin;
class PopupRevive;

struct RunPopups {
    PopupPause* pause = nullptr;
    PopupQuit* quit = nullptr;
    PopupRevive* revive = nullptr;
    PopupResult* lose = nullptr;
    PopupResultWin* win = nullptr;
};

// goldMultiple: the results' authored bonus multiple.
RunPopups MakeRunPopups(engine::GameObject* canvas, int goldMultiple);
// Points the popups at the run they belong to.
void WireRunPopups(const RunPopups& popups, PlayerController* controller, PlayerSkills* skills);
