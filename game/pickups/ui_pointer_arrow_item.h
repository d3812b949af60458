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
class RectTransform;
class Transform;
}  // namespace engine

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
