#include "engine/particles/particle_system.h"

#include "engine/core/time.h"

namespace engine {

void ParticleSystem::Play() {
    playing_ = emitting_ = true;
    elapsed_ = sinceStop_ = 0;
    ++playCount_;
}

void ParticleSystem::Stop(bool clear) {
    if (!playing_) return;
    emitting_ = false;
    sinceStop_ = 0;
    if (clear) playing_ = false;
}

void ParticleSystem::Clear() {
    if (!emitting_) playing_ = false;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    if (!playing_) return;
    float dt = useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
    if (emitting_) {
        elapsed_ += dt;
        if (!loop && elapsed_ >= duration) {
            emitting_ = false;
            sinceStop_ = 0;
        }
        return;
    }
    sinceStop_ += dt;
    if (sinceStop_ >= startLifetime) playing_ = false;
}

}  // namespace engine
