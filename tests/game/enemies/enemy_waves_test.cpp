// The wave timeline and the enemy manager, on a small hand-made timeline in the real
// gameplay scene: windows and rates, the living cap, ids, stragglers, the chapter table
// and the shared attack accumulator.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/content/runtime_content.h"
#include "game/content/unit_templates.h"
#include "game/enemies/enemy_bullet_unit.h"
#include "game/enemies/enemy_unit.h"
#include "game/enemies/enemy_wave_data.h"
#include "game/persistence/player_profile.h"
#include "game/player/player_physics.h"
#include "tests/support/game_fixture.h"

namespace {

// Runs the enemy manager in the gameplay scene against a timeline owned by the fixture. SetUp
// boots the scene and points the manager at that timeline; a test then adds its waves, starts the
// run and steps it a second at a time, reading the living list and counters after each step. Waves
// go in before StartRun because tick 0 is handled during the start itself, so the first NextTick
// is tick 1.
class Waves : public GameFixture {
protected:
    void SetUp() override {
        Boot();
        EnemyTemplateDef def;
        def.name = "Dummy";
        def.levelObjDetail = {{1.0f, {}}, {1.0f, {}}, {1.0f, {}}, {1.0f, {}}, {1.0f, {}}, {2.0f, {}}};
        // The template needs the booted session's effects, so it can only be made after Boot.
        dummy = MakeEnemyTemplate(def, session.content().effects);
        data.hpLevel = {10, 20, 30, 40, 50, 1000};
        data.dmgLevel = {1, 2, 3, 4, 5, 10};
        data.expPerLevel = {1, 3, 5, 7, 9, 20};
        data.speedPerLevel = {-1, 2, 2, 2, 2, 1};
        data.totalTime = 305;
        data.bossTime = 150;
        // The manager gets the address of the fixture's own member, so waves or tables a test
        // changes later are seen without assigning it again.
        enemies()->enemyWaveDataSO = &data;
    }
    void AddWave(float start, float duration, float rate, int level = 1) {
        EnemyWave w;
        w.enemyTemplate = dummy;
        w.level = level;
        w.startTime = start;
        w.duration = duration;
        w.spawnRate = rate;
        data.enemyWaves.push_back(w);
    }
    // The routine ticks at once on start, then once per second of game time.
    void NextTick() { Seconds(1.0); }

