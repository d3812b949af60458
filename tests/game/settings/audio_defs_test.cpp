// The authored sound set: the real file loads whole; a broken one is refused with one
// error line naming the file and the place.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/audio/synth_presets.h"
#include "game/content/audio_defs.h"
#include "game/presentation/sound_type.h"
#include "tests/game/content/asset_folder.h"

namespace {

// Loads the authored sound file, then damaged versions of it, and checks both the result and the
// log. Each damaged version gets an AssetFolder of its own, where the JSON is read, changed in one
// place and written back before loading. A fault in the structure refuses the whole file with one
// error, while a bad synth field only costs a warning.
TEST(AudioDefs, TheAuthoredFileHasEveryEffectAndSeveralTracks) {
    AudioDefs defs;
    engine::LogCapture log;
    ASSERT_TRUE(LoadAudioDefs(SWARM_ASSETS_DIR, defs));
    // A load can succeed with warnings, so the return value alone would not show that every field
    // was accepted.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(defs.effects.size(), static_cast<std::size_t>(kSoundTypeCount));
    EXPECT_GE(defs.music.size(), 2u);
    EXPECT_GT(defs.musicVolume, 0.0f);
    EXPECT_LE(defs.effectVolume, 1.0f);
}

TEST(AudioDefs, ABrokenFileIsRefusedWithOneLineNamingThePlace) {
    struct Case {
        const char* what;
        void (*breakIt)(nlohmann::json&);
        // Text the error must contain to lead an author to the fault, such as "music[0]" for a bad
        // first track.
        const char* where;
    };
    const Case cases[] = {
        {"effect missing", [](nlohmann::json& j) { j["effects"].erase("Lose"); }, "effects.Lose"},
        {"unknown effect", [](nlohmann::json& j) { j["effects"]["Boom"] = nlohmann::json::object(); }, "Boom"},
        {"volume too loud", [](nlohmann::json& j) { j["musicVolume"] = 1.5; }, "musicVolume"},
        {"no tracks", [](nlohmann::json& j) { j["music"] = nlohmann::json::array(); }, "music"},
        {"track not an object", [](nlohmann::json& j) { j["music"][0] = 3; }, "music[0]"},
    };
    for (const Case& c : cases) {
        // A new folder for each case keeps one case's damage out of the next.
        AssetFolder folder;
        ASSERT_TRUE(folder.ok());
        nlohmann::json doc = folder.Read(kAudioFile);
        c.breakIt(doc);
        folder.Write(kAudioFile, doc);
        AudioDefs defs;
        engine::LogCapture log;
        EXPECT_FALSE(LoadAudioDefs(folder.path(), defs)) << c.what;
        // The three counts work together: there is exactly one error, and that same line names
        // both the file and the place.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << c.what;
        EXPECT_EQ(log.Count(engine::LogLevel::Error, kAudioFile), 1u) << c.what;
        EXPECT_EQ(log.Count(engine::LogLevel::Error, c.where), 1u) << c.what;
    }
}

TEST(AudioDefs, AMissingFileIsRefused) {
    AssetFolder folder;
    ASSERT_TRUE(folder.ok());
    folder.Remove(kAudioFile);
    AudioDefs defs;
    engine::LogCapture log;
    EXPECT_FALSE(LoadAudioDefs(folder.path(), defs));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, kAudioFile), 1u);
}

TEST(AudioDefs, AWrongSynthFieldKeepsThePresetValueWithAWarning) {
    AssetFolder folder;
    ASSERT_TRUE(folder.ok());
    nlohmann::json doc = folder.Read(kAudioFile);
    // The preset name is valid and only the frequency has the wrong type, so the warning can come
    // from that field alone.
    doc["effects"]["Click"] = {{"preset", "click"}, {"frequency", "high"}};
    folder.Write(kAudioFile, doc);
    AudioDefs defs;
    engine::LogCapture log;
    ASSERT_TRUE(LoadAudioDefs(folder.path(), defs));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "frequency"), 1u);
    engine::SfxPreset click;
    ASSERT_TRUE(engine::FindPreset("click", click));
    // The expected value comes from the preset itself, so retuning it does not break the test.
    // Click is read from slot 0, so this relies on it being the first effect.
    EXPECT_FLOAT_EQ(defs.effects[0].frequency, engine::PresetParams(click).frequency);
}

}  // namespace
