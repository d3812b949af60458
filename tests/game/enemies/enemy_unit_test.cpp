// The enemy unit in a live run: gem sets and gold, the death path (once per life, the
// boss), crowd control and its order, a lost target, the hit window, the speed from the
// level table and the level look switched on one physics step after spawning.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object_api.h"
#include "game/content/effect_templates.h"
#include "game/persistence/player_profile.h"
#include "game/pickups/base_collectible_item.h"
#include "tests/game/enemies/enemy_test_support.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Runs of equal letters: "aaff" → {('a', 2), ('f', 2)}.
std::vector<std::pair<char, int>> Squeeze(const std::string& s) {
    std::vector<std::pair<char, int>> runs;
    for (char c : s) {
        // The empty test must come first, because back() on an empty vector is undefined.
        if (runs.empty() || runs.back().first != c)
            runs.emplace_back(c, 1);
        else
            ++runs.back().second;
    }
    return runs;
}

// Adds drops to the enemy run: a gem and a gold template, made anew for each test, which Looter
// attaches to an enemy template. The tests kill the enemy and count the pickups found in the
// world; the templates themselves are not among them, since tests expect zero counts while both
// exist. Pickups stay out until ClearPickups, so a test with several deaths has to clear between
// them.
class Enemy : public EnemyRun {
protected:
    void SetUp() override {
        EnemyRun::SetUp();
        gem = engine::CreateTemplate("Test Gem")->AddComponent<ItemExp>();
        gold = engine::CreateTemplate("Test Gold")->AddComponent<ItemGold>();
    }
    // goldChance runs from 0, where gems drop, to 1, where gold drops instead. Switching off
    // withGem or withGold leaves that reference as MakeTemplate set it.
    EnemyUnit* Looter(float goldChance, bool withGem = true, bool withGold = true) {
        EnemyTemplateDef def;
        def.name = "Looter";
        def.spawnGoldChange = goldChance;
        EnemyUnit* t = MakeTemplate(def);
        if (withGem) t->expItem = gem;
        if (withGold) t->goldItem = gold;
        return t;
    }
    // Values of the gems out on the field, largest first.
    std::vector<int> GemsOut() {
        std::vector<int> v;
        for (ItemExp* g : engine::FindObjectsOfType<ItemExp>()) v.push_back(g->amountExp);
        // Sorting through reverse iterators puts the largest first, so the result can be compared
        // with lists such as {3, 2} whatever order the gems were found in.
        std::sort(v.rbegin(), v.rend());
        return v;
    }
    int GoldOut() { return static_cast<int>(engine::FindObjectsOfType<ItemGold>().size()); }
    void ClearPickups() {
        for (ItemExp* g : engine::FindObjectsOfType<ItemExp>()) g->ReturnToPool();
        for (ItemGold* g : engine::FindObjectsOfType<ItemGold>()) g->ReturnToPool();
    }
    // Counts how often this enemy stands in its pool's free list. A count of two would let the
    // pool hand the same enemy out twice.
    static int TimesQueued(EnemyUnit* e) {
        int n = 0;
        for (const auto& queued : e->pool->availableObjects) n += queued.get() == e ? 1 : 0;
        return n;
    }

    ItemExp* gem = nullptr;
    ItemGold* gold = nullptr;
};

TEST_F(Enemy, TheExperienceValueChoosesTheGemSetScatteredAroundTheBody) {
    EnemyUnit* looter = Looter(0.0f);
    struct Case {
        int exp;
        std::vector<int> gems;
    };
    // The values 5, 7 and 3 are split into gems that add up to them. The others all give two gems
    // of 1, even 10, so the gem total need not equal the experience value.
    const Case cases[] = {{5, {3, 2}}, {7, {3, 3, 1}}, {3, {2, 1}}, {1, {1, 1}}, {2, {1, 1}}, {10, {1, 1}}};
    for (const Case& c : cases) {
        EnemyUnit* e = Spawn(looter, {12.0f, 5.0f}, 0, 10.0f, c.exp);
        Frames(1);
        // Read before the blow, because dying moves the body far away and the gems are measured
        // from where it stood.
        const Vector3 body = e->physUnit->pos3D();
        // Damage equal to the remaining health is enough to kill: 10 - 10 leaves 0.
        e->TakeDamage(10.0f);
        EXPECT_EQ(GemsOut(), c.gems) << "expAmount " << c.exp;
        EXPECT_EQ(GoldOut(), 0);
        for (ItemExp* g : engine::FindObjectsOfType<ItemExp>()) {
            const Vector3 d = g->transform()->position() - body;
            // Each axis is limited separately, so the gems scatter over a square, and a corner one
            // may lie about 1.41 from the body.
            EXPECT_LE(std::fabs(d.x), 1.0f + 1e-4f) << "expAmount " << c.exp;
            EXPECT_LE(std::fabs(d.z), 1.0f + 1e-4f) << "expAmount " << c.exp;
            EXPECT_NEAR(d.y, 0.0f, 1e-4f);
        }
        ClearPickups();
    }
}

