#include "game/presentation/ui_canvas_scaler.h"

#include "engine/view/screen.h"

void UICanvasScaler::Start() { Fit(); }

// A window can change shape at any frame; the canvas itself rescales, the match value is kept in step.
void UICanvasScaler::Update() { Fit(); }

void UICanvasScaler::Fit() {
    if (!canvasScaler) return;
    canvasScaler->screenMatchMode = engine::Canvas::ScreenMatchMode::Expand;
    const float aspect = static_cast<float>(engine::Screen::width()) / engine::Screen::height();
    canvasScaler->SetMatchWidthOrHeight(MatchFor(aspect));
}
