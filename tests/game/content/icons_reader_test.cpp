// icons.json: the shipped set covers every skill and the UI's own icons, a copy broken one
// field at a time gives its one error line, and the loaded set reaches the UI's registry.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/log/log.h"
#include "engine/ui/sprite_set.h"
#include "game/content/asset_loader.h"
#include "game/content/icon_defs.h"
#include "tests/game/content/asset_folder.h"
#include "tests/game/content/stand_in_skill_kinds.h"

namespace {

using Json = nlohmann::json;

TEST(ShippedIcons, GiveEverySkillAndEveryUiIconARegisteredSprite) {
    engine::LogCapture log;
    GameContent content;
    ASSERT_TRUE(LoadGameContent(SWARM_ASSETS_DIR, content, StandInSkillKinds())) << LoggedErrors(log);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << LoggedErrors(log);
    ASSERT_EQ(content.skills.actives.size(), 12u);
    ASSERT_EQ(content.skills.passives.size(), 11u);

    // The registry is shared by the whole process; emptying it first makes the size comparison
    // below exact.
    engine::SpriteSet::Clear();
    RegisterIcons(content.icons);
    // Equal sizes show that no icon was lost on the way in, as would happen if two shared one id.
    EXPECT_EQ(engine::SpriteSet::size(), content.icons.icons.size());
    for (const ActiveSkillDef& a : content.skills.actives) {
        SCOPED_TRACE(a.name);
        const engine::SpriteDef* icon = engine::SpriteSet::Find(a.iconSkill);
        // Stops the test before the null pointer is used on the next lines; SCOPED_TRACE adds the
        // skill's name to the failure.
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->shape, engine::SpriteShape::Circle);  // actives are round
        EXPECT_FALSE(icon->glyph.empty());
    }
    for (const PassiveSkillDef& p : content.skills.passives) {
        SCOPED_TRACE(p.name);
        const engine::SpriteDef* icon = engine::SpriteSet::Find(p.iconSkill);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->shape, engine::SpriteShape::Hexagon);  // passives are hexagons
        EXPECT_FALSE(icon->glyph.empty());
    }
    // These ids are drawn by the UI's own code and appear in no skill, so the two loops above
    // would not notice one missing.
    for (const char* id : kUiIconIds) EXPECT_NE(engine::SpriteSet::Find(id), nullptr) << id;
    engine::SpriteSet::Clear();
}

TEST(ShippedIcons, KeepTheirAuthoredLook) {
    engine::LogCapture log;
    IconSetDef set;
    ASSERT_TRUE(LoadIconDefs(SWARM_ASSETS_DIR, set)) << LoggedErrors(log);
    // Looks in the loaded set itself, so this test needs neither the registry nor its clearing.
    const engine::SpriteDef* fire = set.Find("skill_fire_ball");
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->glyph, "火");
    EXPECT_TRUE(fire->hasRim());
    EXPECT_FLOAT_EQ(fire->rimWidth, 0.09f);
    // The byte 0xd0 is 13 * 16 = 208, and a colour channel is its byte divided by 255.
    EXPECT_FLOAT_EQ(fire->fill.r, 208.0f / 255.0f);  // #d00000
    EXPECT_FLOAT_EQ(fire->fill.g, 0.0f);
    const engine::SpriteDef* heart = set.Find("icon_heart");
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(heart->shape, engine::SpriteShape::None);
    EXPECT_EQ(heart->glyph, "♥");
    const engine::SpriteDef* video = set.Find("icon_video");
    ASSERT_NE(video, nullptr);
    EXPECT_FALSE(video->hasRim());  // no rim written: none drawn
    EXPECT_FLOAT_EQ(video->corner, 0.26f);
}

using Breaker = std::function<void(Json&)>;

// Assigning through a JSON pointer creates a key that is not there yet. The cases for an unknown
// field and for a rim width without a rim rely on that.
Breaker Set(const char* pointer, Json value) {
    return [=](Json& doc) { doc[Json::json_pointer(pointer)] = value; };
}

// Takes several pointers because some faults need more than one field gone: removing only a glyph
// would leave its colour and size behind as further faults. Paths are erased in the order given,
// and erasing a list element moves the later ones down by one, so "/icons/3" then names what was
// icon 4.
Breaker Erase(std::initializer_list<const char*> pointers) {
    // An initializer_list only refers to a temporary array that is gone once the calling
    // expression ends, so the pointers are copied into strings that the lambda can own.
    std::vector<std::string> all(pointers.begin(), pointers.end());
    return [=](Json& doc) {
        for (const std::string& pointer : all) {
            EraseJsonPointer(doc, pointer);
        }
    };
}

// One fault in the icon set and the exact error it must give. As the whole log is compared, the
// fault must not set off a second error.
struct BrokenIconCase {
    // Used as the test's name suffix, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    Breaker breakIt;  // nullptr: the file is removed
    std::string expected;  // the one error line, {dir} for the folder
};