TEST_F(Enemy, AGoldChanceOfZeroAlwaysDropsGemsAndOfOneAlwaysASingleGold) {
    struct Case {
        float chance;
        int gems, gold;
    };
    // The two gems come from Spawn's default experience value of 1, which yields the {1, 1} set.
    const Case cases[] = {{0.0f, 2, 0}, {1.0f, 0, 1}};
    for (const Case& c : cases) {
        EnemyUnit* looter = Looter(c.chance);
        // Repeated because the drop is decided by chance: at the two extremes, no single death may
        // go the other way.
        for (int i = 0; i < 12; ++i) {
            EnemyUnit* e = Spawn(looter, {12.0f, 0.0f});
            const Vector3 body = e->physUnit->pos3D();
            e->TakeDamage(1000.0f);
            EXPECT_EQ(static_cast<int>(GemsOut().size()), c.gems) << "chance " << c.chance << ", death " << i;
            EXPECT_EQ(GoldOut(), c.gold) << "chance " << c.chance << ", death " << i;
            for (ItemGold* g : engine::FindObjectsOfType<ItemGold>())
                EXPECT_NEAR(engine::math::Magnitude(g->transform()->position() - body), 0.0f, 1e-4f) << "on the body";
            ClearPickups();
        }
    }
}

TEST_F(Enemy, WithoutAGemOrAGoldTemplateADeathDropsNothing) {
    EnemyUnit* noGold = Looter(0.0f, true, false);
    EnemyUnit* noGem = Looter(1.0f, false, true);
    // Each enemy still has the item its chance would pick: gems at chance 0, gold at chance 1.
    // Nothing drops all the same, so both templates must be present for any drop.
    for (EnemyUnit* t : {noGold, noGem}) {
        const int killed = pc()->creatureKilled;
        EnemyUnit* e = Spawn(t, {12.0f, 0.0f});
        e->TakeDamage(1000.0f);
        EXPECT_TRUE(GemsOut().empty()) << t->gameObject()->name;
        EXPECT_EQ(GoldOut(), 0);
        EXPECT_EQ(pc()->creatureKilled, killed + 1) << "it still dies as usual";
        EXPECT_TRUE(e->isInPool());
    }
}

TEST_F(Enemy, BlowsAfterTheKillingOneInTheSameStepChangeNothingAndReuseStartsAfresh) {
    EnemyUnit* looter = Looter(0.0f);
    EnemyUnit* e = Spawn(looter, {12.0f, 0.0f}, 0, 10.0f, 5);
    Frames(1);
    const int killed = pc()->creatureKilled;
    // This blow takes all 10 health. The next two reach an enemy that is already dead and must not
    // repeat the drop, the kill count or the return to the pool.
    e->TakeDamage(10.0f);
    e->TakeDamage(10.0f);
    e->TakeDamage(3.0f);
    EXPECT_EQ(GemsOut(), (std::vector<int>{3, 2})) << "one drop";
    EXPECT_EQ(pc()->creatureKilled, killed + 1) << "one kill";
    EXPECT_EQ(TimesQueued(e), 1) << "queued once in its pool";
    EXPECT_TRUE(enemies()->aliveEnemy.empty());
    EXPECT_TRUE(e->isDead());
    // The offset is measured from the hero's position, not from where the enemy died, and is 1000
    // on each axis.
    const Vector2 away = e->physUnit->pos2D() - Hero2D();
    EXPECT_NEAR(away.x, 1000.0f, 1e-2f) << "moved out of play so that nothing hits it on its way out";
    EXPECT_NEAR(away.y, 1000.0f, 1e-2f);
    Frames(2);
    ClearPickups();

    EnemyUnit* again = Spawn(looter, {-12.0f, 0.0f}, 0, 10.0f, 3);
    ASSERT_EQ(again, e) << "the pool hands the same copy back";
    EXPECT_FALSE(e->isDead());
    EXPECT_EQ(enemies()->aliveEnemy.size(), 1u);
    Frames(1);
    // 10 health minus 4 leaves 6, so the following blow of 6 kills exactly. This second life was
    // given an experience value of 3, hence the gems 2 and 1.
    e->TakeDamage(4.0f);
    EXPECT_TRUE(GemsOut().empty()) << "hurt, not yet dead";
    e->TakeDamage(6.0f);
    EXPECT_EQ(GemsOut(), (std::vector<int>{2, 1}));
    EXPECT_EQ(pc()->creatureKilled, killed + 2);
    EXPECT_EQ(TimesQueued(e), 1);
    EXPECT_TRUE(enemies()->aliveEnemy.empty());
}

