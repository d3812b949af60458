// The authored sound set: the real file loads whole; a broken one is refused with one
// error line naming the file and the place, like every asset file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <ostream>
#include <set>
#include <string>

#include "engine/log/log.h"
#include "game/content/audio_defs.h"
#include "game/content/sound_presets.h"
#include "game/presentation/sound_type.h"
#include "tests/game/content/asset_folder.h"

namespace {

using nlohmann::json;

TEST(AudioDefs, TheAuthoredFileHasEveryEffectAndSeveralTracks) {
    AudioDefs defs;
    engine::LogCapture log;
    ASSERT_TRUE(LoadAudioDefs(SWARM_ASSETS_DIR, defs));
    // Adding the two counts checks both at once: neither is negative, so a sum of 0 means both are
    // 0.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u);
    // Tests below index effects by the SoundType value, which needs one entry per type.
    EXPECT_EQ(defs.effects.size(), static_cast<std::size_t>(kSoundTypeCount));
    EXPECT_GE(defs.music.size(), 2u);
    EXPECT_GT(defs.musicVolume, 0.0f);
    EXPECT_LE(defs.effectVolume, 1.0f);
}

// Renders the shot sounds of the twelve skill kinds and compares the samples themselves, not the
// parameters. Two settings that differ on paper but give the same samples would count as one
// sound.
TEST(AudioDefs, EachKindOfActiveSkillFiresWithASoundOfItsOwnThatIsAudibleAndShort) {
    AudioDefs defs;
    ASSERT_TRUE(LoadAudioDefs(SWARM_ASSETS_DIR, defs));
    std::set<std::vector<float>> sounds;
    const int first = static_cast<int>(SoundType::Skill1Shoot);
    // Walks the enum by number, so it relies on Skill1Shoot to Skill12Shoot being consecutive. The
    // trace adds the sound's name to a failure inside the loop.
    for (int i = first; i <= static_cast<int>(SoundType::Skill12Shoot); ++i) {
        SCOPED_TRACE(kSoundTypeNames[i]);
        const engine::SfxParams& p = defs.effects[static_cast<std::size_t>(i)];
        const std::vector<float> samples = engine::RenderSfxSamples(p);
        float peak = 0;
        // Samples swing to both sides of zero, so the peak is taken over absolute values.
        for (float v : samples) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.02f) << "audible";
        EXPECT_LT(p.Length(), 1.5f) << "short enough to fire again and again";
        // insert reports false when an equal vector is already in the set. The match is exact, so
        // a difference in one sample is enough to count as another sound.
        EXPECT_TRUE(sounds.insert(samples).second) << "sounds like another skill";
    }
    // Also pins the range of the loop: were the enum values moved apart or out of order, it would
    // not visit exactly twelve sounds.
    EXPECT_EQ(sounds.size(), 12u);
}

// Loads the authored file with one change made to it.
bool LoadChanged(const std::function<void(json&)>& change, AudioDefs& defs) {
    // The folder lives just for this call, so the load has to finish before it returns. False can
    // also mean that the copy failed, so the BrokenAudio test goes on to look for the loader's
    // error line.
    AssetFolder folder;
    if (!folder.ok()) return false;
    json doc = folder.Read(kAudioFile);
    change(doc);
    folder.Write(kAudioFile, doc);
    return LoadAudioDefs(folder.path(), defs);
}

struct Broken {
    // Plain words that the name generator below turns into a test name. Keep to letters, digits
    // and spaces, since anything but a space is carried over into the name.
    const char* what;
    std::function<void(json&)> breakIt;
    // Path of the faulty field as the loader prints it. The wording after it isn't compared.
    const char* where;
};

void PrintTo(const Broken& b, std::ostream* os) { *os << b.what; }

class BrokenAudio : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenAudio, IsRefusedWithOneLineNamingThePlace) {
    const Broken& c = GetParam();
    AudioDefs defs;
    engine::LogCapture log;
    EXPECT_FALSE(LoadChanged(c.breakIt, defs));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    // The closing ": " ends the path, so an expected "music" is not satisfied by an error about
    // "music[0]". With one error in total and one match, the logged error must be the expected
    // one.
    const std::string expected = std::string("assets: ") + kAudioFile + ": " + c.where + ": ";
    EXPECT_EQ(log.Count(engine::LogLevel::Error, expected), 1u) << "wanted " << expected << "\n"
                                                                << (log.entries().empty() ? "" : log.entries()[0].message);
}

