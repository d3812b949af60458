#pragma once
// Fits the UI to the screen: the canvas expands, so the whole portrait reference fits the
// screen's short side and edge anchors reach the real edges. The match value kept beside it
// says which side that is: screens wider than 9:16 match the reference height, narrower ones
// (and 9:16 itself) the reference width. Both follow the screen when a window is resized.
#include "engine/core/ref.h"
#include "engine/ui/canvas.h"

class UICanvasScaler : public engine::Behaviour {
public:
    engine::Ref<engine::Canvas> canvasScaler;

    // The match value for a screen of this width over height.
    static float MatchFor(float widthOverHeight) { return widthOverHeight > 0.5625f ? 1.0f : 0.0f; }
    void Start() override;
    void Update() override;

private:
    void Fit();
};
