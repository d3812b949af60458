// The game's sound presets: each renders a short, audible, click-free sound, the
// same every time, and is found by its name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/content/sound_presets.h"

namespace {

// Takes the magnitude of each sample so a negative swing counts as much as a positive one: {0.2,
// -0.7} gives 0.7. An empty buffer gives 0, which would then fail the audible check.
float Peak(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

TEST(SoundPresets, EveryPresetRendersTheSameShortClickFreeSoundEachTime) {
    for (int i = 0; i < static_cast<int>(SfxPreset::Count); ++i) {
        const auto preset = static_cast<SfxPreset>(i);
        const engine::SfxParams p = PresetParams(preset);
        const std::vector<float> a = engine::RenderSfxSamples(p);
        SCOPED_TRACE(PresetName(preset));
        EXPECT_EQ(a, engine::RenderSfxSamples(p));
        // The sample count is a whole number while length times rate need not be, so a difference
        // of one sample is allowed.
        EXPECT_NEAR(static_cast<double>(a.size()), p.Length() * engine::kSynthSampleRate, 1.0);
        EXPECT_GT(p.Length(), 0.02f);
        EXPECT_LT(p.Length(), 2.5f);
        EXPECT_GT(Peak(a), 0.05f) << "audible";
        EXPECT_LE(Peak(a), 1.0f);
        // A sound that starts or stops away from zero jumps from or to silence, which is heard as
        // a click. Hence both end samples must stay under 0.01.
        EXPECT_LT(std::fabs(a.front()), 0.01f);
        EXPECT_LT(std::fabs(a.back()), 0.01f);
    }
}

TEST(SoundPresets, EachIsFoundByItsOwnNameAndNoOtherNameFindsOne) {
    std::set<std::string> names;
    for (int i = 0; i < static_cast<int>(SfxPreset::Count); ++i) {
        const auto preset = static_cast<SfxPreset>(i);
        // Starts as some other preset than the one looked up, so a lookup that returns true
        // without writing its result fails the next check.
        SfxPreset found = preset == SfxPreset::Coin ? SfxPreset::Gem : SfxPreset::Coin;
        ASSERT_TRUE(FindPreset(PresetName(preset), found)) << PresetName(preset);
        EXPECT_EQ(found, preset);
        names.insert(PresetName(preset));
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(SfxPreset::Count)) << "names are distinct";
    // "Coin" must be refused because of its capital, and "?" because it is what PresetName gives
    // for a value that is no preset.
    for (const char* name : {"kazoo", "Coin", "", "?", "enemy death"}) {
        SfxPreset untouched = SfxPreset::Heal;
        EXPECT_FALSE(FindPreset(name, untouched)) << name;
        EXPECT_EQ(untouched, SfxPreset::Heal);
    }
    EXPECT_STREQ(PresetName(SfxPreset::Count), "?");
}

}  // namespace
