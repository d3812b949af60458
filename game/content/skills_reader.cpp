// skills.json: the active and passive skill templates and the lists of the skill pool.
#include <map>
#include <set>

#include "engine/log/log.h"
#include "game/content/asset_loader.h"
#include "game/content/asset_readers.h"
#include "game/content/content_fields.h"

namespace {

// The cooldown routine counts in 0.1 s steps and waits at least one.
constexpr float kMinCooldown = 0.1f;
// The choice popup shows three options.
constexpr std::size_t kMaxFirstSessionSkills = 3;

// In the order of the skill's fields.
const char* const kTableNames[] = {
    "dmg", "dps", "speed", "aoe", "cooldown", "projectileCount", "pierceCount", "duration",
};

std::string KindNames() {
    std::string names;
    for (const char* k : kActiveSkillKindNames) names += (names.empty() ? "" : ", ") + std::string(k);
    return names;
}

// What the file shares across its lists: template names, ids and the skills left out.
struct SkillIndex {
    // Shared by actives and passives, so a passive cannot take an active's name either; the
    // templates later go into one map keyed by name.
    std::set<std::string> names;
    std::map<int, std::string> ids;  // id → path of the template that took it
    std::set<std::string> leftOut;   // actives whose kind is not built into the game
};

void ReadUniqueId(const Field& f, SkillIndex& index, int& out) {
    if (!f.Read(out)) return;
    // On a repeated id emplace leaves the first entry alone, so the message can give the path of
    // the template that took the id first.
    auto [it, fresh] = index.ids.emplace(out, f.path());
    f.Check(fresh, "id " + std::to_string(out) + " is used twice (also " + it->second + ")");
}

void ReadTexts(const Field& f, std::string& skillName, std::string& skillDescription, std::string& iconSkill) {
    ReadName(f["skillName"], skillName);
    ReadName(f["skillDescription"], skillDescription);
    ReadName(f["iconSkill"], iconSkill);
}

// Counts of projectiles and of enemies pierced: each is an object a shot makes or a hit it runs.
constexpr int kMaxCount = 100;
// Passive levels: each is a pick of a run.
constexpr int kMaxPassiveLevel = 100;

// Works for the float and the int tables alike. False means the list could not be read or an entry
// is out of range.
template <class T>
bool ReadTable(const Field& f, std::vector<T>& out, double max) {
    if (!f.Read(out)) return false;
    bool ok = true;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // ok stands last so that a bad entry does not stop the checks on the entries after it;
        // each one gets its own error.
        ok = f.At(i).Check(out[i] >= 0, "must not be negative") && CheckAtMost(f.At(i), out[i], max) && ok;
    }
    return ok;
}

// The value of table `name` at level index i, as a float; the tables are read already.
float TableAt(const ActiveSkillDef& def, const std::string& name, std::size_t i) {
    if (name == "projectileCount") return static_cast<float>(def.projectileCount[i]);
    if (name == "pierceCount") return static_cast<float>(def.pierceCount[i]);
    // A name that matches nothing falls through to duration, so callers have to pass IsTableName
    // first, as CheckPositiveTables does. The index is not checked here: ReadTables has made sure
    // that each table is at least as long as dmg.
    const std::vector<float>* t = name == "dmg"        ? &def.dmg
                                  : name == "dps"      ? &def.dps
                                  : name == "speed"    ? &def.speed
                                  : name == "aoe"      ? &def.aoe
                                  : name == "cooldown" ? &def.cooldown
                                                       : &def.duration;
    return (*t)[i];
}

bool IsTableName(const std::string& name) {
    for (const char* t : kTableNames) {
        if (name == t) return true;
    }
    return false;
}