TEST_F(Enemy, KillSparesTheBossWhoseDeathByDamageWinsTheRunAndIsNotPooled) {
    EnemyUnit* bossTemplate = MakeTemplate();
    // A Ref turns false once its object is destroyed, which the end of this test depends on; a raw
    // pointer would be left dangling. Level 5 makes this one a boss, while the grunt from the same
    // template at level 0 is not.
    engine::Ref<EnemyUnit> boss = Spawn(bossTemplate, {15.0f, 0.0f}, 5, 500.0f);
    ASSERT_TRUE(boss->isBoss);
    Frames(1);
    boss->Kill();
    Frames(1);
    ASSERT_TRUE(boss) << "Kill leaves a boss in play";
    EXPECT_FLOAT_EQ(boss->hp, 500.0f);
    EXPECT_FALSE(boss->isDead());
    EXPECT_EQ(enemies()->aliveEnemy.size(), 1u);

    // An ordinary enemy does not survive Kill.
    EnemyUnit* grunt = Spawn(bossTemplate, {-15.0f, 0.0f}, 0, 500.0f);
    grunt->Kill();
    EXPECT_TRUE(grunt->isDead());

    // Both counters are read just before the killing blow, since the grunt's death came earlier
    // and must not be mixed in.
    const int chapter = PlayerProfile::_CurrentChapter;
    const int killed = pc()->creatureKilled;
    boss->TakeDamage(500.0f);
    EXPECT_EQ(PlayerProfile::_CurrentChapter, chapter + 1) << "the run is won";
    EXPECT_EQ(pc()->creatureKilled, killed + 1);
    // Checked before the next frame, because the boss object is gone after it and its pool could
    // no longer be reached through it.
    EXPECT_EQ(TimesQueued(boss.get()), 0) << "a boss never goes back to its pool";
    Frames(1);
    EXPECT_FALSE(boss) << "destroyed rather than pooled";
    // The free list may hold references to destroyed objects, so only live entries are counted.
    EXPECT_EQ(std::count_if(bossTemplate->poolInstanceForTemplate->availableObjects.begin(),
                            bossTemplate->poolInstanceForTemplate->availableObjects.end(),
                            [](const engine::Ref<PooledObject>& r) { return static_cast<bool>(r); }),
              1)
        << "only the grunt is queued";
}

TEST_F(Enemy, AKnockbackRunsItsStepsAwayFromTheHeroAndANewOneWaitsForItsEnd) {
    EnemyTemplateDef def;
    def.speed = 3.0f;
    EnemyUnit* e = Spawn(MakeTemplate(def), {15.0f, 0.0f});
    // One step is needed before the enemy has a velocity that Gait can read.
    Frames(1);
    ASSERT_EQ(Gait(e), 'f');
    e->KnockBack(5);
    std::string gaits;
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        gaits += Gait(e);
        // After two of the five steps the knockback is still running, so the request for 12 is
        // dropped. Had it restarted, all eight letters would be 'a'; instead there are five, then
        // three of 'f'.
        if (i == 1) e->KnockBack(12);  // three steps left: no restart
    }
    EXPECT_EQ(gaits, "aaaaafff");
    // The first knockback is over, so this one is accepted and runs its 12 steps in full, leaving
    // two of the 14 frames at normal speed.
    e->KnockBack(12);
    gaits.clear();
    for (int i = 0; i < 14; ++i) {
        Frames(1);
        gaits += Gait(e);
    }
    EXPECT_EQ(gaits, std::string(12, 'a') + "ff");
}