    EnemyWaveData data;
    EnemyUnit* dummy = nullptr;
};

TEST_F(Waves, AWaveSpawnsItsRateRoundedUpAtEachTickOfItsWindow) {
    AddWave(10, 5, 1.5f);
    AddWave(0, 1, 0.0f);  // a zero rate never spawns
    StartRun();
    std::vector<int> spawnedAt;
    // Tick 0 has already run by now, so the count is taken here and the loop records only what
    // each later tick adds. The rate of 1.5 rounds up to 2 for ticks 10 to 14.
    int before = enemies()->numberEnemy;
    for (int t = 1; t <= 16; ++t) {
        NextTick();
        spawnedAt.push_back(enemies()->numberEnemy - before);
        before = enemies()->numberEnemy;
    }
    // Ticks 1..16: 2 each at 10..14, nothing else.
    const std::vector<int> expected = {0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 2, 0, 0};
    EXPECT_EQ(spawnedAt, expected);
}

TEST_F(Waves, TheLivingCapHoldsTheTimelineUntilEnemiesDie) {
    // Tick 0 brings 299 enemies, which still lets the next tick spawn. Both waves of tick 1 then
    // go in whole, 299 + 5 + 5 = 309, and the single-spawn wave from tick 2 on shows when the
    // timeline moves again.
    AddWave(0, 1, 299.0f);
    AddWave(1, 1, 5.0f);
    AddWave(1, 1, 5.0f);
    AddWave(2, 100, 1.0f);
    StartRun();
    EnemyManager* em = enemies();
    EXPECT_EQ(em->aliveEnemy.size(), 299u);
    NextTick();
    EXPECT_EQ(em->aliveEnemy.size(), 309u) << "the cap is tested once per tick, before the waves";
    // The counter holds the tick to be handled next: ticks 0 and 1 are done, so it reads 2.
    EXPECT_EQ(em->currentTick(), 2);
    const float bar = ui()->bossProgress->fillAmount();
    for (int i = 0; i < 3; ++i) NextTick();
    EXPECT_EQ(em->currentTick(), 2) << "at the cap the timeline waits";
    EXPECT_EQ(em->aliveEnemy.size(), 309u);
    EXPECT_FLOAT_EQ(ui()->bossProgress->fillAmount(), bar) << "and so does the boss bar";

    // Each kill takes the enemy out of the living list, so front() is a different one every time
    // and ten hits bring 309 down to 299.
    for (int i = 0; i < 10; ++i) em->aliveEnemy.front()->TakeDamage(1e6f);
    EXPECT_EQ(em->aliveEnemy.size(), 299u);
    NextTick();
    EXPECT_EQ(em->currentTick(), 3) << "spawning resumes at the same tick";
    EXPECT_EQ(em->aliveEnemy.size(), 300u);
    // The bar follows the tick counter over the boss time, here 3 of 150, or 0.02.
    EXPECT_NEAR(ui()->bossProgress->fillAmount(), 3.0f / 150.0f, 1e-6f);
}

TEST_F(Waves, IdsStartAtZeroInEveryRun) {
    AddWave(0, 3, 2.0f);
    StartRun();
    EnemyManager* em = enemies();
    ASSERT_GE(em->aliveEnemy.size(), 2u);
    EXPECT_EQ(em->aliveEnemy[0]->id, 0);
    EXPECT_EQ(em->aliveEnemy[1]->id, 1);
    EXPECT_EQ(em->aliveEnemy[0]->gameObject()->name, "Enemy0");
    // Resetting clears the id counter, and the restart handles tick 0 again at once, so the same
    // wave yields ids from 0 without a further NextTick.
    em->ResetSpawn();
    EXPECT_EQ(em->numberEnemy, 0);
    em->StartSpawn();
    EXPECT_EQ(em->aliveEnemy.size(), 2u) << "a new run empties the living list first";
    EXPECT_EQ(em->aliveEnemy[0]->id, 0);
}

TEST_F(Waves, StragglersAtManhattanHundredComeBackNearTheHero) {
    AddWave(0, 1, 1.0f);
    StartRun();
    EnemyManager* em = enemies();
    EnemyUnit* e = em->aliveEnemy.front().get();
    const engine::Vector2 hero = pc()->playerPhysics->pos2D();
    // The distance is the sum of both axes: 60 + 39.9 = 99.9 is just short of the limit, while 60
    // + 40 further down reaches exactly 100 and triggers the move.
    e->SetPositon2D(hero.x + 60.0f, hero.y - 39.9f);
    em->CheckIsEnemyTooFarPlayer(e, 99.9f);
    EXPECT_NEAR(e->physUnit->pos2D().x, hero.x + 60.0f, 1e-4f) << "99.9 stays";
    e->SetPositon2D(hero.x + 60.0f, hero.y - 40.0f);
    em->UpdateDistanceEnemy(e);  // the first call only sets the nearest
    em->UpdateDistanceEnemy(e);
    const engine::Vector2 d = e->physUnit->pos2D() - hero;
    // The larger of the two axis offsets measures a square ring around the hero, and the enemy
    // must land between 30 and 40 on it.
    const float ring = std::max(std::fabs(d.x), std::fabs(d.y));
    EXPECT_GE(ring, 30.0f - 1e-3f);
    EXPECT_LE(ring, 40.0f + 1e-3f);
}

TEST_F(Waves, TheChapterTableExtrapolatesPastItsEnd) {
    EnemyManager* em = enemies();
    em->enemyStatMultiply = {1, 1.5f, 2, 2.5f, 3, 3.5f, 4, 4.5f, 4.8f, 5};
    struct Case {
        int chapter;
        float multiplier;
    };
    // Chapters count from one, so chapter 10 reads the tenth and last entry, 5. Chapters 11 and 21
    // have no entry and must keep growing, to 6.5 and 12, instead of staying at 5.
    const Case cases[] = {{1, 1.0f}, {2, 1.5f}, {10, 5.0f}, {11, 6.5f}, {21, 12.0f}};
    for (const Case& c : cases) {
        PlayerProfile::_CurrentChapter = c.chapter;
        EXPECT_NEAR(em->GetEnemyStatMultiply(), c.multiplier, 1e-5f) << "chapter " << c.chapter;
    }
    em->enemyStatMultiply.clear();
    EXPECT_FLOAT_EQ(em->GetEnemyStatMultiply(), 1.0f) << "an empty table scales nothing";
}

TEST_F(Waves, EnemiesOfOneTemplateShareTheirAttackAccumulator) {
    AttackTemplateDef attackDef;
    EnemyBulletUnit* attack = MakeAttackTemplate(attackDef);
    // Both skill sets use the same attack template and differ only in rate: 0.5 needs two
    // additions to reach one launch, while 3 passes it in a single addition.
    EnemySkillWave skills;
    skills.dmgLevel = {3};
    SkillBulletWave w;
    w.bulletUnitTemplate = attack;
    w.spawnRate = 0.5f;
    skills.enemySkillWaves.push_back(w);
    SkillBulletWave greedy = w;
    greedy.spawnRate = 3.0f;
    EnemySkillWave greedySkills;
    greedySkills.dmgLevel = {3};
    greedySkills.enemySkillWaves.push_back(greedy);

    EnemyTemplateDef casterDef;
    casterDef.name = "Caster";
    EnemyUnit* caster = MakeEnemyTemplate(casterDef, session.content().effects, &skills);
    casterDef.name = "Greedy";
    EnemyUnit* greedyCaster = MakeEnemyTemplate(casterDef, session.content().effects, &greedySkills);
    EnemyWave a;
    a.enemyTemplate = caster;
    // One tick with a rate of 2 gives exactly two casters, and no more join them on the tick
    // measured later.
    a.duration = 1;
    a.spawnRate = 2;
    data.enemyWaves.push_back(a);
    StartRun();
    auto attacksOut = [&] {
        int n = 0;
        for (auto* u : engine::FindObjectsOfType<EnemyBulletUnit>()) n += u->isActiveAndEnabled() ? 1 : 0;
        return n;
    };
    const int atStart = attacksOut();
    EXPECT_EQ(atStart, 1) << "two hosts adding 0.5 each launch one attack in the first tick";
    EXPECT_EQ(enemies()->allEnemySkills.size(), 2u);

    // The greedy enemy is added by hand after tick 0, so its first launch falls in the tick
    // measured below.
    EnemyUnit* g = enemies()->InitEnemy(greedyCaster);
    g->InitStat(0, 10, 1, 1, 1, -1, 0);
    EXPECT_EQ(enemies()->allEnemySkills.size(), 3u);
    const int beforeTick = attacksOut();
    NextTick();
    // The shared pair launches one again (0 + 0.5 + 0.5), the greedy host one however large its rate.
    EXPECT_EQ(attacksOut() - beforeTick, 2);
}

TEST_F(Waves, AShortLevelTableUsesItsLastEntryInsteadOfReadingPastIt) {
    data.hpLevel = {10, 20, 30};
    data.dmgLevel = {1};
    // Level 5 would read the fifth entry, but the tables hold three and one, so the last ones, 30
    // and 1, apply. The enemy itself stores its level counted from zero, hence 4.
    AddWave(0, 1, 1.0f, 5);
    StartRun();
    ASSERT_EQ(enemies()->aliveEnemy.size(), 1u);
    const EnemyUnit* e = enemies()->aliveEnemy.front().get();
    EXPECT_FLOAT_EQ(e->maxHP, 30.0f);
    EXPECT_FLOAT_EQ(e->dmg, 1.0f);
    EXPECT_EQ(e->level, 4);
}

}  // namespace
