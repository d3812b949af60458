#pragma once
// GameLevelData: the summary of one finished run that the run controller hands
// to the result popups. Built once per run, never stored.

struct GameLevelData {
    int chappter = 0;        // the chapter played (after a win, the one just reached)
    float timePass = 0;      // game seconds the run lasted
    int creatureKilled = 0;  // enemies slain in the run
    float goldGain = 0;      // gold earned; the result popups' base reward
    int rewardedWatch = 0;   // rewarded videos (or tickets) spent in the run
};
