// Tweens: values over time, loops, time scale, target lifetime, control and callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/tween/tweens.h"
#include "tween_test_support.h"

using namespace engine;
using tween_test::Group;
using tween_test::Swatch;
using tween_test::TweenWorld;

namespace {

using TweenValues = TweenWorld;

// Nine tweens of 0.7 s with different eases run side by side and are checked with exact equality.
// The last step therefore has to store the end value itself, since a sum of start plus eased
// change could miss it by a rounding error. The overshooting eases (OutBack, InOutElastic) must
// settle on it too.
TEST_F(TweenValues, EveryKindLandsExactlyOnItsEndValueWhateverTheFrameLength) {
    Transform& t = NewTransform();
    Swatch* swatch = t.gameObject()->AddComponent<Swatch>();
    Group* group = t.gameObject()->AddComponent<Group>();
    float f = 0.0f;
    Vector2 v2(0.0f);
    float virtualValue = -1.0f;
    const Vector3 end(1.1f, -2.3f, 7.7f);
    const Quaternion rot = math::Euler(Vector3(10, 200, 30));
    const Color red{0.9f, 0.1f, 0.2f, 0.3f};

    Move(t, end, 0.7f).SetEase(Ease::OutBack);
    Scale(t, 2.5f, 0.7f).SetEase(Ease::InOutElastic);
    LocalRotateQuaternion(t, rot, 0.7f).SetEase(Ease::OutBounce);
    Recolor(*swatch, red, 0.7f);
    Fill(*swatch, 0.35f, 0.7f).SetEase(Ease::InExpo);
    Fade(*group, 0.15f, 0.7f);
    Tweens::To([&] { return f; }, [&](float v) { f = v; }, 3.3f, 0.7f).SetEase(Ease::InOutSine);
    Tweens::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2(4.4f, -1.2f), 0.7f);
    Tweens::Float(2.0f, 9.9f, 0.7f, [&](float v) { virtualValue = v; });
    // Each call above registers its tween at once, before a frame has run: three on the transform,
    // two on the swatch, one on the group and three on plain values.
    EXPECT_EQ(Tweens::TotalActiveTweens(), 9);

    Frames(6, 0.13);  // 0.78 s: past the end, not on a frame boundary
    EXPECT_EQ(t.position(), end);
    EXPECT_EQ(t.localScale(), Vector3(2.5f));
    // The rotation is exact only against the normalized form of rot, so what the transform holds
    // at the end is a unit quaternion.
    EXPECT_EQ(t.localRotation(), glm::normalize(rot));
    EXPECT_EQ(swatch->color, red);
    EXPECT_EQ(swatch->fill, 0.35f);
    EXPECT_EQ(group->alpha, 0.15f);
    EXPECT_EQ(group->color, Color::White()) << "a fade through the alpha target leaves the colour alone";
    EXPECT_EQ(f, 3.3f);
    EXPECT_EQ(v2, Vector2(4.4f, -1.2f));
    EXPECT_EQ(virtualValue, 9.9f);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0) << "completed tweens are killed by default";
}

TEST_F(TweenValues, HalfwayValuesFollowTheEaseAndAxisTweensShareATransform) {
    Transform& t = NewTransform();
    t.SetPosition(Vector3(0, 0, 0));
    Tween x = MoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear);
    MoveY(t, 4.0f, 1.0f);  // default ease OutQuad
    t.SetPosition(Vector3(0, 0, 3));  // z is nobody's: the axis tweens leave it
    Frames(5);
    EXPECT_NEAR(t.position().x, 5.0f, 1e-4f);
    // OutQuad at half time gives 1 - 0.5 * 0.5 = 0.75, and 0.75 of 4 is 3. The linear x tween is
    // at plain half, 5 of 10.
    EXPECT_NEAR(t.position().y, 3.0f, 1e-4f);
    EXPECT_EQ(t.position().z, 3.0f);
    EXPECT_NEAR(x.Elapsed(), 0.5f, 1e-5f);
    EXPECT_EQ(x.Duration(), 1.0f);
}