TEST_F(Enemy, TheLastSlowSetsTheTimeLeftAndAStunWaitsForTheSlowToEnd) {
    EnemyTemplateDef def;
    def.speed = 2.0f;
    EnemyUnit* tmpl = MakeTemplate(def);
    EnemyUnit* e = Spawn(tmpl, {15.0f, 0.0f});
    Frames(1);
    e->Slow(2.0f);
    // The later call replaces the time left even though it is shorter: about 25 slowed steps
    // follow, not the 100 that 2 s would take. Forty frames leave enough room to see the normal
    // speed return.
    e->Slow(0.5f);
    std::string gaits;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        gaits += Gait(e);
    }
    auto runs = Squeeze(gaits);
    ASSERT_EQ(runs.size(), 2u) << gaits;
    EXPECT_EQ(runs[0].first, 's');
    EXPECT_NEAR(runs[0].second, 25, 1) << "0.5 s of 0.02 s steps";
    EXPECT_EQ(runs[1].first, 'f');

    // Both effects are requested in the same step, 0.2 s or 10 steps each. If they overlapped, the
    // slowed stretch would be cut short or the stun would be lost; run one after the other, they
    // fill about 20 of the 30 frames.
    e->Slow(0.2f);
    e->Stun(0.2f);
    gaits.clear();
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        gaits += Gait(e);
    }
    runs = Squeeze(gaits);
    ASSERT_EQ(runs.size(), 3u) << gaits;
    EXPECT_EQ(runs[0].first, 's');
    EXPECT_NEAR(runs[0].second, 10, 1);
    EXPECT_EQ(runs[1].first, '0') << "the stun only starts once the slow ran out";
    EXPECT_NEAR(runs[1].second, 10, 1);
    EXPECT_EQ(runs[2].first, 'f');
}

TEST_F(Enemy, WithoutALiveTargetAnEnemyStandsStillAndStopsReporting) {
    EnemyUnit* e = Spawn(MakeTemplate(), {60.0f, 45.0f});  // a straggler: Manhattan 105
    auto manhattan = [&] {
        const Vector2 d = e->physUnit->pos2D() - Hero2D();
        return std::fabs(d.x) + std::fabs(d.y);
    };
    // This first part shows that the distance does trigger a move back while the hero lives.
    // Without it, standing still later would prove little.
    Frames(3);
    EXPECT_LT(manhattan(), 100.0f) << "while the hero lives, the manager hears of it and brings it back";

    pc()->playerPhysics->SetIsAlive(false);
    const Vector2 far = Hero2D() + Vector2(60.0f, 45.0f);
    // Put out at the same far offset again, so it would be brought back if it were still
    // reporting.
    e->SetPositon2D(far.x, far.y);
    // The earlier frames may have filled this in, so it is cleared to let the final check see only
    // new reports.
    enemies()->nearestEnemy = nullptr;
    Frames(10);
    EXPECT_NEAR(e->physUnit->pos2D().x, far.x, 1e-4f);
    EXPECT_NEAR(e->physUnit->pos2D().y, far.y, 1e-4f);
    EXPECT_NEAR(engine::math::Magnitude(e->physUnit->velocity()), 0.0f, 1e-6f);
    EXPECT_FALSE(enemies()->nearestEnemy) << "no report reached the manager";
    pc()->playerPhysics->SetIsAlive(true);
}

TEST_F(Enemy, ABurstOfHitsShowsOneHitEffectThreeTenthsAfterTheFirst) {
    ParticlesPool* hitFx = MakeBurstTemplate("Test Hit", engine::Color::White(), 4, 0.2f, 1.0f, 0.2f, 5.0f);
    EnemyUnit* tmpl = MakeTemplate();
    tmpl->hitFx = hitFx;
    EnemyUnit* e = Spawn(tmpl, {15.0f, 0.0f}, 0, 100.0f);
    auto shown = [&] {
        int n = 0;
        // Effects are matched by their pool's template, so other particle effects in the scene are
        // not counted. An object without a pool is skipped by the first test.
        for (ParticlesPool* p : engine::FindObjectsOfType<ParticlesPool>())
            n += p->pool && p->pool->template_.get() == hitFx ? 1 : 0;
        return n;
    };
    Frames(1);
    e->TakeDamage(1.0f);
    Frames(5);
    e->TakeDamage(1.0f);
    // The five frames already run are added to measure from the first hit: 0.3 s / 0.02 is 15. If
    // the second hit restarted the wait, the result would be near 20.
    const int after = 5 + FramesUntil([&] { return shown() > 0; }, 30);
    EXPECT_NEAR(after, 15, 1) << "0.3 s of 0.02 s steps after the first hit";
    // Runs well past step 20, where a second effect would be due if the later hit had opened a
    // window of its own.
    Frames(30);
    EXPECT_EQ(shown(), 1);
}

