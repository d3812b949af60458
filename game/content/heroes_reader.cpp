// heroes.json: the ten heroes, by id.
#include <algorithm>
#include <array>
#include <set>

#include "game/content/asset_loader.h"
#include "game/content/asset_readers.h"
#include "game/content/content_fields.h"

namespace {

constexpr int kHeroLevels = 10;
// Each video is watched whole; more than this would never be reached.
constexpr int kMaxVideosToUnlock = 1000;
// One entry for each level-bonus row. The array's size also decides which rows get the fixed
// check: rows past it, here the third, get the range check instead.
constexpr std::array<int, 2> kFixedRowUnlocks = {1, 6};

// Space to tilde. Bytes of UTF-8 text beyond ASCII fail whether char is signed (they are negative,
// below 0x20) or unsigned (above 0x7e). An empty string passes.
bool IsPlainAscii(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
}

// The match is exact, so "Coin" fails, and on false out keeps its old value.
bool TypeUnlockFromName(const std::string& name, TypeUnlock& out) {
    if (name == "free") out = TypeUnlock::free;
    else if (name == "coin") out = TypeUnlock::coin;
    else if (name == "ads") out = TypeUnlock::ads;
    else return false;
    return true;
}

// Faults are reported through the fields and reading goes on where it can, so one load can list
// several. The early returns are for shapes whose entries could not be read sensibly.
void ReadLevelTable(const Field& f, CharacterBaseStat& out) {
    if (!f.IsObject()) return;
    f.OnlyKeys({"maxLevel", "abilities"});
    // The hero view counts ten levels (stored 0..9, with its price rule and "Max Upgrade" at 9).
    const bool levelOk = f["maxLevel"].Read(out.maxLevel) &&
                         f["maxLevel"].Check(out.maxLevel == kHeroLevels, "must be " + std::to_string(kHeroLevels) +
                                                                              " (the hero view shows ten levels)");
    const Field abilities = f["abilities"];
    if (!abilities.IsArray()) return;
    // Two level bonuses and the max-level reward: the hero view has three ability rows.
    if (!abilities.Check(abilities.size() == 3, "expected 3 entries (two level bonuses, then the max-level reward), got " +
                                                    std::to_string(abilities.size()))) {
        return;
    }
    // Moves up only on a level that passed its check, so a bad row does not cause a second error
    // in the next. With rows at 1 and 6 the third must lie in 6..10; if the second wrongly says 7,
    // the lower bound stays 1.
    int previousUnlock = 1;
    for (std::size_t i = 0; i < abilities.size(); ++i) {
        const Field a = abilities.At(i);
        if (!a.IsObject()) continue;
        a.OnlyKeys({"ability", "buff", "unlockLevel"});
        Ability ability{};
        float buff = 0;
        int unlock = 0;
        ReadEnum(a["ability"], AbilityFromName, "the Ability names (MaxHp, Damage, Gold, ...)", ability);
        // A share (0.02 is 2 %) or a count of projectiles.
        ReadInRange(a["buff"], buff, 0.0f, 100.0f);
        // The view scales row 0 from level 1 and row 1 from level 6 (by level − 4).
        const bool unlockRead = a["unlockLevel"].Read(unlock);
        if (unlockRead && i < kFixedRowUnlocks.size()) {
            if (a["unlockLevel"].Check(unlock == kFixedRowUnlocks[i],
                                       "must be " + std::to_string(kFixedRowUnlocks[i]) + " (the hero view's row " +
                                           std::to_string(i) + " counts from that level)"))
                previousUnlock = unlock;
        } else if (unlockRead && levelOk) {
            // Reached only when maxLevel passed its own check, because it is the upper bound here
            // and a wrong one would give a misleading message.
            if (a["unlockLevel"].Check(unlock >= previousUnlock && unlock <= out.maxLevel,
                                       "must lie in " + std::to_string(previousUnlock) + ".." +
                                           std::to_string(out.maxLevel) + " (entries unlock in order)")) {
                previousUnlock = unlock;
            }
        }
        // Pushed even after a failed check, so the three lists stay parallel: index i means the
        // same ability in each.
        out.arrAbility.push_back(ability);
        out.arrAbilityBuff.push_back(buff);
        out.arrAbilityLevelUnlock.push_back(unlock);
    }
}

// The names set is shared by the calls for all heroes, which is how a repeated name is noticed.
void ReadHero(const Field& f, std::size_t index, std::set<std::string>& names, HeroDef& out) {
    if (!f.IsObject()) return;
    f.OnlyKeys({"id", "heroName", "displayName", "typeUnlock", "coinUnlock", "maxAdsUnlock", "baseStat",
                "characterData", "look"});
    HeroStatData& hero = out.data;
    if (f["id"].Read(hero.id)) {
        f["id"].Check(hero.id == static_cast<int>(index),
                      "must be " + std::to_string(index) + " (heroes are listed by id)");
    }
    // The chain stops at the first fault, so an unfit name never enters the set. insert().second
    // is false when the name was already there.
    if (ReadName(f["heroName"], hero.heroName) &&
        f["heroName"].Check(IsPlainAscii(hero.heroName), "must be plain ASCII (it is part of stored keys)")) {
        f["heroName"].Check(names.insert(hero.heroName).second, "\"" + hero.heroName + "\" is used twice");
    }
    hero.name = hero.heroName;
    // Assigned before the optional read, so heroName stands in when the file gives no displayName.
    out.displayName = hero.heroName;
    f["displayName"].ReadOptional(out.displayName);
    ReadEnum(f["typeUnlock"], TypeUnlockFromName, "free, coin, ads", hero.typeUnlock);
    if (f["coinUnlock"].ReadOptional(hero.coinUnlock)) {
        // Depends on typeUnlock, which is therefore read first: a price of 0 fails for a coin hero
        // and passes for a free one. The && reports at most one fault per value.
        f["coinUnlock"].Check(hero.typeUnlock != TypeUnlock::coin ? hero.coinUnlock >= 0 : hero.coinUnlock > 0,
                              "a coin hero needs a price above 0") &&
            CheckAtMost(f["coinUnlock"], hero.coinUnlock, kMaxAuthoredAmount);
    }
    if (f["maxAdsUnlock"].ReadOptional(hero.maxAdsUnlock)) {
        f["maxAdsUnlock"].Check(hero.typeUnlock != TypeUnlock::ads ? hero.maxAdsUnlock >= 0 : hero.maxAdsUnlock > 0,
                                "an ads hero needs at least one video") &&
            CheckAtMost(f["maxAdsUnlock"], hero.maxAdsUnlock, kMaxVideosToUnlock);
    }
    ReadStat(f["baseStat"], hero.baseStat);
    ReadLevelTable(f["characterData"], hero.characterData);
    ReadModel(f["look"], out.look);
}

}  // namespace

// False when the file cannot be opened or any fault was recorded; out may then be partly filled,
// so use it only on true.
bool LoadHeroes(const std::string& dir, std::vector<HeroDef>& out) {
    FieldErrors errors(kHeroesFile);
    Json doc;
    if (!OpenRoot(dir, errors, doc, {"heroes"})) return false;
    const Field heroes = RootField(doc, errors)["heroes"];
    if (heroes.IsArray() && heroes.Check(heroes.size() == kHeroCount, "expected " + std::to_string(kHeroCount) +
                                                                          " heroes, got " +
                                                                          std::to_string(heroes.size()))) {
        std::set<std::string> names;
        // Sized up front so that each hero is read in place, at the index its id must equal.
        out.resize(heroes.size());
        for (std::size_t i = 0; i < heroes.size(); ++i) ReadHero(heroes.At(i), i, names, out[i]);
    }
    return errors.ok();
}
