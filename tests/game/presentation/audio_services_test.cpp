// The music player, the effect player with its pooled one-shot players, and the
// vibration switch, on hand-made clips in a bare world.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/audio/audio_source.h"
#include "engine/core/object_api.h"
#include "engine/core/random.h"
#include "engine/device/device.h"
#include "engine/prefs/preferences.h"
#include "game/core/event_dispatcher.h"
#include "game/persistence/setting_data.h"
#include "game/presentation/background_music.h"
#include "game/presentation/haptic_manager.h"
#include "game/presentation/sound_controller.h"
#include "game/presentation/sound_data.h"
#include "game/presentation/sound_pooled_object.h"

namespace {

// Runs the music player, the effect player and the vibration switch on short silent clips. The
// fixture sets up an empty preference store, a seeded generator and the clip list; Build then
// wires both players on one inactive object and wakes it. From there the tests change a setting,
// post an event or play a sound, step frames of 0.02 s and look at what the audio sources do. Clip
// lengths and frame counts are chosen together, so changing this frame length shifts which clips
// have ended at each check.
constexpr double kFrame = 1.0 / 50.0;

// At 1000 mono samples a second the sample count sets the length: 0.5 s is 500 zeros.
engine::AudioClipPtr Clip(const std::string& name, float seconds) {
    return engine::AudioClip::Create(name, 1000, 1, std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.0f));
}

class AudioServices : public ::testing::Test {
protected:
    AudioServices() {
        engine::PlayerPrefs::UseMemoryStore();
        engine::Random::InitState(99);
        // The position in this list is what ties a clip to its SoundType, so a reordering here
        // breaks the map test and the calls that pass a number.
        sounds->clips = {Clip("Click", 0.1f), Clip("Win", 0.3f), Clip("Lose", 0.3f), Clip("Shoot", 0.1f)};
    }
    // The music player and the effect player on one object, as the first scene holds them.
    void Build(int tracks, float trackSeconds = 0.5f) {
        // Tracks go in before the object wakes, so the music player finds a full list from the
        // start.
        for (int i = 0; i < tracks; ++i) sounds->backgroudmusic.push_back(Clip("Track" + std::to_string(i), trackSeconds));
        engine::GameObject* go = engine::CreateGameObject("Audio");
        go->SetActive(false);  // wired before it wakes, as a scene build does
        auto* source = go->AddComponent<engine::AudioSource>();
        // With play-on-awake off, a playing source shows that the music player itself started it.
        source->playOnAwake = false;
        music = go->AddComponent<BackgroundMusic>();
        music->soundData = sounds;
        music->audioSource = source;
        effects = go->AddComponent<SoundController>();
        effects->soundData = sounds;
        engine::GameObject* t = engine::CreateTemplate("OneShot");
        auto* oneShotSource = t->AddComponent<engine::AudioSource>();
        oneShotSource->playOnAwake = false;
        playerTemplate = t->AddComponent<SoundPooledObject>();
        playerTemplate->audioSource = oneShotSource;
        effects->soundPooledObject = playerTemplate;
        go->SetActive(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kFrame);
    }
    engine::AudioSource* MusicSource() { return music->audioSource.get(); }
    // Passing true includes hidden players, so one that went back to its pool is still counted.
    // The template is not: with no sound played the list is empty.
    std::vector<SoundPooledObject*> Players() { return engine::FindObjectsOfType<SoundPooledObject>(true); }

    // The world is the first member, so it exists before any object is made and outlives the other
    // members.
    engine::World world;
    std::shared_ptr<SoundData> sounds = std::make_shared<SoundData>();
    BackgroundMusic* music = nullptr;
    SoundController* effects = nullptr;
    SoundPooledObject* playerTemplate = nullptr;
};