// The eight tables: none negative or past its ceiling, none shorter than dmg, cooldowns at least one step.
bool ReadTables(const Field& f, ActiveSkillDef& out) {
    bool ok = ReadTable(f["dmg"], out.dmg, kMaxAuthoredAmount);
    // The emptiness check runs only if dmg itself was read well, so a broken list is not reported
    // as an empty one too.
    ok = ok && f["dmg"].Check(!out.dmg.empty(), "must not be empty (its length is the skill's level count)");
    // The read comes before ok in each of these lines. The other way round, the first failure
    // would skip the remaining tables and hide their errors.
    ok = ReadTable(f["dps"], out.dps, kMaxAuthoredAmount) && ok;
    ok = ReadTable(f["speed"], out.speed, kMaxAuthoredAmount) && ok;
    ok = ReadTable(f["aoe"], out.aoe, kMaxAuthoredAmount) && ok;
    ok = ReadTable(f["cooldown"], out.cooldown, kMaxCooldownSeconds) && ok;
    ok = ReadTable(f["projectileCount"], out.projectileCount, kMaxCount) && ok;
    ok = ReadTable(f["pierceCount"], out.pierceCount, kMaxCount) && ok;
    ok = ReadTable(f["duration"], out.duration, kMaxAuthoredAmount) && ok;
    // Lengths are compared only between tables that were read whole; a table that failed would
    // otherwise draw a second, misleading error about its size.
    if (!ok) return false;
    const std::size_t levels = out.dmg.size();
    // Must stay in the order of kTableNames, because sizes[t] is reported under kTableNames[t].
    const std::size_t sizes[] = {out.dmg.size(),         out.dps.size(),      out.speed.size(),
                                 out.aoe.size(),         out.cooldown.size(), out.projectileCount.size(),
                                 out.pierceCount.size(), out.duration.size()};
    // Starts at 1 because dmg, at 0, is the measure. With 5 entries in dmg, an aoe of 3 is an
    // error, while an aoe of 7 passes and its last two go unused as levels.
    for (std::size_t t = 1; t < 8; ++t) {
        ok = f[kTableNames[t]].Check(sizes[t] >= levels, "has " + std::to_string(sizes[t]) +
                                                             " entries, fewer than dmg's " + std::to_string(levels)) &&
             ok;
    }
    // ReadTable has refused only negative cooldowns, so 0.05 gets this far and fails here. Entries
    // past the skill's last level are checked too.
    for (std::size_t i = 0; i < out.cooldown.size(); ++i) {
        ok = f["cooldown"].At(i).Check(out.cooldown[i] >= kMinCooldown, "must be at least 0.1 (one cooldown step)") &&
             ok;
    }
    return ok;
}

// The tables the kind cannot do without, at every level the skill has.
void CheckPositiveTables(const Field& f, const std::string& kindName, const SkillKind& kind,
                         const ActiveSkillDef& def) {
    for (const std::string& table : kind.positiveTables) {
        // Guards TableAt against a name it does not know. The name comes from the kind's
        // registration and not from the file, so the error is put on the record's kind.
        if (!f["kind"].Check(IsTableName(table), "the kind " + kindName + " names no table \"" + table + "\"")) {
            continue;
        }
        // Runs to dmg's length, the level count; a 0 in a longer table's spare entries is let
        // through.
        for (std::size_t i = 0; i < def.dmg.size(); ++i) {
            if (!f[table.c_str()].At(i).Check(TableAt(def, table, i) > 0,
                                              "must be above 0 (" + kindName + " cannot do without it)")) {
                // One error for each table is enough: a table of zeros reports its first level
                // only.
                break;
            }
        }
    }
}

// The projectile's values: every name the kind lists, its default unless the file gives it.
void ReadBullet(const Field& f, const std::string& kindName, const SkillKind* kind, ActiveSkillDef& out) {
    // The defaults go in first, so the map's keys are also the list of names the file may set.
    if (kind) {
        for (const auto& [name, value] : kind->bulletValues) out.bullet[name] = value;
    }
    if (f.present() && f.IsObject()) {
        for (auto it = f.json().begin(); it != f.json().end(); ++it) {
            const Field value = f[it.key().c_str()];
            // Without a kind there is no list to hold the name against, so only the value itself
            // is checked.
            if (kind &&
                !value.Check(out.bullet.count(it.key()) > 0, "is not a value of the " + kindName + " projectile")) {
                continue;
            }
            float v = 0;
            // A value that is not a positive number is reported and the default stays in place.
            if (ReadPositive(value, v)) out.bullet[it.key()] = v;
        }
    }
    if (!kind) return;
    // Looks at the values the file did not give. A kind makes a value compulsory by giving it a
    // default of 0, which fails here unless the file names it.
    for (const auto& [name, value] : out.bullet) {
        if (f.present() && f.json().is_object() && f.json().contains(name)) continue;  // checked above
        f.Check(value > 0,
                "needs \"" + name + "\" above 0 (the kind's default is " + engine::StrFormat("%g", value) + ")");
    }
}

