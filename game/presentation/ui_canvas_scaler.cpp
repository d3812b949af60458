#include "game/presentation/ui_canvas_scaler.h"

#include "engine/input/screen.h"

void UICanvasScaler::Start() {
    if (!canvasScaler) return;
    const float aspect = static_cast<float>(engine::Screen::width()) / engine::Screen::height();
    canvasScaler->SetMatchWidthOrHeight(MatchFor(aspect));
}
