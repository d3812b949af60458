// upgrades.json: the main menu's stat upgrades, one button each.
#include <cstdio>
#include <map>

#include "game/content/content_fields.h"
#include "game/content/upgrades_menu.h"

namespace {

// A top level past this would take longer to buy than anyone plays.
constexpr int kMaxMenuUpgradeLevel = 10000;

// A value within the limit passes without touching the field; otherwise the failed check reports
// the error. NaN fails the comparison and is refused too. The limit's text is passed separately,
// so it has to change together with max.
bool AtMost(const Field& f, double value, double max, const char* maxText) {
    return value <= max || f.Check(false, std::string("must be at most ") + maxText);
}

// The bonus shows as "+N%", so only stats that are fractions or multipliers read right.
bool IsPercentStat(CharacterStatType type) {
    // A stat not listed here is refused, so a new percentage stat must be added before the table
    // can use it.
    switch (type) {
        case CharacterStatType::COOLDOWN:
        case CharacterStatType::DAMAGE_MULTI:
        case CharacterStatType::HP_MULTI:
        case CharacterStatType::SPEED_MULTI:
        case CharacterStatType::ARMOR_MULTI:
        case CharacterStatType::COLLECT_RANGE_MULTI:
        case CharacterStatType::AOE_RANGE_MULTI:
        case CharacterStatType::GOLD_MULTI:
        case CharacterStatType::EXP_MULTI: return true;
        default: return false;
    }
}

// Reductions compound towards 100 %; a level that reaches it would make the stat meaningless.
bool IsReduction(CharacterStatType type) {
    return type == CharacterStatType::COOLDOWN || type == CharacterStatType::ARMOR_MULTI;
}

// Reading goes on after a bad value, so one load can report several problems in the same entry.
void ReadUpgrade(const Field& u, std::map<CharacterStatType, std::size_t>& seen, std::size_t index,
                 std::vector<MenuUpgradeDef>& out) {
    if (!u.IsObject()) return;
    u.OnlyKeys({"characterStatType", "label", "IncreaseAmount", "priceBaseUpgGold", "priceIncreaseUpgGold",
                "maxLevel"});
    MenuUpgradeDef def;
    const Field stat = u["characterStatType"];
    if (ReadEnum(stat, CharacterStatTypeFromName, "the stat names (DAMAGE_MULTI, HP_MULTI, ...)",
                 def.characterStatType)) {
        const std::string name = CharacterStatTypeName(def.characterStatType);
        if (stat.Check(IsPercentStat(def.characterStatType),
                       name + " is an absolute stat; the button shows its bonus as a percentage")) {
            // emplace keeps the first index: if entries 0, 2 and 4 name the same stat, the errors
            // on 2 and 4 both point to upgrades[0].
            auto [it, fresh] = seen.emplace(def.characterStatType, index);
            stat.Check(fresh, name + " already has a button (upgrades[" + std::to_string(it->second) + "])");
        }
    }
    ReadName(u["label"], def.label);
    // A fraction per level: 1 would double the stat at every level.
    if (ReadPositive(u["IncreaseAmount"], def.IncreaseAmount)) AtMost(u["IncreaseAmount"], def.IncreaseAmount, 1, "1");
    auto readGold = [](const Field& f, int& out) {
        return f.Read(out) && f.Check(out >= 0, "must not be negative") &&
               AtMost(f, out, kMaxMenuUpgradeGold, "1000000");
    };
    const bool baseOk = readGold(u["priceBaseUpgGold"], def.priceBaseUpgGold);
    const Field step = u["priceIncreaseUpgGold"];
    // Compared only when both prices were read well, so a bad price doesn't bring a second,
    // misleading error. One zero is fine: base 0 with step 50 makes only the start free.
    if (readGold(step, def.priceIncreaseUpgGold) && baseOk) {
        step.Check(def.priceBaseUpgGold > 0 || def.priceIncreaseUpgGold > 0,
                   "is 0 and so is priceBaseUpgGold: every level would be free");
    }
    const Field top = u["maxLevel"];
    if (top.present()) {
        if (top.Read(def.maxLevel) && top.Check(def.maxLevel >= 1, "must be at least 1 (leave it out for no top level)"))
            AtMost(top, def.maxLevel, kMaxMenuUpgradeLevel, "10000");
    }
    // Skipped without a positive IncreaseAmount, since the product would mean nothing. With 0.25 a
    // level, a maxLevel of 3 gives 0.75 and passes, while 4 gives exactly 1 and is refused. When
    // maxLevel is left out there is no field to point at, so the error goes on the whole entry.
    if (IsReduction(def.characterStatType) && def.IncreaseAmount > 0) {
        const Field where = top.present() ? top : u;
        char what[160];
        std::snprintf(what, sizeof what, "%s needs a maxLevel at which IncreaseAmount × maxLevel stays below 1",
                      CharacterStatTypeName(def.characterStatType));
        where.Check(def.maxLevel >= 1 && def.IncreaseAmount * static_cast<float>(def.maxLevel) < 1.0f, what);
    }
    // Added even when a check above failed; the loader's result, not the size of the list, tells
    // whether the table is usable.
    out.push_back(def);
}

}  // namespace

// Clears out first, so loading again replaces the table instead of extending it. On false, out may
// hold entries that failed their checks and must not be used.
bool LoadMenuUpgrades(const std::string& dir, std::vector<MenuUpgradeDef>& out) {
    out.clear();
    FieldErrors errors(kUpgradesFile);
    Json doc;
    if (!OpenRoot(dir, errors, doc, {"upgrades"})) return false;
    const Field list = RootField(doc, errors)["upgrades"];
    if (!list.IsArray()) return false;
    // The count is checked before any entry is read, so a list of seven gives this one error and
    // leaves out empty.
    if (!list.Check(list.size() >= 1 && list.size() <= static_cast<std::size_t>(kMaxMenuUpgrades),
                    "must list 1 to " + std::to_string(kMaxMenuUpgrades) + " upgrades (the menu's grid), got " +
                        std::to_string(list.size())))
        return false;
    // Shared by all entries of this load, which is how duplicates across them are found.
    std::map<CharacterStatType, std::size_t> seen;
    for (std::size_t i = 0; i < list.size(); ++i) ReadUpgrade(list.At(i), seen, i, out);
    return errors.ok();
}
