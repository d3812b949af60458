// Authored tween components: building on Start, restart of a group by id (copies
// included), and reading their fields from JSON.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "engine/tween/tween_animation.h"
#include "engine/tween/tween_animation_json.h"
#include "engine/tween/tweens.h"
#include "tween_test_support.h"

using namespace engine;
using tween_test::Group;
using tween_test::TweenWorld;

namespace {

using AuthoredTweens = TweenWorld;

// The popup-opening kind: grows from nothing on real time and is kept for restarts.
TweenAnimation* AddOpening(GameObject* go, const std::string& id) {
    // The fields are set right after the component is added, before any frame runs, because Start
    // builds the tween from them. With isFrom the end value is where the tween begins: the scale
    // goes from 0 to the object's own scale. OutBack overshoots on the way, so tests compare the
    // scale exactly only at the ends.
    auto* a = go->AddComponent<TweenAnimation>();
    a->id = id;
    a->animationType = TweenAnimationType::Scale;
    a->endValueV3 = Vector3(0.0f);
    a->isFrom = true;
    a->duration = 0.3f;
    a->easeType = Ease::OutBack;
    a->isIndependentUpdate = true;
    // Keeps the finished tween, so a restart can replay it.
    a->autoKill = false;
    return a;
}

// Three animations share the id: the panel's, the shade's and the copy's. The template has the
// same id but must not count, and "other" has a different id and must stay where it ended.
TEST_F(AuthoredTweens, RestartByIdRestartsTheGroupIncludingCopiesAndNothingElse) {
    GameObject* panel = CreateGameObject("panel");
    AddOpening(panel, "OPEN_POPUP_PAUSE");

    GameObject* shade = CreateGameObject("shade");
    Group* group = shade->AddComponent<Group>();
    auto* fade = shade->AddComponent<TweenAnimation>();
    fade->id = "OPEN_POPUP_PAUSE";
    fade->animationType = TweenAnimationType::Fade;
    // The fade acts on the Group of the same object and, being a "from" tween, runs from 0 back to
    // the group's alpha of 1.
    fade->endValueFloat = 0.0f;
    fade->isFrom = true;
    fade->duration = 0.3f;
    fade->isIndependentUpdate = true;
    fade->autoKill = false;
    int fadeCompletions = 0;
    fade->onComplete.push_back([&] { ++fadeCompletions; });

    GameObject* other = CreateGameObject("other");
    auto* move = other->AddComponent<TweenAnimation>();
    move->id = "SOMETHING_ELSE";
    move->endValueV3 = Vector3(3, 0, 0);
    move->duration = 0.2f;
    move->autoKill = false;

    GameObject* notice = CreateTemplate("notice");
    AddOpening(notice, "OPEN_POPUP_PAUSE");
    // Copied before any frame has run, so the copy builds its tween in its own Start, along with
    // the others.
    GameObject* copy = Instantiate(*notice);

    // Enough frames for Start and for the longest duration, 0.3 s, so everything below is at its
    // end value.
    Frames(5);
    EXPECT_EQ(panel->transform()->localScale(), Vector3(1.0f));
    EXPECT_EQ(copy->transform()->localScale(), Vector3(1.0f));
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(other->transform()->position(), Vector3(3, 0, 0));
    EXPECT_EQ(fadeCompletions, 1);
    EXPECT_EQ(notice->transform()->localScale(), Vector3(1.0f)) << "a template is never tweened";

    // Only tweens with isIndependentUpdate move on from here, which is why the opening animations
    // set it.
    Time::timeScale = 0.0f;  // the game freezes right after opening a popup
    // Returns how many animations were restarted: panel, shade and copy.
    EXPECT_EQ(Tweens::Restart("OPEN_POPUP_PAUSE"), 3);
    // The start values are applied by Restart itself, before the next frame, so the popup doesn't
    // show for a moment at full size.
    EXPECT_EQ(panel->transform()->localScale(), Vector3(0.0f));
    EXPECT_EQ(copy->transform()->localScale(), Vector3(0.0f));
    EXPECT_EQ(group->alpha, 0.0f);
    Frames(1);
    EXPECT_GT(panel->transform()->localScale().x, 0.0f);
    Frames(4);
    EXPECT_EQ(panel->transform()->localScale(), Vector3(1.0f));
    EXPECT_EQ(copy->transform()->localScale(), Vector3(1.0f));
    EXPECT_EQ(group->alpha, 1.0f);
    // The completion callback stays attached through a restart: once for the first run, once for
    // the replay.
    EXPECT_EQ(fadeCompletions, 2);
    // Had the restart reached this tween too, it would have been sent back to its start like the
    // panel.
    EXPECT_EQ(other->transform()->position(), Vector3(3, 0, 0));
    EXPECT_FALSE(move->tween().IsPlaying());
}

TEST_F(AuthoredTweens, ACopyOfARunningAnimationMakesItsOwnTween) {
    GameObject* original = CreateGameObject("button");
    TweenAnimation* a = AddOpening(original, "PULSE");
    // Longer than the frames this test runs, so the original is still playing when it is copied
    // and when the copy is destroyed.
    a->duration = 1.0f;
    Frames(3);
    ASSERT_TRUE(a->tween().IsPlaying());

    GameObject* copy = Instantiate(*original);
    auto* b = copy->GetComponent<TweenAnimation>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->id, "PULSE");
    EXPECT_EQ(b->duration, 1.0f);
    EXPECT_TRUE(b->isFrom);
    // Instantiate copies the authored fields, checked above, but not the running tween.
    EXPECT_FALSE(b->tween().IsActive()) << "the copy does not share the original's tween";
    Frames(1);  // the copy's Start
    EXPECT_TRUE(b->tween().IsPlaying());
    EXPECT_NE(a->tween(), b->tween());
    // Destroying the copy ends its tween alone. The total of 1 below shows that nothing of it is
    // left and that the original goes on.
    Destroy(copy);
    Frames(1);
    EXPECT_TRUE(a->tween().IsPlaying());
    EXPECT_EQ(Tweens::TotalActiveTweens(), 1);
}

