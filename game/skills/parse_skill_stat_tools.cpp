/*
 * Turns pasted spreadsheet rows into typed tables and prints tables back as JSON lines.
 * ReadSkillStatFile and SkillStatRowsFromText bring a file's text to eight row strings; Parse then
 * hands each row to ReadRow, which splits it with Cells and reads each cell with ReadCell. Faults
 * are gathered in a list rather than ending the parse, so one run shows them together. The dmg row
 * has to be read first, because its cell count is the measure for the other rows. ParseStat moves
 * the tables into the skill only when that list is empty.
 */
#include "game/skills/parse_skill_stat_tools.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <type_traits>

#include "game/skills/active_skill.h"

namespace {

// A plain comparison, since std::isdigit is undefined for negative char values, which bytes of
// pasted UTF-8 text can be.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Spreadsheets pad cells and end lines with a carriage return; neither is part of a number.
std::string_view Trimmed(std::string_view cell) {
    const char* blanks = " \r\n";
    const std::size_t first = cell.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return cell.substr(first, cell.find_last_not_of(blanks) - first + 1);
}

// Every cell, empty ones included ("a\t\tb" is three cells); a blank row has none.
std::vector<std::string_view> Cells(std::string_view row) {
    // The views point into row's own characters, so the string behind it must outlive them.
    std::vector<std::string_view> cells;
    // Trimmed does not strip tabs, so a row of two tabs alone is not blank: it gives three empty
    // cells.
    if (Trimmed(row).empty()) return cells;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = row.find(ParseSkillStatTools::GG_SHEET_ROW_DISTANCE, start);
        if (tab == std::string_view::npos) {
            // The text after the last tab is a cell even when empty: "10\t" gives two cells.
            cells.push_back(Trimmed(row.substr(start)));
            return cells;
        }
        cells.push_back(Trimmed(row.substr(start, tab - start)));
        start = tab + 1;
    }
}

enum class CellFault { None, Empty, NotANumber, OutOfRange };

// The digit readers take a minus sign but no plus sign.
std::string_view WithoutPlus(std::string_view text) {
    return !text.empty() && text[0] == '+' ? text.substr(1) : text;
}

// Optional sign, digits, optional fraction, optional exponent: no words, hex or blanks inside.
bool LooksDecimal(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    // Counts digits on both sides of the point together, so "5." and ".5" pass while "." and "-"
    // fail.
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
    // Anything left over fails the whole text: "1,5" stops at the comma with i at 1 of 3.
    return i == text.size();
}

bool LooksWhole(std::string_view text) {
    const std::size_t from = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    // Refuses empty text and a lone sign, which the loop below would let through for want of a
    // character to check.
    if (from >= text.size()) return false;
    for (std::size_t k = from; k < text.size(); ++k)
        if (!IsDigit(text[k])) return false;
    return true;
}

// from_chars, unlike strtof and the streams, ignores the locale: "1.5" is one and a half everywhere.
template <class T>
CellFault ReadCell(std::string_view cell, T& out) {
    const std::string_view text = Trimmed(cell);
    if (text.empty()) return CellFault::Empty;
    // The shape is checked first because from_chars would read "inf" and "nan" as floats.
    const bool shaped = std::is_integral_v<T> ? LooksWhole(text) : LooksDecimal(text);
    if (!shaped) return CellFault::NotANumber;
    // Comes after the shape check, which allows one sign only; otherwise "+-5" would lose its plus
    // and read as -5.
    const std::string_view digits = WithoutPlus(text);
    T v{};
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    // The shape was right but the value does not fit, as with 2147483648 for a 32-bit int or 1e39
    // for a float.
    if (ec == std::errc::result_out_of_range) return CellFault::OutOfRange;
    if (ec != std::errc() || end != digits.data() + digits.size()) return CellFault::NotANumber;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(v)) return CellFault::OutOfRange;
    }
    // Written only on success, so after a fault the caller's value is as it was.
    out = v;
    return CellFault::None;
}

// T only chooses the wording and cannot be deduced from the arguments, so callers must name it.
template <class T>
std::string FaultText(CellFault fault, std::string_view cell) {
    std::string quoted = "'";
    quoted.append(Trimmed(cell)).append("'");
    const char* kind = std::is_integral_v<T> ? "a whole number" : "a number";
    switch (fault) {
        case CellFault::Empty:
            return std::string("is empty; it needs ") + kind;
        case CellFault::NotANumber:
            return quoted + " is not " + kind;
        case CellFault::OutOfRange:
            return quoted + " is out of range";
        case CellFault::None:
            break;
    }
    return {};
}

