#pragma once
// The camera's moves between the menu pose (where it stands at creation) and the run
// pose, on unscaled time so they play while the game is frozen. The poses are in the
// camera's parent space (the rig that follows the hero; world space with no parent), so
// a move keeps its shape wherever the hero stands.
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/tween/ease.h"

class CameraMoveAnim : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> animcamera;
    engine::Ease ease = engine::Ease::InOutQuad;
    float duration = 0.8f;
    engine::Vector3 location{0.0f};
    engine::Quaternion rotation = engine::math::Identity();
    engine::Vector3 firstLocation{0.0f};
    engine::Quaternion firstRotation = engine::math::Identity();

    void Awake() override;
    void CamZoomOutAnim();
    void CamZoomInAnim();
    engine::Coroutine PlayWinningAnim(float timeWait);
    engine::Routine PlayWinningAnimTask(float timeWait);

private:
    void Move(engine::Vector3 fromPos, engine::Quaternion fromRot, engine::Vector3 toPos, engine::Quaternion toRot);
};