void PrintTo(const BrokenIconCase& c, std::ostream* os) { *os << c.name; }

// Icons 0–11 are the actives, 12–22 the passives, then the UI's: 23 icon_lock, 26 icon_video
// (no rim), 29 icon_heart (a glyph alone).
const BrokenIconCase kBrokenIcons[] = {
    {"MissingFile", nullptr, "assets: icons.json: cannot open {dir}/icons.json"},
    {"NotAList", Set("/icons", Json::object()), "assets: icons.json: icons: expected an array, got object {}"},
    {"UnknownField", Set("/icons/0/colour", "#ffffff"), "assets: icons.json: icons[0].colour: unknown field"},
    {"UnknownShape", Set("/icons/1/shape", "star"),
     "assets: icons.json: icons[1].shape: \"star\" is not one of none, rect, roundedRect, circle, diamond, hexagon"},
    {"MissingFill", Erase({"/icons/2/fill"}), "assets: icons.json: icons[2].fill: missing"},
    {"BadColour", Set("/icons/3/rim", "red"),
     "assets: icons.json: icons[3].rim: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"red\""},
    {"IdTwice", Set("/icons/4/id", "skill_fire_ball"),
     "assets: icons.json: icons[4].id: \"skill_fire_ball\" is used twice"},
    {"RimTooWide", Set("/icons/5/rimWidth", 0.6),
     "assets: icons.json: icons[5].rimWidth: must be above 0 and at most 0.5 (a share of the icon's size)"},
    {"RimWidthWithoutRim", Set("/icons/26/rimWidth", 0.1),
     "assets: icons.json: icons[26].rimWidth: needs a \"rim\" colour"},
    {"CornerOnACircle", Set("/icons/0/corner", 0.2),
     "assets: icons.json: icons[0].corner: only a roundedRect has corners"},
    {"GlyphTooLong", Set("/icons/6/glyph", "冰霜光环"),
     "assets: icons.json: icons[6].glyph: has 4 characters; an icon shows at most 3"},
    {"GlyphSizeWithoutGlyph", Erase({"/icons/7/glyph", "/icons/7/glyphColor"}),
     "assets: icons.json: icons[7].glyphSize: needs a \"glyph\""},
    {"GlyphTooBig", Set("/icons/8/glyphSize", 2.0),
     "assets: icons.json: icons[8].glyphSize: must be above 0 and at most 1.5 (a share of the icon's size)"},
    {"ShapeNoneWithAFill", Set("/icons/29/fill", "#ffffff"),
     "assets: icons.json: icons[29].fill: a \"none\" shape has no fill"},
    {"ShapeNoneWithoutAGlyph", Erase({"/icons/29/glyph", "/icons/29/glyphColor", "/icons/29/glyphSize"}),
     "assets: icons.json: icons[29]: draws nothing: a \"none\" shape needs a glyph"},
    {"UiIconMissing", Erase({"/icons/23"}), "assets: icons.json: icons: has no \"icon_lock\", which the UI draws"},
    {"SkillIconMissing", Erase({"/icons/3"}),
     "assets: skills.json: actives: \"HomingMissile\": iconSkill \"skill_homing_missile\" has no icon in icons.json"},
    {"PassiveIconMissing", Erase({"/icons/20"}),
     "assets: skills.json: passives: \"Reach\": iconSkill \"skill_reach\" has no icon in icons.json"},
};

class BrokenIcons : public ::testing::TestWithParam<BrokenIconCase> {};

// Runs the load of all content and not just LoadIconDefs, because the last two cases leave
// icons.json valid in itself: the fault shows only when skills are matched with icons, and the
// error then names skills.json.
TEST_P(BrokenIcons, GiveOneErrorLineNamingTheFileAndTheFieldAndRefuseToStart) {
    const BrokenIconCase& c = GetParam();
    AssetFolder folder;
    ASSERT_TRUE(folder.ok());
    // An empty std::function tests false, and calling it would throw, so this check has to come
    // before the call.
    if (c.breakIt) {
        Json doc = folder.Read(kIconsFile);
        c.breakIt(doc);
        folder.Write(kIconsFile, doc);
    } else {
        folder.Remove(kIconsFile);
    }
    std::string expected = c.expected;
    // Fills in the folder's path, known only now, for the five characters of the mark. Lines
    // without the mark pass through unchanged.
    if (const auto at = expected.find("{dir}"); at != std::string::npos) expected.replace(at, 5, folder.path());

    engine::LogCapture log;
    GameContent content;
    EXPECT_FALSE(LoadGameContent(folder.path(), content, StandInSkillKinds()));
    // The exact match refuses any further error line, so one fault may not set off a trail of
    // others.
    EXPECT_EQ(LoggedErrors(log), expected + "\n");
}

// Names each test after its case, so a failure reads as "UnknownShape" and not as a bare index.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenIcons, ::testing::ValuesIn(kBrokenIcons),
                         [](const ::testing::TestParamInfo<BrokenIconCase>& info) { return info.param.name; });

}  // namespace