// Reads the whole record even after errors, so one load reports as many of them as it can. The
// name has to be read before the kind, since the warning and leftOut both use it.
void ReadActive(const Field& f, const SkillKinds& kinds, SkillIndex& index, ActiveSkillDef& out) {
    if (!f.IsObject()) return;
    f.OnlyKeys({"name", "kind", "id", "skillName", "skillDescription", "iconSkill", "color", "bullet", "dmg", "dps",
                "speed", "aoe", "cooldown", "projectileCount", "pierceCount", "duration"});
    ReadUniqueName(f["name"], index.names, out.name);
    ReadUniqueId(f["id"], index, out.id);
    ReadTexts(f, out.skillName, out.skillDescription, out.iconSkill);
    f["color"].Read(out.color);
    // Kept for the end: CheckPositiveTables indexes the tables by level, which holds only if they
    // all passed.
    const bool tablesOk = ReadTables(f, out);

    const SkillKind* kind = nullptr;
    if (ReadName(f["kind"], out.kind)) {
        auto it = kinds.find(out.kind);
        if (it != kinds.end()) {
            kind = &it->second;
        } else if (IsActiveSkillKindName(out.kind)) {
            // A known kind that has no entry in the table is a warning and not an error, so the
            // load can still succeed without this skill. Its name goes into leftOut, which lets
            // the lists mention it until DropLeftOut removes it.
            engine::Debug::LogWarning("assets: " + std::string(kSkillsFile) + ": " + f["kind"].path() + ": \"" +
                                      out.kind + "\" is not built into this game yet; \"" + out.name +
                                      "\" is left out of the skills");
            index.leftOut.insert(out.name);
        } else {
            f["kind"].Error("\"" + out.kind + "\" is not a kind of active skill (" + KindNames() + ")");
        }
    }
    ReadBullet(f["bullet"], out.kind, kind, out);
    if (kind && tablesOk) CheckPositiveTables(f, out.kind, *kind, out);
}

// Lists the refused stats and accepts all others, so a stat added to the enum counts as fit for a
// passive until it gets a case here.
bool ActsAsPassive(CharacterStatType type) {
    switch (type) {
        case CharacterStatType::MAX_HP:
        case CharacterStatType::SPEED:
        case CharacterStatType::ARMOR:
        case CharacterStatType::COLLECT_RANGE:
            return false;
        default:
            return true;
    }
}

// stats maps each stat to the path of the passive that took it first and has to be the same map
// for all passives of a load.
void ReadPassive(const Field& f, SkillIndex& index, std::map<CharacterStatType, std::string>& stats,
                 PassiveSkillDef& out) {
    if (!f.IsObject()) return;
    f.OnlyKeys({"name", "id", "skillName", "skillDescription", "iconSkill", "characterStatType", "maxLevel",
                "amountIncrease"});
    ReadUniqueName(f["name"], index.names, out.name);
    ReadUniqueId(f["id"], index, out.id);
    ReadTexts(f, out.skillName, out.skillDescription, out.iconSkill);
    // Both results are kept because the checks further down multiply the two values and must not
    // run on one that failed to read.
    const bool maxOk = ReadInRange(f["maxLevel"], out.maxLevel, 1, kMaxPassiveLevel);
    const bool amountOk = ReadPositive(f["amountIncrease"], out.amountIncrease);

    const Field stat = f["characterStatType"];
    if (!ReadEnum(stat, CharacterStatTypeFromName, "the stat names (REGEN, COOLDOWN, DAMAGE_MULTI, ...)",
                  out.characterStatType)) {
        return;
    }
    const std::string statName = CharacterStatTypeName(out.characterStatType);
    if (!stat.Check(ActsAsPassive(out.characterStatType),
                    statName + " is not raised by a passive skill (MAX_HP, SPEED, ARMOR and COLLECT_RANGE are not)")) {
        return;
    }
    auto [it, fresh] = stats.emplace(out.characterStatType, stat.path());
    stat.Check(fresh, statName + " has a passive already (" + it->second + "); the two would overwrite each other");
    if (!amountOk) return;
    const Field amount = f["amountIncrease"];
    if (out.characterStatType == CharacterStatType::PROJECTILE_COUNT) {
        // The trip through int cuts the fraction, so 2 compares equal and passes, while 1.5 comes
        // back as 1 and is refused.
        amount.Check(out.amountIncrease == static_cast<float>(static_cast<int>(out.amountIncrease)),
                     "must be a whole number for PROJECTILE_COUNT (the fraction would be dropped)");
    }
    const bool capped =
        out.characterStatType == CharacterStatType::COOLDOWN || out.characterStatType == CharacterStatType::ARMOR_MULTI;
    if (capped && maxOk) {
        // The total at the last level is what counts: 0.125 over 4 levels gives 0.5 and passes,
        // 0.25 over 4 gives 1 and fails.
        const float last = out.amountIncrease * static_cast<float>(out.maxLevel);
        amount.Check(last < 1, engine::StrFormat("× maxLevel %d gives %g; %s must stay below 1 at the last level",
                                                 out.maxLevel, last, statName.c_str()));
    }
}

enum class Wanted { Active, Passive, Either };

