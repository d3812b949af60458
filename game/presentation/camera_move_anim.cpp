/*
 * Awake records the camera's starting pose, and both zooms run through Move between that pose and
 * location with rotation. Move first snaps the camera to the start of the path, so a zoom begun
 * from anywhere else jumps there.
 */
#include "game/presentation/camera_move_anim.h"

#include "engine/tween/tween_shortcuts.h"

void CameraMoveAnim::Awake() {
    if (!animcamera) return;
    firstLocation = animcamera->localPosition();
    firstRotation = animcamera->localRotation();
}

void CameraMoveAnim::Move(engine::Vector3 fromPos, engine::Quaternion fromRot, engine::Vector3 toPos,
                          engine::Quaternion toRot) {
    if (!animcamera) return;
    animcamera->SetLocalPosition(fromPos);
    animcamera->SetLocalRotation(fromRot);
    engine::LocalMove(*animcamera, toPos, duration).SetEase(ease).SetUpdate(true);
    engine::LocalRotateQuaternion(*animcamera, toRot, duration).SetEase(ease).SetUpdate(true);
}

void CameraMoveAnim::CamZoomOutAnim() { Move(firstLocation, firstRotation, location, rotation); }
void CameraMoveAnim::CamZoomInAnim() { Move(location, rotation, firstLocation, firstRotation); }

engine::Coroutine CameraMoveAnim::PlayWinningAnim(float timeWait) { return StartCoroutine(PlayWinningAnimTask(timeWait)); }

engine::Routine CameraMoveAnim::PlayWinningAnimTask(float timeWait) {
    if (animcamera) {
        // Set before the wait, so the camera holds the run pose for timeWait instead of jumping to
        // it when the zoom starts.
        animcamera->SetLocalPosition(location);
        animcamera->SetLocalRotation(rotation);
    }
    // Waits in real time, since a scaled wait would not end while the game is frozen.
    co_await engine::WaitForSecondsRealtime{timeWait};
    CamZoomInAnim();
}
