// Data-sheet lookups and the tab-separated import.
#include "game/persistence/data_sheets.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log/log.h"
#include "game/persistence/serializable_set.h"
#include "game/persistence/sheet_tsv_loader.h"
#include "tests/game/persistence/persistence_test_support.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using persistence_test::Dump;

// The dictionaries are static, one per sheet type, and outlive a test. They are emptied before and
// after each one so that rows from one test can't satisfy or upset another.
class PersistenceSheets : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    // A test that fills a further sheet type needs that type added here, or its rows stay behind
    // for later tests.
    static void Clear() {
        EnemyLevelStatSheet::SetDictionary({});
        EnemyWaveDataSheet::SetDictionary({});
        GameDataTestSheet::SetDictionary({});
    }
};

// One lookup misses in a table that has rows and the other in an empty table; each logs one error
// and returns an empty optional. The row under key 2 is still found afterwards, and the misses
// have added nothing to the table.
TEST_F(PersistenceSheets, MissingKeyLogsAndGivesNone) {
    EnemyLevelStatSheet::SetDictionary({{2, EnemyLevelStatSheet{2, 50, 5, 3, 1.5f}}});
    LogCapture log;
    EXPECT_FALSE(EnemyLevelStatSheet::Get(9).has_value());
    EXPECT_FALSE(EnemyWaveDataSheet::Get(1).has_value());
    EXPECT_EQ(log.Count(LogLevel::Error), 2u) << Dump(log);
    EXPECT_EQ(log.Count(LogLevel::Error, "EnemyLevelStatSheet"), 1u) << Dump(log);
    EXPECT_TRUE(log.Contains("key 9")) << Dump(log);

    const std::optional<EnemyLevelStatSheet> row = EnemyLevelStatSheet::Get(2);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->hp, 50.0f);
    EXPECT_EQ(EnemyLevelStatSheet::GetDictionary().size(), 1u);
}

// Columns are matched by header name, so duration may come first. Windows line endings are
// accepted, and the blank line counts neither as taken nor as skipped and logs nothing.
TEST_F(PersistenceSheets, TsvRowsFillTheDictionaryByKeyInAnyColumnOrder) {
    const std::string text =
        "duration\twave\tlevel\tspawnRate\tstartTime\tendTime\r\n"
        "30\t1\t1\t0.5\t0\t30\r\n"
        "\r\n"
        "45.5\t2\t3\t1.25\t30\t75.5\r\n";
    LogCapture log;
    const SheetLoadResult result = LoadSheetFromTsv<EnemyWaveDataSheet>(text, "waves.tsv");
    EXPECT_TRUE(result.headerOk);
    EXPECT_EQ(result.rowsTaken, 2u);
    EXPECT_EQ(result.rowsSkipped, 0u);
    EXPECT_EQ(log.entries().size(), 0u) << Dump(log);
    // The key is the wave column, not level: Get(2) finds the row with wave 2, whose level is 3.
    const std::optional<EnemyWaveDataSheet> second = EnemyWaveDataSheet::Get(2);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->level, 3);
    EXPECT_EQ(second->spawnRate, 1.25f);
    EXPECT_EQ(second->endTime, 75.5f);
    EXPECT_EQ(second->duration, 45.5f);
}

TEST_F(PersistenceSheets, BadRowsAreSkippedWithOneLineNamingRowAndColumn) {
    const std::string text =
        "level\thp\tdmg\texp\tspeed\tnotes\n"
        "1\t100\t10\t5\t2.5\tfirst\n"
        "2\tlots\t12\t6\t2.5\t\n"  // line 3: hp is not a number
        "3\t300\t14\n"             // line 4: too few cells
        "4\t400\t16\t8.5\t3\t\n"   // line 5: exp is not an integer
        "5\t500\t18\t9\t3\tlast\n";
    LogCapture log;
    const SheetLoadResult result = LoadSheetFromTsv<EnemyLevelStatSheet>(text, "levels.tsv");
    EXPECT_EQ(result.rowsTaken, 2u);
    EXPECT_EQ(result.rowsSkipped, 3u);
    // The unknown column is warned about once for the sheet, not once per row, and doesn't stop
    // the import.
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"notes\""), 1u) << Dump(log);
    EXPECT_EQ(log.Count(LogLevel::Error), 3u) << Dump(log);
    EXPECT_EQ(log.Count(LogLevel::Error, "levels.tsv line 3 column \"hp\": \"lots\""), 1u) << Dump(log);
    EXPECT_EQ(log.Count(LogLevel::Error, "line 4 has 3 cells"), 1u) << Dump(log);
    EXPECT_EQ(log.Count(LogLevel::Error, "line 5 column \"exp\""), 1u) << Dump(log);
    EXPECT_EQ(EnemyLevelStatSheet::GetDictionary().size(), 2u);
    EXPECT_TRUE(EnemyLevelStatSheet::GetDictionary().count(1) && EnemyLevelStatSheet::GetDictionary().count(5));
}

