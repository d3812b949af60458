// The shield: how long it protects, its fade, and the hand-over to a shield raised
// while it is still up.
#include <gtest/gtest.h>

#include "game/skills/skill9_invincibility.h"
#include "tests/game/skills/skill_kinds_missiles_orbs_frost_support.h"

namespace {

// Measures when shields start and stop protecting the hero, through the hero's single invicible
// flag. A shield goes through two stages: it protects for its duration, then fades for about a
// second without protecting and returns to the pool. Two shields can therefore be up at once, and
// only the one that holds the invincibility may clear the flag. ForceStop sends a shield into its
// fade early, which is how an older one makes way.
class Shield : public SkillRunA {
protected:
    // Takes the shield straight from the pool, without the skill's first delay or cooldown, so the
    // frames counted afterwards start at the moment it goes up.
    BulletSkill9Shield* Raise(Skill9Invincibility* skill, float duration) {
        auto* s = skill->bulletTemplate->GetPooledInstance<BulletSkill9Shield>();
        s->bulletDuration = duration;
        s->InitBullet(pc()->playerPhysics->mainObj.get());
        return s;
    }
    bool Invincible() { return pc()->invicible; }
};

TEST_F(Shield, AShieldOfTwoSecondsProtectsForAboutTwoSecondsThenFadesForOneWithoutProtecting) {
    auto* skill = Own<Skill9Invincibility>(Def("invincibility"));
    ASSERT_NE(skill, nullptr);
    BulletSkill9Shield* s = Raise(skill, 2.0f);
    EXPECT_TRUE(Invincible()) << "from its showing";
    const int lowered = FramesUntil([&] { return !Invincible(); }, 200);
    // 2 s are 100 frames; the margin of 0.15 s is about seven.
    EXPECT_NEAR(lowered * 0.02f, 2.0f, 0.15f) << "its duration in 0.1 s steps, after a physics step";
    EXPECT_TRUE(s->stopping);
    EXPECT_FALSE(s->isInPool()) << "fading";
    const int pooled = FramesUntil([&] { return s->isInPool(); }, 100);
    EXPECT_NEAR(pooled * 0.02f, 1.0f, 0.04f);
    EXPECT_FALSE(Invincible());
}

TEST_F(Shield, AReplacedShieldsFadeNeverEndsTheProtectionOfTheShieldThatReplacedIt) {
    auto* skill = Own<Skill9Invincibility>(Def("invincibility"));
    ASSERT_NE(skill, nullptr);
    // Stopped after 10 frames, this shield still has 4.8 of its 5 s to run, so its end comes from
    // ForceStop and not from its duration.
    BulletSkill9Shield* old = Raise(skill, 5.0f);
    Frames(10);
    old->ForceStop();
    EXPECT_TRUE(old->stopping);
    BulletSkill9Shield* next = Raise(skill, 3.0f);
    // The old shield is still fading and not back in its pool, so the new one has to be another
    // copy.
    ASSERT_NE(next, old);
    EXPECT_TRUE(next->holdsInvincibility());
    EXPECT_FALSE(old->holdsInvincibility());
    old->ForceStop();  // already fading: nothing
    const int oldGone = FramesUntil([&] { return old->isInPool(); }, 100);
    EXPECT_NEAR(oldGone * 0.02f, 1.0f, 0.04f);
    EXPECT_TRUE(Invincible()) << "the old shield's hiding must not clear the new one's hold";
    const int lowered = FramesUntil([&] { return !Invincible(); }, 200);
    // Both waits are added because the new shield went up before the first of them: about 50 + 100
    // frames make 3 s.
    EXPECT_NEAR((oldGone + lowered) * 0.02f, 3.0f, 0.15f) << "the new shield's full time";
}

TEST_F(Shield, WithACooldownShorterThanTheShieldTheSkillKeepsTheHeroInvincibleWithoutABreak) {
    ActiveSkillDef def = Def("invincibility");
    def.duration = {3};
    def.cooldown = {1};
    auto* skill = Own<Skill9Invincibility>(def);
    ASSERT_NE(skill, nullptr);
    skill->Activate();
    ASSERT_LE(FramesUntil([&] { return Invincible(); }, 80), 80);
    int unprotected = 0;
    // 250 frames are 5 s, which at a cooldown of 1 s takes in several hand-overs.
    for (int i = 0; i < 250; ++i) {
        Frames(1);
        if (!Invincible()) ++unprotected;
    }
    EXPECT_EQ(unprotected, 0) << "each new shield takes over from the one it cuts short";
    EXPECT_LE(Shown<BulletSkill9Shield>().size(), 2u) << "the newest and at most one fading";
    skill->DeActivate();
    EXPECT_TRUE(Shown<BulletSkill9Shield>().empty()) << "the reset takes back fading shields too";
    EXPECT_FALSE(Invincible());
}

TEST_F(Shield, TheShieldFollowsTheHero) {
    auto* skill = Own<Skill9Invincibility>(Def("invincibility"));
    ASSERT_NE(skill, nullptr);
    BulletSkill9Shield* s = Raise(skill, 2.0f);
    pc()->playerPhysics->SetPos2D(Hero2D() + engine::Vector2(3.0f, -2.0f));
    Frames(1);
    EXPECT_LT(engine::math::Magnitude(s->physUnit->pos3D() - Hero3D()), 1e-4f);
}

}  // namespace