TEST_F(TweenValues, RelativeEndsAreOffsetsAndFromStartsAtTheGivenValue) {
    Transform& a = NewTransform("a");
    a.SetPosition(Vector3(1, 2, 3));
    // SetRelative turns the end into an offset from the start value, so x ends at 1 + 10 = 11
    // while y and z get an offset of 0.
    Move(a, Vector3(10, 0, 0), 0.5f).SetRelative();

    Transform& b = NewTransform("b");
    b.SetLocalScale(Vector3(1.0f));
    // From swaps the direction: the given 0 becomes the start and the scale held before the call,
    // 1, becomes the end.
    Scale(b, 0.0f, 0.5f).From();
    EXPECT_EQ(b.localScale(), Vector3(0.0f)) << "From takes effect at once";

    Transform& c = NewTransform("c");
    c.SetPosition(Vector3(5, 0, 0));
    // From(true) reads the start as an offset from the current value: x jumps to 5 - 2 = 3 and
    // then travels back to 5.
    MoveX(c, -2.0f, 0.5f).From(true);
    EXPECT_EQ(c.position().x, 3.0f);

    Frames(5);
    EXPECT_EQ(a.position(), Vector3(11, 2, 3));
    EXPECT_EQ(b.localScale(), Vector3(1.0f));
    EXPECT_EQ(c.position().x, 5.0f);
}

TEST_F(TweenValues, PunchScaleSwaysAndComesBackToRest) {
    Transform& t = NewTransform();
    t.SetLocalScale(Vector3(1.0f));
    PunchScale(t, Vector3(0.2f), 0.5f, 4);
    float highest = 1.0f;
    // Thirty steps of 0.02 s make 0.6 s, enough to pass the 0.5 s punch. The steps are short so
    // that the sampling catches a point close to the peak; steps of 0.1 s could jump over it.
    for (int i = 0; i < 30; ++i) {
        world.Frame(0.02);
        highest = std::max(highest, t.localScale().x);
    }
    EXPECT_GT(highest, 1.1f);
    // The punch vector bounds the sway: rest 1.0 plus punch 0.2 gives at most 1.2.
    EXPECT_LE(highest, 1.2f);
    EXPECT_EQ(t.localScale(), Vector3(1.0f));
}

// ---------------------------------------------------------------- loops

struct LoopCase {
    // Used in failure output and as the suffix of the generated test name, so it has to be unique
    // among the cases and made of letters, digits or underscores.
    const char* name;
    LoopType type;
    std::vector<float> expected;  // at 0.5, 1.0, 1.5 and 2.0 s
};
// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// LoopCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

// TEST_P needs a fixture that is both a test and a parameter source: TweenWorld brings the first,
// WithParamInterface the second.
class Loops : public TweenWorld, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(Loops, ValuesAtKnownTimesAndOneCompletionAtTheEnd) {
    const LoopCase& c = GetParam();
    float value = 0.0f;
    int completions = 0;
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(2, c.type)
        .OnComplete([&] { ++completions; });
    // Each pass advances 0.5 s. The 0.25 s step is exact in binary, so the second and fourth
    // checks fall right on a loop boundary. There the value must be that of the loop just ended:
    // at 1.0 s Restart reads 10, not the 0 of its next loop.
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        Frames(2, 0.25);
        EXPECT_NEAR(value, c.expected[i], 1e-4f) << "at " << 0.5 * static_cast<double>(i + 1) << " s";
        // The end of the first loop is not a completion; the callback belongs to the last pass, at
        // 2.0 s.
        EXPECT_EQ(completions, i + 1 == c.expected.size() ? 1 : 0);
    }
    EXPECT_EQ(value, c.expected.back());
    // Time beyond the end must not fire the callback a second time.
    Frames(4);
    EXPECT_EQ(completions, 1);
}

