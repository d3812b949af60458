// Audio sources and the mixer: timing on the engine clock, one-shots, the voice cap, outputs.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/object_api.h"
#include "engine/core/time.h"
#include "engine/log/log.h"

using namespace engine;

namespace {

// Every sample is 0.25, so only the length matters to the tests. Adding 0.5 before the cast rounds
// to the nearest frame. A plain cast could drop a frame when the float product lands just under a
// whole number, and the clip would then end early.
AudioClipPtr Tone(float seconds, const char* name = "tone") {
    auto frames = static_cast<std::size_t>(seconds * AudioSystem::kSampleRate + 0.5f);
    return AudioClip::Create(name, AudioSystem::kSampleRate, 1, std::vector<float>(frames, 0.25f));
}

// Gives each test a world with an empty scene loaded and a null output installed. The audio system
// owns the backend, and `output` only borrows it, so the pointer must not be used once a test has
// installed another backend. `world` and `log` are members and so are already built when the
// constructor body runs.
class Audio : public ::testing::Test {
protected:
    Audio() {
        SceneManager::RegisterScene("Boot", [](Scene&) {});
        world.LoadFirstScene("Boot");
        auto backend = std::make_unique<NullAudioBackend>();
        output = backend.get();
        AudioSystem::Get().SetBackend(std::move(backend));
    }
    AudioSource* Source(const char* name = "speaker") {
        auto* s = CreateGameObject(name)->AddComponent<AudioSource>();
        // With this off, a voice starts only when the test itself calls Play or PlayOneShot.
        s->playOnAwake = false;
        return s;
    }
    // Frames until the source falls silent, up to a limit.
    int FramesUntilSilent(const AudioSource* s, int limit = 200) {
        // The source is checked after each 0.02 s frame, so a result of 5 means it was still
        // playing after four frames and silent after the fifth. The -1 for a source that never
        // stops can't equal an expected count.
        for (int i = 1; i <= limit; ++i) {
            world.Frame(0.02);
            if (!s->isPlaying()) return i;
        }
        return -1;
    }
    World world;
    NullAudioBackend* output = nullptr;
    LogCapture log;
};

TEST_F(Audio, APlayedClipLastsItsLengthOverPitchInFrames) {
    struct Case {
        float seconds, pitch;
        int frames;
    };
    // Frames are seconds / pitch / 0.02, rounded up because an end inside a frame is only seen
    // when that frame is done. So 0.1 s at pitch 2 lasts 0.05 s, or 2.5 frames, which counts as 3,
    // and 0.1 s at pitch 0.5 lasts 0.2 s, or 10 frames.
    for (const Case c : {Case{0.1f, 1, 5}, Case{0.1f, 2, 3}, Case{0.1f, 0.5f, 10}, Case{0.05f, 1, 3}}) {
        AudioSource* s = Source();
        s->clip = Tone(c.seconds);
        s->pitch = c.pitch;
        s->Play();
        EXPECT_TRUE(s->isPlaying());
        EXPECT_EQ(FramesUntilSilent(s), c.frames) << c.seconds << " s at pitch " << c.pitch;
        EXPECT_EQ(s->time(), 0.0f);
    }
    EXPECT_EQ(AudioSystem::Get().activeVoiceCount(), 0);
}

TEST_F(Audio, ALoopingSourcePlaysOnAndWrapsItsTimeUntilStopped) {
    AudioSource* s = Source();
    s->clip = Tone(0.1f);
    s->loop = true;
    s->Play();
    // 13 frames are 0.26 s: two full passes of the 0.1 s clip and 0.06 s into the third, which is
    // the time expected below.
    for (int i = 0; i < 13; ++i) world.Frame(0.02);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.06f, 1e-4f);
    EXPECT_TRUE(output->voice(0)->settings.loop);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(output->playingVoiceCount(), 0);
}

