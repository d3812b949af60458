// Number abbreviation, angles, rectangles, list chores, child destruction,
// waiting on several routines and the debug-colour scope.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/gizmos.h"
#include "engine/core/object_api.h"
#include "game/core/color_scope.h"
#include "game/core/extension_methods.h"
#include "game/core/talvane_utils.h"

using engine::Vector2;
using engine::Vector3;
using Talvane::Utils;

namespace {

// A suffix is used from ten times its divisor, and the rest is cut off, not rounded: 9,999 stays
// as it is, 10,000 becomes 10K, and 9,999,999 is still below ten million and gives 9999K. The
// smallest 64-bit value is included because its magnitude does not fit the type.
TEST(CoreUtils, NumberToKMBAbbreviatesFromTenTimesEachDivisor) {
    const struct {
        std::int64_t number;
        const char* text;
    } cases[] = {
        {0, "0"},
        {1'000, "1000"},
        {9'999, "9999"},
        {10'000, "10K"},
        {-9'999, "-9999"},
        {-25'000, "-25K"},
        {99'999, "99K"},
        {9'999'999, "9999K"},
        {10'000'000, "10M"},
        // Compared as floats: 99,999,999 rounds up to 1e8, ten million times ten.
        {99'999'999, "99M"},
        {123'456'789, "123M"},
        {10'000'000'000, "10B"},
        {10'000'000'000'000, "10T"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372T"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utils::NumberToKMB(c.number), c.text) << c.number;
}

// The result lies from 0 up to but not including 360, so 360 gives 0. Several turns fold too:
// -720.5 plus three turns is 359.5.
TEST(CoreUtils, Clamp0360FoldsAnyAngleIntoOneTurn) {
    const struct {
        float in, out;
    } cases[] = {{370, 10}, {-30, 330}, {0, 0}, {360, 0}, {720, 0}, {-360, 0}, {359.5f, 359.5f}, {-720.5f, 359.5f}};
    for (const auto& c : cases) EXPECT_NEAR(Utils::Clamp0360(c.in), c.out, 1e-3f) << c.in;
}

TEST(CoreUtils, RotateVector2TurnsCounterClockwise) {
    const struct {
        Vector2 v;
        float degrees;
        Vector2 out;
    } cases[] = {{{1, 0}, 90, {0, 1}}, {{1, 0}, -90, {0, -1}}, {{2, 3}, 180, {-2, -3}}, {{2, 3}, 0, {2, 3}}};
    for (const auto& c : cases) {
        Vector2 r = Utils::RotateVector2(c.v, c.degrees);
        // Compared with a tolerance because the sine and cosine of a quarter or half turn are not
        // exact in floats.
        EXPECT_NEAR(r.x, c.out.x, 1e-5f) << c.degrees;
        EXPECT_NEAR(r.y, c.out.y, 1e-5f) << c.degrees;
    }
}

// Both corners themselves count as inside, while a hundredth beyond one edge is enough to be
// outside, even if the other axis fits.
TEST(CoreUtils, OutsideCountsTheEdgesAsInside) {
    const Vector2 bottomLeft{-1, -2}, topRight{3, 4};
    const struct {
        Vector2 point;
        bool outside;
    } cases[] = {{{0, 0}, false},  {{-1, -2}, false}, {{3, 4}, false},  {{-1.01f, 0}, true},
                 {{3.01f, 0}, true}, {{0, 4.01f}, true}, {{0, -2.01f}, true}};
    for (const auto& c : cases)
        EXPECT_EQ(Utils::Outside(c.point, bottomLeft, topRight), c.outside) << c.point.x << "," << c.point.y;
}

TEST(CoreUtils, CloseToAcceptsDifferencesUpToTheValueOnEveryAxis) {
    // With these numbers the sums with 0.5 are exact in floats, so the limit itself is tested and
    // not a rounding error.
    const Vector3 at{1, 2, 3};
    EXPECT_TRUE(ExtensionMethods::CloseTo(at, at + Vector3(0.5f), 0.5f));
    EXPECT_TRUE(ExtensionMethods::CloseTo(at, at - Vector3(0.5f), 0.5f));
    // One axis over the limit is enough to fail, in either direction.
    EXPECT_FALSE(ExtensionMethods::CloseTo(at, at + Vector3(0, 0, 0.5001f), 0.5f));
    EXPECT_FALSE(ExtensionMethods::CloseTo(at, at - Vector3(0.5001f, 0, 0), 0.5f));
}

TEST(CoreUtils, ResizeCutsOrPadsAndIsNullOrEmptyTakesNoList) {
    std::vector<int> list{1, 2, 3, 4};
    Utils::Resize(list, 2, 9);
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
    // Pads from two to five elements with the fill value 9; the elements already there stay in
    // front.
    Utils::Resize(list, 5, 9);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 9, 9, 9}));
    // A negative size is treated like zero and empties the list.
    Utils::Resize(list, -1, 9);
    EXPECT_TRUE(list.empty());

    // The cast gives the null pointer a list type, from which the template can deduce its
    // argument.
    EXPECT_TRUE(Utils::IsNullOrEmpty(static_cast<const std::vector<int>*>(nullptr)));
    EXPECT_TRUE(Utils::IsNullOrEmpty(&list));
    list.push_back(1);
    EXPECT_FALSE(Utils::IsNullOrEmpty(&list));
}

TEST(CoreUtils, DestroyAllChildrenTakesTheChildrenAndTheirTreesButNotTheParent) {
    // Runs the same checks on both functions, each in its own world.
    for (auto destroy : {&ExtensionMethods::DestroyAllChildren, &Utils::DestroyAllChildren}) {
        engine::World world;
        engine::GameObject* parent = engine::CreateGameObject("parent");
        std::vector<engine::Ref<engine::GameObject>> gone;
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* child = engine::CreateGameObject("child");
            child->transform()->SetParent(parent->transform());
            gone.emplace_back(child);
        }
        engine::GameObject* grandchild = engine::CreateGameObject("grandchild");
        // Hangs below the second child and not below the parent, so it only goes if whole trees
        // are destroyed.
        grandchild->transform()->SetParent(gone[1]->transform());
        gone.emplace_back(grandchild);

        destroy(parent->transform());
        // A null transform must be accepted and do nothing.
        destroy(nullptr);
        world.FlushDestroys();
        EXPECT_TRUE(parent->IsAlive());
        EXPECT_EQ(parent->transform()->childCount(), 0u);
        for (const auto& g : gone) EXPECT_FALSE(g);
    }
}

class Host : public engine::Behaviour {};

// The name is taken by value so that the coroutine owns it across its waits; a reference to the
// caller's temporary would dangle. The log is a pointer and has to outlive the routine.
engine::Routine Record(std::vector<std::string>* log, std::string name, int frames) {
    log->push_back(name + " start");
    for (int i = 0; i < frames; ++i) co_await engine::WaitForNextFrame{};
    log->push_back(name + " end");
}

engine::Routine AwaitAll(Host* host, std::vector<std::string>* log) {
    // The longer routine comes first, so the order of the endings cannot just follow the order of
    // the arguments.
    co_await Utils::WaitAll(host, Record(log, "long", 3), Record(log, "short", 1));
    log->push_back("all done");
}

TEST(CoreUtils, WaitAllStartsEveryRoutineAtOnceAndEndsAfterTheLast) {
    engine::World world;
    Host* host = engine::CreateGameObject("host")->AddComponent<Host>();
    std::vector<std::string> log;
    host->StartCoroutine(AwaitAll(host, &log));
    // Checked before any frame has run: both routines take their first step within StartCoroutine.
    EXPECT_EQ(log, (std::vector<std::string>{"long start", "short start"}));
    // Six frames leave some to spare over the three that the longer routine waits.
    for (int i = 0; i < 6; ++i) world.Frame(0.02);
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[2], "short end");
    EXPECT_EQ(log[3], "long end");
    EXPECT_EQ(log[4], "all done");
}

TEST(CoreUtils, ColorScopeSetsTheDebugColourForItsScope) {
    const engine::Color base{0.1f, 0.2f, 0.3f, 1};
    const engine::Color red{1, 0, 0, 1};
    engine::Gizmos::color = base;
    {
        ColorScope outer(red);
        EXPECT_EQ(engine::Gizmos::color, red);
        {
            // Its length is almost zero, so the scope must set nothing; the fully clear colour
            // below is the same case with exact zeros.
            ColorScope faint(engine::Color{1e-6f, 0, 0, 0});
            EXPECT_EQ(engine::Gizmos::color, red) << "a colour of no length leaves the current one";
            ColorScope clear(engine::Color::Clear());
            EXPECT_EQ(engine::Gizmos::color, red);
        }
        // The two inner scopes have ended, and they must not have changed the colour on their way
        // out either.
        EXPECT_EQ(engine::Gizmos::color, red);
        // Restores the base colour early, before the scope's own end.
        outer.Dispose();
        EXPECT_EQ(engine::Gizmos::color, base);
        // A marker: if the destructor restored a second time, this white would be overwritten with
        // the base colour.
        engine::Gizmos::color = engine::Color::White();
    }
    EXPECT_EQ(engine::Gizmos::color, engine::Color::White()) << "a disposed scope does not restore again";
    {
        // Not disposed by hand, so the destructor has to bring back the white that was set before
        // it.
        ColorScope unscoped(red);
    }
    EXPECT_EQ(engine::Gizmos::color, engine::Color::White());
}

}  // namespace
