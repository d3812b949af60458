// Every kind of the hero's skills in flight over a run's crowd still draws in a handful of
// calls: meshes go out instanced per kind and all particles in one call, so the count does
// not grow with what flies.
#include <gtest/gtest.h>

#include "engine/core/object_api.h"
#include "engine/render/gl_framebuffer.h"
#include "engine/render/renderer.h"
#include "engine/view/screen.h"
#include "game/flow/player_controller.h"
#include "game/player/player_physics.h"
#include "game/skills/active_skill.h"
#include "game/skills/player_skills.h"
#include "tests/engine/render/gl_test_context.h"
#include "tests/support/game_fixture.h"
#include "tests/support/renderer_required.h"

namespace {

constexpr int kW = 270, kH = 480;
constexpr int kDrawCallBudget = 50;

class SkillsOnScreen : public GameFixture {};

TEST_F(SkillsOnScreen, EveryKindInFlightOverTheCrowdStaysWithinTheDrawCallBudget) {
    swarm_test::GlTestContext gl(kW, kH);
    if (!gl.ok()) SKIP_OR_FAIL_WITHOUT_RENDERER("no off-screen GL context: " + gl.error());
    engine::GlFramebuffer target;
    ASSERT_TRUE(target.Create(kW, kH));
    target.Bind();
    engine::Screen::SetSize(kW, kH);

    Boot();
    StartRun();
    pc()->invicible = true;  // the crowd must not end the run
    engine::FindObjectOfType<PlayerSkills>()->ResetSkill();
    Seconds(25.0);  // the timeline's first waves close in
    int kinds = 0;
    for (const auto& [name, tmpl] : session.content().skills.byName) {
        auto* active = dynamic_cast<ActiveSkill*>(tmpl.get());
        if (!active) continue;
        ActiveSkill* copy = engine::Instantiate(*active);
        copy->host = pc()->playerPhysics.get();
        copy->gameObject()->SetActive(true);
        copy->Activate();
        copy->ReActivate();
        ++kinds;
    }
    ASSERT_EQ(kinds, 12);
    Seconds(3.0);

    auto renderer = engine::MakeGlRenderer();
    ASSERT_NE(renderer, nullptr);
    renderer->Render(session.world(), kW, kH);
    const engine::RenderStats& s = renderer->stats();
    EXPECT_GT(s.meshInstances, 50) << "the crowd and the projectiles are on screen";
    EXPECT_GT(s.particles, 0);
    EXPECT_LE(s.drawCalls, kDrawCallBudget) << s.meshInstances << " meshes, " << s.particles << " particles";
}

}  // namespace
