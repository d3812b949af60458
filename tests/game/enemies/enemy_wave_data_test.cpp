// The timeline's own rules, on hand-made lines: what a tick spawns, what a span of
// ticks spawns, where the timeline stops, the boss line and the level tables.
#include "game/enemies/enemy_wave_data.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Checks the timeline arithmetic without a scene: hand-built lines and tables are queried
// directly. A line covers the ticks from its start up to, but not including, start plus duration,
// and spawns its rate rounded up on each of them. The timeline adds its own end on top, so one
// line can answer differently alone and through EnemyWaveData. Levels count from one and pick an
// entry in tables of six.
EnemyWave Line(float start, float duration, float rate, int level = 1) {
    EnemyWave w;
    w.level = level;
    w.startTime = start;
    w.duration = duration;
    w.spawnRate = rate;
    return w;
}

EnemyWaveData Timeline(int totalTime) {
    EnemyWaveData d;
    d.totalTime = totalTime;
    d.hpLevel = {10, 20, 30, 40, 50, 1000};
    d.dmgLevel = {1, 2, 3, 4, 5, 10};
    d.expPerLevel = {1, 3, 5, 7, 9, 20};
    d.speedPerLevel = {kKeepTemplateSpeed, 2, 2.5f, 2, 2, 1};
    return d;
}

struct SpanCase {
    const char* name;
    EnemyWave line;
    int totalTime;
    int from, to;
    int spawned;
};

void PrintTo(const SpanCase& c, std::ostream* os) { *os << c.name; }

// Line(10, 5, 1) covers ticks 10 to 14, so the span 12 to 20 keeps 12, 13 and 14: 3 spawns.
// Line(295, 30, 1) would run to 325, but the total time of 305 leaves ticks 295 to 304: 10 spawns.
// A start of 9.5 with duration 2 ends at 11.5, so ticks 10 and 11 count.
const SpanCase kSpans[] = {
    {"WholeWindowAtTheRoundedUpRate", Line(10, 5, 1.5f), 305, 0, 305, 5 * 2},
    {"OnlyTheTicksInsideTheSpan", Line(10, 5, 1), 305, 12, 20, 3},
    {"TheWindowEndIsExclusive", Line(10, 5, 1), 305, 15, 16, 0},
    {"TheWindowStartIsInclusive", Line(10, 5, 1), 305, 10, 11, 1},
    {"AFractionalStartBeginsAtTheNextTick", Line(9.5f, 2, 1), 305, 0, 305, 2},
    {"AZeroRateNeverSpawns", Line(0, 100, 0), 305, 0, 305, 0},
    {"NothingFromTotalTimeOn", Line(295, 30, 1), 305, 0, 400, 10},
    {"ASpanPastTheEndSpawnsNothing", Line(295, 30, 1), 305, 305, 400, 0},
    {"ATinyRateSpawnsOneATick", Line(0, 3, 0.01f), 305, 0, 305, 3},
};

class TimelineSpan : public ::testing::TestWithParam<SpanCase> {};

TEST_P(TimelineSpan, CountsWhatTheLineSpawnsTickByTick) {
    const SpanCase& c = GetParam();
    const EnemyWaveData d = Timeline(c.totalTime);
    EXPECT_EQ(d.SpawnsBetween(c.line, c.from, c.to), c.spawned);
    int byTick = 0;
    // Adds up the same half-open span one tick at a time, so SpawnsBetween and SpawnsAt cannot
    // disagree at a window edge or at the total time.
    for (int t = c.from; t < c.to; ++t) byTick += d.SpawnsAt(c.line, t);
    EXPECT_EQ(byTick, c.spawned) << "a span is the sum of its ticks";
}

INSTANTIATE_TEST_SUITE_P(Cases, TimelineSpan, ::testing::ValuesIn(kSpans),
                         [](const ::testing::TestParamInfo<SpanCase>& info) { return info.param.name; });

TEST(Timeline, RunsUntilTotalTimeAndALineSpawnsOnlyWhileItRuns) {
    const EnemyWaveData d = Timeline(30);
    EXPECT_TRUE(d.RunsAt(29));
    EXPECT_FALSE(d.RunsAt(30));
    // The window is ticks 25 to 34, so 32 lies inside the line but past the timeline's end.
    const EnemyWave line = Line(25, 10, 2);
    EXPECT_EQ(line.SpawnsAt(32), 2) << "the line alone knows nothing of the timeline's end";
    EXPECT_EQ(d.SpawnsAt(line, 29), 2);
    EXPECT_EQ(d.SpawnsAt(line, 30), 0);
}

TEST(Timeline, OnlyTheTopLevelIsTheBoss) {
    for (int level = 1; level <= kBossLevel; ++level) {
        EXPECT_EQ(Line(0, 1, 1, level).IsBoss(), level == kBossLevel) << "level " << level;
    }
}

TEST(Timeline, ALineReadsItsLevelsRowOfEveryTableAndTheNearestEndPastIt) {
    const EnemyWaveData d = Timeline(305);
    struct Case {
        int level;
        float hp, dmg;
        int exp;
        float speed;
    };
    // Level 9 has no row of its own and must read the same values as level 6, the last row.
    const Case cases[] = {
        {1, 10, 1, 1, kKeepTemplateSpeed}, {3, 30, 3, 5, 2.5f}, {6, 1000, 10, 20, 1}, {9, 1000, 10, 20, 1}};
    for (const Case& c : cases) {
        const EnemyWave w = Line(0, 1, 1, c.level);
        EXPECT_FLOAT_EQ(d.HpOf(w), c.hp) << "level " << c.level;
        EXPECT_FLOAT_EQ(d.DmgOf(w), c.dmg) << "level " << c.level;
        EXPECT_EQ(d.ExpOf(w), c.exp) << "level " << c.level;
        EXPECT_FLOAT_EQ(d.SpeedOf(w), c.speed) << "level " << c.level;
    }
}

TEST(Timeline, MinusOneKeepsTheTemplatesSpeedAndAnyOtherEntryReplacesIt) {
    const EnemyWaveData d = Timeline(305);
    EXPECT_FLOAT_EQ(d.MoveSpeedOf(Line(0, 1, 1, 1), 4.5f), 4.5f);
    EXPECT_FLOAT_EQ(d.MoveSpeedOf(Line(0, 1, 1, 3), 4.5f), 2.5f);
}

}  // namespace