// A list of template names; a pool list also may not offer a skill twice.
void ReadList(const Field& f, const SkillsDef& defs, const SkillIndex& index, Wanted wanted, bool allowEmptyEntry,
              std::map<std::string, std::string>* pool, std::vector<std::string>& out) {
    // Refused entries stay in out; their errors make LoadSkills return false. The checks on an
    // entry stop at its first failure, so each entry gives at most one error.
    if (!f.Read(out)) return;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const Field entry = f.At(i);
        const std::string& name = out[i];
        // Skipped before the duplicate checks, so several chapters can be empty without counting
        // as repeats of each other.
        if (name.empty()) {
            entry.Check(allowEmptyEntry, "must not be empty");
            continue;
        }
        // A skill left out is no longer among the actives in defs, so it is looked up in leftOut
        // as well; otherwise a list naming it would fail as naming an unknown skill.
        const bool active = defs.FindActive(name) != nullptr || index.leftOut.count(name) > 0;
        const bool passive = defs.FindPassive(name) != nullptr;
        if (!entry.Check(active || passive, "no skill named \"" + name + "\"")) continue;
        if (wanted == Wanted::Active &&
            !entry.Check(active, "\"" + name + "\" is a passive skill; this list takes actives"))
            continue;
        if (wanted == Wanted::Passive &&
            !entry.Check(passive, "\"" + name + "\" is an active skill; this list takes passives"))
            continue;
        // Comes before the pool check, so a repeat within one list is reported as such and not as
        // a clash with another list.
        if (!entry.Check(seen.insert(name).second, "\"" + name + "\" is listed twice")) continue;
        if (pool) {
            // The pool spans several lists: the first list to offer a skill keeps the entry, and a
            // later one gets an error with that path.
            auto [it, fresh] = pool->emplace(name, entry.path());
            entry.Check(fresh, "\"" + name + "\" is in the pool already (" + it->second + ")");
        }
    }
}

// The lists lose the skills left out; a chapter whose skill is left out unlocks nothing.
void DropLeftOut(const std::set<std::string>& leftOut, SkillsDef& out) {
    auto drop = [&](std::vector<std::string>& list) {
        std::vector<std::string> kept;
        for (const std::string& name : list) {
            if (!leftOut.count(name)) kept.push_back(name);
        }
        list = std::move(kept);
    };
    drop(out.firstSessionSkill);
    drop(out.activeSkills);
    drop(out.passiveSkills);
    // Entries are cleared and not removed, since the position is the chapter: if "a" is left out,
    // "a", "b" becomes "", "b", and "b" still belongs to the second chapter.
    for (std::string& name : out.skillByChappter) {
        if (leftOut.count(name)) name.clear();
    }
}

}  // namespace

// Reads actives and passives first, because ReadList looks names up among them, then the lists,
// and drops the skills left out at the end. On false, out may be partly filled. Warnings about
// kinds that are not built do not make it false.
bool LoadSkills(const std::string& dir, const SkillKinds& kinds, SkillsDef& out) {
    FieldErrors errors(kSkillsFile);
    Json doc;
    if (!OpenRoot(dir, errors, doc,
                  {"actives", "passives", "firstSessionSkill", "activeSkills", "passiveSkills", "skillByChappter"})) {
        return false;
    }
    const Field root = RootField(doc, errors);
    SkillIndex index;
    const Field actives = root["actives"];
    if (actives.IsArray()) {
        // Read into a local list first: whether a record is left out is known only once its kind
        // has been read, and only the others move on to out.
        std::vector<ActiveSkillDef> read(actives.size());
        for (std::size_t i = 0; i < actives.size(); ++i) ReadActive(actives.At(i), kinds, index, read[i]);
        for (ActiveSkillDef& def : read) {
            if (!index.leftOut.count(def.name)) out.actives.push_back(std::move(def));
        }
    }
    const Field passives = root["passives"];
    if (passives.IsArray()) {
        std::map<CharacterStatType, std::string> stats;
        out.passives.resize(passives.size());
        for (std::size_t i = 0; i < passives.size(); ++i) ReadPassive(passives.At(i), index, stats, out.passives[i]);
    }

    std::map<std::string, std::string> pool;
    // No pool is passed, so a skill offered as a first choice may also stand in activeSkills.
    ReadList(root["firstSessionSkill"], out, index, Wanted::Active, false, nullptr, out.firstSessionSkill);
    // Counts the names as written, before DropLeftOut: four entries are refused even if one of
    // them is a skill that will be left out.
    root["firstSessionSkill"].Check(
        out.firstSessionSkill.size() <= kMaxFirstSessionSkills,
        "has " + std::to_string(out.firstSessionSkill.size()) + " entries; the first choice shows at most 3");
    // These three lists share one pool, so a skill may stand in only one of them. Their order
    // decides which list is named as the earlier one in an error.
    ReadList(root["activeSkills"], out, index, Wanted::Active, false, &pool, out.activeSkills);
    ReadList(root["passiveSkills"], out, index, Wanted::Passive, false, &pool, out.passiveSkills);
    ReadList(root["skillByChappter"], out, index, Wanted::Either, true, &pool, out.skillByChappter);
    // Has to follow the last ReadList, which still needs the names as the file gives them for its
    // checks and messages.
    DropLeftOut(index.leftOut, out);
    return errors.ok();
}