// The second loop tells the types apart. Restart runs 0 to 10 again, Yoyo runs back from 10 to 0,
// and Incremental adds the change of 10 once more, going from 10 to 20 and so reading 15 at 1.5 s.
INSTANTIATE_TEST_SUITE_P(Types, Loops,
                         ::testing::Values(LoopCase{"Restart", LoopType::Restart, {5, 10, 5, 10}},
                                           LoopCase{"Yoyo", LoopType::Yoyo, {5, 10, 5, 0}},
                                           LoopCase{"Incremental", LoopType::Incremental, {5, 10, 15, 20}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenValues, InfiniteLoopsNeverCompleteAndCompleteDoesNothing) {
    Transform& t = NewTransform();
    bool completed = false;
    Tween tween = MoveX(t, 1.0f, 0.3f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { completed = true; });
    Frames(100);
    // With -1 loops there is no end to jump to, so the call must leave the tween playing and its
    // elapsed time untouched.
    tween.Complete();
    Frames(3);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_EQ(tween.Duration(true), -1.0f);
    // 100 + 3 frames of 0.1 s are 10.3 s, counted across loops rather than within the current one.
    // The wider tolerance allows for the rounding that adds up over so many frames.
    EXPECT_NEAR(tween.Elapsed(), 10.3f, 1e-3f);
}

// ---------------------------------------------------------------- time

TEST_F(TweenValues, UnscaledTweensRunWhileTheGameIsFrozenAndScaledOnesWait) {
    Transform& scaled = NewTransform("scaled");
    Transform& unscaled = NewTransform("unscaled");
    MoveX(scaled, 1.0f, 0.5f);
    // SetUpdate(true) puts the tween on unscaled time; without it a tween follows Time::timeScale.
    MoveX(unscaled, 1.0f, 0.5f).SetUpdate(true);
    bool called = false;
    bool scaledCalled = false;
    Tweens::DelayedCall(0.3f, [&] { called = true; });
    // DelayedCall runs on unscaled time by default, the opposite of a tween. The last argument,
    // false, makes this one follow the time scale.
    Tweens::DelayedCall(0.3f, [&] { scaledCalled = true; }, false);

    Time::timeScale = 0.0f;
    Frames(6);
    EXPECT_EQ(scaled.position().x, 0.0f);
    EXPECT_EQ(unscaled.position().x, 1.0f);
    EXPECT_TRUE(called);
    EXPECT_FALSE(scaledCalled);

    Time::timeScale = 0.5f;  // half speed: 0.5 s of tween takes 1 s
    // Five frames give 5 * 0.1 * 0.5 = 0.25 s of tween time, half of the scaled move; the next
    // five bring it to 0.5 s. Nothing was gained during the frozen frames.
    Frames(5);
    EXPECT_LT(scaled.position().x, 1.0f);
    Frames(5);
    EXPECT_EQ(scaled.position().x, 1.0f);
    EXPECT_TRUE(scaledCalled);
}

TEST_F(TweenValues, DelayWaitsAndTheStartValueIsTakenWhenItEnds) {
    Transform& t = NewTransform();
    Tween tween = MoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(4);
    EXPECT_EQ(t.position().x, 0.0f);
    EXPECT_TRUE(tween.IsPlaying()) << "a delay counts as playing";
    // Elapsed time leaves the delay out, so it is still zero 0.4 s after creation.
    EXPECT_EQ(tween.Elapsed(), 0.0f);
    t.SetPosition(Vector3(6, 0, 0));  // moved by someone else before the tween starts
    Frames(1);                        // 0.5 s: the delay is over
    EXPECT_EQ(t.position().x, 6.0f);
    Frames(5);
    // The start was read as 6 when the delay ended, so halfway to 10 is 8. A start read at
    // creation would give 5 here.
    EXPECT_NEAR(t.position().x, 8.0f, 1e-4f);
    Frames(5);
    EXPECT_EQ(t.position().x, 10.0f);
}

TEST_F(TweenValues, CompletionsFireInCreationOrder) {
    std::vector<int> order;
    Transform& t = NewTransform();
    for (int i = 0; i < 5; ++i) {
        // Later ones are shorter, so all end in the same frame.
        MoveX(t, static_cast<float>(i), 0.3f - 0.01f * static_cast<float>(i)).OnComplete([&order, i] {
            order.push_back(i);
        });
    }
    // The durations run from 0.30 down to 0.26 s, so each tween ends within the third frame.
    // Sorting by end time would give 4 to 0; the expected order is that of creation.
    Frames(3);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

// ---------------------------------------------------------------- target lifetime

TEST_F(TweenValues, ADestroyedTargetEndsItsTweensQuietly) {
    // Opened before anything is destroyed, because the last check wants the tweens to end without
    // a log message.
    LogCapture log;
    GameObject* go = CreateGameObject("pickup");
    Swatch* swatch = go->AddComponent<Swatch>();
    GameObject* other = CreateGameObject("other");
    std::vector<std::string> calls;
    Move(*go->transform(), Vector3(5, 0, 0), 1.0f)
        .OnComplete([&] { calls.push_back("move complete"); })
        .OnUpdate([&] { calls.push_back("move update"); })
        .OnKill([&] { calls.push_back("move kill"); });
    Recolor(*swatch, Color::Black(), 1.0f).OnComplete([&] { calls.push_back("color complete"); });
    float f = 0.0f;
    // The lambdas touch just f, so the tween knows of no object by itself. SetTarget ties its life
    // to other, and destroying other must end it.
    Tweens::To([&] { return f; }, [&](float v) { f = v; }, 1.0f, 10.0f)
        .SetTarget(other)
        .OnComplete([&] { calls.push_back("value complete"); });
    Tween survivor = MoveX(*other->transform(), 1.0f, 10.0f);
    Frames(2);
    calls.clear();

    Destroy(go);
    // Destroying null must do nothing. The cast gives the bare nullptr a type, so that the call is
    // made with an Object pointer.
    Destroy(static_cast<Object*>(nullptr));
    Frames(1);  // destroyed at the end of this frame
    // The object lives through this frame, so its move may still have reported an update. Clearing
    // here leaves room for what comes after the destruction.
    calls.clear();
    Frames(20);
    // The tweens of a destroyed target get their kill callback but no update or completion. The
    // kill arrives in a later frame, after the list was cleared.
    EXPECT_EQ(calls, (std::vector<std::string>{"move kill"}));
    // The two left are the value tween and the survivor, both bound to other.
    EXPECT_EQ(Tweens::TotalActiveTweens(), 2);

    Destroy(other);
    Frames(1);
    EXPECT_FALSE(survivor.IsActive()) << "gone at once, not only after the next update";
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
    Frames(20);
    EXPECT_EQ(calls, (std::vector<std::string>{"move kill"}));
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(TweenValues, DestroyingOnlyTheTargetComponentEndsItsTween) {
    GameObject* go = CreateGameObject("bar");
    Swatch* swatch = go->AddComponent<Swatch>();
    Tween fill = Fill(*swatch, 0.0f, 1.0f);
    Tween move = MoveX(*go->transform(), 1.0f, 1.0f);
    // The fill is bound to the swatch and the move to the transform, so removing the component may
    // end the first and must spare the second.
    Destroy(swatch);
    Frames(2);
    EXPECT_FALSE(fill.IsActive());
    EXPECT_TRUE(move.IsActive());
}

TEST_F(TweenValues, TweensOnAHiddenObjectKeepRunning) {
    Transform& t = NewTransform();
    t.gameObject()->SetActive(false);
    MoveX(t, 1.0f, 0.5f);
    Frames(6);
    EXPECT_EQ(t.position().x, 1.0f);
}

// ---------------------------------------------------------------- control

TEST_F(TweenValues, KillLeavesTheValueAndKillWithCompleteJumpsToTheEnd) {
    Transform& a = NewTransform("a");
    Transform& b = NewTransform("b");
    std::vector<std::string> calls;
    // Both moves have the same callbacks and differ in how they are killed: a plain kill stops a
    // at 3 of 10 after 0.3 s and reports just the kill, while Kill(true) puts b at 10 and reports
    // the completion before the kill.
    Tween ta = MoveX(a, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { calls.push_back("a complete"); }).OnKill([&] {
        calls.push_back("a kill");
    });
    Tween tb = MoveX(b, 10.0f, 1.0f).OnComplete([&] { calls.push_back("b complete"); }).OnKill([&] {
        calls.push_back("b kill");
    });
    Frames(3);
    ta.Kill();
    tb.Kill(true);
    EXPECT_NEAR(a.position().x, 3.0f, 1e-4f);
    EXPECT_EQ(b.position().x, 10.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a kill", "b complete", "b kill"}));
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    ta.Kill();  // a dead handle is harmless
    // Setters on a dead handle still have to return something that can be chained, and Restart
    // must not bring the tween back.
    ta.SetEase(Ease::InBack).Restart();
    Frames(5);
    EXPECT_NEAR(a.position().x, 3.0f, 1e-4f);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(TweenValues, IsPlayingFollowsPausePlayCompleteRestartAndRewind) {
    Transform& t = NewTransform();
    int completions = 0;
    // Auto-kill is off so that the handle outlives completion; otherwise Restart and Rewind below
    // would act on a dead tween.
    Tween tween = MoveX(t, 4.0f, 0.4f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] { ++completions; });
    EXPECT_TRUE(tween.IsPlaying());
    Frames(1);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tween.IsActive());
    // Paused frames must not count: x stays at 4 * 0.1 / 0.4 = 1, and after Play three more frames
    // are enough to finish.
    Frames(3);
    EXPECT_NEAR(t.position().x, 1.0f, 1e-4f);
    tween.Play();
    EXPECT_TRUE(tween.IsPlaying());
    Frames(3);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tween.IsActive()) << "auto-kill is off";
    EXPECT_EQ(completions, 1);
    tween.Play();
    EXPECT_FALSE(tween.IsPlaying()) << "a complete tween does not play again by Play";

    tween.Restart();
    EXPECT_EQ(t.position().x, 0.0f) << "restart goes back to the start value at once";
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_FALSE(tween.IsComplete());
    Frames(2);
    EXPECT_NEAR(t.position().x, 2.0f, 1e-4f);
    tween.Rewind();
    EXPECT_EQ(t.position().x, 0.0f);
    EXPECT_FALSE(tween.IsPlaying());
    // Complete works from the rewound, paused state too, and fires the callback again, the second
    // time since creation.
    tween.Complete();
    EXPECT_EQ(t.position().x, 4.0f);
    EXPECT_EQ(completions, 2);
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
    // A killed handle reports false even though its tween had reached the end, so completion can
    // be asked for only while the tween is active.
    EXPECT_FALSE(tween.IsComplete());
}

TEST_F(TweenValues, ControlByIdAndTarget) {
    Transform& a = NewTransform("a");
    Transform& b = NewTransform("b");
    MoveX(a, 1.0f, 1.0f).SetId("wobble");
    Scale(a, 2.0f, 1.0f);
    MoveX(b, 1.0f, 1.0f).SetId("wobble");
    EXPECT_TRUE(Tweens::IsTweening(&a));
    EXPECT_FALSE(Tweens::IsTweening(a.gameObject())) << "the target is the transform, not its object";
    EXPECT_TRUE(Tweens::IsTweening("wobble", true));

    // The calls by id or target return how many tweens they affected. The scale on a has no id, so
    // it is the one still playing.
    EXPECT_EQ(Tweens::Pause("wobble"), 2);
    EXPECT_TRUE(Tweens::IsTweening("wobble"));
    // With true as the second argument, paused tweens are not counted.
    EXPECT_FALSE(Tweens::IsTweening("wobble", true));
    EXPECT_EQ(Tweens::TotalPlayingTweens(), 1);
    EXPECT_EQ(Tweens::Play("wobble"), 2);
    EXPECT_EQ(Tweens::TotalPlayingTweens(), 3);

    // Killing by target ignores ids: both the named move and the scale on a go, leaving the move
    // on b.
    EXPECT_EQ(Tweens::Kill(&a), 2);
    EXPECT_FALSE(Tweens::IsTweening(&a));
    EXPECT_EQ(Tweens::TotalActiveTweens(), 1);
    EXPECT_EQ(Tweens::Kill("nothing"), 0);
    EXPECT_EQ(Tweens::KillAll(true), 1);
    EXPECT_EQ(b.position().x, 1.0f);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

// ---------------------------------------------------------------- callbacks

TEST_F(TweenValues, CallbacksMayKillAndMakeTweens) {
    Transform& t = NewTransform();
    std::vector<std::string> calls;
    // Declared ahead of the tweens because the callback captures both by reference. It runs inside
    // Frames, after later has been assigned below.
    Tween later;
    Tween made;
    MoveX(t, 1.0f, 0.2f).OnComplete([&] {
        calls.push_back("first complete");
        later.Kill();
        made = MoveY(t, 3.0f, 0.2f).OnComplete([&] { calls.push_back("made complete"); });
        // A tween that kills itself and everything else from its own callback.
        Tweens::Float(0, 1, 1, [&](float) {
            calls.push_back("self-killer");
            Tweens::KillAll();
        });
    });
    later = MoveZ(t, 1.0f, 0.2f).OnComplete([&] { calls.push_back("later complete"); }).OnKill([&] {
        calls.push_back("later kill");
    });
    Frames(2);
    // Both tweens are due in this frame. The first completes and kills later before its turn, so
    // later reports its kill and no completion.
    EXPECT_EQ(calls, (std::vector<std::string>{"first complete", "later kill"}));
    EXPECT_TRUE(made.IsActive());
    EXPECT_EQ(t.position().y, 0.0f) << "made in a callback: starts on the next frame";
    Frames(1);
    // The self-killer's first update ends every tween while its own callback is still running, so
    // made is gone before it can complete.
    EXPECT_EQ(calls, (std::vector<std::string>{"first complete", "later kill", "self-killer"}));
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
    Frames(5);
    EXPECT_EQ(calls.size(), 3u);
    // Killed slots are reused without old handles reaching the new tweens.
    Tween fresh = MoveX(t, 9.0f, 1.0f);
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FALSE(made.IsActive());
    EXPECT_FALSE(later.IsActive());
}

// ---------------------------------------------------------------- sequences

TEST_F(TweenValues, SequencePlaysItsTimelineAndLoops) {
    Transform& t = NewTransform();
    std::vector<std::string> calls;
    Sequence seq = Tweens::MakeSequence();
    // Append places a step at the end and Join starts it together with the previous one. The
    // timeline is: move and scale from 0 to 0.5, a pause to 1.0, the callback at 1.0, the second
    // move to 1.5.
    seq.Append(MoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear))
        .Join(Scale(t, 2.0f, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback([&] { calls.push_back("callback"); })
        .Append(MoveX(t, 3.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { calls.push_back("child complete"); }));
    seq.SetLoops(2).OnComplete([&] { calls.push_back("sequence complete"); });
    // Duration without an argument covers a single loop, so SetLoops(2) does not turn 1.5 into 3.
    EXPECT_EQ(seq.Duration(), 1.5f);

    Frames(3);  // 0.3
    EXPECT_NEAR(t.position().x, 0.6f, 1e-4f);
    EXPECT_NEAR(t.localScale().x, 1.6f, 1e-4f);
    Frames(5);  // 0.8: in the interval
    EXPECT_EQ(t.position().x, 1.0f);
    EXPECT_TRUE(calls.empty());
    Frames(4);  // 1.2: the second move started where the first ended
    // 0.2 s into the second move is 0.4 of the way from 1 to 3: 1 + 0.4 * 2 = 1.8.
    EXPECT_NEAR(t.position().x, 1.8f, 1e-4f);
    EXPECT_EQ(calls, (std::vector<std::string>{"callback"}));
    Frames(4);  // 1.6: the second loop starts again from the start
    // 0.1 s into the second loop the first move is a fifth of the way from 0 again, so the
    // children went back to their first start values instead of going on from 3.
    EXPECT_NEAR(t.position().x, 0.2f, 1e-4f);
    EXPECT_NEAR(t.localScale().x, 1.2f, 1e-4f);
    Frames(20);
    EXPECT_EQ(t.position().x, 3.0f);
    // Callbacks and child completions fire once per loop, in timeline order; the sequence's own
    // completion comes once, after the last loop.
    EXPECT_EQ(calls, (std::vector<std::string>{"callback", "child complete", "callback", "child complete",
                                               "sequence complete"}));
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(TweenValues, SequenceWithADestroyedChildTargetGoesOn) {
    Transform& kept = NewTransform("kept");
    Transform& lost = NewTransform("lost");
    bool done = false;
    Sequence seq = Tweens::MakeSequence();
    seq.Append(MoveX(lost, 1.0f, 0.5f)).Join(MoveX(kept, 1.0f, 0.5f)).OnComplete([&] { done = true; });
    Frames(1);
    // The lost child goes in the middle of its move. The sequence must neither stop nor hold up
    // the joined move, and must still complete.
    Destroy(lost.gameObject());
    Frames(10);
    EXPECT_TRUE(done);
    EXPECT_EQ(kept.position().x, 1.0f);
}

}  // namespace
