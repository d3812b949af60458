#pragma once
// The designers' tool for an active skill's eight per-level tables: one spreadsheet row
// per table, cells separated by tabs, cell k the value at level index k. The dmg row's
// cells are the skill's levels, so every other row must have as many; a row of another
// length or a cell that cannot be read is a problem, and problems give no tables at all.
// Numbers read and print the same in every locale. The game never runs it; it only
// reads the tables it wrote.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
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

// Something in the rows that keeps the tables from being written.
struct SkillStatProblem {
    int row = 0;          // from 1, in the order of SkillStatRows
    std::string rowName;  // "dmg", ..., "duration"
    int column = 0;       // the cell, from 1; 0: the row as a whole (its length)
    std::string what;     // "'1,5' is not a number"
};
// "row 6 (projectileCount), column 2: '1.5' is not a whole number"
std::string DescribeSkillStatProblem(const SkillStatProblem& problem);

struct SkillStatParse {
    SkillStatTables tables;  // empty tables unless there is no problem
    std::vector<SkillStatProblem> problems;  // in row order, then column order
    bool ok() const { return problems.empty(); }
};

class ParseSkillStatTools {
public:
    static constexpr const char* GG_SHEET_ROW_DISTANCE = "\t";

    SkillStatRows rows;
    engine::Ref<BaseSkill> skillStat;  // the template to fill; only an active skill is filled
    std::vector<SkillStatProblem> problems;  // what kept the last ParseStat from filling it

    // Pure: the eight tables the rows give, or what is wrong with them.
    static SkillStatParse Parse(const SkillStatRows& rows);
    // One cell, blanks and a line end around it allowed. A decimal: optional sign, digits,
    // optional fraction and exponent ("12.5", ".5", "1e2"); a whole number: optional sign
    // and digits only, so 1.5 and 3.0 are not whole. Nothing for any other text or a value
    // beyond the type.
    static std::optional<float> ReadDecimalCell(std::string_view cell);
    static std::optional<int> ReadWholeCell(std::string_view cell);

    // Replaces skillStat's eight tables with those of the rows and returns true; false,
    // leaving the skill untouched, when no active skill is chosen or the rows have problems.
    bool ParseStat();
    // Empties the rows and the problems and forgets the skill.
    void ResetStat();
};

// The whole text of the file at path, when it is a regular file of at most kMaxSkillStatFileBytes;
// false, with the reason ("is a folder", ...), for anything else. A sheet of eight rows is
// far smaller; the cap keeps a device or a huge file from filling memory.
constexpr std::size_t kMaxSkillStatFileBytes = 1u << 20;
bool ReadSkillStatFile(const std::string& path, std::string& text, std::string& error);
// The eight rows from the text of a file of eight lines (dmg, dps, speed, aoe, cooldown,
// projectileCount, pierceCount, duration); blank lines after them are allowed. False,
// with the reason, for any other number of lines.
bool SkillStatRowsFromText(const std::string& text, SkillStatRows& out, std::string& error);
// The tables as lines to paste into a skill of skills.json, one per table: `"dmg": [10, 12.5, 14],`.
// Each number is the shortest decimal that reads back as the same value, never with an exponent.
std::string SkillTablesAsJsonLines(const SkillStatTables& tables);
