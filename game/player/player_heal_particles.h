#pragma once
// The heal sparkles: a pooled particle effect whose burst is cut short and which
// travels with the hero while its particles fade.
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "game/core/pool_timers.h"

class PlayerHealPArticles : public ParticlesPool {
public:
    // What to follow; set by whoever takes the effect from its pool.
    engine::Ref<engine::Transform> host;

    void OnEnable() override;
    // After the hero has moved this frame, so the sparkles never trail a frame behind.
    void LateUpdate() override;

    static constexpr float kEmitSeconds = 0.4f;

private:
    engine::Routine IEStopEmitting();
};
