// waves.json: the wave timeline and its level tables.
#include <algorithm>

#include "game/content/asset_loader.h"
#include "game/content/asset_readers.h"
#include "game/content/content_fields.h"

namespace {

// totalOk tells whether totalTime can be compared against; the wave's other fields are checked
// either way.
void ReadWave(const Field& f, int totalTime, bool totalOk, EnemyWave& out) {
    if (!f.IsObject()) return;
    f.OnlyKeys({"enemyTemplate", "level", "startTime", "duration", "spawnRate"});
    ReadName(f["enemyTemplate"], out.enemyTemplateName);
    if (f["level"].Read(out.level)) {
        f["level"].Check(out.level >= 1 && out.level <= kBossLevel, "must be 1.." + std::to_string(kBossLevel));
    }
    // The comparison is strict: with a totalTime of 300, a start at 299.5 passes and one at 300 is
    // refused. Duration isn't held against the total, so a wave may be authored to run past it.
    if (ReadNonNegative(f["startTime"], out.startTime) && totalOk) {
        f["startTime"].Check(out.startTime < static_cast<float>(totalTime),
                             "starts at or after totalTime (" + std::to_string(totalTime) + "), so it never spawns");
    }
    ReadNonNegative(f["duration"], out.duration);
    ReadNonNegative(f["spawnRate"], out.spawnRate);
}

}  // namespace

bool LoadWaves(const std::string& dir, EnemyWaveData& out) {
    FieldErrors errors(kWavesFile);
    Json doc;
    if (!OpenRoot(dir, errors, doc,
                  {"bossTime", "totalTime", "hpLevel", "dmgLevel", "expPerLevel", "speedPerLevel", "enemyWaves"})) {
        return false;
    }
    const Field root = RootField(doc, errors);
    // Later checks against the total depend on this flag, so one bad totalTime doesn't also raise
    // errors on bossTime and the wave starts.
    const bool totalOk = root["totalTime"].Read(out.totalTime) && root["totalTime"].Check(out.totalTime > 0, "must be above 0") &&
                         CheckAtMost(root["totalTime"], out.totalTime, kMaxAuthoredAmount);
    if (root["bossTime"].Read(out.bossTime) && totalOk) {
        // The boss may come exactly at totalTime, unlike a wave, which must start before it.
        root["bossTime"].Check(out.bossTime >= 1 && out.bossTime <= out.totalTime,
                               "must be 1..totalTime (" + std::to_string(out.totalTime) + ")");
    }
    const bool hpOk = ReadFloatTable(root["hpLevel"], out.hpLevel, 1e-6f, "must be above 0");
    const bool dmgOk = ReadFloatTable(root["dmgLevel"], out.dmgLevel, 0, "must not be negative");
    bool expOk = root["expPerLevel"].Read(out.expPerLevel);
    // Stops at the first bad entry, and the cleared flag also skips this table's length check
    // below.
    for (std::size_t i = 0; expOk && i < out.expPerLevel.size(); ++i) {
        expOk = root["expPerLevel"].At(i).Check(out.expPerLevel[i] >= 0, "must not be negative") &&
                CheckAtMost(root["expPerLevel"].At(i), out.expPerLevel[i], kMaxAuthoredAmount);
    }
    bool speedOk = root["speedPerLevel"].Read(out.speedPerLevel);
    for (std::size_t i = 0; speedOk && i < out.speedPerLevel.size(); ++i) {
        const float s = out.speedPerLevel[i];
        // Only the exact marker value is accepted below zero, so -0.5 is refused, while 0 is an
        // ordinary speed.
        speedOk = root["speedPerLevel"].At(i).Check(s >= 0 || s == kKeepTemplateSpeed,
                                                    "must be -1 (keep the template's speed) or >= 0") &&
                  CheckAtMost(root["speedPerLevel"].At(i), s, kMaxAuthoredAmount);
    }

    const Field waves = root["enemyWaves"];
    // Without waves there is no highest level to measure the tables against, so loading ends here.
    if (!waves.IsArray() || !waves.Check(waves.size() > 0, "must not be empty")) return false;
    out.enemyWaves.resize(waves.size());
    int highestLevel = 0;
    for (std::size_t i = 0; i < waves.size(); ++i) {
        ReadWave(waves.At(i), out.totalTime, totalOk, out.enemyWaves[i]);
        const int level = out.enemyWaves[i].level;
        // Levels out of range are left out, so a mistyped level that ReadWave has reported doesn't
        // make the tables seem too short as well.
        if (level >= 1 && level <= kBossLevel) highestLevel = std::max(highestLevel, level);
    }
    const std::string user = "a wave";
    // The length checks have to wait until the waves are read: waves at levels 2, 5 and 3 mean the
    // tables are measured against level 5. Tables that failed their own checks are skipped.
    if (hpOk) CheckTableLength(root["hpLevel"], out.hpLevel.size(), highestLevel, user);
    if (dmgOk) CheckTableLength(root["dmgLevel"], out.dmgLevel.size(), highestLevel, user);
    if (expOk) CheckTableLength(root["expPerLevel"], out.expPerLevel.size(), highestLevel, user);
    if (speedOk) CheckTableLength(root["speedPerLevel"], out.speedPerLevel.size(), highestLevel, user);
    // False if any check reported an error, even though out has been filled by then.
    return errors.ok();
}
