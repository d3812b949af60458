#pragma once
// The off-screen pointers of the gameplay HUD: the canvas on the HUD's "Pointers" object,
// shown during a run, and its pointer: an arrow tip circling a chest icon.
#include "engine/core/game_object.h"

class CanvasInfoPointer;
class UIPointerArrowItem;

// Puts the pointer canvas on `pointers` (a stretched element of a screen canvas), handing
// out copies of `pointerTemplate`.
CanvasInfoPointer* BuildPointerCanvas(engine::GameObject* pointers, UIPointerArrowItem* pointerTemplate);
// The pointer template, made once with the run's content: a chest icon on a dark disc, and an arrow whose tip sits on its
// right until the pointer turns it.
UIPointerArrowItem* MakePointerArrowTemplate();
// The camera the pointers project their targets with and measure from.
void AimPointerCanvas(CanvasInfoPointer* canvas, engine::GameObject* camera);
