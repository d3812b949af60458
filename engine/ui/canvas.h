#pragma once
// A screen-space canvas: the root of a UI tree. It covers the screen and scales its
// content from a reference resolution, like a canvas scaler set to "scale with screen
// size". Matching width or height, the scale is
// 2^lerp(log2(screenW/refW), log2(screenH/refH), matchWidthOrHeight), so 0 matches the
// width, 1 the height. Expanding, the scale is min(screenW/refW, screenH/refH): the whole
// reference rectangle fits on any screen and the canvas grows past it along the longer side,
// so edge-anchored elements sit on the real screen edges. The scale follows the screen size
// at every read, so a resized window lays out again by itself. Canvases with a higher
// sortOrder draw (and take touches) above lower ones; equal orders keep the order in which
// they were shown.
// A Canvas below another Canvas is laid out as an ordinary element of the outer one.
//
// A world-space canvas (health bars over units) hangs in the world: its rectangle, the size
// of its RectTransform's sizeDelta in canvas units and scaled as a screen canvas would be,
// is centred where the main camera sees the object's world position, moved by
// screenOffset canvas units. It stays screen-aligned and keeps its size at any distance.
// World-space canvases draw below every screen canvas; one behind the camera is not drawn.
#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Canvas final : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand };
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Vector2 screenOffset{0.0f, 0.0f};  // WorldSpace only
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;  // ScaleWithScreenSize only
    Vector2 referenceResolution{1080.0f, 1920.0f};
    int sortOrder = 0;
    // Used by ConstantPixelSize.
    float constantScaleFactor = 1.0f;

    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float value);

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas in canvas units: the screen size divided by the scale factor.
    Vector2 size() const;
    RectGeometry RootGeometry() const;
    // True when no Canvas sits above this one.
    bool isRootCanvas() const;
    // False for a world-space canvas behind the main camera (or with no camera at all).
    bool isVisible() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float match_ = 0.0f;
    mutable bool warnedResolution_ = false;  // a bad resolution is reported once
};

}  // namespace engine