TEST_F(Audio, PauseHoldsThePlaceAndUnPauseGoesOnFromIt) {
    AudioSource* s = Source();
    s->clip = Tone(0.1f);
    s->Play();
    world.Frame(0.02);
    world.Frame(0.02);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    // 0.4 s is four times the clip's length, so a clock that kept running through the pause would
    // have ended the voice.
    for (int i = 0; i < 20; ++i) world.Frame(0.02);
    EXPECT_NEAR(s->time(), 0.04f, 1e-5f);
    EXPECT_TRUE(output->voice(0)->paused);
    s->UnPause();
    // 0.04 s of 0.1 s was heard before the pause, which leaves 0.06 s, or 3 frames.
    EXPECT_EQ(FramesUntilSilent(s), 3);
}

TEST_F(Audio, PlayRestartsTheMainVoiceFromTheStart) {
    AudioSource* s = Source();
    s->clip = Tone(0.1f);
    s->Play();
    // After four frames only 0.02 s is left. A Play that merely went on would fall silent after
    // one more frame, so the 5 below proves a full restart, and the count of one voice proves the
    // old one was replaced and not layered.
    for (int i = 0; i < 4; ++i) world.Frame(0.02);
    s->Play();
    EXPECT_EQ(s->time(), 0.0f);
    EXPECT_EQ(AudioSystem::Get().activeVoiceCount(), 1);
    EXPECT_EQ(FramesUntilSilent(s), 5);
}

TEST_F(Audio, OneShotsEndOnTheirOwnAndStopEndsThemEarly) {
    AudioSource* s = Source();
    s->loop = true;  // never applies to one-shots
    s->PlayOneShot(Tone(0.06f), 0.5f);
    s->PlayOneShot(Tone(0.1f));
    EXPECT_EQ(AudioSystem::Get().activeVoiceCount(), 2);
    EXPECT_FLOAT_EQ(output->voice(0)->settings.volume, 0.5f);
    // 0.06 s ends the first one-shot and leaves 0.04 s of the second, hence the 2 frames below.
    // The source counts as playing while one of its one-shots still sounds.
    for (int i = 0; i < 3; ++i) world.Frame(0.02);
    EXPECT_EQ(AudioSystem::Get().activeVoiceCount(), 1) << "the short one has ended";
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(FramesUntilSilent(s), 2);

    s->PlayOneShot(Tone(1.0f));
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(AudioSystem::Get().activeVoiceCount(), 0);
}

TEST_F(Audio, SoundRunsOnRealTimeWhileTheGameIsFrozen) {
    // The time scale is global state, so the test puts it back at the end. The check in between is
    // an EXPECT, which doesn't return on failure, so the reset is still reached.
    Time::timeScale = 0;
    AudioSource* s = Source();
    s->clip = Tone(0.1f);
    s->Play();
    EXPECT_EQ(FramesUntilSilent(s), 5);
    Time::timeScale = 1;
}

TEST_F(Audio, TheListenerPauseHoldsEveryVoice) {
    AudioSource* s = Source();
    s->clip = Tone(0.1f);
    s->Play();
    // Unlike the source's own Pause, this leaves isPlaying true while the output's voice is held.
    // The ten frames are twice the clip's length, yet all 5 frames of sound remain afterwards.
    AudioListener::SetPause(true);
    for (int i = 0; i < 10; ++i) world.Frame(0.02);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(output->voice(0)->paused);
    AudioListener::SetPause(false);
    // No frame runs between the call and this check, so lifting the pause must reach the output at
    // once.
    EXPECT_FALSE(output->voice(0)->paused);
    EXPECT_EQ(FramesUntilSilent(s), 5);
}