// The large integers sit on type limits. 4294967296 is 2^32, one more than a 32-bit seed can hold.
// 9223372036854775808 is 2^63, one past the signed 64-bit maximum. 18446744073709551615 is 2^64 -
// 1, which would turn into -1 if converted to a signed 64-bit value. The ull suffix keeps them
// unsigned in the JSON. Lists such as {0, 49} start with a valid step, so the reported index must
// be 1, not 0.
const Broken kBroken[] = {
    {"effect missing", [](json& j) { j["effects"].erase("Lose"); }, "effects.Lose"},
    {"unknown effect", [](json& j) { j["effects"]["Boom"] = json::object(); }, "effects.Boom"},
    {"volume too loud", [](json& j) { j["musicVolume"] = 1.5; }, "musicVolume"},
    {"no tracks", [](json& j) { j["music"] = json::array(); }, "music"},
    {"track not an object", [](json& j) { j["music"][0] = 3; }, "music[0]"},
    {"effect field of the wrong type", [](json& j) { j["effects"]["Click"]["frequency"] = "high"; },
     "effects.Click.frequency"},
    {"effect volume out of range", [](json& j) { j["effects"]["Win"]["volume"] = 1.5; }, "effects.Win.volume"},
    {"unknown waveform", [](json& j) { j["effects"]["Lose"]["waveform"] = "organ"; }, "effects.Lose.waveform"},
    {"arpeggio holding text", [](json& j) { j["effects"]["Click"]["arpeggio"] = {0, "a"}; },
     "effects.Click.arpeggio[1]"},
    {"arpeggio step out of range", [](json& j) { j["effects"]["Click"]["arpeggio"] = {0, 49}; },
     "effects.Click.arpeggio[1]"},
    {"negative seed", [](json& j) { j["effects"]["Click"]["seed"] = -1; }, "effects.Click.seed"},
    {"seed beyond 32 bits", [](json& j) { j["effects"]["Click"]["seed"] = 4294967296ull; }, "effects.Click.seed"},
    {"preset that does not exist", [](json& j) { j["effects"]["Click"]["preset"] = "kazoo"; },
     "effects.Click.preset"},
    {"preset that is not a name", [](json& j) { j["effects"]["Click"]["preset"] = 4; }, "effects.Click.preset"},
    {"misspelt effect field", [](json& j) { j["effects"]["Skill1Shoot"]["frequncy"] = 300; },
     "effects.Skill1Shoot.frequncy"},
    {"root note above the signed range", [](json& j) { j["music"][0]["rootNote"] = 18446744073709551615ull; },
     "music[0].rootNote"},
    {"repeats just above the signed range", [](json& j) { j["music"][0]["repeats"] = 9223372036854775808ull; },
     "music[0].repeats"},
    {"progression step above the signed range",
     [](json& j) { j["music"][1]["progression"] = {0, 18446744073709551615ull}; }, "music[1].progression[1]"},
    {"scale step out of range", [](json& j) { j["music"][1]["scale"] = {0, 12}; }, "music[1].scale[1]"},
    {"track volume of the wrong type", [](json& j) { j["music"][2]["bassVolume"] = "loud"; }, "music[2].bassVolume"},
    {"pattern that is not text", [](json& j) { j["music"][0]["lead"] = 1234; }, "music[0].lead"},
    {"lead wave that is not a name", [](json& j) { j["music"][0]["leadWave"] = 3; }, "music[0].leadWave"},
    {"tempo out of range", [](json& j) { j["music"][0]["tempo"] = 10; }, "music[0].tempo"},
    {"misspelt track field", [](json& j) { j["music"][0]["tempoo"] = 120; }, "music[0].tempoo"},
};

INSTANTIATE_TEST_SUITE_P(Cases, BrokenAudio, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<Broken>& info) {
                             // GoogleTest does not accept spaces in parameter names, so the words
                             // are joined and each gets a capital: "seed beyond 32 bits" becomes
                             // SeedBeyond32Bits. Two descriptions that differ only in spacing or
                             // in the case of a word's first letter would clash.
                             std::string name;
                             bool upper = true;
                             for (const char* p = info.param.what; *p; ++p) {
                                 if (*p == ' ') {
                                     upper = true;
                                 } else {
                                     // toupper is undefined for negative values other than EOF,
                                     // and plain char may be signed, hence the cast to unsigned
                                     // char first. Digits pass through unchanged.
                                     name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*p))) : *p;
                                     upper = false;
                                 }
                             }
                             return name;
                         });