// Indexed by the number Parse gives each ReadRow call, 0 to 7; a problem's row number is that
// index plus one.
constexpr const char* kRowNames[] = {"dmg",      "dps",           "speed",       "aoe",
                                     "cooldown", "projectileCount", "pierceCount", "duration"};

// One row into its table; problems go to the list, numbered as the designer sees them.
template <class T>
void ReadRow(int index, std::string_view row, std::size_t levels, std::vector<T>& table,
             std::vector<SkillStatProblem>& problems) {
    const std::string name = kRowNames[index];
    const std::vector<std::string_view> cells = Cells(row);
    // The dmg row sets the level count, so levels is ignored for it. When it is empty the count is
    // 0, and every other row that has cells is reported as well.
    if (index == 0 && cells.empty()) {
        problems.push_back({index + 1, name, 0, "is empty; its cells are the skill's levels, one each"});
    } else if (index > 0 && cells.size() != levels) {
        problems.push_back({index + 1, name, 0,
                            "has " + std::to_string(cells.size()) + " cells; dmg has " + std::to_string(levels) +
                                ", one per level, and every row needs as many"});
    }
    // Cells are read even when their number is wrong, so the bad ones in such a row are reported
    // in the same run.
    table.assign(cells.size(), T{});
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const CellFault fault = ReadCell(cells[k], table[k]);
        if (fault != CellFault::None) {
            problems.push_back({index + 1, name, static_cast<int>(k) + 1, FaultText<T>(fault, cells[k])});
        }
    }
}

template <class T>
void AppendJsonLine(std::string& out, const char* name, const std::vector<T>& table) {
    out += '"';
    out += name;
    out += "\": [";
    for (std::size_t k = 0; k < table.size(); ++k) {
        // The separator goes before each value but the first; an empty table prints as [].
        if (k) out += ", ";
        // The shortest text that reads back as the same value, in no locale's notation; fixed,
        // since a designer reads 10000000 at a glance and 1e+07 not. The largest float takes 39 digits.
        char text[128];
        std::to_chars_result r;
        if constexpr (std::is_floating_point_v<T>) {
            r = std::to_chars(text, text + sizeof text, table[k], std::chars_format::fixed);
        } else {
            r = std::to_chars(text, text + sizeof text, table[k]);
        }
        const auto [end, ec] = r;
        // to_chars writes no terminating zero, so end marks where the number stops.
        out.append(text, ec == std::errc() ? end : text);
    }
    // Every line ends in a comma: the lines go among a skill's other fields.
    out += "],\n";
}

}  // namespace

std::string DescribeSkillStatProblem(const SkillStatProblem& p) {
    std::string text = "row " + std::to_string(p.row) + " (" + p.rowName + ")";
    // Column 0 adds neither column nor colon, so the text runs on as a sentence: "row 2 (dps) has
    // 3 cells; ...".
    if (p.column > 0) text += ", column " + std::to_string(p.column) + ":";
    return text + " " + p.what;
}

std::optional<float> ParseSkillStatTools::ReadDecimalCell(std::string_view cell) {
    float v = 0;
    if (ReadCell(cell, v) != CellFault::None) return std::nullopt;
    return v;
}

std::optional<int> ParseSkillStatTools::ReadWholeCell(std::string_view cell) {
    // The int makes ReadCell apply LooksWhole, so "3.0" gives nothing here although
    // ReadDecimalCell reads it as 3.
    int v = 0;
    if (ReadCell(cell, v) != CellFault::None) return std::nullopt;
    return v;
}

SkillStatParse ParseSkillStatTools::Parse(const SkillStatRows& rows) {
    SkillStatParse r;
    SkillStatTables& t = r.tables;
    std::vector<SkillStatProblem>& p = r.problems;
    ReadRow(0, rows.dmg, 0, t.dmg, p);
    // Counts unreadable cells too, so a typo in dmg does not make the other rows look too long.
    const std::size_t levels = t.dmg.size();
    ReadRow(1, rows.dps, levels, t.dps, p);
    ReadRow(2, rows.speed, levels, t.speed, p);
    ReadRow(3, rows.aoe, levels, t.aoe, p);
    ReadRow(4, rows.cooldown, levels, t.cooldown, p);
    ReadRow(5, rows.projectileCount, levels, t.projectileCount, p);
    ReadRow(6, rows.pierceCount, levels, t.pierceCount, p);
    ReadRow(7, rows.duration, levels, t.duration, p);
    // Half a table is worse than none: it would be pasted as if whole.
    if (!r.ok()) t = SkillStatTables{};
    return r;
}

