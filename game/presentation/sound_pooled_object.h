#pragma once
// A pooled one-shot player: plays one clip and goes back to its pool once it has
// finished. Hiding it forgets that it started.
#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "game/core/object_pool.h"

class SoundPooledObject : public PooledObject {
public:
    SoundPooledObject() = default;
    SoundPooledObject(const SoundPooledObject& other) : PooledObject(other), audioSource(other.audioSource) {}

    engine::Ref<engine::AudioSource> audioSource;
    bool hasStarted = false;

    void PlaySigleClip(const engine::AudioClipPtr& audioClip);

    void Update() override;
    void OnDisable() override;
};