TEST_F(AuthoredTweens, WithoutAutoPlayItWaitsAndARestartBeforeStartBuildsAndPlays) {
    GameObject* waiting = CreateGameObject("waiting");
    TweenAnimation* a = AddOpening(waiting, "SHOW_LATER");
    a->autoPlay = false;
    Frames(3);
    // Without autoPlay, Start still builds the tween, so it is active but not playing.
    EXPECT_FALSE(a->tween().IsPlaying());
    EXPECT_TRUE(a->tween().IsActive());

    // Shown and restarted in the same frame, before its Start has run.
    GameObject* shown = CreateGameObject("shown");
    TweenAnimation* b = AddOpening(shown, "SHOW_LATER");
    b->autoPlay = false;
    // Counts both: "waiting" has a built tween, while "shown" has not had its Start and is built
    // by the restart itself.
    EXPECT_EQ(Tweens::Restart("SHOW_LATER"), 2);
    Frames(5);
    EXPECT_EQ(waiting->transform()->localScale(), Vector3(1.0f));
    EXPECT_EQ(shown->transform()->localScale(), Vector3(1.0f));
}

// This one leaves autoKill at its default, so the tween is gone after its first run and Restart
// has to build a new one.
TEST_F(AuthoredTweens, AGroupKilledOnCompletionIsBuiltAgainByARestart) {
    GameObject* go = CreateGameObject("notify");
    auto* a = go->AddComponent<TweenAnimation>();
    a->id = "UI_SHOW_NOTIFY";
    a->animationType = TweenAnimationType::LocalMove;
    a->endValueV3 = Vector3(0, 2, 0);
    // The end value is an offset from the position at the time of building. The first run goes
    // from 0 to 2; the rebuilt one starts at 2 and ends at 4.
    a->isRelative = true;
    a->duration = 0.2f;
    a->easeType = Ease::Linear;
    Frames(3);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(0, 2, 0));
    EXPECT_FALSE(a->tween().IsActive());
    EXPECT_EQ(Tweens::Restart("UI_SHOW_NOTIFY"), 1);
    Frames(3);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(0, 4, 0));
}

TEST_F(AuthoredTweens, ValueAnimationsHandTheirNumberOnAndMissingTargetsLogOnce) {
    GameObject* go = CreateGameObject("counter");
    auto* a = go->AddComponent<TweenAnimation>();
    a->animationType = TweenAnimationType::Value;
    a->endValueFloat = 50.0f;
    a->duration = 0.5f;
    float seen = 0.0f;
    // A Value animation has no target on the object; it hands its number to this callback and also
    // keeps it in its value field.
    a->onValue = [&](float v) { seen = v; };

    // Capturing starts before the first frame, because the missing target is noticed when the
    // tween is built.
    LogCapture log;
    auto* broken = go->AddComponent<TweenAnimation>();
    broken->id = "BROKEN";
    // Fill needs something on the object that can be filled, and this object has nothing of the
    // kind. The single error must name both the animation's id and the object, and it must not
    // come back on later frames.
    broken->animationType = TweenAnimationType::Fill;
    Frames(6);
    EXPECT_EQ(seen, 50.0f);
    EXPECT_EQ(a->value, 50.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "BROKEN"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "counter"), 1u);
    EXPECT_FALSE(broken->tween().IsActive());
}

// ---------------------------------------------------------------- JSON

