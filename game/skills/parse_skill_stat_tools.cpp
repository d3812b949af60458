/*
 * Converts pasted spreadsheet rows into fixed-length stat tables and writes those tables either
 * into an active skill or out as JSON lines. A row is split at tabs, its cells are trimmed and
 * checked by a strict number parser, and the values that pass go into a table prefilled with
 * zeros. SkillStatRowsFromText supplies the rows from a text, Parse builds the eight tables, and
 * ParseStat moves them into the chosen skill. A bad cell is not reported; a wrong line count is.
 */
#include "game/skills/parse_skill_stat_tools.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "game/skills/active_skill.h"

namespace {

// A plain range test works for negative char values too, which std::isdigit does not accept.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Spreadsheets pad cells and end lines with a carriage return; neither is part of a number.
std::string Trimmed(const std::string& cell) {
    const char* blanks = " \r\n";
    const std::size_t first = cell.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    // For " 12\r" first is 1 and the last kept character is at 2, so the length is 2 and the
    // result "12".
    return cell.substr(first, cell.find_last_not_of(blanks) - first + 1);
}

// Every cell, empty ones included: "a\t\tb" is three cells.
std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = row.find(ParseSkillStatTools::GG_SHEET_ROW_DISTANCE, start);
        // The rest after the last tab is a cell too, so an empty row gives one empty cell and a
        // trailing tab adds one.
        if (tab == std::string::npos) {
            cells.push_back(row.substr(start));
            return cells;
        }
        cells.push_back(row.substr(start, tab - start));
        start = tab + 1;
    }
}

// Optional sign, digits, optional fraction, optional exponent: no words, hex or blanks inside.
bool ParseDecimal(const std::string& text, float& out) {
    // The scan vets the whole text first, because strtof alone would accept "inf" or "0x10" and
    // would read "12abc" as 12. "5." and ".5" pass, since a digit on either side of the point is
    // enough; "." fails.
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        std::size_t expDigits = 0;
        while (i < text.size() && IsDigit(text[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    if (i != text.size()) return false;
    // strtof sets errno on a range error but does not clear it on success, so an old value would
    // reject a good number. A text such as "1e50" fits the pattern yet is refused here.
    errno = 0;
    const float v = std::strtof(text.c_str(), nullptr);
    if (errno != 0 || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool ParseWhole(const std::string& text, int& out) {
    // The digit reader takes a minus sign but no plus sign.
    const std::size_t from = (!text.empty() && text[0] == '+') ? 1 : 0;
    // from is where from_chars starts and digitsFrom where the digits must start: 1 and 1 for
    // "+7", 0 and 1 for "-7". The digit check also refuses "+-7", which from_chars would read as
    // -7 once the plus is skipped.
    const std::size_t digitsFrom = (from == 0 && !text.empty() && text[0] == '-') ? 1 : from;
    if (digitsFrom >= text.size()) return false;
    for (std::size_t k = digitsFrom; k < text.size(); ++k)
        if (!IsDigit(text[k])) return false;
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data() + from, text.data() + text.size(), v);
    // An out-of-range number such as 3000000000 sets ec where int has 32 bits, and the cell stays
    // 0.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = v;
    return true;
}

template <class T, class Parse>
std::vector<T> ParseRow(const std::string& row, Parse parse) {
    std::vector<T> table(ParseSkillStatTools::kTableLength, T{});
    const std::vector<std::string> cells = Cells(row);
    // The index advances even when a cell fails, so later values keep their level: "10\t\tx\t14"
    // gives 10, 0, 0, 14 and then zeros.
    for (std::size_t k = 0; k < cells.size() && k < table.size(); ++k) {
        T v{};
        if (parse(Trimmed(cells[k]), v)) table[k] = v;
    }
    return table;
}

template <class T>
void AppendJsonLine(std::ostringstream& out, const char* name, const std::vector<T>& table) {
    out << '"' << name << "\": [";
    for (std::size_t k = 0; k < table.size(); ++k) {
        if (k) out << ", ";
        out << table[k];
    }
    // Every line ends in a comma: the lines go among a skill's other fields.
    out << "],\n";
}

}  // namespace

std::vector<float> ParseSkillStatTools::ParseDecimalRow(const std::string& row) {
    return ParseRow<float>(row, ParseDecimal);
}

std::vector<int> ParseSkillStatTools::ParseWholeRow(const std::string& row) { return ParseRow<int>(row, ParseWhole); }

SkillStatTables ParseSkillStatTools::Parse(const SkillStatRows& rows) {
    SkillStatTables t;
    t.dmg = ParseDecimalRow(rows.dmg);
    t.dps = ParseDecimalRow(rows.dps);
    t.speed = ParseDecimalRow(rows.speed);
    t.aoe = ParseDecimalRow(rows.aoe);
    t.cooldown = ParseDecimalRow(rows.cooldown);
    t.projectileCount = ParseWholeRow(rows.projectileCount);
    t.pierceCount = ParseWholeRow(rows.pierceCount);
    t.duration = ParseDecimalRow(rows.duration);
    return t;
}

void ParseSkillStatTools::ParseStat() {
    // The cast also gives null for an unset skillStat, so both cases leave without a change.
    auto* skill = dynamic_cast<ActiveSkill*>(skillStat.get());
    if (!skill) return;
    SkillStatTables t = Parse(rows);
    skill->dmg = std::move(t.dmg);
    skill->dps = std::move(t.dps);
    skill->speed = std::move(t.speed);
    skill->aoe = std::move(t.aoe);
    skill->cooldown = std::move(t.cooldown);
    skill->projectileCount = std::move(t.projectileCount);
    skill->pierceCount = std::move(t.pierceCount);
    skill->duration = std::move(t.duration);
}

void ParseSkillStatTools::ResetStat() {
    rows = SkillStatRows{};
    skillStat = nullptr;
}

std::string SkillTablesAsJsonLines(const SkillStatTables& t) {
    std::ostringstream out;
    AppendJsonLine(out, "dmg", t.dmg);
    AppendJsonLine(out, "dps", t.dps);
    AppendJsonLine(out, "speed", t.speed);
    AppendJsonLine(out, "aoe", t.aoe);
    AppendJsonLine(out, "cooldown", t.cooldown);
    AppendJsonLine(out, "projectileCount", t.projectileCount);
    AppendJsonLine(out, "pierceCount", t.pierceCount);
    AppendJsonLine(out, "duration", t.duration);
    return out.str();
}

// Splits at line feeds; a carriage return stays in the row and is trimmed later, cell by cell. A
// final line feed adds no extra line. Blank lines are dropped only beyond the eighth, so an empty
// row among the eight still counts and yields a table of zeros.
bool SkillStatRowsFromText(const std::string& text, SkillStatRows& out, std::string& error) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    while (lines.size() > 8 && Trimmed(lines.back()).empty()) lines.pop_back();
    if (lines.size() != 8) {
        error = "has " + std::to_string(lines.size()) +
                " lines; it needs eight rows: dmg, dps, speed, aoe, cooldown, projectileCount, pierceCount, duration";
        return false;
    }
    // This order assigns line i to its table and must match the order named in the error text. out
    // is not touched until the line count has been accepted.
    std::string* rows[] = {&out.dmg,      &out.dps,      &out.speed,       &out.aoe,
                           &out.cooldown, &out.projectileCount, &out.pierceCount, &out.duration};
    for (std::size_t i = 0; i < lines.size(); ++i) *rows[i] = lines[i];
    return true;
}
