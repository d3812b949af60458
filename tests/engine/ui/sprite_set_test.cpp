// The named sprites: found once registered, replaced by id, and an unknown id warned of once.
#include "engine/ui/sprite_set.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"

namespace {

using namespace engine;

// The registry is static and shared by every test in the process, so it is emptied on both sides
// of a test; otherwise a sprite or an already warned id left behind would change the counts below.
class SpriteSetTest : public ::testing::Test {
protected:
    SpriteSetTest() { SpriteSet::Clear(); }
    ~SpriteSetTest() override { SpriteSet::Clear(); }
};

TEST_F(SpriteSetTest, ARegisteredSpriteIsFoundAndASecondRegistrationReplacesIt) {
    SpriteDef def;
    def.shape = SpriteShape::Hexagon;
    def.glyph = "力";
    SpriteSet::Register("skill_power", def);
    const SpriteDef* found = SpriteSet::Lookup("skill_power");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->shape, SpriteShape::Hexagon);
    EXPECT_EQ(found->glyph, "力");

    def.shape = SpriteShape::Diamond;
    SpriteSet::Register("skill_power", def);
    EXPECT_EQ(SpriteSet::Find("skill_power")->shape, SpriteShape::Diamond);
    EXPECT_EQ(SpriteSet::size(), 1u);
    // An id matches as a whole: "skill_pow" is a prefix of the registered "skill_power" and still
    // finds nothing.
    EXPECT_EQ(SpriteSet::Find("skill_pow"), nullptr);
}

TEST_F(SpriteSetTest, AnUnknownIdWarnsOnceAndDiscsEmptyIdsAndPlainFindsNever) {
    LogCapture log;
    // The checks before the flag is turned back on are EXPECTs, which carry on after a failure, so
    // it is restored either way.
    Debug::echoToStderr = false;
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(SpriteSet::Lookup("skill_missing"), nullptr);
        EXPECT_EQ(SpriteSet::Lookup("icon_other"), nullptr);
        EXPECT_EQ(SpriteSet::Lookup("circle_small"), nullptr);
        EXPECT_EQ(SpriteSet::Lookup(""), nullptr);
        EXPECT_EQ(SpriteSet::Find("never_warned"), nullptr);
    }
    Debug::echoToStderr = true;
    // Fifteen calls leave two warnings, one for each of the ids counted below, so the disc id, the
    // empty id and the plain Find stayed silent.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"skill_missing\""), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"icon_other\""), 1u);

    // Registered later, it draws; forgotten, it warns afresh.
    SpriteSet::Register("skill_missing", {});
    EXPECT_NE(SpriteSet::Lookup("skill_missing"), nullptr);
    SpriteSet::Clear();
    Debug::echoToStderr = false;
    EXPECT_EQ(SpriteSet::Lookup("skill_missing"), nullptr);
    Debug::echoToStderr = true;
    // The capture still holds the loop's warning, so the total is two: one from before Clear and
    // one after it.
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"skill_missing\""), 2u);
}

TEST(SpriteShapeNames, ReadBackAsTheShapeTheyName) {
    for (SpriteShape s : {SpriteShape::None, SpriteShape::Rect, SpriteShape::RoundedRect, SpriteShape::Circle,
                          SpriteShape::Diamond, SpriteShape::Hexagon}) {
        SpriteShape back = SpriteShape::None;
        ASSERT_TRUE(SpriteShapeFromName(SpriteShapeName(s), back)) << SpriteShapeName(s);
        EXPECT_EQ(back, s);
    }
    SpriteShape out = SpriteShape::Rect;
    // The enum's own spelling is not the name that is read back. A refused name leaves the output
    // as it was, which is why it starts as Rect and not None.
    EXPECT_FALSE(SpriteShapeFromName("Circle", out));
    EXPECT_EQ(out, SpriteShape::Rect);
}

}  // namespace