TEST_F(AudioServices, TheSoundMapFollowsTheClipOrder) {
    // One Build and no frame: the map has to be ready as soon as the object has woken.
    Build(1);
    ASSERT_EQ(sounds->soundDict.size(), 4u) << "the music player builds it at creation";
    EXPECT_EQ(sounds->ClipOf(SoundType::Click)->name(), "Click");
    EXPECT_EQ(sounds->ClipOf(SoundType::Lose)->name(), "Lose");
    EXPECT_EQ(sounds->ClipOf(SoundType::Skill1Shoot)->name(), "Shoot");
}

TEST_F(AudioServices, AnEffectPlaysOnAPooledPlayerThatReturnsOnceItEnds) {
    Build(0);
    effects->PlaySound(SoundType::Win);
    auto players = Players();
    ASSERT_EQ(players.size(), 1u);
    SoundPooledObject* player = players[0];
    EXPECT_TRUE(player->hasStarted);
    EXPECT_TRUE(player->audioSource->isPlaying());
    EXPECT_EQ(player->audioSource->clip->name(), "Win");

    Frames(10);  // 0.2 s of a 0.3 s clip
    EXPECT_TRUE(player->gameObject()->activeSelf()) << "still playing";
    // Twenty frames make 0.4 s, past the end of the 0.3 s clip, so the player has had time to
    // notice and hide.
    Frames(10);
    EXPECT_FALSE(player->gameObject()->activeSelf()) << "back in its pool";
    EXPECT_TRUE(player->isInPool());
    EXPECT_FALSE(player->hasStarted) << "hiding clears it";

    effects->PlaySound(static_cast<int>(SoundType::Lose));  // the form that scene controls wire
    EXPECT_EQ(Players().size(), 1u) << "the returned player is used again";
    EXPECT_EQ(player->audioSource->clip->name(), "Lose");
    // No frame passes after the Lose sound began, so its player is still busy and the pool has to
    // supply another.
    effects->PlaySound(SoundType::Click);
    EXPECT_EQ(Players().size(), 2u) << "a second one while the first still plays";
}

TEST_F(AudioServices, WithSoundOffNothingPlaysAndNoPlayerIsTaken) {
    Build(0);
    SettingData::SoundEnable = false;
    effects->PlaySound(SoundType::Click);
    // The number form must respect the switch too, as scene controls come in through it.
    effects->PlaySound(1);
    EXPECT_TRUE(Players().empty());
    // The template's pool is made on first use. This has to be checked before the switch goes on,
    // since the next sound creates it.
    EXPECT_FALSE(playerTemplate->poolInstanceForTemplate) << "no pool was even made";
    SettingData::SoundEnable = true;
    effects->PlaySound(SoundType::Click);
    EXPECT_EQ(Players().size(), 1u);
}

TEST_F(AudioServices, ASecondEffectPlayerRemovesItself) {
    Build(0);
    engine::GameObject* other = engine::CreateGameObject("Audio 2");
    other->AddComponent<SoundController>();
    // The extra component is gone after one frame, and the shared instance must still be the first
    // one.
    Frames(1);
    EXPECT_EQ(SoundController::Instance.get(), effects);
    EXPECT_EQ(engine::FindObjectsOfType<SoundController>().size(), 1u);
}

TEST_F(AudioServices, MusicWaitsForTheSwitchAndStartsTheFrameAfterItIsOn) {
    SettingData::MusicEnable = false;
    Build(2);
    Frames(5);
    EXPECT_FALSE(MusicSource()->isPlaying());
    // Changing the setting starts nothing by itself; the music player sees the new value when the
    // next frame runs.
    SettingData::MusicEnable = true;
    EXPECT_FALSE(MusicSource()->isPlaying()) << "not before the next frame";
    Frames(1);
    EXPECT_TRUE(MusicSource()->isPlaying());
    EXPECT_EQ(MusicSource()->clip, sounds->backgroudmusic[static_cast<std::size_t>(music->clipIndex)]);
}

