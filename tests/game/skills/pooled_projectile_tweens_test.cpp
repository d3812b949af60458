// A copy going back to its pool takes no tween with it: none on itself, its
// components or anything under it goes on moving it while it waits, or after it is
// handed out again.
#include <gtest/gtest.h>

#include "engine/tween/tween_shortcuts.h"
#include "engine/tween/tweens.h"
#include "game/skills/skill11_missles.h"
#include "tests/game/skills/skill_kinds_missiles_orbs_frost_support.h"

namespace {

using engine::Vector3;

class PooledTweens : public SkillRunA {};

TEST_F(PooledTweens, ReturningACopyToItsPoolKillsTheTweensOnItItsComponentsAndItsChildren) {
    auto* skill = Own<Skill11Missles>(Def("missiles"));
    ASSERT_NE(skill, nullptr);
    EnemyUnit* enemy = Dummy(engine::Vector2(5.0f, 5.0f));
    auto* missile = skill->bulletTemplate->GetPooledInstance<BulletSkill11Pierce>();
    ASSERT_NE(missile, nullptr);

    struct Case {
        const char* what;
        PooledObject* copy;
        engine::Transform* model;
    };
    const Case cases[] = {{"a projectile", missile, missile->physUnit->mainObj.get()},
                          {"an enemy", enemy, enemy->physUnit->mainObj.get()}};
    for (const Case& c : cases) {
        engine::Move(*c.model, c.model->position() + Vector3(0, 30, 0), 0.4f);
        float fade = 1.0f;
        engine::Tweens::To([&] { return fade; }, [&](float v) { fade = v; }, 0.0f, 0.4f).SetTarget(c.copy);
        Frames(2);
        ASSERT_TRUE(engine::Tweens::IsTweening(c.model)) << c.what;
        ASSERT_TRUE(engine::Tweens::IsTweening(c.copy)) << c.what;

        c.copy->ReturnToPool();
        EXPECT_FALSE(engine::Tweens::IsTweening(c.model)) << c.what << ": the tween on a child";
        EXPECT_FALSE(engine::Tweens::IsTweening(c.copy)) << c.what << ": the tween on the copy";
        const Vector3 parked = c.model->position();
        const float faded = fade;
        Frames(30);
        EXPECT_EQ(c.model->position(), parked) << c.what << " stays put in its pool";
        EXPECT_EQ(fade, faded) << c.what;
    }
}

}  // namespace