// The table starts with a row under key 7, which must survive: a header that lacks the key column
// is refused before any existing row is dropped or replaced. Text with no header at all is refused
// too.
TEST_F(PersistenceSheets, HeaderWithoutTheKeyLeavesTheTableAsItWas) {
    GameDataTestSheet::SetDictionary({{7, GameDataTestSheet{7, EncryptedLong(1), EncryptedInt(2)}}});
    LogCapture log;
    const SheetLoadResult result = LoadSheetFromTsv<GameDataTestSheet>("hp\tdamage\n1\t2\n", "test.tsv");
    EXPECT_FALSE(result.headerOk);
    EXPECT_EQ(log.Count(LogLevel::Error, "\"level\""), 1u) << Dump(log);
    EXPECT_EQ(GameDataTestSheet::GetDictionary().size(), 1u);
    EXPECT_FALSE(LoadSheetFromTsv<GameDataTestSheet>("", "empty.tsv").headerOk);
}

// Both rows have level 1. Each counts as taken, the second replaces the first, and the repeat
// gives one warning, so hp ends as 10 and not 9000000000.
TEST_F(PersistenceSheets, MaskedCellsAreMaskedAndRepeatedKeysKeepTheLaterRow) {
    const std::string text = "level\thp\tdamage\n1\t9000000000\t42\n1\t10\t-7\n";
    LogCapture log;
    EXPECT_EQ(LoadSheetFromTsv<GameDataTestSheet>(text, "test.tsv").rowsTaken, 2u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "repeats key 1"), 1u) << Dump(log);
    const std::optional<GameDataTestSheet> row = GameDataTestSheet::Get(1);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(static_cast<std::int64_t>(row->hp), 10);
    EXPECT_EQ(static_cast<int>(row->damage), -7);
    // The cast gives -7 back, while the stored field must hold something else, which shows that
    // the import went through the masking type.
    EXPECT_NE(row->damage.encryptedValue, -7);

    // 9000000000 doesn't fit in 32 bits, so this checks that hp is read at full width. It needs a
    // load of its own because the repeated key above overwrote the earlier row that had this
    // value.
    LoadSheetFromTsv<GameDataTestSheet>("level\thp\tdamage\n2\t9000000000\t42\n", "test.tsv");
    EXPECT_EQ(static_cast<std::int64_t>(GameDataTestSheet::Get(2)->hp), 9000000000);
}

TEST(PersistenceSerializableSet, CarriesBothEnemyTablesAsAnAsset) {
    auto set = std::make_unique<SerializableSet>();
    set->EnemyLevelStats.push_back(EnemyLevelStatSheet{1, 10, 1, 1, 1});
    set->EnemyWaveDatas.push_back(EnemyWaveDataSheet{1, 1, 0.5f, 0, 30, 30});
    // Ownership passes to the registry, so set is null from here on and the test goes on with the
    // pointer that Load returns.
    engine::Resources::Register("SerializableSet", std::move(set));
    SerializableSet* loaded = engine::Resources::Load<SerializableSet>("SerializableSet");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->EnemyWaveDatas.size(), 1u);
    // Empties the registry so the asset doesn't reach later tests; loaded must not be used after
    // this.
    engine::Resources::Clear();
}

}  // namespace
