// The lightning bolt in a live run: its hops to a target, the count of hurts that ends
// it, and that only a path that ended on its target hurts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/tween/tweens.h"
#include "game/skills/bullet_skill1_lightning_chain.h"
#include "game/skills/skill1_lightning_chain.h"
#include "tests/game/skills/skill_run_support.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Bolts are taken from the skill's pool, placed west of the hero and started with SetTargetList,
// which gives the number of hurts allowed and the enemies to draw from. A bolt then travels by
// tweened hops of 0.1 s, five frames each, so the tests work out arrival times by counting hops.
// Health logs show who was hurt, and _contactEnemy shows how many hurts the bolt counted. The
// point generator behind the hops is also tested alone, without a world.
class LightningBolt : public SkillRunB {
protected:
    void SetUp() override {
        SkillRunB::SetUp();
        skill = Build<Skill1LightningChain>(Def("lightning_chain"));
        ASSERT_NE(skill, nullptr);
    }
    // A bolt at hero + offset on the ground, with the values its skill gives.
    BulletSkill1LightningChain* Bolt(Vector2 offset, float dmg = 10.0f) {
        auto* b = skill->bulletTemplate->GetPooledInstance<BulletSkill1LightningChain>();
        const Vector3 h = Hero3D();
        b->SetPositon3D(h.x + offset.x, 0.0f, h.z + offset.y);
        b->dmg = dmg;
        b->aoeRange = 10.0f;
        return b;
    }
    Skill1LightningChain* skill = nullptr;
};

// A distance to the target and the number of intermediate points it should give: 7 units give
// floor(7 / 2) - 1 = 2, and 3 units give none.
struct PathCase {
    float distance;
    int pointsBetween;
};
// GoogleTest finds this overload by argument type and uses it to show the parameter in its
// messages.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.distance << " units"; }

// Adds GetParam to the fixture, so the same test body runs for each distance.
class BoltPath : public LightningBolt, public ::testing::WithParamInterface<PathCase> {};

TEST_P(BoltPath, HopsThroughAPointEveryTwoUnitsThenHurtsTheTargetOnArrival) {
    const PathCase c = GetParam();
    EnemyUnit* target = Still({-10.0f - c.distance, 0.0f});
    Frames(2);
    BulletSkill1LightningChain* bolt = Bolt({-10.0f, 0.0f});
    HpLog log(target);
    std::vector<float> heights;  // where each hop ended
    float lastY = bolt->physUnit->pos3D().y;
    bolt->SetTargetList(1, {target});
    Watch(60, [&](int f) {
        log.Look(f);
        // A hop ends on each fifth frame, so heights[0] is the end of the wait and heights[k] the
        // height at point k. Samples stop once the bolt is pooled.
        if (f % 5 == 0 && !bolt->isInPool()) heights.push_back(bolt->physUnit->pos3D().y);
        lastY = bolt->physUnit->pos3D().y;
    });
    ASSERT_EQ(log.drops.size(), 1u);
    EXPECT_FLOAT_EQ(log.drops[0].amount, 10.0f);
    // 0.1 s on the spot, then one hop per point and the last one.
    const int hops = c.pointsBetween + 1;
    // For 7 units there are three hops after the wait: 5 * (1 + 3) = frame 20. For 3 units it is 5
    // * (1 + 1) = frame 10.
    EXPECT_NEAR(log.drops[0].frame, 5 * (1 + hops), 1) << "hurt on arrival";
    // Must be an ASSERT: the lines below index heights up to hops.
    ASSERT_GE(heights.size(), static_cast<std::size_t>(1 + hops));
    EXPECT_NEAR(heights[0], 0.0f, 1e-4f) << "the first hop goes nowhere";
    for (int k = 1; k <= c.pointsBetween; ++k) {
        EXPECT_GE(heights[k], 4.5f - 1e-3f) << "point " << k;
        EXPECT_LE(heights[k], 7.0f + 1e-3f) << "point " << k;
    }
    EXPECT_NEAR(heights[hops], 2.5f, 1e-3f) << "the bolt ends over its target";
    EXPECT_TRUE(bolt->isInPool()) << "one hurt was all it had";
}

INSTANTIATE_TEST_SUITE_P(Distances, BoltPath, ::testing::Values(PathCase{7.0f, 2}, PathCase{3.0f, 0}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so 7.0 is cut to 7. Two distances with the same whole part
                             // would clash.
                             return std::to_string(static_cast<int>(info.param.distance)) + "UnitsAway";
                         });

