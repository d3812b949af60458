// The missile, orb and frost kinds as the content builder sees them: what
// each template takes and needs, and what its builder makes.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/content/runtime_content.h"
#include "game/skills/skill11_missles.h"
#include "game/skills/skill2_fire_ball.h"
#include "game/skills/skill4_homing_missle.h"
#include "game/skills/skill6_ice_blast.h"
#include "game/skills/skill7_ice_wave.h"
#include "game/skills/skill9_invincibility.h"
#include "tests/game/skills/skill_kinds_missiles_orbs_frost_support.h"

namespace {

// Checks six skill kinds at two stages: the registered entry, and the skill template its builder
// makes from a record. The kKinds table drives the first stage in a single loop over the registry.
// For the second, Check builds a template through the fixture, compares it with the record and
// then looks into its projectile template. The last test reads what differs between kinds, the
// missiles' speed and the fire ball's pivot.
struct KindCase {
    const char* kind;
    std::vector<std::string> positive;
    bool takesSpeed;
};

const KindCase kKinds[] = {
    {"fire_ball", {"projectileCount", "aoe", "speed"}, false},
    {"homing_missile", {"projectileCount"}, true},
    {"ice_blast", {"aoe"}, false},
    {"ice_wave", {"aoe"}, false},
    {"invincibility", {"duration"}, false},
    {"missiles", {"projectileCount"}, true},
};

TEST(MissileOrbFrostKinds, EachKindNamesTheTablesItCannotDoWithoutAndOnlyTheMissilesTakeATemplateSpeed) {
    const SkillKinds& kinds = AllSkillKinds();
    for (const KindCase& c : kKinds) {
        auto it = kinds.find(c.kind);
        ASSERT_NE(it, kinds.end()) << c.kind;
        // Both lists are copied before sorting, which leaves the shared registry untouched and
        // makes the order in which a kind names its tables irrelevant.
        std::vector<std::string> got = it->second.positiveTables, want = c.positive;
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << c.kind;
        const auto& values = it->second.bulletValues;
        if (c.takesSpeed) {
            // The size must be asserted before values[0] is read, since indexing an empty vector
            // is undefined.
            ASSERT_EQ(values.size(), 1u) << c.kind;
            EXPECT_EQ(values[0].first, "bulletSpeed");
            EXPECT_FLOAT_EQ(values[0].second, 14.0f);
        } else {
            EXPECT_TRUE(values.empty()) << c.kind;
        }
        EXPECT_NE(it->second.build, nullptr) << c.kind;
    }
}

class MissileOrbFrostKindsBuild : public SkillRunA {
protected:
    template <class S>
    void Check(const char* kind) {
        ActiveSkillDef def = Def(kind);
        def.id = 321;
        // Def fills one entry per table. With three in dmg and cooldown, MaxLevel must come out as
        // 3 even though duration and pierceCount still hold one.
        def.dmg = {1, 2, 3};
        def.cooldown = {4, 5, 6};
        // The speed is set for all six kinds, so the four with no bullet values of their own must
        // also build from a record that carries one.
        def.bullet["bulletSpeed"] = 9.0f;
        S* s = Template<S>(def);
        // A failed ASSERT returns from Check alone, so the calling test still goes on to the
        // remaining kinds.
        ASSERT_NE(s, nullptr) << kind << " builds its own class";
        EXPECT_TRUE(s->gameObject()->isTemplate());
        EXPECT_EQ(s->id, 321);
        EXPECT_EQ(s->skillName, def.skillName);
        EXPECT_EQ(s->skillDescription, def.skillDescription);
        EXPECT_EQ(s->iconSkill, def.iconSkill);
        EXPECT_EQ(s->dmg, def.dmg);
        EXPECT_EQ(s->cooldown, def.cooldown);
        EXPECT_EQ(s->duration, def.duration);
        EXPECT_EQ(s->pierceCount, def.pierceCount);
        EXPECT_EQ(s->MaxLevel(), 3);
        ASSERT_TRUE(s->bulletTemplate) << kind;
        auto* b = s->bulletTemplate.get();
        EXPECT_TRUE(b->gameObject()->isTemplate());
        // The mask holds one bit per layer, hence the shift, whereas the projectile's own layer
        // below is a plain index.
        EXPECT_EQ(b->targetLayerMask, 1 << kLayerEnemy) << kind << " aims at the enemies";
        ASSERT_TRUE(b->physUnit && b->physUnit->mainObj && b->physUnit->obj2d) << kind;
        EXPECT_EQ(b->physUnit->obj2d->gameObject()->layer, kLayerProjectile);
        EXPECT_FALSE(b->gameObject()->template GetComponentsInChildren<engine::MeshRenderer>(true).empty())
            << kind << " is seen";
    }
};

TEST_F(MissileOrbFrostKindsBuild, EveryBuilderMakesItsSkillWithTheRecordsValuesAndAProjectileAimedAtTheEnemies) {
    Check<Skill2FireBall>("fire_ball");
    Check<Skill4HomingMissle>("homing_missile");
    Check<Skill6IceBlast>("ice_blast");
    Check<Skill7IceWave>("ice_wave");
    Check<Skill9Invincibility>("invincibility");
    Check<Skill11Missles>("missiles");
}

TEST_F(MissileOrbFrostKindsBuild, TheMissilesTakeTheirSpeedFromTheRecordAndTheFireBallsPivotCarriesItsModel) {
    ActiveSkillDef def = Def("homing_missile");
    def.bullet["bulletSpeed"] = 9.5f;
    // 9.5 differs from the 14 that the kind itself lists, so a builder that ignored the record
    // would fail here.
    EXPECT_FLOAT_EQ(Template<Skill4HomingMissle>(def)->bulletTemplate->bulletSpeed, 9.5f);
    def = Def("missiles");
    def.bullet["bulletSpeed"] = 11.0f;
    EXPECT_FLOAT_EQ(Template<Skill11Missles>(def)->bulletTemplate->bulletSpeed, 11.0f);
    auto* ball = Template<Skill2FireBall>(Def("fire_ball"))->bulletTemplate.get();
    // The pivot must exist before it is dereferenced below. The model hangs under it and turns
    // along, while obj2d has to sit outside it.
    ASSERT_TRUE(ball->rotateBulletRoot);
    EXPECT_TRUE(ball->physUnit->mainObj->IsChildOf(ball->rotateBulletRoot.get()));
    EXPECT_FALSE(ball->physUnit->obj2d->IsChildOf(ball->rotateBulletRoot.get())) << "the proxy does not turn";
}

}  // namespace
