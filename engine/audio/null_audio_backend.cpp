/*
 * Stands in for a sound device by storing the last settings given to each voice and answering
 * queries from that record. Open sizes the voice table, and calls for an index outside it change
 * nothing. No clock runs here, so a voice counts as playing until it is stopped, replaced or the
 * backend is closed.
 */
#include "engine/audio/null_audio_backend.h"

namespace engine {

bool NullAudioBackend::Open(int sampleRate, int maxVoices) {
    sampleRate_ = sampleRate;
    // A negative count gives zero voices. Reopening wipes the old voices but keeps playCalls_.
    voices_.assign(static_cast<std::size_t>(maxVoices > 0 ? maxVoices : 0), Voice{});
    open_ = true;
    return true;
}

void NullAudioBackend::Close() {
    voices_.clear();
    open_ = false;
}

NullAudioBackend::Voice* NullAudioBackend::At(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= voices_.size()) return nullptr;
    return &voices_[static_cast<std::size_t>(index)];
}

const NullAudioBackend::Voice* NullAudioBackend::voice(int index) const {
    return const_cast<NullAudioBackend*>(this)->At(index);
}

void NullAudioBackend::PlayVoice(int voice, const AudioClipPtr& clip, const VoiceSettings& settings,
                                 float startSeconds) {
    if (Voice* v = At(voice)) {
        *v = Voice{clip, settings, startSeconds, true, false};
        // Counts plays that reach a valid voice, even with a null clip.
        ++playCalls_;
    }
}

void NullAudioBackend::StopVoice(int voice) {
    if (Voice* v = At(voice)) *v = Voice{};
}

void NullAudioBackend::SetVoiceVolume(int voice, float volume) {
    if (Voice* v = At(voice)) v->settings.volume = volume;
}

void NullAudioBackend::SetVoicePitch(int voice, float pitch) {
    if (Voice* v = At(voice)) v->settings.pitch = pitch;
}

void NullAudioBackend::SetVoiceLoop(int voice, bool loop) {
    if (Voice* v = At(voice)) v->settings.loop = loop;
}

void NullAudioBackend::PauseVoice(int voice, bool paused) {
    if (Voice* v = At(voice)) v->paused = paused;
}

bool NullAudioBackend::IsVoicePlaying(int voice) const {
    const Voice* v = this->voice(voice);
    // A paused voice is not playing by this test, yet playingVoiceCount still counts it.
    return v && v->playing && !v->paused;
}

int NullAudioBackend::playingVoiceCount() const {
    int n = 0;
    for (const Voice& v : voices_) n += v.playing ? 1 : 0;
    return n;
}

}  // namespace engine
