#include "game/services/game_analytics.h"

#include "game/core/not_built_yet.h"

void GameAnalytics::LogGamePlayData(int, GAMEPLAY_STATE, float) { LogNotBuiltYet("GameAnalytics.LogGamePlayData"); }
