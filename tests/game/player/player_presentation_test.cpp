// The hero's look: the walk/stand parameter and the heal sparkles that follow it.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/object_api.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/particles/particle_system.h"
#include "game/player/player_animator.h"
#include "game/player/player_heal_particles.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

namespace {

// The animator reference may be unset or may outlive its target. In both cases the calls must do
// nothing and log nothing, while a live animator gets Walk set to 1 or 0.
TEST(PlayerAnimatorWalk, WalkAndStandSetTheWalkParameterAndNeedAnAnimator) {
    engine::World world;
    GameObject* model = engine::CreateGameObject("hero model");
    auto* animator = model->AddComponent<engine::Animator>();
    animator->AddParameter("Walk", engine::AnimatorControllerParameterType::Float);
    auto* player = engine::CreateGameObject("hero")->AddComponent<PlayerAnimator>();

    engine::LogCapture log;
    player->PlayWalk();
    player->PlayStand();
    EXPECT_EQ(log.entries().size(), 0u) << "no animator yet: nothing happens";

    player->animator = animator;
    player->PlayWalk();
    EXPECT_EQ(animator->GetFloat("Walk"), 1);
    player->PlayStand();
    EXPECT_EQ(animator->GetFloat("Walk"), 0);
    player->PlayWalk();

    // The model is a separate object from the hero, so the component under test survives while its
    // animator goes away. The frame lets the destruction take effect before the reference is
    // tested.
    engine::Destroy(model);
    world.Frame(0.02);
    ASSERT_FALSE(player->animator);
    player->PlayStand();
    player->PlayWalk();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// Builds a heal template with the particle system on a child object, plus a hero to follow. Tests
// take pooled copies of the template and leave the template itself alone.
class HealSparkles : public ::testing::Test {
protected:
    HealSparkles() {
        engine::SceneManager::RegisterScene("Boot", [](engine::Scene&) {});
        world.LoadFirstScene("Boot");
        GameObject* t = engine::CreateTemplate("Heal");
        GameObject* fx = engine::CreateTemplate("sparkles");
        fx->transform()->SetParent(t->transform());
        heal = t->AddComponent<PlayerHealPArticles>();
        heal->hideDuration = 1.0f;
        auto* ps = fx->AddComponent<engine::ParticleSystem>();
        // A looping system would not stop emitting by itself, so a stop seen in the tests comes
        // from the heal component. The lifetime of 2 seconds outlasts hideDuration, so particle
        // counts do not drop through ageing.
        ps->loop = true;
        ps->startLifetime = 2.0f;
        ps->emission.rateOverTime = 50;
        heal->ps = ps;
        hero = engine::CreateGameObject("hero model");
        hero->transform()->SetPosition({3, 0, 4});
    }
    // The host is set on the copy after it leaves the pool, and the result can be null, which is
    // why callers check it.
    PlayerHealPArticles* Play() {
        PlayerHealPArticles* copy = heal->GetPooledInstance<PlayerHealPArticles>();
        if (copy) copy->host = hero->transform();
        return copy;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(0.1);
    }

    engine::World world;
    PlayerHealPArticles* heal;
    GameObject* hero;
};

using PlayerHealParticles = HealSparkles;

TEST_F(PlayerHealParticles, TheEffectTravelsWithItsHost) {
    PlayerHealPArticles* fx = Play();
    ASSERT_NE(fx, nullptr);
    Frames(1);
    EXPECT_EQ(fx->transform()->position(), Vector3(3, 0, 4));
    hero->transform()->SetPosition({-5, 0, 1});
    Frames(1);
    EXPECT_EQ(fx->transform()->position(), Vector3(-5, 0, 1));
    EXPECT_EQ(fx->ps->transform()->position(), Vector3(-5, 0, 1)) << "the sparkles come along";
}

// Frames are 0.1 seconds long, so the checks fall at 0.3 and 0.5 seconds, on either side of the
// 0.4 cut, where rounding of the summed time cannot matter.
TEST_F(PlayerHealParticles, EmissionStopsAfterFourTenthsWhileTheBurstFadesOut) {
    PlayerHealPArticles* fx = Play();
    ASSERT_NE(fx, nullptr);
    Frames(3);
    EXPECT_TRUE(fx->ps->isEmitting());
    Frames(2);
    EXPECT_FALSE(fx->ps->isEmitting());
    const int left = fx->ps->particleCount();
    EXPECT_GT(left, 0) << "emitted sparkles are not cleared";
    Frames(1);
    EXPECT_EQ(fx->ps->particleCount(), left) << "and no new ones come";

    // Six frames would be 0.6 seconds of unscaled time, past the cut, but no game time passes. The
    // scale is static and has to go back to 1, or later tests would run frozen.
    engine::Time::timeScale = 0;
    PlayerHealPArticles* frozen = Play();
    Frames(6);
    engine::Time::timeScale = 1;
    EXPECT_TRUE(frozen->ps->isEmitting()) << "the cut waits in game time";
}

TEST_F(PlayerHealParticles, TwoHealsMakeTwoBurstsThatBothFollowTheHero) {
    PlayerHealPArticles* first = Play();
    Frames(2);
    PlayerHealPArticles* second = Play();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // A copy that is still playing must not be handed out again, or the second heal would cut the
    // first burst short.
    ASSERT_NE(first, second) << "the first is still out";
    hero->transform()->SetPosition({8, 0, -2});
    Frames(3);
    for (PlayerHealPArticles* fx : {first, second}) {
        EXPECT_EQ(fx->transform()->position(), Vector3(8, 0, -2));
        EXPECT_GT(fx->ps->particleCount(), 0);
        // One start per copy shows that the second heal did not restart the first burst.
        EXPECT_EQ(fx->ps->playCount(), 1);
    }
    // The first burst is now 0.5 seconds old and the second 0.3, so just the first has passed its
    // cut.
    EXPECT_FALSE(first->ps->isEmitting());
    EXPECT_TRUE(second->ps->isEmitting());
    Frames(3);
    EXPECT_FALSE(second->ps->isEmitting());
    // This brings the first burst to 1.2 seconds and the second to 1.0, enough for the
    // hideDuration of 1 second to return both to the pool.
    Frames(4);
    EXPECT_TRUE(first->isInPool());
    EXPECT_TRUE(second->isInPool());
}

// Losing the host clears the reference but neither moves the effect to the origin nor ends it.
TEST_F(PlayerHealParticles, AGoneHostLeavesTheEffectWhereItWas) {
    PlayerHealPArticles* fx = Play();
    ASSERT_NE(fx, nullptr);
    Frames(1);
    engine::Destroy(hero);
    Frames(2);
    EXPECT_FALSE(fx->host);
    EXPECT_EQ(fx->transform()->position(), Vector3(3, 0, 4));
}

}  // namespace
