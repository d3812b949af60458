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

    const WaveDataDef& waves() const { return content_.waves; }

    // Enemies a wave spawns in ticks [from, to), the timeline never stalling at the cap.
    int Spawns(const EnemyWaveDef& w, int from, int to) const {
        if (w.spawnRate <= 0) return 0;
        int n = 0;
        for (int t = from; t < std::min(to, waves().totalTime); ++t) {
            if (w.startTime <= static_cast<float>(t) && static_cast<float>(t) < w.startTime + w.duration) {
                n += static_cast<int>(std::ceil(w.spawnRate));
            }
        }
        return n;
    }

    float HitPointsSpawned(int from, int to) const {
        float hp = 0;
        for (const auto& w : waves().enemyWaves) hp += static_cast<float>(Spawns(w, from, to)) * waves().hpLevel[w.level - 1];
        return hp;
    }

    float Speed(const EnemyWaveDef& w) const {
        const float s = waves().speedPerLevel[w.level - 1];
        return s == -1 ? content_.FindEnemy(w.enemyTemplate)->speed : s;
    }

    GameContent content_;
};

TEST_F(ContentBalance, OneBossArrivesNearBossTime) {
    int bossWaves = 0;
    for (const auto& w : waves().enemyWaves) {
        if (w.level != 6) continue;
        ++bossWaves;
        EXPECT_LE(std::fabs(w.startTime - static_cast<float>(waves().bossTime)), 30.0f) << w.enemyTemplate;
        EXPECT_LT(w.startTime, static_cast<float>(waves().totalTime));
        EXPECT_EQ(Spawns(w, 0, waves().totalTime), 1) << "the boss wave must spawn exactly one boss";
    }
    EXPECT_EQ(bossWaves, 1);
    EXPECT_LE(waves().bossTime, waves().totalTime);
}

TEST_F(ContentBalance, TenHeroesAndOnlyTheFirstIsFree) {
    ASSERT_EQ(content_.heroes.size(), 10u);
    EXPECT_EQ(content_.heroes[0].typeUnlock, TypeUnlock::free);
    for (std::size_t i = 1; i < content_.heroes.size(); ++i) {
        EXPECT_NE(content_.heroes[i].typeUnlock, TypeUnlock::free) << content_.heroes[i].heroName;
    }
}

TEST_F(ContentBalance, FirstMinuteIsSurvivable) {
    const HeroDef& hero = content_.heroes[0];
    for (const auto& w : waves().enemyWaves) {
        if (Spawns(w, 0, 60) > 0) {
            EXPECT_LT(Speed(w), hero.baseStat.speed) << w.enemyTemplate << " outruns the starting hero in minute one";
        }
    }
    // One level-1 enemy touching the starting hero (contact damage every 0.1 s) takes at least 10 s to kill.
    EXPECT_GE(hero.baseStat.maxHP / (waves().dmgLevel[0] * 10.0f), 10.0f);
}

TEST_F(ContentBalance, PressureRisesByMinuteThree) {
    EXPECT_GT(HitPointsSpawned(120, 180), 3.0f * HitPointsSpawned(0, 60));
    // A fast kind joins after the opening.
    bool fastLater = false;
    for (const auto& w : waves().enemyWaves) {
        fastLater = fastLater || (w.startTime >= 30 && Speed(w) >= 0.85f * content_.heroes[0].baseStat.speed);
    }
    EXPECT_TRUE(fastLater);
}

TEST_F(ContentBalance, BossTakesRealEffort) {
    const float bossHp = waves().hpLevel[5] * content_.chapters.enemyStatMultiply[0];
    EXPECT_GE(bossHp / 200.0f, 20.0f) << "seconds at 200 damage per second";
    EXPECT_LE(bossHp / 50.0f, 180.0f) << "seconds at 50 damage per second";
}

TEST_F(ContentBalance, ChaptersNeverGetEasier) {
    const auto& m = content_.chapters.enemyStatMultiply;
    ASSERT_EQ(m.size(), 10u);
    EXPECT_FLOAT_EQ(m[0], 1.0f);
    for (std::size_t i = 1; i < m.size(); ++i) EXPECT_GT(m[i], m[i - 1]) << "chapter " << i + 1;
}

}  // namespace
