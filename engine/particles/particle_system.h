#pragma once
// A particle emitter's play state. Emission runs for `duration` (or forever when
// looping); live particles fade out over `startLifetime` after emission stops.
#include "engine/core/component.h"

namespace engine {

class ParticleSystem : public Behaviour {
public:
    float duration = 1.0f;
    float startLifetime = 0.5f;
    bool loop = false;
    bool playOnAwake = false;
    bool useUnscaledTime = false;

    void Play();
    // Stops emitting; with clear the live particles vanish too.
    void Stop(bool clear = false);
    void Clear();
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int playCount() const { return playCount_; }

    void OnEnable() override;
    void Update() override;

private:
    bool playing_ = false;
    bool emitting_ = false;
    float elapsed_ = 0;
    float sinceStop_ = 0;
    int playCount_ = 0;
};

}  // namespace engine
