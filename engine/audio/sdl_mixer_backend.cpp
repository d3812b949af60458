/*
 * Plays each voice on the SDL_mixer channel of the same number, from byte buffers already
 * converted to the device's format and the voice's pitch. PlayVoice, SetVoicePitch and
 * SetVoiceLoop lead to Start, which halts the channel, gets a converted sound from SoundFor and
 * points a Mix_Chunk into it. Start also records clock times, from which Position works out how
 * far into the clip a voice should be, so that a restart can resume there. Until Open succeeds, At
 * returns null and the voice calls do nothing.
 */
#include "engine/audio/sdl_mixer_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/log/log.h"

namespace engine {

namespace {

constexpr float kPitchStep = 0.02f;

// Seconds on a counter with an arbitrary origin, so only differences between two results mean
// anything. Its frequency does not change while the system runs and is read once.
double Now() {
    static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

int PitchKey(float pitch) { return static_cast<int>(std::lround(QuantizedPitch(pitch) * 1000.0f)); }

// Silence fed after a clip so SDL's resampler gives out the clip's last frames too.
constexpr int kTailFrames = 4096;

}  // namespace

// The lower limit 0.25 is not a multiple of 0.02 and is returned as it is, so quantizing an
// already quantized pitch changes nothing. Start and SoundFor rely on this, as both quantize.
float QuantizedPitch(float pitch) {
    if (!(pitch > 0.25f)) return 0.25f;  // NaN too
    return std::min(std::round(pitch / kPitchStep) * kPitchStep, 4.0f);
}

std::vector<std::uint8_t> ConvertClip(const AudioClip& clip, float pitch, const MixerFormat& to) {
    std::vector<std::uint8_t> out;
    std::vector<std::int16_t> samples = clip.ToInt16();
    if (samples.empty()) return out;
    // The tail is counted in frames but the vector in samples: for a stereo clip 4096 frames add
    // 8192 zeros.
    samples.resize(samples.size() + static_cast<std::size_t>(kTailFrames * clip.channels()), 0);
    // Playing faster is the same as claiming the samples were recorded at a higher rate.
    const int fromRate = std::max(1, static_cast<int>(std::lround(clip.frequency() * static_cast<double>(pitch))));
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip.channels()), fromRate,
                                                 to.format, static_cast<Uint8>(to.channels), to.rate);
    if (!stream) {
        Debug::LogError(StrFormat("audio: clip '%s' cannot be converted for the device (SDL: %s)", clip.name().c_str(),
                                  SDL_GetError()));
        return out;
    }
    const int bytes = static_cast<int>(samples.size() * sizeof(std::int16_t));
    // The flush makes the stream convert what it still holds back; without it the size asked for
    // below would come out short.
    if (SDL_AudioStreamPut(stream, samples.data(), bytes) != 0 || SDL_AudioStreamFlush(stream) != 0) {
        Debug::LogError(StrFormat("audio: clip '%s' cannot be converted for the device (SDL: %s)", clip.name().c_str(),
                                  SDL_GetError()));
        SDL_FreeAudioStream(stream);
        return out;
    }
    out.resize(static_cast<std::size_t>(std::max(0, SDL_AudioStreamAvailable(stream))));
    const int got = out.empty() ? 0 : SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size()));
    out.resize(static_cast<std::size_t>(std::max(0, got)));
    // Exactly the clip's length at the new rate, without the silent tail.
    const double frames = static_cast<double>(clip.samples()) * to.rate / fromRate;
    // One second at 44100 Hz and pitch 2, for a 44100 Hz device, claims a rate of 88200 and keeps
    // 22050 frames, which is 88200 bytes in 16-bit stereo.
    const std::size_t keep = static_cast<std::size_t>(std::llround(frames)) * static_cast<std::size_t>(to.frameBytes());
    // Drops a partial last frame before applying the limit, so the buffer holds whole frames only.
    out.resize(std::min(out.size() - out.size() % static_cast<std::size_t>(to.frameBytes()), keep));
    SDL_FreeAudioStream(stream);
    return out;
}