TEST(AudioDefs, AMissingFileIsRefused) {
    AssetFolder folder;
    ASSERT_TRUE(folder.ok());
    folder.Remove(kAudioFile);
    AudioDefs defs;
    engine::LogCapture log;
    EXPECT_FALSE(LoadAudioDefs(folder.path(), defs));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, kAudioFile), 1u);
}

TEST(AudioDefs, AnEffectTakesItsPresetAndChangesOnlyTheFieldsItNames) {
    AudioDefs defs;
    engine::LogCapture log;
    ASSERT_TRUE(LoadChanged(
        [](json& j) {
            // Replaces the whole Click entry, so no authored field can hide what the preset
            // supplies. The seed is above 2147483647, the largest signed 32-bit value, and so
            // shows that seeds are read as unsigned.
            j["effects"]["Click"] = {{"preset", "coin"},         {"frequency", 1046.5},   {"arpeggio", {0, 7}},
                                     {"waveform", "triangle"},   {"seed", 4000000000u}};
            j["effects"]["Win"] = {{"volume", 0.2}};  // no preset: the synthesiser's defaults
        },
        defs));
    // Counts entries of any level, so a warning about the preset or a field would fail the test as
    // well.
    EXPECT_EQ(log.entries().size(), 0u);
    SfxPreset coinPreset;
    // The expected values come from the preset itself rather than from literals, so retuning
    // "coin" does not break this test.
    ASSERT_TRUE(FindPreset("coin", coinPreset));
    const engine::SfxParams coin = PresetParams(coinPreset);
    const engine::SfxParams& click = defs.effects[static_cast<std::size_t>(SoundType::Click)];
    EXPECT_FLOAT_EQ(click.frequency, 1046.5f);
    EXPECT_EQ(click.arpeggio, (std::vector<int>{0, 7}));
    EXPECT_EQ(click.waveform, engine::Waveform::Triangle);
    EXPECT_EQ(click.seed, 4000000000u);
    EXPECT_FLOAT_EQ(click.release, coin.release) << "the rest comes from the preset";
    EXPECT_FLOAT_EQ(click.arpeggioStep, coin.arpeggioStep);

    const engine::SfxParams& win = defs.effects[static_cast<std::size_t>(SoundType::Win)];
    EXPECT_FLOAT_EQ(win.volume, 0.2f);
    // Compared with a default-constructed SfxParams, which is where an effect without a preset
    // starts.
    EXPECT_FLOAT_EQ(win.frequency, engine::SfxParams{}.frequency);
}

TEST(AudioDefs, ATrackReadsItsFieldsAndKeepsTheDefaultsOfTheRest) {
    AudioDefs defs;
    ASSERT_TRUE(LoadChanged(
        [](json& j) {
            // The outermost braces make an array holding one object, so the authored tracks are
            // replaced by a single one. The seed is the largest a 32-bit value can hold, one below
            // the value refused in the broken cases, and -4 shows that a progression may step
            // downwards.
            j["music"] = {{{"tempo", 100}, {"progression", {0, -4}}, {"lead", "0123"}, {"leadWave", "saw"},
                           {"seed", 4294967295u}}};
        },
        defs));
    // Asserted before music[0] is read, and proof that the new list replaced the authored tracks
    // instead of adding to them.
    ASSERT_EQ(defs.music.size(), 1u);
    const engine::MusicParams& track = defs.music[0];
    EXPECT_FLOAT_EQ(track.tempo, 100.0f);
    EXPECT_EQ(track.progression, (std::vector<int>{0, -4}));
    EXPECT_EQ(track.lead, "0123");
    EXPECT_EQ(track.leadWave, engine::Waveform::Saw);
    EXPECT_EQ(track.seed, 4294967295u);
    // A fresh object supplies the expected values, so the checks still hold if the synthesiser's
    // defaults change.
    const engine::MusicParams defaults;
    EXPECT_EQ(track.bass, defaults.bass);
    EXPECT_EQ(track.scale, defaults.scale);
    EXPECT_FLOAT_EQ(track.bassVolume, defaults.bassVolume);
}

}  // namespace
