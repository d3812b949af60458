// The SDL_mixer output: clips converted to the device's format at their pitch step, and
// voices played, paused and stopped on SDL's dummy audio driver (or no driver at all).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

using namespace engine;

namespace {

// A constant tone: every sample the same, so a converted frame can be read back.
AudioClipPtr ConstantClip(int rate, int channels, float seconds, float value = 0.5f) {
    // Samples are interleaved, so the vector holds frames times channels values.
    const std::size_t frames = static_cast<std::size_t>(rate * seconds);
    return AudioClip::Create("test", rate, channels, std::vector<float>(frames * channels, value));
}

// `index` counts 16-bit samples, not bytes or frames: in stereo, frame n has its left sample at 2n
// and its right at 2n + 1. The bytes are copied out because reading them through a cast pointer
// would break aliasing rules.
std::int16_t SampleAt(const std::vector<std::uint8_t>& data, std::size_t index) {
    std::int16_t s;
    std::memcpy(&s, data.data() + index * sizeof s, sizeof s);
    return s;
}

TEST(SdlMixerConvert, LengthFollowsRatesAndPitchMonoBecomesStereo) {
    struct Case {
        int clipRate;
        int clipChannels;
        float pitch;
        int deviceRate;
    };
    const Case cases[] = {
        {44100, 1, 1.0f, 44100}, {22050, 1, 1.0f, 44100}, {44100, 2, 2.0f, 44100},
        {44100, 1, 0.5f, 48000}, {48000, 2, 1.5f, 44100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(StrFormat("%d Hz x%d at pitch %.2f to %d Hz", c.clipRate, c.clipChannels, c.pitch, c.deviceRate));
        AudioClipPtr clip = ConstantClip(c.clipRate, c.clipChannels, 0.5f);
        MixerFormat to{c.deviceRate, AUDIO_S16SYS, 2};
        const std::vector<std::uint8_t> data = ConvertClip(*clip, c.pitch, to);
        // A stereo frame is two 16-bit samples, or 4 bytes.
        ASSERT_EQ(data.size() % 4, 0u) << "whole stereo frames";
        const double frames = static_cast<double>(data.size() / 4);
        // For example, pitch 0.5 to 48000 Hz gives 0.5 / 0.5 * 48000 = 48000 frames, and pitch 1.5
        // to 44100 Hz gives 14700. The clip's own rate has no part in it.
        const double expected = 0.5 / c.pitch * c.deviceRate;
        EXPECT_NEAR(frames, expected, 2.0) << "half a second of sound lasts 0.5/pitch seconds, to the last frame";
        // The middle frame is read so that effects of resampling at the clip's ends don't count. A
        // level of 0.5 is 16384 in 16 bits, and the 200 leaves room for conversion error.
        const std::size_t mid = data.size() / 4 / 2;
        EXPECT_NEAR(SampleAt(data, mid * 2), 16384, 200) << "left keeps the level";
        EXPECT_EQ(SampleAt(data, mid * 2), SampleAt(data, mid * 2 + 1)) << "both channels carry the sound";
    }
}

TEST(SdlMixerConvert, PitchStepsAreClampedAndRounded) {
    struct Case {
        float pitch;
        float step;
    };
    // The results inside the range fit steps of 0.02: 1.013 / 0.02 is 50.65, which rounds to 51
    // and gives 1.02. Zero, negative and NaN pitches all come out at the lower limit of 0.25, and
    // 9 is cut to 4.
    const Case cases[] = {{1.0f, 1.0f}, {1.013f, 1.02f}, {0.989f, 0.98f}, {0.0f, 0.25f},
                          {-3.0f, 0.25f}, {NAN, 0.25f},  {9.0f, 4.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        EXPECT_NEAR(QuantizedPitch(c.pitch), c.step, 1e-5);
    }
}

// Runs with SDL's dummy audio driver, which mixes in real time with no device.
class SdlMixerDevice : public ::testing::Test {
protected:
    // SDL picks its driver from this variable when audio is opened, so it must be set before a
    // test calls Open. The old value is copied into a string because the pointer from getenv may
    // not survive the setenv.
    void SetUp() override {
        const char* old = std::getenv("SDL_AUDIODRIVER");
        hadDriver_ = old != nullptr;
        if (old) oldDriver_ = old;
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override {
        // The flag tells a variable that was unset from one that was set but empty, so each is put
        // back as it was.
        if (hadDriver_) setenv("SDL_AUDIODRIVER", oldDriver_.c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
    }

private:
    bool hadDriver_ = false;
    std::string oldDriver_;
};

TEST_F(SdlMixerDevice, PlaysPausesAndStopsVoices) {
    SdlMixerBackend mixer;
    // Four channels are opened, so voices 0 to 3 are valid. The loop further down tries numbers on
    // both sides of that range.
    ASSERT_TRUE(mixer.Open(44100, 4)) << SDL_GetError();
    EXPECT_GT(mixer.format().rate, 0);
    AudioClipPtr clip = ConstantClip(22050, 1, 2.0f);
    mixer.PlayVoice(0, clip, VoiceSettings{0.5f, 1.0f, false}, 0.0f);
    EXPECT_TRUE(mixer.IsVoicePlaying(0));
    mixer.PauseVoice(0, true);
    EXPECT_TRUE(mixer.IsVoicePlaying(0)) << "a paused voice keeps its place";
    mixer.PauseVoice(0, false);
    mixer.StopVoice(0);
    EXPECT_FALSE(mixer.IsVoicePlaying(0));

    // The last argument is the start position in seconds: 1.5 lies inside the 2 s clip, while the
    // 5.0 used for voice 2 lies beyond it and that voice doesn't loop.
    mixer.PlayVoice(1, clip, VoiceSettings{1.0f, 1.0f, true}, 1.5f);
    EXPECT_TRUE(mixer.IsVoicePlaying(1)) << "a loop started mid-clip plays";
    mixer.PlayVoice(2, clip, VoiceSettings{1.0f, 1.0f, false}, 5.0f);
    EXPECT_FALSE(mixer.IsVoicePlaying(2)) << "started past its end: nothing to hear";
    mixer.SetVoiceLoop(1, false);
    mixer.SetVoicePitch(1, 1.5f);
    EXPECT_TRUE(mixer.IsVoicePlaying(1)) << "restarted where it was with the new pitch";

    // Voices outside the channels are ignored rather than reaching SDL_mixer.
    for (int voice : {-1, 4, 100}) {
        mixer.PlayVoice(voice, clip, VoiceSettings{}, 0.0f);
        mixer.SetVoiceVolume(voice, 1.0f);
        mixer.PauseVoice(voice, true);
        EXPECT_FALSE(mixer.IsVoicePlaying(voice));
    }
    mixer.Close();
    // Voice 1 was still playing before Close, so this shows that closing ends it.
    EXPECT_FALSE(mixer.IsVoicePlaying(1));
    mixer.PlayVoice(0, clip, VoiceSettings{}, 0.0f);  // closed: harmless
}

TEST_F(SdlMixerDevice, ConvertsEachClipOncePerPitchStepAndLetsGoOfDroppedClips) {
    SdlMixerBackend mixer;
    ASSERT_TRUE(mixer.Open(44100, 4));
    AudioClipPtr clip = ConstantClip(44100, 1, 0.2f);
    // Converted sound is cached per clip and pitch step. 1.004 rounds to the 1.0 step and shares
    // its entry, while 1.3 needs a second one.
    mixer.PlayVoice(0, clip, VoiceSettings{1, 1.0f, false}, 0);
    mixer.PlayVoice(1, clip, VoiceSettings{1, 1.004f, false}, 0);
    EXPECT_EQ(mixer.cachedSounds(), 1u) << "1.004 plays at the 1.0 step";
    mixer.PlayVoice(2, clip, VoiceSettings{1, 1.3f, false}, 0);
    EXPECT_EQ(mixer.cachedSounds(), 2u);

    for (int v = 0; v < 3; ++v) mixer.StopVoice(v);
    clip.reset();  // the game drops it; only the mixer's cache still has it
    // Starting another clip is what clears out the dropped one: both of its entries go and the new
    // clip adds one, so the count falls from 2 to 1.
    mixer.PlayVoice(0, ConstantClip(44100, 1, 0.1f), VoiceSettings{}, 0);
    EXPECT_EQ(mixer.cachedSounds(), 1u) << "the dropped clip's sounds are freed";
}

TEST_F(SdlMixerDevice, TheAudioSystemPlaysThroughItAndFallsBackToNull) {
    World world;
    AudioSystem& audio = world.GetOrAddSystem<AudioSystem>();
    audio.SetBackend(MakeSdlMixerBackend());
    ASSERT_TRUE(audio.backendOpen());
    EXPECT_STREQ(audio.backend().name(), "sdl");
    // Passing null puts the null output in place, so backend() still has an object to return.
    audio.SetBackend(nullptr);
    EXPECT_STREQ(audio.backend().name(), "null");
}

TEST_F(SdlMixerDevice, NoDeviceOpensNothingWithOneLine) {
    // Replaces the dummy driver chosen in SetUp, and TearDown still restores the value from before
    // the test. After the failed Open, the play, query and close calls below must all be accepted
    // without a device.
    setenv("SDL_AUDIODRIVER", "nonexistent-driver", 1);
    LogCapture log;
    SdlMixerBackend mixer;
    EXPECT_FALSE(mixer.Open(44100, 4));
    EXPECT_EQ(log.Count(LogLevel::Warning, "no sound device"), 1u);
    AudioClipPtr clip = ConstantClip(44100, 1, 0.1f);
    mixer.PlayVoice(0, clip, VoiceSettings{}, 0);
    EXPECT_FALSE(mixer.IsVoicePlaying(0));
    mixer.Close();
}

}  // namespace