TEST_F(Audio, TheOutputHearsVolumeMuteAndMasterAsTheyChange) {
    AudioSource* s = Source();
    s->clip = Tone(1.0f);
    s->volume = 0.8f;
    s->Play();
    EXPECT_FLOAT_EQ(output->voice(0)->settings.volume, 0.8f);
    AudioListener::SetVolume(0.5f);
    s->pitch = 1.5f;
    // Changes made to a voice already playing are checked after a frame has passed them on. The
    // output gets one combined volume, 0.8 from the source times 0.5 from the listener, which is
    // 0.4.
    world.Frame(0.02);
    EXPECT_FLOAT_EQ(output->voice(0)->settings.volume, 0.4f);
    EXPECT_FLOAT_EQ(output->voice(0)->settings.pitch, 1.5f);
    s->mute = true;
    world.Frame(0.02);
    EXPECT_EQ(output->voice(0)->settings.volume, 0.0f);
    EXPECT_TRUE(s->isPlaying()) << "a muted source still plays";
}

TEST_F(Audio, AFullMixerTakesTheOldestVoiceThatWouldEndOnItsOwn) {
    AudioClipPtr longClip = Tone(5.0f);
    AudioSource* music = Source("music");
    music->clip = longClip;
    music->loop = true;
    music->Play();
    std::vector<AudioSource*> effects;
    // The music plus kMaxVoices effects is one voice over the cap, so exactly one is taken. The
    // music is older than all of the effects but is passed over because it loops, which makes
    // effects[0] the oldest candidate. No frame runs, so no voice can end by itself and blur the
    // count.
    for (int i = 0; i < AudioSystem::kMaxVoices; ++i) {
        effects.push_back(Source("effect"));
        effects.back()->clip = longClip;
        effects.back()->Play();
    }
    EXPECT_EQ(AudioSystem::Get().activeVoiceCount(), AudioSystem::kMaxVoices);
    EXPECT_EQ(AudioSystem::Get().stolenVoiceCount(), 1u);
    EXPECT_TRUE(music->isPlaying()) << "the loop outlives the effects";
    EXPECT_FALSE(effects[0]->isPlaying()) << "the oldest effect gave way";
    for (std::size_t i = 1; i < effects.size(); ++i) EXPECT_TRUE(effects[i]->isPlaying()) << i;
}

TEST_F(Audio, WhenEveryVoiceLoopsTheOldestGoes) {
    AudioClipPtr clip = Tone(1.0f);
    std::vector<AudioSource*> loops;
    // The `<=` starts one loop more than the cap. With no voice left that would end on its own,
    // age alone decides.
    for (int i = 0; i <= AudioSystem::kMaxVoices; ++i) {
        loops.push_back(Source("loop"));
        loops.back()->clip = clip;
        loops.back()->loop = true;
        loops.back()->Play();
    }
    EXPECT_FALSE(loops[0]->isPlaying());
    EXPECT_TRUE(loops[1]->isPlaying());
    EXPECT_TRUE(loops.back()->isPlaying());
}

TEST_F(Audio, HidingOrDestroyingTheSourceSilencesItAndShowingItPlaysOnAwake) {
    AudioSource* s = Source();
    s->clip = Tone(1.0f);
    s->playOnAwake = true;
    s->Play();
    s->gameObject()->SetActive(false);
    EXPECT_EQ(AudioSystem::Get().activeVoiceCount(), 0);
    // Play isn't called again here: playOnAwake, turned on above, is what starts the sound.
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    // Hiding silenced the source at once, but the result of Destroy is checked only after a frame
    // has run.
    Destroy(s->gameObject());
    world.Frame(0.02);
    EXPECT_EQ(AudioSystem::Get().activeVoiceCount(), 0);
    EXPECT_EQ(output->playingVoiceCount(), 0);
}

TEST_F(Audio, PlayingWithoutAClipOrWhileDisabledLogsAndPlaysNothing) {
    AudioSource* s = Source("silent");
    s->Play();
    s->PlayOneShot(nullptr);
    s->clip = Tone(1.0f);
    s->SetEnabled(false);
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(output->playCalls(), 0);
    // The three warnings are for Play without a clip, PlayOneShot with null and Play while
    // disabled. Each one names the game object.
    EXPECT_EQ(log.Count(LogLevel::Warning, "'silent'"), 3u);
}