bool ParseSkillStatTools::ParseStat() {
    // Cleared before the skill is checked, so false with an empty list means that no active skill
    // was chosen.
    problems.clear();
    auto* skill = dynamic_cast<ActiveSkill*>(skillStat.get());
    if (!skill) return false;
    SkillStatParse parsed = Parse(rows);
    if (!parsed.ok()) {
        problems = std::move(parsed.problems);
        return false;
    }
    // Reached only without problems, so the skill's eight tables change together or not at all.
    SkillStatTables& t = parsed.tables;
    skill->dmg = std::move(t.dmg);
    skill->dps = std::move(t.dps);
    skill->speed = std::move(t.speed);
    skill->aoe = std::move(t.aoe);
    skill->cooldown = std::move(t.cooldown);
    skill->projectileCount = std::move(t.projectileCount);
    skill->pierceCount = std::move(t.pierceCount);
    skill->duration = std::move(t.duration);
    return true;
}

void ParseSkillStatTools::ResetStat() {
    rows = SkillStatRows{};
    problems.clear();
    skillStat = nullptr;
}

std::string SkillTablesAsJsonLines(const SkillStatTables& t) {
    std::string out;
    AppendJsonLine(out, "dmg", t.dmg);
    AppendJsonLine(out, "dps", t.dps);
    AppendJsonLine(out, "speed", t.speed);
    AppendJsonLine(out, "aoe", t.aoe);
    AppendJsonLine(out, "cooldown", t.cooldown);
    AppendJsonLine(out, "projectileCount", t.projectileCount);
    AppendJsonLine(out, "pierceCount", t.pierceCount);
    AppendJsonLine(out, "duration", t.duration);
    return out;
}

bool SkillStatRowsFromText(const std::string& text, SkillStatRows& out, std::string& error) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A newline at the very end starts no further line, so eight rows give eight lines with or
    // without it.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        // A carriage return stays on the line here; Trimmed drops it later.
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    while (lines.size() > 8 && Trimmed(lines.back()).empty()) lines.pop_back();
    // Blank lines were dropped only beyond the eighth, so a blank duration row still counts here
    // and is left for Parse to report.
    if (lines.size() != 8) {
        error = "has " + std::to_string(lines.size()) +
                " lines; it needs eight rows: dmg, dps, speed, aoe, cooldown, projectileCount, pierceCount, duration";
        return false;
    }
    std::string* rows[] = {&out.dmg,      &out.dps,      &out.speed,       &out.aoe,
                           &out.cooldown, &out.projectileCount, &out.pierceCount, &out.duration};
    // out is filled only once the count is right, so a failure leaves it untouched.
    for (std::size_t i = 0; i < lines.size(); ++i) *rows[i] = lines[i];
    return true;
}

bool ReadSkillStatFile(const std::string& path, std::string& text, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Comes before the ec test because status may set ec for a missing path too, which would then
    // be reported as unreadable.
    if (status.type() == fs::file_type::not_found) {
        error = "does not exist";
        return false;
    }
    if (ec) {
        error = "cannot be read: " + ec.message();
        return false;
    }
    // A folder is not a regular file either; testing it first gives the clearer reason.
    if (fs::is_directory(status)) {
        error = "is a folder; it needs a file of eight rows";
        return false;
    }
    // Checked before opening: a pipe would block and a device like /dev/zero never ends.
    if (!fs::is_regular_file(status)) {
        error = "is not a regular file";
        return false;
    }
    const std::string tooLarge = "is larger than " + std::to_string(kMaxSkillStatFileBytes >> 20) +
                                 " MB; a sheet of eight rows is far smaller";
    const std::uintmax_t size = fs::file_size(path, ec);
    // A failure to get the size is let pass, since the read below has its own cap.
    if (!ec && size > kMaxSkillStatFileBytes) {
        error = tooLarge;
        return false;
    }
    // Binary mode keeps the bytes as stored, so the count read can be compared with the cap.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return false;
    }
    // One byte past the cap, in case the file grew since its size was taken.
    std::string read(kMaxSkillStatFileBytes + 1, '\0');
    in.read(read.data(), static_cast<std::streamsize>(read.size()));
    // A file shorter than the buffer sets eof and fail, which is the normal case here; only bad
    // means a read error.
    if (in.bad()) {
        error = "cannot be read to its end";
        return false;
    }
    // Cuts the buffer to the bytes that arrived; without this the text would end in a long run of
    // zero bytes.
    read.resize(static_cast<std::size_t>(in.gcount()));
    if (read.size() > kMaxSkillStatFileBytes) {
        error = tooLarge;
        return false;
    }
    text = std::move(read);
    return true;
}
