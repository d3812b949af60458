/*
 * Keeps the voice table, advances it on the engine clock and mirrors it to the sound output. A
 * slot is in use while its id is not 0, and its index is also the backend's voice number. Play
 * fills a slot; OnFrameStart then sends changed settings, moves the position and frees voices that
 * are done. Backend calls are made only while backendOpen_ is set, but the table is kept up either
 * way, so SetBackend can restart the voices on another output.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

// Installs the null output, so backend_ is set from the start.
AudioSystem::AudioSystem() { SetBackend(nullptr); }

AudioSystem::~AudioSystem() {
    for (int i = 0; i < kMaxVoices; ++i) {
        if (voices_[i].id && backendOpen_) backend_->StopVoice(i);
    }
    if (backendOpen_) backend_->Close();
}

AudioSystem& AudioSystem::Get() { return World::Current().GetOrAddSystem<AudioSystem>(); }

AudioSystem* AudioSystem::Find() {
    World* world = World::CurrentOrNull();
    return world ? world->FindSystem<AudioSystem>() : nullptr;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioMixerBackend> backend) {
    // The old output is silenced and closed before the new one opens. The table is left alone,
    // since the loop below restarts its voices from it.
    if (backend_ && backendOpen_) {
        for (int i = 0; i < kMaxVoices; ++i)
            if (voices_[i].id) backend_->StopVoice(i);
        backend_->Close();
    }
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    backendOpen_ = backend_->Open(kSampleRate, kMaxVoices);
    if (!backendOpen_) {
        Debug::LogWarning(StrFormat("audio: the '%s' output could not open; sound is muted", backend_->name()));
        // The voices stay in the table and keep advancing, so a later SetBackend can still pick
        // them up in the right place.
        return;
    }
    for (int i = 0; i < kMaxVoices; ++i) {
        Voice& v = voices_[i];
        if (!v.id) continue;
        v.sent = SettingsOf(v);
        backend_->PlayVoice(i, v.clip, v.sent, static_cast<float>(v.position));
        // PlayVoice starts the sound, so either kind of pause has to be applied again after it.
        if (v.paused || paused_) backend_->PauseVoice(i, true);
    }
}

void AudioSystem::SetMasterVolume(float volume) { masterVolume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioSystem::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    // Without a device the flag alone is enough: SetBackend applies it when an output opens.
    if (!backendOpen_) return;
    for (int i = 0; i < kMaxVoices; ++i) {
        // Voices paused through their source are skipped, so ending the global pause does not wake
        // them.
        if (voices_[i].id && !voices_[i].paused) backend_->PauseVoice(i, paused);
    }
}

VoiceSettings AudioSystem::SettingsOf(const Voice& v) const {
    VoiceSettings s;
    const AudioSource* src = v.owner.get();
    float volume = src ? (src->mute ? 0.0f : std::clamp(src->volume, 0.0f, 1.0f)) : 1.0f;
    // The clamp comes before the master volume: source volume 0.5 with scale 3 gives 1.5, clamped
    // to 1, and a master of 0.5 makes it 0.5.
    s.volume = std::clamp(volume * v.volumeScale, 0.0f, 1.0f) * masterVolume_;
    s.pitch = src ? std::max(src->pitch, 0.0f) : 1.0f;
    // std::max lets a NaN first argument through. A NaN pitch would make the position NaN, and the
    // voice would then never pass its end test.
    if (!(s.pitch >= 0)) s.pitch = 0;  // NaN
    s.loop = !v.oneShot && src && src->loop;
    return s;
}

int AudioSystem::TakeSlot() {
    for (int i = 0; i < kMaxVoices; ++i)
        if (!voices_[i].id) return i;
    // Full: the oldest voice that would end on its own gives way; loops (music,
    // ambience) only when nothing else is left.
    int oldestShort = -1, oldest = 0;
    // Ids only grow, so the smallest is the oldest voice. With a loop at id 5 and plain voices at
    // 9 and 12, the voice with id 9 gives way.
    for (int i = 0; i < kMaxVoices; ++i) {
        const Voice& v = voices_[i];
        if (v.id < voices_[oldest].id) oldest = i;
        bool loops = !v.oneShot && v.owner && v.owner->loop;
        if (!loops && (oldestShort < 0 || v.id < voices_[oldestShort].id)) oldestShort = i;
    }
    int slot = oldestShort >= 0 ? oldestShort : oldest;
    Free(voices_[slot]);
    if (backendOpen_) backend_->StopVoice(slot);
    ++stolen_;
    return slot;
}

// Clears the id, which frees the slot, and lets go of the clip and owner. It does not touch the
// backend, so callers stop the voice there themselves.
void AudioSystem::Free(Voice& v) { v = Voice{}; }

AudioSystem::VoiceId AudioSystem::Play(AudioSource* owner, const AudioClipPtr& clip, float volumeScale, bool oneShot,
                                       float startSeconds) {
    if (!clip) return 0;
    int slot = TakeSlot();
    Voice& v = voices_[slot];
    v.id = nextId_++;
    v.clip = clip;
    v.owner = owner;
    v.volumeScale = std::max(volumeScale, 0.0f);
    v.oneShot = oneShot;
    v.position = std::clamp(static_cast<double>(startSeconds), 0.0, static_cast<double>(clip->length()));
    // Records what the device is given at the start, so that Push later sends only differences.
    v.sent = SettingsOf(v);
    if (backendOpen_) {
        backend_->PlayVoice(slot, clip, v.sent, static_cast<float>(v.position));
        if (paused_) backend_->PauseVoice(slot, true);
    }
    return v.id;
}

AudioSystem::Voice* AudioSystem::FindVoice(VoiceId id) {
    // Free slots have id 0, so without this test a lookup of 0 would return one of them.
    if (!id) return nullptr;
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const AudioSystem::Voice* AudioSystem::FindVoice(VoiceId id) const {
    return const_cast<AudioSystem*>(this)->FindVoice(id);
}

void AudioSystem::Stop(VoiceId id) {
    if (Voice* v = FindVoice(id)) {
        // The pointer's offset in voices_ is the slot, and so the backend's voice number.
        if (backendOpen_) backend_->StopVoice(static_cast<int>(v - voices_));
        Free(*v);
    }
}

void AudioSystem::StopAll(const AudioSource* owner) {
    for (int i = 0; i < kMaxVoices; ++i) {
        Voice& v = voices_[i];
        if (v.id && v.owner.get() == owner) {
            if (backendOpen_) backend_->StopVoice(i);
            Free(v);
        }
    }
}

void AudioSystem::SetPaused(const AudioSource* owner, bool paused) {
    for (int i = 0; i < kMaxVoices; ++i) {
        Voice& v = voices_[i];
        if (!v.id || v.owner.get() != owner || v.paused == paused) continue;
        v.paused = paused;
        // During a global pause the device already holds this voice. Only the flag changes, and
        // SetPaused(bool) reads it when the global pause ends.
        if (backendOpen_ && !paused_) backend_->PauseVoice(i, paused);
    }
}

bool AudioSystem::IsPlaying(VoiceId id) const {
    const Voice* v = FindVoice(id);
    // The global pause is not considered: a voice held only by paused_ still counts as playing.
    return v && !v->paused;
}

bool AudioSystem::IsPlaying(const AudioSource* owner) const {
    for (const Voice& v : voices_)
        if (v.id && !v.paused && v.owner.get() == owner) return true;
    return false;
}

float AudioSystem::Position(VoiceId id) const {
    const Voice* v = FindVoice(id);
    return v ? static_cast<float>(v->position) : 0.0f;
}

void AudioSystem::SetPosition(VoiceId id, float seconds) {
    Voice* v = FindVoice(id);
    if (!v) return;
    v->position = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(v->clip->length()));
    if (backendOpen_) {
        int slot = static_cast<int>(v - voices_);
        backend_->PlayVoice(slot, v->clip, v->sent, seconds);
        if (v->paused || paused_) backend_->PauseVoice(slot, true);
    }
}

int AudioSystem::activeVoiceCount() const {
    int n = 0;
    for (const Voice& v : voices_) n += v.id ? 1 : 0;
    return n;
}

void AudioSystem::Push(int slot, Voice& v) {
    // Settings are read from the source again on each call, so changes to its fields need no
    // notification.
    VoiceSettings now = SettingsOf(v);
    if (backendOpen_) {
        if (now.volume != v.sent.volume) backend_->SetVoiceVolume(slot, now.volume);
        if (now.pitch != v.sent.pitch) backend_->SetVoicePitch(slot, now.pitch);
        if (now.loop != v.sent.loop) backend_->SetVoiceLoop(slot, now.loop);
    }
    // Updated even without a device, because OnFrameStart takes the pitch and loop flag for its
    // timing from here.
    v.sent = now;
}

void AudioSystem::OnFrameStart() {
    // A global pause also holds back settings changes and the clean-up of voices whose source is
    // gone; both happen on the first frame after it ends.
    if (paused_) return;
    const double dt = Time::unscaledDeltaTime;
    for (int i = 0; i < kMaxVoices; ++i) {
        Voice& v = voices_[i];
        if (!v.id) continue;
        // The source went away without stopping (destroyed with its object): so does its sound.
        if (!v.owner.IsUnset() && !v.owner) {
            if (backendOpen_) backend_->StopVoice(i);
            Free(v);
            continue;
        }
        // Runs before the pause test, so a paused voice still receives volume changes, and before
        // the advance, which uses the pitch just stored.
        Push(i, v);
        if (v.paused) continue;
        const double length = v.clip->length();
        // A frame of 1/60 s at pitch 2 moves the voice 1/30 s into its clip; pitch 0 holds it in
        // place.
        v.position += dt * v.sent.pitch;
        if (v.sent.loop) {
            // The remainder carries the overshoot into the next round: 2.01 s in a 2 s clip
            // becomes 0.01 s. An empty clip stays at 0, as fmod by zero would give NaN.
            v.position = length > 0 ? std::fmod(v.position, length) : 0.0;
            continue;
        }
        // Half a sample of slack, so a clip whose length is a whole number of frames
        // ends on that frame despite the rounding of frame times.
        if (v.position + 0.5 / v.clip->frequency() >= length) {
            // At pitch 1 and 60 frames a second, a 0.5 s clip gets here on its 30th frame, an
            // empty non-looping one on its first.
            if (backendOpen_) backend_->StopVoice(i);
            Free(v);
        }
    }
}

}  // namespace engine
