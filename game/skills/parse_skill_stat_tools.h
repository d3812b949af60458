#pragma once
// The designers' tool for an active skill's eight per-level tables: one spreadsheet row
// per table, cells separated by tabs, cell k the value at level index k. Every table it
// makes has 10 entries; a missing, empty or unfit cell is 0 and cells past the tenth
// are dropped. The game never runs it; it only reads the tables it wrote.
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/skills/base_skill.h"

struct SkillStatTables {
    std::vector<float> dmg, dps, speed, aoe, cooldown;
    std::vector<int> projectileCount, pierceCount;
    std::vector<float> duration;
};

// The rows as pasted, in the order the tables are named.
struct SkillStatRows {
    std::string dmg, dps, speed, aoe, cooldown, projectileCount, pierceCount, duration;
};

class ParseSkillStatTools {
public:
    static constexpr const char* GG_SHEET_ROW_DISTANCE = "\t";
    static constexpr int kTableLength = 10;

    SkillStatRows rows;
    engine::Ref<BaseSkill> skillStat;  // the template to fill; only an active skill is filled

    // Pure: the eight tables the rows give.
    static SkillStatTables Parse(const SkillStatRows& rows);
    // A decimal row ("10\t12.5\t14") or a whole-number row; 1.5 is not a whole number.
    static std::vector<float> ParseDecimalRow(const std::string& row);
    static std::vector<int> ParseWholeRow(const std::string& row);

    // Replaces skillStat's eight tables with those of the rows; nothing when no active skill is chosen.
    void ParseStat();
    // Empties the rows and forgets the skill.
    void ResetStat();
};

// The eight rows from the text of a file of eight lines (dmg, dps, speed, aoe, cooldown,
// projectileCount, pierceCount, duration); blank lines after them are allowed. False,
// with the reason, for any other number of lines.
bool SkillStatRowsFromText(const std::string& text, SkillStatRows& out, std::string& error);
// The tables as lines to paste into a skill of skills.json, one per table: `"dmg": [10, 12, ...],`.
std::string SkillTablesAsJsonLines(const SkillStatTables& tables);
