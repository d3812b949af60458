#pragma once
// Analytics events of the run; the analytics service is not built yet.
enum class GAMEPLAY_STATE { WIN = 0, LOSE = 1, START_LEVEL = 2, SKIP = 3 };

class GameAnalytics {
public:
    static void LogGamePlayData(int level, GAMEPLAY_STATE gameState, float timeProgress = 0);
};
