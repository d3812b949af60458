/*
 * Turns tab-separated text into a sheet's table, with columns matched by header name instead of
 * position. ColumnsOf lists a sheet's fields with their parsers, and LoadSheetFromTsv maps each
 * header cell to one of them, then fills a row object per line. Header trouble ends the load
 * before the existing table is touched, while a bad row is logged, counted and skipped. Accepted
 * rows gather in a local map that replaces the table in one step at the end.
 */
#include "game/persistence/sheet_tsv_loader.h"

#include <map>
#include <optional>
#include <vector>

#include "engine/log/log.h"
#include "game/core/type_name.h"
#include "game/persistence/number_text.h"

namespace {

// Overload resolution on the field's type picks the parser, so a new field type needs a ParseCell
// and a KindOf of its own.
bool ParseCell(std::string_view cell, int& out) { return Talvane::ParseInt32(cell, out); }
bool ParseCell(std::string_view cell, float& out) { return Talvane::ParseFloat(cell, out); }
// Parses to a plain integer first and wraps it only on success, so a bad cell leaves the field as
// it was.
bool ParseCell(std::string_view cell, EncryptedInt& out) {
    std::int32_t v = 0;
    if (!Talvane::ParseInt32(cell, v)) return false;
    out = EncryptedInt(v);
    return true;
}
bool ParseCell(std::string_view cell, EncryptedLong& out) {
    std::int64_t v = 0;
    if (!Talvane::ParseInt64(cell, v)) return false;
    out = EncryptedLong(v);
    return true;
}

// Only the argument's type matters here; the text completes the "is not ..." error for a bad cell.
const char* KindOf(const int&) { return "a 32-bit integer"; }
const char* KindOf(const float&) { return "a number"; }
const char* KindOf(const EncryptedInt&) { return "a 32-bit integer"; }
const char* KindOf(const EncryptedLong&) { return "a 64-bit integer"; }

// One column of sheet S: the header name to match, the function that parses a cell into its field,
// and the wording for errors. It hides the field's type, so columns of different types fit in one
// vector.
template <class S>
struct Column {
    const char* name;
    bool (*parse)(std::string_view, S&);
    const char* kind;
};

template <class S, class F, F S::*Member>
Column<S> Field(const char* name) {
    // Member is a template argument, so the lambda captures nothing and can convert to the plain
    // function pointer that Column stores.
    return {name, [](std::string_view cell, S& row) { return ParseCell(cell, row.*Member); }, KindOf(F{})};
}

// Each sheet's columns; the first is the key.
template <class S>
std::vector<Column<S>> ColumnsOf();

// The key must stay first, because the loader recognises it by index 0, and it must be the field
// that KeyOf returns for this sheet. The other columns may stand in any order.
template <>
std::vector<Column<EnemyLevelStatSheet>> ColumnsOf() {
    using S = EnemyLevelStatSheet;
    return {Field<S, int, &S::level>("level"), Field<S, float, &S::hp>("hp"), Field<S, float, &S::dmg>("dmg"),
            Field<S, int, &S::exp>("exp"), Field<S, float, &S::speed>("speed")};
}

template <>
std::vector<Column<EnemyWaveDataSheet>> ColumnsOf() {
    using S = EnemyWaveDataSheet;
    return {Field<S, int, &S::wave>("wave"),
            Field<S, int, &S::level>("level"),
            Field<S, float, &S::spawnRate>("spawnRate"),
            Field<S, float, &S::startTime>("startTime"),
            Field<S, float, &S::endTime>("endTime"),
            Field<S, float, &S::duration>("duration")};
}

template <>
std::vector<Column<GameDataTestSheet>> ColumnsOf() {
    using S = GameDataTestSheet;
    return {Field<S, int, &S::level>("level"), Field<S, EncryptedLong, &S::hp>("hp"),
            Field<S, EncryptedInt, &S::damage>("damage")};
}

int KeyOf(const EnemyLevelStatSheet& row) { return row.level; }
int KeyOf(const EnemyWaveDataSheet& row) { return row.wave; }
int KeyOf(const GameDataTestSheet& row) { return row.level; }

// Empty parts are kept: a line with two tabs in a row has an empty cell between them, and a
// trailing tab adds an empty last cell. The parts are views into the line.
std::vector<std::string_view> Split(std::string_view line, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = line.find(separator, start);
        parts.push_back(line.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

std::string Quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('"');
    out.append(text);
    out.push_back('"');
    return out;
}

}  // namespace

template <class S>
SheetLoadResult LoadSheetFromTsv(std::string_view text, const std::string& source) {
    using engine::Debug;
    using engine::StrFormat;
    const std::vector<Column<S>> columns = ColumnsOf<S>();
    const std::string& sheet = TypeName<S>();
    SheetLoadResult result;

    std::vector<std::string_view> lines = Split(text, '\n');
    for (std::string_view& line : lines) {
        // Drops the carriage return of a CRLF ending, which would otherwise stick to the row's
        // last cell.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    }
    // Blank lines before the header are passed over but still counted, so reported line numbers
    // match the source text.
    std::size_t headerLine = 0;
    while (headerLine < lines.size() && Talvane::TrimAscii(lines[headerLine]).empty()) ++headerLine;
    if (headerLine == lines.size()) {
        Debug::LogError(StrFormat("%s: %s has no header line; table left as it was", sheet.c_str(), source.c_str()));
        return result;
    }

    // Which field each cell position feeds (-1: an unknown column, ignored).
    const std::vector<std::string_view> header = Split(lines[headerLine], '\t');
    // For EnemyLevelStatSheet, a header of "hp", "note", "level" gives {1, -1, 0}: hp is field 1,
    // note is unknown and level is the key.
    std::vector<int> fieldAt(header.size(), -1);
    bool haveKey = false;
    for (std::size_t c = 0; c < header.size(); ++c) {
        const std::string_view name = Talvane::TrimAscii(header[c]);
        for (std::size_t f = 0; f < columns.size(); ++f) {
            // The match is exact and case-sensitive after trimming. A name that appears twice
            // feeds the same field from both positions, and the rightmost cell wins.
            if (name == columns[f].name) fieldAt[c] = static_cast<int>(f);
        }
        if (fieldAt[c] == 0) haveKey = true;
        if (fieldAt[c] < 0) {
            Debug::LogWarning(StrFormat("%s: %s column %zu %s is not a field; ignored", sheet.c_str(), source.c_str(),
                                        c + 1, Quoted(name).c_str()));
        }
    }
    if (!haveKey) {
        Debug::LogError(StrFormat("%s: %s header has no key column \"%s\"; table left as it was", sheet.c_str(),
                                  source.c_str(), columns[0].name));
        return result;
    }
    // Set before any row is read, so it stays true even when every row is skipped.
    result.headerOk = true;

    std::map<int, S> rows;
    for (std::size_t l = headerLine + 1; l < lines.size(); ++l) {
        if (Talvane::TrimAscii(lines[l]).empty()) continue;
        const std::size_t lineNumber = l + 1;
        const std::vector<std::string_view> cells = Split(lines[l], '\t');
        // A row must have as many cells as the header, ignored columns included, since cells are
        // matched to fields purely by position.
        if (cells.size() != header.size()) {
            Debug::LogError(StrFormat("%s: %s line %zu has %zu cells, the header %zu; row skipped", sheet.c_str(),
                                      source.c_str(), lineNumber, cells.size(), header.size()));
            ++result.rowsSkipped;
            continue;
        }
        // Value-initialised, so a field whose column is absent from the header keeps its initial
        // value without an error.
        S row{};
        bool ok = true;
        // Stops at the first bad cell, so a row logs at most one parse error.
        for (std::size_t c = 0; c < cells.size() && ok; ++c) {
            // Cells of ignored columns are not parsed, so they may hold any text.
            if (fieldAt[c] < 0) continue;
            const Column<S>& column = columns[static_cast<std::size_t>(fieldAt[c])];
            if (!column.parse(cells[c], row)) {
                Debug::LogError(StrFormat("%s: %s line %zu column \"%s\": %s is not %s; row skipped", sheet.c_str(),
                                          source.c_str(), lineNumber, column.name, Quoted(cells[c]).c_str(),
                                          column.kind));
                ok = false;
            }
        }
        if (!ok) {
            ++result.rowsSkipped;
            continue;
        }
        const int key = KeyOf(row);
        if (rows.count(key) != 0) {
            Debug::LogWarning(StrFormat("%s: %s line %zu repeats key %d; the later row is kept", sheet.c_str(),
                                        source.c_str(), lineNumber, key));
        }
        // The repeat replaces the earlier row but is still counted: two lines with key 5 add 2 to
        // rowsTaken and leave one entry.
        rows[key] = row;
        ++result.rowsTaken;
    }
    // Hands over the full set at once, so skipped rows are absent from the new table, and if no
    // row was accepted the map passed on is empty.
    S::SetDictionary(std::move(rows));
    return result;
}

// The template's body is in this source file, so each sheet type needs an explicit instantiation
// here for other sources to link against. A new sheet also needs its ColumnsOf and KeyOf above.
template SheetLoadResult LoadSheetFromTsv<EnemyLevelStatSheet>(std::string_view, const std::string&);
template SheetLoadResult LoadSheetFromTsv<EnemyWaveDataSheet>(std::string_view, const std::string&);
template SheetLoadResult LoadSheetFromTsv<GameDataTestSheet>(std::string_view, const std::string&);