TEST_F(Audio, ANewOutputTakesOverThePlayingVoicesWhereTheyAre) {
    AudioSource* s = Source();
    s->clip = Tone(1.0f);
    s->Play();
    world.Frame(0.02);
    world.Frame(0.02);
    auto next = std::make_unique<NullAudioBackend>();
    // The raw pointer has to be taken before the move below, which leaves `next` empty.
    NullAudioBackend* nextOutput = next.get();
    AudioSystem::Get().SetBackend(std::move(next));
    ASSERT_TRUE(nextOutput->voice(0)->playing);
    // Two frames are 0.04 s, so the new output must start the voice there and not at zero. It also
    // keeps its voice number, 0.
    EXPECT_NEAR(nextOutput->voice(0)->startSeconds, 0.04f, 1e-5f);
    EXPECT_EQ(nextOutput->voice(0)->clip, s->clip);
}

// An output whose Open fails. It counts each call that would change a voice, so a test can show
// that none arrive, and it reports every voice as silent, so timing that relied on its answer
// would end clips at once.
class NoDevice final : public AudioMixerBackend {
public:
    const char* name() const override { return "nodevice"; }
    bool Open(int, int) override { return false; }
    void Close() override {}
    void PlayVoice(int, const AudioClipPtr&, const VoiceSettings&, float) override { ++calls; }
    void StopVoice(int) override { ++calls; }
    void SetVoiceVolume(int, float) override { ++calls; }
    void SetVoicePitch(int, float) override { ++calls; }
    void SetVoiceLoop(int, bool) override { ++calls; }
    void PauseVoice(int, bool) override { ++calls; }
    bool IsVoicePlaying(int) const override { return false; }
    int calls = 0;
};

TEST_F(Audio, AnOutputThatCannotOpenMutesButTimingGoesOn) {
    auto dead = std::make_unique<NoDevice>();
    NoDevice* raw = dead.get();
    AudioSystem::Get().SetBackend(std::move(dead));
    EXPECT_EQ(log.Count(LogLevel::Warning, "'nodevice'"), 1u);
    AudioSource* s = Source();
    s->clip = Tone(0.1f);
    s->Play();
    // The same 5 frames as with a working output: the length is kept by the engine's clock and not
    // by the device.
    EXPECT_EQ(FramesUntilSilent(s), 5);
    EXPECT_EQ(raw->calls, 0);
}

TEST(AudioClips, BadShapesAreRefusedAndSamplesReadTheSameInEitherFormat) {
    LogCapture log;
    // Six samples divide evenly into three channels, so the channel count itself is what gets
    // refused. The next call has a valid channel count and fails on its zero rate.
    EXPECT_EQ(AudioClip::Create("bad", 44100, 3, std::vector<float>(6)), nullptr);
    EXPECT_EQ(AudioClip::Create("bad", 0, 1, std::vector<float>(6)), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "'bad'"), 2u);

    // Five samples in two channels make two whole frames and one sample over. Two frames at 100 Hz
    // last 0.02 s.
    auto f = AudioClip::Create("f", 100, 2, std::vector<float>{0.5f, -0.5f, 1.0f, -1.0f, 0.25f});
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->samples(), 2u) << "the partial frame is dropped";
    EXPECT_FLOAT_EQ(f->length(), 0.02f);
    auto i = AudioClip::Create("i", 100, 2, f->ToInt16());
    ASSERT_NE(i, nullptr);
    // One 16-bit step is about 0.00003, so the 1e-4 tolerance allows for rounding but not for a
    // wrong scale or swapped channels.
    for (std::size_t frame = 0; frame < 2; ++frame)
        for (int ch = 0; ch < 2; ++ch) EXPECT_NEAR(i->SampleAt(frame, ch), f->SampleAt(frame, ch), 1e-4f);
    // Frame 2 is one past the end and reads as silence.
    EXPECT_EQ(i->SampleAt(2, 0), 0.0f);
}

}  // namespace