TEST(TweenAnimationJson, ReadsEveryField) {
    const auto json = nlohmann::json::parse(R"({
        "id": "OPEN_POPUP_RESULT", "animationType": "Color", "endValueV3": [1, 2, 3], "endValueFloat": 0.5,
        "endValueColor": [0.1, 0.2, 0.3], "duration": 0.4, "delay": 0.1, "easeType": "InOutBounce",
        "loops": -1, "loopType": "Yoyo", "isRelative": true, "isFrom": true, "autoPlay": false,
        "autoKill": false, "isIndependentUpdate": true})");
    // A component without a game object is enough here, since loading only fills in fields.
    TweenAnimation a;
    LogCapture log;
    // The result is the number of problems found, and the last argument is the name used in log
    // messages.
    EXPECT_EQ(LoadTweenAnimation(json, a, "popup_result.json"), 0);
    EXPECT_TRUE(log.entries().empty());
    EXPECT_EQ(a.id, "OPEN_POPUP_RESULT");
    EXPECT_EQ(a.animationType, TweenAnimationType::Color);
    EXPECT_EQ(a.endValueV3, Vector3(1, 2, 3));
    EXPECT_EQ(a.endValueFloat, 0.5f);
    EXPECT_EQ(a.endValueColor, (Color{0.1f, 0.2f, 0.3f, 1.0f})) << "alpha may be left out";
    EXPECT_EQ(a.duration, 0.4f);
    EXPECT_EQ(a.delay, 0.1f);
    EXPECT_EQ(a.easeType, Ease::InOutBounce);
    EXPECT_EQ(a.loops, -1);
    EXPECT_EQ(a.loopType, LoopType::Yoyo);
    EXPECT_TRUE(a.isRelative);
    EXPECT_TRUE(a.isFrom);
    EXPECT_FALSE(a.autoPlay);
    EXPECT_FALSE(a.autoKill);
    EXPECT_TRUE(a.isIndependentUpdate);
}

// One row: an object with a single bad entry, the key the message must name, and the expected
// severity.
struct BadField {
    const char* json;
    const char* field;
    LogLevel level;
};
void PrintTo(const BadField& c, std::ostream* os) { *os << c.json; }

class TweenAnimationJsonBadField : public ::testing::TestWithParam<BadField> {};

TEST_P(TweenAnimationJsonBadField, LogsOneLineNamingTheFieldAndKeepsTheDefault) {
    const BadField& c = GetParam();
    // Every bad value sits beside a good one that must still be read.
    auto json = nlohmann::json::parse(c.json, nullptr, false);
    ASSERT_FALSE(json.is_discarded());
    json["id"] = "GOOD";
    TweenAnimation a;
    // Compared with a fresh component instead of literals, so the test still holds when a default
    // changes.
    const TweenAnimation defaults;
    LogCapture log;
    EXPECT_EQ(LoadTweenAnimation(json, a, "assets/popup.json"), 1);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, c.level);
    // The key is searched for with its quotes, so part of a longer word doesn't count as naming
    // it.
    EXPECT_NE(log.entries()[0].message.find(std::string("\"") + c.field + "\""), std::string::npos)
        << log.entries()[0].message;
    EXPECT_NE(log.entries()[0].message.find("assets/popup.json"), std::string::npos);
    EXPECT_EQ(a.id, "GOOD");
    // All the fields used in the table are checked in each case, so a bad value that spills into
    // another field is noticed too.
    EXPECT_EQ(a.duration, defaults.duration);
    EXPECT_EQ(a.easeType, defaults.easeType);
    EXPECT_EQ(a.loops, defaults.loops);
    EXPECT_EQ(a.endValueV3, defaults.endValueV3);
    EXPECT_EQ(a.animationType, defaults.animationType);
    EXPECT_EQ(a.isFrom, defaults.isFrom);
}

// 18446744073709551615 is the largest unsigned 64-bit number; narrowed to an int it would become
// -1, which is a valid loop count. In [1, "2", 3] the good elements must not be applied either.
// The misspelt "durration" is an unknown key, which is only a warning but still counts as one
// problem.
INSTANTIATE_TEST_SUITE_P(
    Table, TweenAnimationJsonBadField,
    ::testing::Values(BadField{R"({"duration": "fast"})", "duration", LogLevel::Error},
                      BadField{R"({"duration": -1})", "duration", LogLevel::Error},
                      BadField{R"({"easeType": "OutBackk"})", "easeType", LogLevel::Error},
                      BadField{R"({"easeType": 3})", "easeType", LogLevel::Error},
                      BadField{R"({"loops": 1.5})", "loops", LogLevel::Error},
                      BadField{R"({"loops": 18446744073709551615})", "loops", LogLevel::Error},
                      BadField{R"({"endValueV3": [1, 2]})", "endValueV3", LogLevel::Error},
                      BadField{R"({"endValueV3": [1, "2", 3]})", "endValueV3", LogLevel::Error},
                      BadField{R"({"animationType": "Spin"})", "animationType", LogLevel::Error},
                      BadField{R"({"isFrom": 1})", "isFrom", LogLevel::Error},
                      BadField{R"({"durration": 2})", "durration", LogLevel::Warning}),
    [](const ::testing::TestParamInfo<BadField>& info) {
        // Several rows share a field, so the index keeps the test names unique.
        return std::string(info.param.field) + "_" + std::to_string(info.index);
    });

TEST(TweenAnimationJson, NotAnObjectLogsAndLeavesTheDefaults) {
    TweenAnimation a;
    LogCapture log;
    // Valid JSON of the wrong kind counts as a single problem, and the error names the source
    // because there is no field to name.
    EXPECT_EQ(LoadTweenAnimation(nlohmann::json::array({1, 2}), a, "x.json"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "x.json"), 1u);
    EXPECT_EQ(a.duration, 1.0f);
}

}  // namespace
