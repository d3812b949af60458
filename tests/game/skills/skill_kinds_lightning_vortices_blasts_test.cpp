// The lightning, vortex and blast kinds: each builds its own skill class with
// the authored values and a projectile template aimed at the enemies.
#include <gtest/gtest.h>

#include <string>

#include "game/content/runtime_content.h"
#include "game/skills/skill10_explosive_rocket.h"
#include "game/skills/skill12_meteor.h"
#include "game/skills/skill1_lightning_chain.h"
#include "game/skills/skill3_black_hole.h"
#include "game/skills/skill5_lightning_strike.h"
#include "game/skills/skill8_tornado.h"
#include "tests/game/skills/skill_run_support.h"

namespace {

using LightningVortexBlastKinds = SkillRunB;

// The skill's projectile template, whatever its class.
template <class S>
BaseBullet* BulletOf(ActiveSkill* s) {
    // The cast gives null for a skill of another class, so a wrong class and a missing projectile
    // both reach the caller as a null pointer.
    auto* typed = dynamic_cast<S*>(s);
    return typed ? typed->bulletTemplate.get() : nullptr;
}

TEST_F(LightningVortexBlastKinds, EachKindBuildsItsClassWithTheAuthoredValuesAndAProjectileAimedAtTheEnemies) {
    struct Case {
        const char* kind;
        // A plain function pointer lets each row keep its own skill class while a single loop
        // handles them all; the template argument is the class that the kind is expected to build.
        BaseBullet* (*bullet)(ActiveSkill*);
    };
    const Case cases[] = {
        {"lightning_chain", &BulletOf<Skill1LightningChain>}, {"black_hole", &BulletOf<Skill3BlackHole>},
        {"lightning_strike", &BulletOf<Skill5LightningStrike>}, {"tornado", &BulletOf<Skill8Tornado>},
        {"explosive_rocket", &BulletOf<Skill10ExplosiveRocket>}, {"meteor", &BulletOf<Skill12Meteor>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Checked first because at() throws on an unknown key, while this stops the test with the
        // kind's name in the trace.
        ASSERT_TRUE(AllSkillKinds().count(c.kind));
        const SkillKind& kind = AllSkillKinds().at(c.kind);
        EXPECT_FALSE(kind.positiveTables.empty());
        ActiveSkillDef def = Def(c.kind);
        // Each level has a different value, so a table that was cut short or put in the wrong
        // order would not compare equal.
        def.dmg = {1, 2, 3};
        def.pierceCount = {4, 5, 6};
        ActiveSkill* s = kind.build(def, session.content().effects);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->id, 77);
        EXPECT_EQ(s->skillName, def.skillName);
        EXPECT_EQ(s->skillDescription, def.skillDescription);
        EXPECT_EQ(s->iconSkill, def.iconSkill);
        EXPECT_EQ(s->dmg, def.dmg);
        EXPECT_EQ(s->pierceCount, def.pierceCount);
        EXPECT_EQ(s->duration, def.duration);
        // Three entries in the tables give three levels.
        EXPECT_EQ(s->MaxLevel(), 3);
        BaseBullet* b = c.bullet(s);
        ASSERT_NE(b, nullptr) << "the class of the kind, with its projectile";
        // The mask holds one bit per layer while the layer itself is an index: an index of 3 would
        // give a mask of 8. The object's own layer, checked below, is compared as an index.
        EXPECT_EQ(b->targetLayerMask, 1 << kLayerEnemy);
        ASSERT_TRUE(b->physUnit);
        EXPECT_EQ(b->physUnit->obj2d->gameObject()->layer, kLayerProjectile);
        // The visible body and its flat proxy must be two separate objects, since each has its own
        // place: the body in the 3D world, the proxy on the 2D plane.
        EXPECT_NE(b->physUnit->mainObj.get(), b->physUnit->obj2d.get());
    }
}

TEST_F(LightningVortexBlastKinds, TheProjectileValuesFromTheFileReachTheTemplates) {
    ActiveSkillDef strike = Def("lightning_strike");
    // The entry is found by its name and has to be in the map before Build, which makes the
    // template from the definition.
    strike.bullet["strikeDownTime"] = 0.45f;
    auto* s = Build<Skill5LightningStrike>(strike);
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->bulletTemplate->strikeDownTime, 0.45f);

    // A second skill class with another key shows that the values reach more than one type of
    // projectile.
    ActiveSkillDef rocket = Def("explosive_rocket");
    rocket.bullet["bulletSpeed"] = 20.0f;
    auto* r = Build<Skill10ExplosiveRocket>(rocket);
    ASSERT_NE(r, nullptr);
    EXPECT_FLOAT_EQ(r->bulletTemplate->bulletSpeed, 20.0f);
}

}  // namespace
