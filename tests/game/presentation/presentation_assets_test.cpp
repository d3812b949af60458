// presentation.json: the real file reaches the scene's defs, and a broken one refuses
// the start with one line naming the file and the field.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/log/log.h"
#include "game/content/asset_loader.h"
#include "tests/game/content/asset_folder.h"

namespace {

using Json = nlohmann::json;

// Edits a parsed copy of the JSON in a test folder, writes it back and loads that folder, so a
// case differs from the authored file by its own edit alone. The first test calls
// LoadPresentationDefs and compares the defs; the failure tests go through LoadGameContent and
// compare the log. Each LogCapture opens after the write and before the load, so the errors it
// counts belong to that load. Edits that break a rule sit in a table run by one parameterised
// body. A missing or truncated file cannot be expressed as an edit of a parsed document, so it has
// its own test.
TEST(PresentationAssets, TheAuthoredValuesReachTheDefs) {
    AssetFolder folder;
    ASSERT_TRUE(folder.ok());
    Json doc = folder.Read(kPresentationFile);
    doc["camera"]["followMode"] = "Absolute";
    doc["camera"]["ease"] = "OutBack";
    doc["dayNight"]["nightOuterColor"] = "#10204080";
    doc["ground"]["pattern"] = "grid";
    // A braced pair of numbers becomes the JSON array [90, 8], the form in which a size is stored.
    doc["enemyHpBar"]["size"] = {90, 8};
    folder.Write(kPresentationFile, doc);

    engine::LogCapture log;
    PresentationDefs defs;
    ASSERT_TRUE(LoadPresentationDefs(folder.path(), defs)) << LoggedErrors(log);
    EXPECT_EQ(defs.camera.followMode, FollowMode::Absolute);
    EXPECT_EQ(defs.camera.ease, engine::Ease::OutBack);
    // The digits split into pairs 10 20 40 80 for red, green, blue and alpha: blue is 0x40 = 64
    // and alpha 0x80 = 128, each divided by 255.
    EXPECT_NEAR(defs.dayNight.nightOuterColor.b, 64.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(defs.dayNight.nightOuterColor.a, 128.0f / 255.0f, 1e-6f);
    // No edit above touches dayColor, so this rests on the file's own value; giving it an alpha
    // below FF there fails the test.
    EXPECT_EQ(defs.dayNight.dayColor.a, 1.0f) << "six digits are opaque";
    EXPECT_EQ(defs.ground.pattern, engine::MeshPattern::Grid);
    EXPECT_EQ(defs.enemyHpBar.size, engine::Vector2(90, 8));
}

// One edit with the exact error line it must cause. The name also becomes part of the test's name,
// so it must be unique and hold just letters, digits or underscores.
struct BrokenCase {
    const char* name;
    std::function<void(Json&)> breakIt;
    const char* expected;
};
// GoogleTest finds this by argument type; without it a failing case would be shown as the raw
// bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

const BrokenCase kBrokenCases[] = {
    {"UnknownSection", [](Json& d) { d["weather"] = 1; }, "assets: presentation.json: weather: unknown field"},
    {"FieldOfViewTooWide", [](Json& d) { d["camera"]["fieldOfView"] = 180; },
     "assets: presentation.json: camera.fieldOfView: must lie between 0 and 180"},
    {"FarClipBeforeNear", [](Json& d) { d["camera"]["farClip"] = 0.1; },
     "assets: presentation.json: camera.farClip: must be beyond nearClip"},
    {"UnknownEase", [](Json& d) { d["camera"]["ease"] = "Wobbly"; },
     "assets: presentation.json: camera.ease: \"Wobbly\" is not an easing curve"},
    {"ModeAsNumber", [](Json& d) { d["camera"]["followMode"] = 1; },
     "assets: presentation.json: camera.followMode: expected a string, got number 1"},
    {"PoseWithoutRotation", [](Json& d) { d["camera"]["runPose"].erase("rotation"); },
     "assets: presentation.json: camera.runPose.rotation: missing"},
    {"ShortColour", [](Json& d) { d["dayNight"]["nightOuterColor"] = "#12345"; },
     "assets: presentation.json: dayNight.nightOuterColor: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got "
     "\"#12345\""},
    {"NegativePeriod", [](Json& d) { d["dayNight"]["period"] = -5; },
     "assets: presentation.json: dayNight.period: must not be negative"},
    {"BackwardsLifetime", [](Json& d) { d["dayNight"]["nightMotes"]["lifetime"] = {3, 1}; },
     "assets: presentation.json: dayNight.nightMotes.lifetime: expected [min, max] with 0 <= min <= max"},
    {"ShadeAboveOne", [](Json& d) { d["ground"]["patternShade"] = 1.5; },
     "assets: presentation.json: ground.patternShade: must lie in 0..1"},
    {"UnknownPattern", [](Json& d) { d["ground"]["pattern"] = "stripes"; },
     "assets: presentation.json: ground.pattern: \"stripes\" is not one of none, checker, grid"},
    {"FlatBar", [](Json& d) { d["heroHpBar"]["size"] = {150, 0}; },
     "assets: presentation.json: heroHpBar.size: both extents must be above 0"},
    {"MisspeltBarField", [](Json& d) { d["enemyHpBar"]["colour"] = "#FFFFFF"; },
     "assets: presentation.json: enemyHpBar.colour: unknown field"},
};

class BrokenPresentation : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenPresentation, RefusesTheStartWithOneLine) {
    AssetFolder folder;
    ASSERT_TRUE(folder.ok());
    Json doc = folder.Read(kPresentationFile);
    GetParam().breakIt(doc);
    folder.Write(kPresentationFile, doc);

    engine::LogCapture log;
    GameContent content;
    EXPECT_FALSE(LoadGameContent(folder.path(), content));
    // A second error, such as a follow-up from a later loading step, fails here before the texts
    // are compared.
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u) << LoggedErrors(log);
    EXPECT_EQ(LoggedErrors(log), std::string(GetParam().expected) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenPresentation, ::testing::ValuesIn(kBrokenCases),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

TEST(PresentationAssets, AMissingOrUnreadableFileIsOneLine) {
    AssetFolder folder;
    ASSERT_TRUE(folder.ok());
    // The order is free to change: WriteText puts a file back whether or not the earlier pass
    // removed it.
    for (const bool missing : {true, false}) {
        SCOPED_TRACE(missing);
        if (missing) {
            folder.Remove(kPresentationFile);
        } else {
            // The text ends where a value must follow, so it is refused as JSON before any field
            // can be checked.
            folder.WriteText(kPresentationFile, "{\"camera\": ");
        }
        engine::LogCapture log;
        GameContent content;
        EXPECT_FALSE(LoadGameContent(folder.path(), content));
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u) << LoggedErrors(log);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "presentation.json"), 1u);
    }
}

}  // namespace
