// The animator: typed parameters, triggers along transitions, states in time, unknown names.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/object_api.h"
#include "engine/core/time.h"
#include "engine/log/log.h"

using namespace engine;
using PT = AnimatorControllerParameterType;

namespace {

// Fixture with one empty scene and a hero object whose Animator has five parameters and no states.
// A test adds the states it needs, then alternates setters with Frames, since transitions and
// state time move on only when the world runs a frame. gtest builds a new fixture for each test,
// so parameters and captured log lines do not carry over.
class Animators : public ::testing::Test {
protected:
    Animators() {
        SceneManager::RegisterScene("Boot", [](Scene&) {});
        world.LoadFirstScene("Boot");
        anim = CreateGameObject("hero")->AddComponent<Animator>();
        anim->AddParameter("Walk", PT::Float);
        anim->AddParameter("Combo", PT::Int);
        anim->AddParameter("Grounded", PT::Bool);
        anim->AddParameter("Attack", PT::Trigger);
        anim->AddParameter("Die", PT::Trigger);
    }
    // timeScale is static and outlives the fixture; the freeze at the end of the last test would
    // otherwise stop game time for whatever runs next.
    ~Animators() override { Time::timeScale = 1; }
    // A frame is 0.02 s, so five frames make 0.1 s; the state lengths and frame counts below are
    // chosen to match.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(0.02);
    }
    World world;
    Animator* anim;
    // Members are built before the constructor body runs, so the capture also covers the
    // AddParameter calls made there.
    LogCapture log;
};

TEST_F(Animators, EachParameterKeepsItsOwnTypedValue) {
    anim->SetFloat("Walk", 1);
    anim->SetInteger("Combo", 3);
    anim->SetBool("Grounded", true);
    anim->SetTrigger("Attack");
    EXPECT_EQ(anim->GetFloat("Walk"), 1.0f);
    EXPECT_EQ(anim->GetInteger("Combo"), 3);
    EXPECT_TRUE(anim->GetBool("Grounded"));
    EXPECT_TRUE(anim->GetTrigger("Attack"));
    EXPECT_FALSE(anim->GetTrigger("Die"));
    anim->ResetTrigger("Attack");
    EXPECT_FALSE(anim->GetTrigger("Attack"));
    anim->SetFloat("Walk", 0);
    EXPECT_EQ(anim->GetFloat("Walk"), 0.0f);

    // Parameters are listed in the order they were added, which puts Combo, the second one, at
    // index 1.
    ASSERT_EQ(anim->parameters().size(), 5u);
    EXPECT_EQ(anim->parameters()[1].name, "Combo");
    EXPECT_EQ(anim->parameters()[1].intValue, 3);
    EXPECT_EQ(log.entries().size(), 0u);
}

TEST_F(Animators, UnknownOrMistypedNamesLogOncePerNameAndReadAsDefaults) {
    // Seven calls a round make 21 calls, yet only four warnings: setter and getter share the one
    // for a name, and later rounds add none.
    for (int i = 0; i < 3; ++i) {
        anim->SetFloat("Run", 1);
        EXPECT_EQ(anim->GetFloat("Run"), 0.0f);
        anim->SetBool("Walk", true);  // a float
        EXPECT_FALSE(anim->GetBool("Walk"));
        anim->SetTrigger("Jump");
        EXPECT_FALSE(anim->GetTrigger("Jump"));
        anim->Play("Fly");
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "'Run'"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "'Walk' is a Float, not a Bool"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "'Jump'"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "state 'Fly'"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "'hero'"), 4u);
    EXPECT_EQ(anim->GetFloat("Walk"), 0.0f) << "the mistyped set changed nothing";
    EXPECT_FALSE(anim->HasParameter("Run"));
}

TEST_F(Animators, TriggersWaitForATransitionThatConsumesThem) {
    anim->SetTrigger("Attack");
    Frames(3);
    EXPECT_TRUE(anim->GetTrigger("Attack")) << "no states yet: nothing consumes it";

    // The first state added becomes the current one without a Play or a frame, as the check on
    // Idle below relies on.
    anim->AddState("Idle", 1.0f);
    // Slash lasts five frames before it moves on to Idle; the checks below look after one or two,
    // so the state cannot have ended by itself.
    anim->AddState("Slash", 0.1f, false, "Idle");
    anim->AddState("Dead", 1.0f, false);
    anim->AddTransition("Idle", "Attack", "Slash");
    anim->AddTransition("", "Die", "Dead");
    EXPECT_EQ(anim->currentStateName(), "Idle");

    Frames(1);
    EXPECT_EQ(anim->currentStateName(), "Slash");
    EXPECT_FALSE(anim->GetTrigger("Attack"));
    EXPECT_EQ(anim->consumedTriggers(), (std::vector<std::string>{"Attack"}));

    anim->SetTrigger("Attack");
    Frames(1);
    EXPECT_EQ(anim->currentStateName(), "Slash") << "only from Idle";
    EXPECT_TRUE(anim->GetTrigger("Attack"));
    anim->ResetTrigger("Attack");

    anim->SetTrigger("Die");
    Frames(1);
    EXPECT_EQ(anim->currentStateName(), "Dead") << "from any state";
    EXPECT_EQ(anim->consumedTriggers().back(), "Die");
}

TEST_F(Animators, StatesRunOnGameTimeTimesSpeedAndAFinishedOneMovesOn) {
    anim->AddState("Idle", 1.0f);
    anim->AddState("Hurt", 0.2f, false, "Idle");
    anim->AddState("Victory", 0.2f, false);
    struct Case {
        float speed;
        int frames;
    };
    // Hurt needs 0.2 / (0.02 * speed) frames: 10 at speed 1, 5 at 2, 20 at 0.5. Checking one frame
    // before the end and again at it pins the exact frame of the change.
    for (const Case c : {Case{1, 10}, Case{2, 5}, Case{0.5f, 20}}) {
        anim->speed = c.speed;
        anim->Play("Hurt");
        Frames(c.frames - 1);
        EXPECT_EQ(anim->currentStateName(), "Hurt") << c.speed;
        Frames(1);
        EXPECT_EQ(anim->currentStateName(), "Idle") << c.speed;
    }
    anim->speed = 1;
    anim->Play("Victory");
    // Twice the length of Victory, so a time that kept counting would show as 2 rather than 1.
    Frames(20);
    EXPECT_EQ(anim->currentStateName(), "Victory") << "no next state: it holds";
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 1.0f);

    anim->Play("Idle");
    Frames(5);
    // Idle has run 5 * 0.02 = 0.1 s by now. The 20 frozen frames must add nothing; at normal scale
    // they would bring it to 0.5.
    Time::timeScale = 0;
    Frames(20);
    EXPECT_NEAR(anim->normalizedTime(), 0.1f, 1e-5f);
    EXPECT_NEAR(anim->currentStateTime(), 0.1f, 1e-5f);
}

}  // namespace
