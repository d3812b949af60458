#pragma once
// Fills a data sheet's dictionary from tab-separated text, as exported from the
// designers' spreadsheet:
//   - the first line names the fields, in any order; the key column must be there;
//   - every further line is one row; blank lines are skipped, "\r\n" is fine;
//   - a cell that does not parse, or a line with the wrong number of cells, logs
//     one error naming the source, the line and the column, and the row is skipped;
//   - an unknown column logs one warning and is ignored; a field with no column
//     keeps its default;
//   - a later row with the same key replaces the earlier one, with a warning.
// The dictionary is replaced by the rows taken, unless the header is unusable
// (then one error and the dictionary stays as it was).
// Available for EnemyLevelStatSheet, EnemyWaveDataSheet and GameDataTestSheet.
#include <cstddef>
#include <string>
#include <string_view>

#include "game/persistence/data_sheets.h"

struct SheetLoadResult {
    bool headerOk = false;
    std::size_t rowsTaken = 0;
    std::size_t rowsSkipped = 0;
};

template <class Sheet>
SheetLoadResult LoadSheetFromTsv(std::string_view text, const std::string& source);