TEST(BoltPoints, APathHasOnePointPerTwoUnitsLessOneAtRandomHeightsNearTheLine) {
    struct Case {
        Vector3 end;
        std::size_t points;
    };
    // The count is floor(length / 2) - 1 and not below zero: 3.9 gives 0, 4.0 gives 1, 12 gives 5.
    // Height counts towards the length: (7, 2.5) is about 7.4 long and gives 2.
    const Case cases[] = {{{1.9f, 0, 0}, 0}, {{3.9f, 0, 0}, 0}, {{4.0f, 0, 0}, 1}, {{7.0f, 2.5f, 0}, 2},
                          {{0, 0, 12.0f}, 5}, {{0, 0, 0}, 0}};
    for (const Case& c : cases) {
        const auto pts = BulletSkill1LightningChain::RandomVectorsBetween(Vector3(0.0f), c.end, 2.0f);
        ASSERT_EQ(pts.size(), c.points) << "to (" << c.end.x << ", " << c.end.y << ", " << c.end.z << ")";
        const Vector3 dir = engine::math::Normalize(c.end);
        for (std::size_t k = 0; k < pts.size(); ++k) {
            // Point k belongs 2 * (k + 1) units along the line, so the first is not at the start.
            // It may stray by 1 on x and z, while its height comes from a fixed band and ignores
            // the line.
            const Vector3 on = dir * (2.0f * static_cast<float>(k + 1));
            EXPECT_LE(std::fabs(pts[k].x - on.x), 1.0f + 1e-4f);
            EXPECT_LE(std::fabs(pts[k].z - on.z), 1.0f + 1e-4f);
            EXPECT_GE(pts[k].y, 4.5f);
            EXPECT_LE(pts[k].y, 7.0f);
        }
    }
}

TEST_F(LightningBolt, EndsAfterItsThirdHurtAmongManyEnemies) {
    std::vector<HpLog> logs;
    std::vector<engine::Ref<EnemyUnit>> crowd;
    for (int i = 0; i < 6; ++i) {
        // Two rows of three, one unit apart in a row and two between rows, with the bolt starting
        // in their middle.
        EnemyUnit* e = Still({-12.0f + static_cast<float>(i % 3), static_cast<float>(i / 3) * 2.0f});
        crowd.emplace_back(e);
        logs.emplace_back(e);
    }
    Frames(2);
    BulletSkill1LightningChain* bolt = Bolt({-11.0f, 1.0f});
    bolt->SetTargetList(3, crowd);
    int pooledAt = 0;
    // Runs past the 250-frame auto-hide, so a fourth hurt would show in the total.
    Watch(260, [&](int f) {
        for (HpLog& l : logs) l.Look(f);
        if (!pooledAt && bolt->isInPool()) pooledAt = f;
    });
    float total = 0;
    for (const HpLog& l : logs) total += l.Total();
    EXPECT_FLOAT_EQ(total, 30.0f) << "three hurts of 10, then no more";
    ASSERT_GT(pooledAt, 0);
    EXPECT_LT(pooledAt, 250) << "well before the 5 s auto-hide";
    EXPECT_EQ(bolt->_contactEnemy, 3);
}

TEST_F(LightningBolt, ADrawOfTheEnemyHitLastFliesElsewhereAndHurtsNobody) {
    EnemyUnit* only = Still({-14.0f, 0.0f});
    Frames(2);
    BulletSkill1LightningChain* bolt = Bolt({-12.0f, 0.0f});
    HpLog log(only);
    // Three hurts are allowed but there is one enemy to draw, so the count cannot be used up.
    bolt->SetTargetList(3, {only});
    int pooledAt = 0;
    Watch(270, [&](int f) {
        log.Look(f);
        if (!pooledAt && bolt->isInPool()) pooledAt = f;
    });
    EXPECT_EQ(log.drops.size(), 1u) << "every later draw is the enemy hit last: the bolt goes to a random spot";
    EXPECT_EQ(bolt->_contactEnemy, 1);
    EXPECT_NEAR(pooledAt, 250, 1) << "it never reaches three hurts, so the auto-hide ends it";
}

TEST_F(LightningBolt, ATargetKilledAndSpawnedElsewhereWhileTheBoltFliesIsNotHurtThere) {
    EnemyUnit* target = Still({-22.0f, 0.0f});
    Frames(2);
    BulletSkill1LightningChain* bolt = Bolt({-10.0f, 0.0f});
    bolt->SetTargetList(1, {target});
    Frames(15);  // on its way: 12 units take six hops after the first
    const int oldId = target->id;
    target->TakeDamage(target->hp);
    ASSERT_TRUE(target->isInPool());
    EnemyUnit* again = Still({30.0f, 0.0f});
    // The bolt's list now points at a living enemy again, so neither the pointer nor a check for
    // life can tell the two apart; the changed id can.
    ASSERT_EQ(again, target) << "the pool hands the same copy out again";
    ASSERT_NE(again->id, oldId);
    Frames(2);
    HpLog log(again);
    // The flight of seven hops ends near frame 35; 17 frames have run, so 30 more cover the
    // arrival.
    Watch(30, [&](int f) { log.Look(f); });
    EXPECT_TRUE(log.drops.empty()) << "the path ended where the old enemy was, not on the new one";
    EXPECT_EQ(bolt->_contactEnemy, 0);
}

TEST_F(LightningBolt, ReturnedToItsPoolMidHopTheModelStopsWhereItIs) {
    EnemyUnit* target = Still({-20.0f, 0.0f});
    Frames(2);
    BulletSkill1LightningChain* bolt = Bolt({-10.0f, 0.0f});
    bolt->SetTargetList(1, {target});
    // The first five frames are spent on the spot, so frame 7 is inside the hop that follows.
    Frames(7);  // in the first real hop
    engine::Transform* model = bolt->physUnit->mainObj.get();
    ASSERT_TRUE(engine::Tweens::IsTweening(model));
    bolt->ReturnToPool();
    EXPECT_FALSE(engine::Tweens::IsTweening(model));
    const Vector3 at = model->position();
    Frames(10);
    EXPECT_EQ(model->position(), at) << "no hop carries on in the pool";
}

}  // namespace