TEST_F(Enemy, SpeedMinusOneKeepsTheTemplateSpeedAndAnyOtherValueReplacesIt) {
    EnemyTemplateDef def;
    def.speed = 4.5f;
    EnemyUnit* tmpl = MakeTemplate(def);
    struct Case {
        float given, moves;
    };
    const Case cases[] = {{-1.0f, 4.5f}, {2.0f, 2.0f}, {7.0f, 7.0f}};
    // Raised by 10 before each use, so the enemies stand in rows 0, 10 and 20 and do not push one
    // another.
    float y = -10.0f;
    for (const Case& c : cases) {
        EnemyUnit* e = Spawn(tmpl, {15.0f, y += 10.0f}, 0, 100.0f, 1, c.given);
        Frames(1);
        // Approach reads the velocity of the body, so this checks the actual movement and not just
        // the stored speed.
        EXPECT_NEAR(Approach(e), c.moves, 1e-3f) << "speed " << c.given;
    }
}

TEST_F(Enemy, TheLevelLookAndColliderComeOneStepAfterSpawning) {
    EnemyTemplateDef def;
    def.look.pieces = {ModelPartDef{.name = "Horn"}, ModelPartDef{.name = "Crown"}};
    def.levelObjDetail = {{1.5f, {"Horn"}}, {2.0f, {"Horn", "Crown"}}};
    def.colliderRadius = 0.5f;
    EnemyUnit* tmpl = MakeTemplate(def);
    struct Case {
        int level;
        std::vector<std::string> shown;
        float scale, radius;
    };
    // The level indexes the two-entry table. A found entry sets both scale and radius, so level 0
    // gets radius 1.5 and not 0.5 × 1.5. Level 4 is past the end: no pieces show, the scale stays
    // 1 and the collider keeps its authored 0.5.
    const Case cases[] = {{0, {"Horn"}, 1.5f, 1.5f}, {1, {"Horn", "Crown"}, 2.0f, 2.0f}, {4, {}, 1.0f, 0.5f}};
    float y = -20.0f;
    for (const Case& c : cases) {
        EnemyUnit* e = Spawn(tmpl, {20.0f, y += 10.0f}, c.level);
        ASSERT_EQ(e->allObjectEquip.size(), 2u);
        // These checks must run before any frame, while the pieces and the collider are still off
        // and the scale is untouched.
        for (const auto& piece : e->allObjectEquip) EXPECT_FALSE(piece->activeSelf()) << "level " << c.level;
        EXPECT_FALSE(e->enemyCollider->enabled()) << "level " << c.level;
        EXPECT_FLOAT_EQ(e->physUnit->mainObj->localScale().x, 1.0f);

        Frames(1);
        std::vector<std::string> shown;
        // Names are gathered in the order of allObjectEquip, so the expected lists must follow the
        // order in which the pieces were defined.
        for (const auto& piece : e->allObjectEquip)
            if (piece->activeSelf()) shown.push_back(piece->name);
        EXPECT_EQ(shown, c.shown) << "level " << c.level;
        const Vector3 s = e->physUnit->mainObj->localScale();
        EXPECT_FLOAT_EQ(s.x, c.scale) << "level " << c.level;
        EXPECT_FLOAT_EQ(s.y, c.scale);
        EXPECT_FLOAT_EQ(s.z, c.scale);
        EXPECT_FLOAT_EQ(e->enemyCollider->radius(), c.radius) << "level " << c.level;
        EXPECT_TRUE(e->enemyCollider->enabled()) << "level " << c.level;
        EXPECT_TRUE(e->enemyCollider->hasFixture());
    }
}

}  // namespace
