// Sanity checks on the authored numbers: what a run should feel like, as far as
// the data alone can tell (the first minute is survivable, pressure rises, one
// boss arrives near bossTime and takes real effort).
#include <gtest/gtest.h>

#include <cmath>

#include "game/content/asset_loader.h"

namespace {

class ContentBalance : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadGameContent(SWARM_ASSETS_DIR, content_)); }

    const EnemyWaveData& waves() const { return content_.waves; }
    const CharacterStat& startingHero() const { return content_.heroes[0].data.baseStat; }

    float HitPointsSpawned(int from, int to) const {
        float hp = 0;
        for (const EnemyWave& w : waves().enemyWaves) {
            hp += static_cast<float>(waves().SpawnsBetween(w, from, to)) * waves().HpOf(w);
        }
        return hp;
    }

    const EnemyWave* Boss() const {
        for (const EnemyWave& w : waves().enemyWaves) {
            if (w.IsBoss()) return &w;
        }
        return nullptr;
    }

    float Speed(const EnemyWave& w) const {
        return waves().MoveSpeedOf(w, content_.FindEnemy(w.enemyTemplateName)->speed);
    }

    GameContent content_;
};

TEST_F(ContentBalance, OneBossArrivesNearBossTime) {
    int bossWaves = 0;
    for (const EnemyWave& w : waves().enemyWaves) {
        if (!w.IsBoss()) continue;
        ++bossWaves;
        EXPECT_LE(std::fabs(w.startTime - static_cast<float>(waves().bossTime)), 30.0f) << w.enemyTemplateName;
        EXPECT_LT(w.startTime, static_cast<float>(waves().totalTime));
        EXPECT_EQ(waves().SpawnsBetween(w, 0, waves().totalTime), 1) << "the boss wave must spawn exactly one boss";
    }
    EXPECT_EQ(bossWaves, 1);
    EXPECT_LE(waves().bossTime, waves().totalTime);
}

TEST_F(ContentBalance, TenHeroesAndOnlyTheFirstIsFree) {
    ASSERT_EQ(content_.heroes.size(), 10u);
    EXPECT_EQ(content_.heroes[0].data.typeUnlock, TypeUnlock::free);
    for (std::size_t i = 1; i < content_.heroes.size(); ++i) {
        EXPECT_NE(content_.heroes[i].data.typeUnlock, TypeUnlock::free) << content_.heroes[i].data.heroName;
    }
}

TEST_F(ContentBalance, FirstMinuteIsSurvivable) {
    for (const EnemyWave& w : waves().enemyWaves) {
        if (waves().SpawnsBetween(w, 0, 60) > 0) {
            EXPECT_LT(Speed(w), startingHero().speed)
                << w.enemyTemplateName << " outruns the starting hero in minute one";
        }
    }
    // One level-1 enemy touching the starting hero (contact damage every 0.1 s) takes at least 10 s to kill.
    EXPECT_GE(startingHero().maxHP / (waves().dmgLevel[0] * 10.0f), 10.0f);
}

TEST_F(ContentBalance, PressureRisesByMinuteThree) {
    EXPECT_GT(HitPointsSpawned(120, 180), 3.0f * HitPointsSpawned(0, 60));
    // A fast kind joins after the opening.
    bool fastLater = false;
    for (const EnemyWave& w : waves().enemyWaves) {
        fastLater = fastLater || (w.startTime >= 30 && Speed(w) >= 0.85f * startingHero().speed);
    }
    EXPECT_TRUE(fastLater);
}

TEST_F(ContentBalance, BossTakesRealEffort) {
    const EnemyWave* boss = Boss();
    ASSERT_NE(boss, nullptr);
    const float bossHp = waves().HpOf(*boss) * content_.chapters.enemyStatMultiply[0];
    // A fight, not a formality, yet short enough to win before the last escort overruns the hero.
    EXPECT_GE(bossHp / 200.0f, 5.0f) << "seconds at 200 damage per second";
    EXPECT_LE(bossHp / 50.0f, 60.0f) << "seconds at 50 damage per second";
}

TEST_F(ContentBalance, ChaptersNeverGetEasier) {
    const auto& m = content_.chapters.enemyStatMultiply;
    ASSERT_EQ(m.size(), 10u);
    EXPECT_FLOAT_EQ(m[0], 1.0f);
    for (std::size_t i = 1; i < m.size(); ++i) EXPECT_GT(m[i], m[i - 1]) << "chapter " << i + 1;
}

}  // namespace
