#pragma once
// The off-screen pointers of the gameplay HUD: the canvas on the HUD's "Pointers" object,
// shown during a run, and its pointer: an arrow tip circling a chest icon.
#include "engine/core/game_object.h"

class CanvasInfoPointer;
class UIPointerArrowItem;

// Puts the pointer canvas on `pointers` (a stretched element of a screen canvas).
CanvasInfoPointer* BuildPointerCanvas(engine::GameObject* pointers);
// The pointer template: a chest icon on a dark disc, and an arrow whose tip sits on its
// right until the pointer turns it.
UIPointerArrowItem* MakePointerArrowTemplate();
// The camera the pointers project their targets with and measure from.
void AimPointerCanvas(CanvasInfoPointer* canvas, engine::GameObject* camera);