bool SdlMixerBackend::Open(int sampleRate, int maxVoices) {
    // SDL counts subsystem starts, so an earlier Open is undone first to keep starts and quits
    // paired.
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(StrFormat("audio: no sound device (SDL: %s); playing silently", SDL_GetError()));
        return false;
    }
    if (Mix_OpenAudio(sampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        Debug::LogWarning(StrFormat("audio: no sound device (SDL_mixer: %s); playing silently", Mix_GetError()));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The device may run at another rate, format or channel count than requested, and clips must
    // be converted to what it really uses.
    Mix_QuerySpec(&rate, &format, &channels);
    format_ = MixerFormat{rate, format, channels};
    const int voices = std::max(0, maxVoices);
    Mix_AllocateChannels(voices);
    // SDL_mixer keeps a pointer to a Channel's chunk while it plays, so this vector must not be
    // resized while voices run.
    channels_.assign(static_cast<std::size_t>(voices), Channel{});
    open_ = true;
    return true;
}

void SdlMixerBackend::Close() {
    if (!open_) return;
    // Channels are halted and the device closed before the buffers go, because the mixer reads
    // from channels_ and cache_ while it plays.
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    channels_.clear();
    cache_.clear();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

SdlMixerBackend::Channel* SdlMixerBackend::At(int voice) {
    if (!open_ || voice < 0 || static_cast<std::size_t>(voice) >= channels_.size()) return nullptr;
    return &channels_[static_cast<std::size_t>(voice)];
}

std::size_t SdlMixerBackend::cachedSounds() const {
    std::size_t n = 0;
    for (const auto& [clip, sounds] : cache_) n += sounds.byPitch.size();
    return n;
}

// Runs only when a clip enters the cache, so unused sounds can stay until then. A voice that has
// finished still holds its clip until it is stopped or given another.
void SdlMixerBackend::DropUnusedSounds() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        // Only the cache holds the clip: no voice plays it and the game has let it go.
        if (it->second.clip.use_count() == 1) it = cache_.erase(it);
        else ++it;
    }
}

// The returned pointer stays valid while the caller holds the clip: map nodes do not move, and
// DropUnusedSounds spares clips held elsewhere. An empty result from a failed conversion is cached
// too, so it is not tried again for each play.
const SdlMixerBackend::Sound* SdlMixerBackend::SoundFor(const AudioClipPtr& clip, float pitch) {
    auto it = cache_.find(clip.get());
    if (it == cache_.end()) {
        DropUnusedSounds();
        it = cache_.emplace(clip.get(), ClipSounds{clip, {}}).first;
    }
    const int key = PitchKey(pitch);
    auto found = it->second.byPitch.find(key);
    if (found != it->second.byPitch.end()) return &found->second;
    return &it->second.byPitch.emplace(key, ConvertClip(*clip, QuantizedPitch(pitch), format_)).first->second;
}