TEST_F(AudioServices, SwitchingMusicOffLetsTheTrackEndUnlessTheChangeIsAnnounced) {
    Build(1, 1.0f);
    Frames(1);
    ASSERT_TRUE(MusicSource()->isPlaying());
    SettingData::MusicEnable = false;
    Frames(10);
    EXPECT_TRUE(MusicSource()->isPlaying()) << "the track plays on to its end";
    // With the first frame this makes 56 frames, 1.12 s, so the 1 s track has ended while the
    // switch was off.
    Frames(45);
    EXPECT_FALSE(MusicSource()->isPlaying()) << "and none follows it";

    SettingData::MusicEnable = true;
    // No frame is stepped between the event and the check, so the listener must act inside
    // PostEvent.
    EventDispatcher::Instance()->PostEvent(EventID::OnBGMChange);
    EXPECT_TRUE(MusicSource()->isPlaying()) << "on, announced: at once";
    SettingData::MusicEnable = false;
    EventDispatcher::Instance()->PostEvent(EventID::OnBGMChange);
    EXPECT_FALSE(MusicSource()->isPlaying()) << "off, announced: at once";
}

TEST_F(AudioServices, OneTrackPlaysOverAndOver) {
    Build(1, 0.1f);
    std::set<int> seen;
    int starts = 0;
    // Starting below zero keeps the first frame from counting as a restart.
    float last = -1;
    for (int i = 0; i < 100; ++i) {
        Frames(1);
        // A track that ends is followed in the same frame: a restart shows as time going back.
        ASSERT_TRUE(MusicSource()->isPlaying()) << "frame " << i;
        if (MusicSource()->time() < last) ++starts;
        last = MusicSource()->time();
        seen.insert(music->clipIndex);
    }
    // A 0.1 s track lasts about five frames, so 100 frames hold close to 20 plays; asking for 10
    // leaves room for frame rounding.
    EXPECT_GE(starts, 10) << "a 0.1 s track over 2 s starts again and again";
    EXPECT_EQ(seen, std::set<int>{0});
    EXPECT_EQ(MusicSource()->clip, sounds->backgroudmusic[0]);
}

TEST_F(AudioServices, TracksAreDrawnFromTheGameGeneratorOverTheWholeList) {
    // Tracks of 0.05 s end every few frames, so 200 frames give dozens of draws, enough for each
    // of the three to come up.
    Build(3, 0.05f);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        Frames(1);
        seen.insert(music->clipIndex);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2})) << "every track gets its turn, none outside the list";
}

TEST_F(AudioServices, AHiddenMusicPlayerStopsListening) {
    Build(1);
    Frames(1);
    EventDispatcher* bus = EventDispatcher::Instance();
    EXPECT_EQ(bus->ListenerCount(EventID::OnBGMChange), 1);
    music->gameObject()->SetActive(false);
    EXPECT_EQ(bus->ListenerCount(EventID::OnBGMChange), 0);
    music->gameObject()->SetActive(true);
    // The count must be 1 and not 2: showing the object again may not leave a double listener that
    // would handle each event twice.
    EXPECT_EQ(bus->ListenerCount(EventID::OnBGMChange), 1) << "and listens again when shown";
}

TEST(Haptics, OnlyASwitchHoldingOneVibrates) {
    engine::PlayerPrefs::UseMemoryStore();
    struct Case {
        const char* what;
        int stored;  // -1: never written
        bool buzz;
    };
    // A missing key counts as on, but a stored value must equal 1. The 5 shows that being nonzero
    // is not enough.
    const Case cases[] = {{"fresh install", -1, true}, {"on", 1, true}, {"off", 0, false}, {"hand-written 5", 5, false}};
    for (const Case& c : cases) {
        engine::PlayerPrefs::DeleteAll();
        if (c.stored >= 0) engine::PlayerPrefs::SetInt(SettingData::kVibrationKey, c.stored);
        // The vibration counter is shared and keeps growing from case to case, so each case
        // compares it with its own starting value.
        const auto before = engine::Handheld::vibrateCount();
        HapticManager::Vibrate();
        EXPECT_EQ(engine::Handheld::vibrateCount() - before, c.buzz ? 1u : 0u) << c.what;
    }
}

}  // namespace
