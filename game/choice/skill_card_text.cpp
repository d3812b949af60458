/*
 * Builds the description and level strings of an option card by comparing the values at the level
 * the pick starts from with those one level up. Active skills read both values from their level
 * tables, one line per table that changes; boost passives multiply one amount by the level. An
 * owned active counts from level 0 and an owned passive from 1, so the level shown is computed
 * differently for each. Values pass through a number form and then Highlight.
 */
#include "game/choice/skill_card_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "game/persistence/number_text.h"
#include "game/skills/active_skill.h"
#include "game/skills/skill_passive_boost_attribute.h"

namespace {

// The shortest digits that read back to the same float, written out without an exponent
// for the sizes a card shows ("10", "0.25", "1.5").
std::string Plain(float v) {
    // NaN would fail both size tests below and reach the cast to int, which is undefined for it.
    if (!std::isfinite(v)) return Talvane::ShortestText(v);
    char buf[64];
    int digits = 1;
    // Nine significant digits identify any float, so that precision needs no test: digits simply
    // ends at 9 when nothing shorter reads back equal.
    for (; digits < 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    const float size = std::fabs(v);
    // Zero is let through because its exponent is set by hand below; its log10 would be minus
    // infinity.
    if (size != 0.0f && (size >= 1e15f || size < 1e-5f)) return Talvane::ShortestText(v);
    const int exponent = size == 0.0f ? 0 : static_cast<int>(std::floor(std::log10(static_cast<double>(size))));
    // 0.25 needs two digits and has exponent -1, which gives 2 decimals; 10 needs one digit and
    // has exponent 1, which gives -1 and is raised to 0.
    const int decimals = digits - 1 - exponent > 0 ? digits - 1 - exponent : 0;
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
    return buf;
}
std::string Plain(int v) { return std::to_string(v); }

// One decimal, always.
std::string OneDecimal(float v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
    return buf;
}

// Whole, a half going to the even neighbour.
std::string Whole(float v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(std::nearbyint(v)));
    return buf;
}

std::string LevelText(int level) { return "等级." + std::to_string(level); }

template <class T>
void AddLine(std::vector<std::string>& lines, const char* label, const std::vector<T>& table, std::size_t at) {
    // Without a next entry there is nothing to compare, so an empty table or one at its last level
    // adds no line. With {10, 12, 12}, at 0 gives 10 -> 12 and at 1 gives nothing.
    if (at + 1 >= table.size() || table[at] == table[at + 1]) return;
    lines.push_back(std::string(label) + Highlight(Plain(table[at])) + " -> " + Highlight(Plain(table[at + 1])));
}

enum class Form { OneDecimal, Whole, Plain };

// For a percent stat, between carries the first value's percent sign and PassiveCardText appends
// the second one's.
struct PassiveLine {
    const char* label;
    Form form;
    bool percent;
    const char* between;  // what comes between the two values
};

// The label and number form per stat; nullptr label: the stat has no text.
PassiveLine LineFor(CharacterStatType type) {
    switch (type) {
        case CharacterStatType::REGEN: return {"恢复: ", Form::OneDecimal, true, "%-> "};
        case CharacterStatType::PROJECTILE_COUNT: return {"弹药数量: ", Form::Plain, false, " -> "};
        case CharacterStatType::COOLDOWN: return {"冷却减少: ", Form::Whole, true, "% -> "};
        case CharacterStatType::DAMAGE_MULTI: return {"伤害: ", Form::Whole, true, "% -> "};
        case CharacterStatType::HP_MULTI: return {"HP increase: ", Form::Whole, true, "% -> "};
        case CharacterStatType::SPEED_MULTI: return {"Speed: ", Form::OneDecimal, true, "% -> "};
        case CharacterStatType::ARMOR_MULTI: return {"减少伤害: ", Form::Whole, true, "% -> "};
        case CharacterStatType::COLLECT_RANGE_MULTI: return {"收集范围: ", Form::Whole, true, "% -> "};
        case CharacterStatType::AOE_RANGE_MULTI: return {"效果半径: ", Form::Whole, true, "% -> "};
        case CharacterStatType::GOLD_MULTI: return {"Gold increase: ", Form::Whole, true, "% -> "};
        case CharacterStatType::EXP_MULTI: return {"Exp increase: ", Form::Whole, true, "% -> "};
        default: return {nullptr, Form::Plain, false, ""};
    }
}

std::string Shown(Form form, float v) {
    switch (form) {
        case Form::OneDecimal: return OneDecimal(v);
        case Form::Whole: return Whole(v);
        case Form::Plain: break;
    }
    return Plain(v);
}

}  // namespace

std::string GoldCardText(float amount) {
    std::string out = "+";
    out.append(Plain(amount));
    out.append(" Gold");
    return out;
}

std::string Highlight(const std::string& value) { return "<color=yellow>" + value + "</color>"; }

SkillCardText ActiveCardText(const ActiveSkill& skill, int ownedLevel, bool chain) {
    // A new skill has no earlier level to compare with, so its own description takes the place of
    // the table lines.
    if (ownedLevel < 0) return {skill.skillDescription, "Lv.1"};
    const int level = ownedLevel;
    const std::size_t at = static_cast<std::size_t>(level < 0 ? 0 : level);
    std::vector<std::string> lines;
    AddLine(lines, "伤害: ", skill.dmg, at);
    AddLine(lines, "Dps: ", skill.dps, at);
    AddLine(lines, "Speed: ", skill.speed, at);
    AddLine(lines, "效果半径: ", skill.aoe, at);
    AddLine(lines, "Cooldown: ", skill.cooldown, at);
    AddLine(lines, "弹药: ", skill.projectileCount, at);
    AddLine(lines, chain ? "跳转目标: " : "穿透目标: ", skill.pierceCount, at);
    AddLine(lines, "Duration: ", skill.duration, at);
    std::string description;
    for (std::size_t i = 0; i < lines.size(); ++i) description += (i ? "\n" : "") + lines[i];
    // Levels are stored from 0 but shown from 1: stored level 0 is shown as 1, so the pick leads
    // to 2.
    return {description, LevelText(level + 2)};
}

SkillCardText PassiveCardText(const PassiveSkill& skill, int ownedLevel) {
    const int L = ownedLevel;
    const auto* boost = dynamic_cast<const SkillPassiveBoostAttribute*>(&skill);
    // The amount is read only from a boost; another kind of passive gets two empty strings, its
    // level included.
    if (!boost) return {"", ""};
    const float a = boost->amountIncrease;
    const PassiveLine line = LineFor(boost->characterStatType);
    SkillCardText out{"", LevelText(L + 1)};
    // A stat without a label still shows the level.
    if (!line.label) return out;
    // The same single-precision products the stat itself is made of.
    float before = a * static_cast<float>(L);
    float after = a * static_cast<float>(L + 1);
    // Percent stats hold fractions: 0.1 for DAMAGE_MULTI gives 10% -> 20% at level 1, and 0% ->
    // 10% at level 0, when the passive is not owned.
    if (line.percent) {
        before *= 100.0f;
        after *= 100.0f;
    }
    out.description = std::string(line.label) + Highlight(Shown(line.form, before)) + line.between +
                      Highlight(Shown(line.form, after)) + (line.percent ? "%" : "");
    return out;
}
