#pragma once
// One off-screen pointer: while its target lies outside the screen's margin, an arrow at
// the margin's edge turned toward the target, with the target's icon; hidden while the
// target is in view. Pointers belong to a CanvasInfoPointer, which hands them out and
// takes them back.
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "game/core/vector_gameplay_behavior.h"

class CanvasInfoPointer;

namespace engine {
class Camera;
class RectTransform;
class Transform;
}  // namespace engine

// Where a target's screen point puts its pointer. Screen pixels, origin bottom-left, y up.
struct PointerPlacement {
    bool offScreen = false;
    engine::Vector2 position{0.0f};  // off screen: on the margin's edge
    float angle = 0.0f;              // degrees in [0, 360), counter-clockwise from the right
};

// The target's point on the screen in pixels, z its depth before the camera. A target
// behind the camera (or on its plane) gets a depth of 0 or less and is flipped to the side
// it lies on, since a projection mirrors it through the screen's middle; only its direction
// from the middle means anything then.
engine::Vector3 ProjectForPointer(const engine::Camera& camera, engine::Vector3 world);

// A point in front of the camera strictly inside the margin (border < x < maxScreenX,
// border < y < maxScreenY) is in view. Otherwise the pointer goes to the point clamped into
// the margin, turned from the screen's middle toward the point. A point behind the camera
// is first carried out from the middle to the margin's edge along its direction, since a
// flipped point may well land inside the screen. A point that is not a number is in view
// (no arrow).
PointerPlacement PlacePointer(engine::Vector3 point, engine::Vector2 screenSize, float border, float maxScreenX,
                              float maxScreenY);

class UIPointerArrowItem : public VectorGameplayBehavior {
public:
    engine::Ref<CanvasInfoPointer> parentCanvas;
    // The reference point: the main camera. The arrow is not turned from it on the ground:
    // the camera stands behind and above the hero, so a chest just below the bottom edge lies
    // ahead of it, and the arrow would point up, away from the chest. It is turned on the
    // screen instead, from the middle toward where the chest is seen.
    engine::Ref<engine::Transform> root;
    engine::Ref<engine::Transform> target;  // what the pointer shows
    engine::Ref<engine::RectTransform> pointerRectTransform;
    engine::Ref<engine::RectTransform> arrow;        // turned toward the target
    engine::Ref<engine::RectTransform> contentItem;  // the target's icon
    engine::Vector3 targetRootPos{0.0f};  // the target's last screen point; z its depth before the camera
    int border = 50;                      // screen margin in pixels; 100 once started
    float maxScreenX = 0.0f;              // screen width - border
    float maxScreenY = 0.0f;              // screen height - border

    // A pointer from the scene's pointer canvas; nullptr when the scene has none.
    static UIPointerArrowItem* GetPooledInstance();
    // Back to its canvas, hidden.
    void ReturnToPool();
    // Arrow and icon together.
    void ShowArrow(bool visible);
    bool arrowShown() const;

    void Start() override;
    void Update() override;

private:
    // The margin follows the screen: taken at start and again whenever the size changes.
    void TakeScreenSize();
    // Puts the pointer's pivot on a screen pixel, whatever the canvas's scale.
    void PlaceAtScreenPoint(engine::Vector2 screen);

    engine::Vector2 screenTaken_{0.0f};
};
