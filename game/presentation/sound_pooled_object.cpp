/*
 * Starts a clip and then polls the source on each update to see when the player can go back.
 */
#include "game/presentation/sound_pooled_object.h"

void SoundPooledObject::PlaySigleClip(const engine::AudioClipPtr& audioClip) {
    hasStarted = true;
    if (!audioSource) return;
    audioSource->clip = audioClip;
    audioSource->loop = false;
    audioSource->Play();
}

void SoundPooledObject::Update() {
    // hasStarted keeps a player from going back before it is given a clip; one without an
    // audioSource goes back at the next update.
    if (hasStarted && !(audioSource && audioSource->isPlaying())) ReturnToPool();
}

void SoundPooledObject::OnDisable() { hasStarted = false; }