void SdlMixerBackend::Start(int voice, Channel& ch, double startSeconds, bool paused) {
    // Halted first, since the channel may still be reading rotated, which is cleared next, or a
    // sound that SoundFor may erase.
    Mix_HaltChannel(voice);
    ch.rotated.clear();
    ch.playedPitch = QuantizedPitch(ch.settings.pitch);
    ch.sound = SoundFor(ch.clip, ch.playedPitch);
    ch.startedAt = Now();
    ch.startSeconds = startSeconds;
    ch.pausedAt = -1;
    ch.pausedFor = 0;
    const std::size_t frameBytes = static_cast<std::size_t>(format_.frameBytes());
    const Sound& data = *ch.sound;
    const std::size_t frames = data.size() / frameBytes;
    if (frames == 0) return;
    // A clip second lasts 1/pitch seconds in the resampled buffer.
    double at = std::max(0.0, startSeconds) / ch.playedPitch * format_.rate;
    // Starting 3 s in at pitch 2 on a 44100 Hz device gives 3 / 2 * 44100, frame 66150. A looping
    // voice wraps the offset instead of ending.
    std::size_t offset = static_cast<std::size_t>(std::floor(at));
    if (ch.settings.loop) offset %= frames;
    if (offset >= frames) return;  // started past its end: nothing left to hear
    std::uint8_t* begin = const_cast<std::uint8_t*>(data.data());
    std::size_t bytes = data.size();
    // The loop has to begin at the offset and still cover the whole clip: five frames 0 1 2 3 4
    // started at 2 become 2 3 4 0 1.
    if (offset > 0 && ch.settings.loop) {
        ch.rotated.resize(bytes);
        const std::size_t cut = offset * frameBytes;
        std::memcpy(ch.rotated.data(), data.data() + cut, bytes - cut);
        std::memcpy(ch.rotated.data() + (bytes - cut), data.data(), cut);
        begin = ch.rotated.data();
    } else if (offset > 0) {
        begin += offset * frameBytes;
        bytes -= offset * frameBytes;
    }
    // The leading 0 marks the memory as not owned by SDL_mixer. The chunk stays at full volume
    // because loudness is set on the channel.
    ch.chunk = Mix_Chunk{0, begin, static_cast<Uint32>(bytes), MIX_MAX_VOLUME};
    Mix_Volume(voice, static_cast<int>(std::lround(std::clamp(ch.settings.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(voice, &ch.chunk, ch.settings.loop ? -1 : 0) < 0) {
        if (!warnedPlay_) Debug::LogWarning(StrFormat("audio: a voice did not start (SDL_mixer: %s)", Mix_GetError()));
        warnedPlay_ = true;
        return;
    }
    // Pausing comes after playing because starting a channel clears its pause. Setting pausedAt to
    // startedAt makes the elapsed time zero.
    if (paused) {
        Mix_Pause(voice);
        ch.pausedAt = ch.startedAt;
    }
}

// Gives clip seconds, not clock seconds. Started at 1 s with pitch 2, after 3 s of clock time with
// 0.5 s paused, the position is 1 + 2.5 * 2 = 6, or 2 when a 4 s clip loops. Without looping it
// may pass the end, and Start then plays nothing.
double SdlMixerBackend::Position(const Channel& ch) const {
    const double until = ch.pausedAt >= 0 ? ch.pausedAt : Now();
    double pos = ch.startSeconds + std::max(0.0, until - ch.startedAt - ch.pausedFor) * ch.playedPitch;
    const double length = ch.clip ? ch.clip->length() : 0.0;
    if (ch.settings.loop && length > 0) pos = std::fmod(pos, length);
    return pos;
}

void SdlMixerBackend::PlayVoice(int voice, const AudioClipPtr& clip, const VoiceSettings& settings,
                                float startSeconds) {
    Channel* ch = At(voice);
    if (!ch) return;
    if (!clip) {
        StopVoice(voice);
        return;
    }
    ch->clip = clip;
    ch->settings = settings;
    Start(voice, *ch, startSeconds, false);
}

// Resetting the Channel also lets go of its clip, so that its cached sounds can be dropped once
// nothing else holds it.
void SdlMixerBackend::StopVoice(int voice) {
    Channel* ch = At(voice);
    if (!ch) return;
    Mix_HaltChannel(voice);
    *ch = Channel{};
}

void SdlMixerBackend::SetVoiceVolume(int voice, float volume) {
    Channel* ch = At(voice);
    if (!ch) return;
    ch->settings.volume = volume;
    Mix_Volume(voice, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlMixerBackend::SetVoicePitch(int voice, float pitch) {
    Channel* ch = At(voice);
    if (!ch) return;
    ch->settings.pitch = pitch;
    // A change within one step, such as 1.0 to 1.005, needs no restart and causes no audible
    // break.
    if (!ch->clip || PitchKey(pitch) == PitchKey(ch->playedPitch)) return;
    Start(voice, *ch, Position(*ch), ch->pausedAt >= 0);
}

void SdlMixerBackend::SetVoiceLoop(int voice, bool loop) {
    Channel* ch = At(voice);
    if (!ch || ch->settings.loop == loop) return;
    // Read before the flag changes, because Position wraps only for a looping voice: 5 s into a 4
    // s clip is 1 s while looping, but past the end once the flag is off.
    const double pos = ch->clip ? Position(*ch) : 0.0;
    ch->settings.loop = loop;
    if (ch->clip) Start(voice, *ch, pos, ch->pausedAt >= 0);
}

void SdlMixerBackend::PauseVoice(int voice, bool paused) {
    Channel* ch = At(voice);
    // A repeated pause must not move pausedAt, or the time already spent paused would count as
    // played.
    if (!ch || paused == (ch->pausedAt >= 0)) return;
    if (paused) {
        Mix_Pause(voice);
        ch->pausedAt = Now();
    } else {
        Mix_Resume(voice);
        ch->pausedFor += Now() - ch->pausedAt;
        ch->pausedAt = -1;
    }
}

// Mix_Playing ignores pausing, so a paused voice still counts as playing.
bool SdlMixerBackend::IsVoicePlaying(int voice) const {
    const Channel* ch = const_cast<SdlMixerBackend*>(this)->At(voice);
    return ch && Mix_Playing(voice) != 0;
}

std::unique_ptr<AudioMixerBackend> MakeSdlMixerBackend() { return std::make_unique<SdlMixerBackend>(); }

}  // namespace engine
