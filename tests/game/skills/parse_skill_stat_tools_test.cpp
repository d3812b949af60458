// The designers' stat tool: pasted spreadsheet rows become tables as long as the dmg
// row, any row of another length or any unreadable cell is reported by row and column
// and gives no tables, the tables fill an active skill template, and the command's file
// becomes lines for skills.json, the same in every locale.
#include "game/skills/parse_skill_stat_tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <locale>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object_api.h"
#include "engine/core/world.h"
#include "game/skills/active_skill.h"
#include "game/skills/passive_skill.h"
#include "tests/support/child_process.h"

namespace {

using Floats = std::vector<float>;
using Ints = std::vector<int>;

// ---- One cell ---------------------------------------------------------------------------

struct CellCase {
    const char* name;
    const char* cell;
    // Picks the reader under test: ReadWholeCell when true, ReadDecimalCell when false. The same
    // text can differ between them, as "1e2" is 100 in a decimal row and unreadable in a
    // whole-number row.
    bool whole;                  // a whole-number row (projectileCount, pierceCount)
    // Whole-number cases keep their answer here as a float too and the test casts it back to int,
    // so such a case needs a value a float holds exactly.
    std::optional<float> value;  // nothing: the cell cannot be read
};

// gtest calls this to show the parameter in its messages; the brackets make an empty cell or one
// of blanks visible.
void PrintTo(const CellCase& c, std::ostream* os) { *os << "[" << c.cell << "]"; }

class SkillStatCell : public ::testing::TestWithParam<CellCase> {};

// Whether the cell reads at all is asserted before any value is compared, so neither optional is
// dereferenced while empty. Values are compared exactly, without a tolerance, as a cell must give
// the nearest float and not one close to it.
TEST_P(SkillStatCell, ReadsOnlyPlainNumbers) {
    const CellCase& c = GetParam();
    if (c.whole) {
        const std::optional<int> v = ParseSkillStatTools::ReadWholeCell(c.cell);
        ASSERT_EQ(v.has_value(), c.value.has_value()) << "[" << c.cell << "]";
        if (v) {
            EXPECT_EQ(*v, static_cast<int>(*c.value));
        }
    } else {
        const std::optional<float> v = ParseSkillStatTools::ReadDecimalCell(c.cell);
        ASSERT_EQ(v.has_value(), c.value.has_value()) << "[" << c.cell << "]";
        if (v) {
            EXPECT_EQ(*v, *c.value);
        }
    }
}

// Blanks and a carriage return around a number are dropped, but a blank inside spoils it. Forms
// that strtof would take, such as "0x10", "inf" and "nan", are refused, and so is a number with
// anything left after it: "1,5" is not read as 1. The range cases are 1e40, past a float's largest
// value of about 3.4e38, and 99999999999, past an int's 2147483647. "07" is decimal 7.
const CellCase kCells[] = {
    {"DecimalWithAFraction", "12.5", false, 12.5f},
    {"DecimalWithOnlyAFraction", ".5", false, 0.5f},
    {"DecimalEndingInAPoint", "3.", false, 3.0f},
    {"DecimalWithAMinusSign", "-2", false, -2.0f},
    {"DecimalWithAPlusSign", "+4", false, 4.0f},
    {"DecimalWithAnExponent", "1e2", false, 100.0f},
    {"DecimalPaddedWithBlanks", " 7 ", false, 7.0f},
    {"DecimalEndingAPastedLine", "8\r", false, 8.0f},
    {"DecimalThatIsAWord", "x", false, std::nullopt},
    {"DecimalWithACommaForAPoint", "1,5", false, std::nullopt},
    {"DecimalInHex", "0x10", false, std::nullopt},
    {"DecimalThatIsInfinity", "inf", false, std::nullopt},
    {"DecimalThatIsNotANumber", "nan", false, std::nullopt},
    {"DecimalWithABlankInside", "2 3", false, std::nullopt},
    {"DecimalThatIsOnlyAPoint", ".", false, std::nullopt},
    {"DecimalThatIsOnlyASign", "-", false, std::nullopt},
    {"DecimalWithAnEmptyExponent", "1e", false, std::nullopt},
    {"DecimalBeyondAFloat", "1e40", false, std::nullopt},
    {"DecimalCellThatIsEmpty", "", false, std::nullopt},
    {"DecimalCellThatIsBlank", "  ", false, std::nullopt},
    {"WholeNumber", "7", true, 7.0f},
    {"WholeNumberWithAMinusSign", "-2", true, -2.0f},
    {"WholeNumberWithAPlusSign", "+4", true, 4.0f},
    {"WholeNumberWithALeadingZero", "07", true, 7.0f},
    {"WholeNumberPaddedWithBlanks", " 3\r", true, 3.0f},
    {"WholeNumberRowGivenAFraction", "1.5", true, std::nullopt},
    {"WholeNumberRowGivenAPointZero", "3.0", true, std::nullopt},
    {"WholeNumberRowGivenAnExponent", "1e2", true, std::nullopt},
    {"WholeNumberBeyondAnInt", "99999999999", true, std::nullopt},
    {"WholeNumberThatIsOnlyASign", "+", true, std::nullopt},
    {"WholeNumberThatIsAWord", "x", true, std::nullopt},
    {"WholeNumberCellThatIsEmpty", "", true, std::nullopt},
};

// gtest builds the test's name from this string, so each name in the table has to be unique and
// made of letters and digits alone.
INSTANTIATE_TEST_SUITE_P(EachCell, SkillStatCell, ::testing::ValuesIn(kCells),
                         [](const ::testing::TestParamInfo<CellCase>& info) { return std::string(info.param.name); });

// ---- The eight rows ---------------------------------------------------------------------

// Eight rows of three levels that all read, for a case to spoil one of.
SkillStatRows GoodRows() {
    // Cells are parted by tabs. No two of the eight rows hold the same three numbers, so a row
    // that lands in another row's table shows up in the cell-for-cell test below.
    SkillStatRows r;
    r.dmg = "10\t12\t14";
    r.dps = "0\t0\t0";
    r.speed = "8\t8\t9";
    r.aoe = "2.5\t2.5\t3";
    r.cooldown = "1.2\t1\t0.8";
    r.projectileCount = "1\t2\t3";
    r.pierceCount = "0\t0\t1";
    r.duration = "3\t3\t3";
    return r;
}

// Gives the row to overwrite by its place in the sheet, counted from 0, so index must be 0 to 7.
// The array has to keep the sheet's order, because the cases match index n with a problem reported
// for row n + 1.
std::string* Row(SkillStatRows& rows, int index) {
    std::string* all[] = {&rows.dmg,      &rows.dps,             &rows.speed,       &rows.aoe,
                          &rows.cooldown, &rows.projectileCount, &rows.pierceCount, &rows.duration};
    return all[index];
}

// One problem as the tool should report it. Row and column count from 1, as a designer counts them
// in a spreadsheet, unlike the indices in RowsCase::changes.
struct Expected {
    int row;
    const char* rowName;
    int column;  // 0: the row's length
    // Only a part of the message: the test looks for it anywhere in the line and checks the row
    // and column at the line's start separately.
    const char* says;
};

struct RowsCase {
    const char* name;
    // Applied over GoodRows, so rows not listed keep three good cells. An entry {2, "8\t8"}
    // shortens the speed row and is expected back as row 3.
    std::vector<std::pair<int, const char*>> changes;  // row index from 0, its new text
    std::vector<Expected> problems;                     // none: the tables are written
    // Compared only when the parse succeeds; with problems the test expects length 0 whatever
    // stands here.
    std::size_t levels;                                 // the tables' length when written
};

void PrintTo(const RowsCase& c, std::ostream* os) { *os << c.name; }

class SkillStatRowsParse : public ::testing::TestWithParam<RowsCase> {};

// Joins the problems' lines for the failure message when their count is wrong, since the test
// stops there and would not show them one by one.
std::string AllLines(const SkillStatParse& parsed) {
    std::string text;
    for (const SkillStatProblem& p : parsed.problems) text += DescribeSkillStatProblem(p) + "\n";
    return text;
}

TEST_P(SkillStatRowsParse, WritesTablesOnlyWhenEveryRowReadsToTheDamageRowsLength) {
    const RowsCase& c = GetParam();
    SkillStatRows rows = GoodRows();
    for (const auto& [index, text] : c.changes) *Row(rows, index) = text;
    const SkillStatParse parsed = ParseSkillStatTools::Parse(rows);

    // The count is asserted first because the loop below indexes parsed.problems by the expected
    // list; the order has to match as well.
    ASSERT_EQ(parsed.problems.size(), c.problems.size()) << AllLines(parsed);
    for (std::size_t i = 0; i < c.problems.size(); ++i) {
        const SkillStatProblem& got = parsed.problems[i];
        const Expected& want = c.problems[i];
        const std::string line = DescribeSkillStatProblem(got);
        EXPECT_EQ(got.row, want.row) << line;
        EXPECT_EQ(got.rowName, want.rowName) << line;
        EXPECT_EQ(got.column, want.column) << line;
        EXPECT_NE(line.find(want.says), std::string::npos) << line;
        // A cell problem starts like "row 4 (aoe), column 2:", while a length problem has column 0
        // and starts "row 3 (speed)", with no column and no colon.
        const std::string where = "row " + std::to_string(want.row) + " (" + want.rowName + ")" +
                                  (want.column ? ", column " + std::to_string(want.column) + ":" : "");
        // rfind with position 0 can match only at the start of the line, which makes this a prefix
        // test.
        EXPECT_EQ(line.rfind(where, 0), 0u) << line;
    }
    const SkillStatTables& t = parsed.tables;
    const std::size_t sizes[] = {t.dmg.size(),      t.dps.size(),  t.speed.size(),           t.aoe.size(),
                                 t.cooldown.size(), t.duration.size(), t.projectileCount.size(), t.pierceCount.size()};
    // One bad cell empties all eight tables, including those whose rows read well, so a caller
    // cannot pick up a half-filled set.
    const std::size_t want = parsed.ok() ? c.levels : 0;
    for (std::size_t s : sizes) EXPECT_EQ(s, want) << "nothing but whole tables, each one entry per level";
}

// The dmg row sets the length the others are held to. When it is " \r" it has no cells, so it is
// reported as empty and the seven good rows of three cells are each reported against a length of
// 0. Two tabs in a row still make a cell: "10\t\t14" has the right length of three and an empty
// column 2. The last case lists its changes as rows 7, 2 and 6, yet expects the problems in sheet
// order, two of them from the one duration row.
const RowsCase kRows[] = {
    {"EightRowsOfThreeCellsGiveThreeLevels", {}, {}, 3},
    {"TwelveCellsGiveTwelveLevels",
     {{0, "1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12"},
      {1, "0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0"},
      {2, "1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1"},
      {3, "1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1"},
      {4, "1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1"},
      {5, "1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1"},
      {6, "1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1"},
      {7, "1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1"}},
     {},
     12},
    {"OneCellOneLevel", {{0, "5"}, {1, "0"}, {2, "1"}, {3, "1"}, {4, "1"}, {5, "1"}, {6, "0"}, {7, " 2\r"}}, {}, 1},
    {"AShortRowIsNamedWithItsLength", {{2, "8\t8"}}, {{3, "speed", 0, "has 2 cells; dmg has 3"}}, 0},
    {"ALongRowIsRefusedRatherThanCut", {{7, "3\t3\t3\t3"}}, {{8, "duration", 0, "has 4 cells; dmg has 3"}}, 0},
    {"AnEmptyRowIsShort", {{1, ""}}, {{2, "dps", 0, "has 0 cells; dmg has 3"}}, 0},
    {"AnEmptyDamageRowGivesNoLevels",
     {{0, " \r"}},
     {{1, "dmg", 0, "is empty"},
      {2, "dps", 0, "dmg has 0"},
      {3, "speed", 0, "dmg has 0"},
      {4, "aoe", 0, "dmg has 0"},
      {5, "cooldown", 0, "dmg has 0"},
      {6, "projectileCount", 0, "dmg has 0"},
      {7, "pierceCount", 0, "dmg has 0"},
      {8, "duration", 0, "dmg has 0"}},
     0},
    {"AWordIsNamedByRowAndColumn", {{3, "2.5\tx\t3"}}, {{4, "aoe", 2, "'x' is not a number"}}, 0},
    {"ACommaForAPointIsNoNumber", {{4, "1,5\t1\t0.8"}}, {{5, "cooldown", 1, "'1,5' is not a number"}}, 0},
    {"AFractionInAWholeNumberRow",
     {{5, "1\t1.5\t3"}},
     {{6, "projectileCount", 2, "'1.5' is not a whole number"}},
     0},
    {"AnEmptyCellWithinARow", {{0, "10\t\t14"}}, {{1, "dmg", 2, "is empty"}}, 0},
    {"ANumberBeyondItsTypeIsOutOfRange",
     {{6, "0\t99999999999\t1"}},
     {{7, "pierceCount", 2, "'99999999999' is out of range"}},
     0},
    {"EveryProblemIsReportedInRowThenColumnOrder",
     {{7, "a\t3\tb"}, {2, "8\t8"}, {6, "0\t0\t1.5"}},
     {{3, "speed", 0, "has 2 cells"},
      {7, "pierceCount", 3, "'1.5' is not a whole number"},
      {8, "duration", 1, "'a' is not a number"},
      {8, "duration", 3, "'b' is not a number"}},
     0},
};

INSTANTIATE_TEST_SUITE_P(EachSheet, SkillStatRowsParse, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<RowsCase>& info) { return std::string(info.param.name); });

TEST(SkillStatRows, EachRowFillsTheTableOfItsNameCellForCell) {
    const SkillStatParse parsed = ParseSkillStatTools::Parse(GoodRows());
    // The text after << is evaluated only when the assertion fails, so front() is not called on
    // the empty list of a good parse.
    ASSERT_TRUE(parsed.ok()) << DescribeSkillStatProblem(parsed.problems.front());
    const SkillStatTables& t = parsed.tables;
    EXPECT_EQ(t.dmg, (Floats{10, 12, 14}));
    EXPECT_EQ(t.dps, (Floats{0, 0, 0}));
    EXPECT_EQ(t.speed, (Floats{8, 8, 9}));
    EXPECT_EQ(t.aoe, (Floats{2.5f, 2.5f, 3}));
    EXPECT_EQ(t.cooldown, (Floats{1.2f, 1, 0.8f}));
    EXPECT_EQ(t.projectileCount, (Ints{1, 2, 3}));
    EXPECT_EQ(t.pierceCount, (Ints{0, 0, 1}));
    EXPECT_EQ(t.duration, (Floats{3, 3, 3}));
}

// ---- The same in every locale -------------------------------------------------------------

// A locale that writes "1.000,5": what a German or French player's machine might set.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The grouping string holds group sizes as character values, not digits: "\3" is the number 3,
    // so digits are grouped in threes.
    std::string do_grouping() const override { return "\3"; }
};

struct LocaleCase {
    const char* name;
    const char* systemLocale;  // nullptr: the comma facet above, installed as the global C++ locale
};

void PrintTo(const LocaleCase& c, std::ostream* os) { *os << (c.systemLocale ? c.systemLocale : "comma facet"); }

class SkillStatLocale : public ::testing::TestWithParam<LocaleCase> {
protected:
    // The global locale belongs to the whole process, so it is put back after each case, even one
    // that failed or was skipped; otherwise later tests would run under it.
    void TearDown() override {
        std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, "C");
    }
};

TEST_P(SkillStatLocale, ReadsAndPrintsPointDecimalsWithoutGrouping) {
    const LocaleCase& c = GetParam();
    if (c.systemLocale) {
        // std::locale throws runtime_error for a name the system does not know. That is a matter
        // of the machine and not of the tool, so the case is skipped rather than failed.
        try {
            // A named locale sets the C library's as well, which strtof and printf follow.
            std::locale::global(std::locale(c.systemLocale));
        } catch (const std::runtime_error&) {
            GTEST_SKIP() << c.systemLocale << " is not installed here";
        }
    } else {
        // The new locale owns the facet and deletes it, so there is no delete here. It has no
        // name, so it need not change the C library's locale; the named cases cover that side.
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    }
    SkillStatRows rows = GoodRows();
    // Chosen so that either locale habit would show: grouping would print 1000 as "1.000", and a
    // decimal comma would print 12.5 as "12,5" or stop reading at the point. The whole-number row
    // has its own 1000, as integers are grouped too.
    rows.dmg = "1000\t12.5\t1500.25";
    rows.projectileCount = "1000\t2\t3";
    const SkillStatParse parsed = ParseSkillStatTools::Parse(rows);
    ASSERT_TRUE(parsed.ok()) << DescribeSkillStatProblem(parsed.problems.front());
    EXPECT_EQ(parsed.tables.dmg, (Floats{1000, 12.5f, 1500.25f}));
    const std::string text = SkillTablesAsJsonLines(parsed.tables);
    EXPECT_NE(text.find("\"dmg\": [1000, 12.5, 1500.25],\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\"projectileCount\": [1000, 2, 3],\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\"aoe\": [2.5, 2.5, 3],\n"), std::string::npos) << text;
}

// The facet case needs nothing installed and so runs on every machine; the two named ones run
// where the system has them.
const LocaleCase kLocales[] = {
    {"UnderACommaDecimalCppLocale", nullptr},
    {"UnderGermanIfInstalled", "de_DE.UTF-8"},
    {"UnderFrenchIfInstalled", "fr_FR.UTF-8"},
};

INSTANTIATE_TEST_SUITE_P(EachLocale, SkillStatLocale, ::testing::ValuesIn(kLocales),
                         [](const ::testing::TestParamInfo<LocaleCase>& info) { return std::string(info.param.name); });

// ---- The skill template ---------------------------------------------------------------------

class SkillStatAsset : public ::testing::Test {
protected:
    template <class T>
    T* Template() {
        // Each call makes a new template object, so a test can hold an active and a passive skill
        // side by side.
        return engine::CreateTemplate("Skill")->AddComponent<T>();
    }
    engine::World world;
};

TEST_F(SkillStatAsset, ParseStatReplacesAnActiveSkillsEightTablesWithOneEntryPerLevel) {
    auto* skill = Template<ActiveSkill>();
    // The old tables are longer (12) and shorter (2) than the new three levels, so a parse that
    // overwrote entries in place, without resizing, would leave 99s behind or lose the third
    // pierce count. MaxLevel then has to give 3.
    skill->dmg.assign(12, 99.0f);
    skill->pierceCount = {1, 2};
    ParseSkillStatTools tool;
    tool.rows = GoodRows();
    tool.skillStat = skill;
    EXPECT_TRUE(tool.ParseStat());
    EXPECT_TRUE(tool.problems.empty());
    EXPECT_EQ(skill->dmg, (Floats{10, 12, 14}));
    EXPECT_EQ(skill->cooldown, (Floats{1.2f, 1, 0.8f}));
    EXPECT_EQ(skill->pierceCount, (Ints{0, 0, 1}));
    EXPECT_EQ(skill->MaxLevel(), 3);
}

TEST_F(SkillStatAsset, RowsWithAProblemLeaveTheSkillAsItWasAndSayWhy) {
    auto* skill = Template<ActiveSkill>();
    skill->dmg = {5, 6};
    skill->duration = {1, 1};
    ParseSkillStatTools tool;
    tool.rows = GoodRows();
    // The fault is in the last row on purpose: if tables were written as their rows were read, dmg
    // would already hold 10, 12, 14 when the short duration row was found. The skill must still
    // have its old two levels.
    tool.rows.duration = "3\t3";
    tool.skillStat = skill;
    EXPECT_FALSE(tool.ParseStat());
    ASSERT_EQ(tool.problems.size(), 1u);
    EXPECT_EQ(tool.problems[0].rowName, "duration");
    EXPECT_EQ(skill->dmg, (Floats{5, 6}));
    EXPECT_EQ(skill->duration, (Floats{1, 1}));
    EXPECT_EQ(skill->MaxLevel(), 2);

    // The same tool object is used again, so the problem kept from the failed pass has to be
    // cleared by the good one.
    tool.rows.duration = "3\t3\t3";
    EXPECT_TRUE(tool.ParseStat());
    EXPECT_TRUE(tool.problems.empty()) << "a good pass forgets the last problems";
}

TEST_F(SkillStatAsset, ResetThenParseDoesNothingAndAPassiveSkillIsLeftAlone) {
    auto* active = Template<ActiveSkill>();
    active->dmg = {5};
    ParseSkillStatTools tool;
    tool.rows = GoodRows();
    tool.skillStat = active;
    // The reset clears both the pasted rows and the link to the skill. ParseStat then has no
    // target and returns false, and the skill itself keeps its dmg table.
    tool.ResetStat();
    EXPECT_TRUE(tool.rows.dmg.empty());
    EXPECT_FALSE(tool.skillStat);
    EXPECT_FALSE(tool.ParseStat());
    EXPECT_EQ(active->dmg, (Floats{5}));

    auto* passive = Template<PassiveSkill>();
    passive->level = 3;
    // The reset emptied the rows, so they are filled again; the refusal below then comes from the
    // passive skill and not from missing text. The rows also survive that refusal.
    tool.rows = GoodRows();
    tool.skillStat = passive;
    EXPECT_FALSE(tool.ParseStat());
    EXPECT_EQ(passive->level, 3);
    EXPECT_EQ(tool.rows.dmg, "10\t12\t14");
}

// ---- The file and the command -----------------------------------------------------------------

TEST(SkillStatFile, EightLinesAreTheEightRowsInOrderAndAnyOtherCountIsRefused) {
    SkillStatRows rows;
    std::string error;
    ASSERT_TRUE(SkillStatRowsFromText("1\n2\n3\n4\n5\n6\n7\n8\n", rows, error)) << error;
    // Each line is a single different digit, so joining the rows in sheet order gives "12345678"
    // only if every line went to its own row.
    EXPECT_EQ(rows.dmg + rows.dps + rows.speed + rows.aoe + rows.cooldown + rows.projectileCount + rows.pierceCount +
                  rows.duration,
              "12345678");
    EXPECT_TRUE(SkillStatRowsFromText("1\n2\n3\n4\n5\n6\n7\n8", rows, error)) << "no last line end";
    EXPECT_TRUE(SkillStatRowsFromText("1\n2\n3\n4\n5\n6\n7\n8\n\n \n", rows, error)) << "blank lines after";
    // Here the eighth line is itself empty and still counts as the duration row. Blank lines are
    // dropped only past the eighth, so trailing ones cannot simply be stripped first: that would
    // leave seven rows and a refusal.
    ASSERT_TRUE(SkillStatRowsFromText("1\n\n3\n4\n5\n6\n7\n\n", rows, error)) << "empty rows within";
    EXPECT_EQ(rows.dps, "");
    EXPECT_EQ(rows.duration, "");
    // No rows, seven and nine: a row too many is refused and not ignored, since it would be
    // unclear which eight were meant.
    for (const char* text : {"", "1\n2\n3\n4\n5\n6\n7\n", "1\n2\n3\n4\n5\n6\n7\n8\n9\n"}) {
        EXPECT_FALSE(SkillStatRowsFromText(text, rows, error)) << "[" << text << "]";
        EXPECT_NE(error.find("eight rows"), std::string::npos) << error;
    }
}

TEST(SkillStatFile, TablesPrintAsLinesToPasteIntoASkill) {
    SkillStatRows rows = GoodRows();
    rows.dmg = "10\t12.5\t-0.25";
    const SkillStatParse parsed = ParseSkillStatTools::Parse(rows);
    ASSERT_TRUE(parsed.ok());
    // The whole text is compared, so the order, the spacing and the comma that ends each line, the
    // last one included, are all fixed. 1.2 and 0.8 have no exact float and must still print as
    // typed, not as 1.20000005.
    EXPECT_EQ(SkillTablesAsJsonLines(parsed.tables),
              "\"dmg\": [10, 12.5, -0.25],\n"
              "\"dps\": [0, 0, 0],\n"
              "\"speed\": [8, 8, 9],\n"
              "\"aoe\": [2.5, 2.5, 3],\n"
              "\"cooldown\": [1.2, 1, 0.8],\n"
              "\"projectileCount\": [1, 2, 3],\n"
              "\"pierceCount\": [0, 0, 1],\n"
              "\"duration\": [3, 3, 3],\n");
}

// A designer pastes what the tool prints; an exponent or a rounded value would change the table.
struct PrintedNumberCase {
    const char* name;
    float value;
    // The exact text expected between the brackets; the test also reads it back and must get the
    // same float.
    const char* printed;
};

void PrintTo(const PrintedNumberCase& c, std::ostream* os) { *os << c.name; }

class SkillStatPrintedNumber : public ::testing::TestWithParam<PrintedNumberCase> {};

// Only dmg is filled, so the check takes the text up to the first line end and leaves the seven
// empty tables out. The two halves guard each other: the printed form has to be short and plain,
// yet lose nothing when pasted back.
TEST_P(SkillStatPrintedNumber, IsTheShortestPlainDecimalThatReadsBackTheSame) {
    const PrintedNumberCase& c = GetParam();
    SkillStatTables tables;
    tables.dmg = {c.value};
    const std::string text = SkillTablesAsJsonLines(tables);
    EXPECT_EQ(text.substr(0, text.find('\n')), std::string("\"dmg\": [") + c.printed + "],");
    const std::optional<float> back = ParseSkillStatTools::ReadDecimalCell(c.printed);
    ASSERT_TRUE(back.has_value()) << c.printed;
    EXPECT_EQ(*back, c.value) << c.printed;
}

// Near 123456789 floats lie 8 apart, so the nearest one is 123456792 and that is what prints.
// 3.0e38 is written out in all 39 digits of the float's own value, and 1e-7 with its zeros,
// because no exponent is allowed at either end.
const PrintedNumberCase kPrintedNumbers[] = {
    {"SevenDigitsStayWhole", 1234567.0f, "1234567"},
    {"TenMillionHasNoExponent", 1e7f, "10000000"},
    {"TwoToTheTwentyFourIsExact", 16777216.0f, "16777216"},
    {"AWholeNumberAFloatCannotHoldPrintsTheOneItHolds", 123456789.0f, "123456792"},
    {"ATenMillionthHasNoExponent", 1e-7f, "0.0000001"},
    {"ANegativeFractionKeepsItsSign", -0.0025f, "-0.0025"},
    {"ATenthIsOnlyOneDigit", 0.1f, "0.1"},
    {"TheLargestTablesValueIsWrittenOut", 3.0e38f, "300000000549775575777803994281145270272"},
};

INSTANTIATE_TEST_SUITE_P(EachValue, SkillStatPrintedNumber, ::testing::ValuesIn(kPrintedNumbers),
                         [](const ::testing::TestParamInfo<PrintedNumberCase>& info) {
                             return std::string(info.param.name);
                         });

class SkillStatCommand : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = ::testing::TempDir() + "/" + name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the path is handed to a child process that reads the file.
        std::ofstream(path) << text;
        return path;
    }
    // Counts line ends, so a last line without one would not be counted; the tests thus also
    // require that each line is finished.
    static long Lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }
};

TEST_F(SkillStatCommand, PrintsTheFilesTablesAtTheDamageRowsLength) {
    const std::string good = Write("skill_rows_good.tsv", "10\t20\t30\n0\t0\t0\n8\t8\t8\n2.5\t2.5\t3\n"
                                                          "1.2\t1\t1\n1\t2\t2\n1\t1\t1\n3\t3\t3\n");
    // With true as the last argument the output holds what the tool prints for pasting, without
    // its problem lines; the failing case below relies on the difference by running the same file
    // both ways.
    const ChildResult ok = RunGameProcess("--skill-table " + good, "", true);
    EXPECT_EQ(ok.exitCode, 0) << ok.output;
    EXPECT_NE(ok.output.find("\"dmg\": [10, 20, 30],\n"), std::string::npos) << ok.output;
    EXPECT_NE(ok.output.find("\"cooldown\": [1.2, 1, 1],\n"), std::string::npos) << ok.output;
    EXPECT_NE(ok.output.find("\"duration\": [3, 3, 3],\n"), std::string::npos) << ok.output;
    EXPECT_EQ(Lines(ok.output), 8) << ok.output;
}

TEST_F(SkillStatCommand, ReportsEveryBadCellAndShortRowOnALineOfItsOwnAndPrintsNothing) {
    // Three faults of two kinds: a word in row 3, a decimal comma in row 5 and a missing cell in
    // row 6. All must be reported in one run, so a designer can mend the sheet in one go.
    const std::string bad = Write("skill_rows_bad.tsv", "10\t20\t30\n0\t0\t0\n8\tx\t8\n2.5\t2.5\t3\n"
                                                        "1,2\t1\t1\n1\t2\n1\t1\t1\n3\t3\t3\n");
    const ChildResult out = RunGameProcess("--skill-table " + bad, "", true);
    EXPECT_EQ(out.exitCode, 2);
    EXPECT_EQ(out.output, "") << "nothing to paste";

    const ChildResult said = RunGameProcess("--skill-table " + bad);
    EXPECT_EQ(said.exitCode, 2);
    EXPECT_EQ(Lines(said.output), 3) << said.output;
    for (const char* line : {"row 3 (speed), column 2: 'x' is not a number\n",
                             "row 5 (cooldown), column 1: '1,2' is not a number\n",
                             "row 6 (projectileCount) has 2 cells; dmg has 3"}) {
        // Every line repeats the file's path in quotes before the row, so each can be understood
        // on its own.
        EXPECT_NE(said.output.find("'" + bad + "' " + line), std::string::npos) << said.output;
    }
}

TEST_F(SkillStatCommand, RefusesAMissingOrShortFileWithOneLine) {
    const std::string dir = ::testing::TempDir();
    const std::string shortFile = Write("skill_rows_short.tsv", "10\t20\n");
    // A file that cannot be opened and one with a single row fail at different steps, but both
    // must end the same way: exit 2 and one line that names the file.
    for (const std::string& file : {dir + "/no_such_rows.tsv", shortFile}) {
        const ChildResult bad = RunGameProcess("--skill-table " + file);
        EXPECT_EQ(bad.exitCode, 2) << file;
        EXPECT_NE(bad.output.find(file), std::string::npos) << bad.output;
        EXPECT_EQ(Lines(bad.output), 1) << bad.output;
    }
}

// Only a regular file of at most 1 MB is read; anything else is one line naming it, and exit 2.
struct RefusedFileCase {
    const char* name;
    // A function and not a ready path, so the folder or file is made when its test runs and not
    // while the table is being set up.
    std::string (*make)();  // the path to give the tool
    const char* says;
};

void PrintTo(const RefusedFileCase& c, std::ostream* os) { *os << c.name; }

std::string AFolder() {
    const std::string dir = ::testing::TempDir() + "/skill_rows_folder";
    // Does nothing when the folder is already there, so a repeated run in the same temporary
    // directory works.
    std::filesystem::create_directories(dir);
    return dir;
}

// Reading it gives bytes without end, so the tool has to look at the kind of file before it reads;
// a size limit checked only afterwards would not be reached.
std::string ADevice() { return "/dev/zero"; }

// Eight good rows padded with blanks past the cap: the size alone refuses it.
std::string AFileOverTheCap() {
    std::string text = "1\n2\n3\n4\n5\n6\n7\n8\n";
    // Fills the text to exactly one byte past the cap, the smallest size that has to be refused.
    // The blanks form a ninth line that would otherwise be ignored, so the rows give no other
    // reason for a refusal.
    text.append(kMaxSkillStatFileBytes + 1 - text.size(), ' ');
    const std::string path = ::testing::TempDir() + "/skill_rows_huge.tsv";
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// The base is already a gtest Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class SkillStatRefusedFile : public SkillStatCommand, public ::testing::WithParamInterface<RefusedFileCase> {};

TEST_P(SkillStatRefusedFile, SaysWhatItIsOnOneLineAndExitsTwo) {
    const RefusedFileCase& c = GetParam();
    const std::string path = c.make();
    const ChildResult r = RunGameProcess("--skill-table " + path);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_EQ(Lines(r.output), 1) << r.output;
    EXPECT_NE(r.output.find("swarmbreak: --skill-table: '" + path + "' " + c.says), std::string::npos) << r.output;
}

const RefusedFileCase kRefusedFiles[] = {
    {"AFolder", &AFolder, "is a folder"},
    {"ADeviceThatNeverEnds", &ADevice, "is not a regular file"},
    {"AFileJustOverOneMegabyte", &AFileOverTheCap, "is larger than 1 MB"},
};

INSTANTIATE_TEST_SUITE_P(EachKind, SkillStatRefusedFile, ::testing::ValuesIn(kRefusedFiles),
                         [](const ::testing::TestParamInfo<RefusedFileCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SkillStatCommand, AFileOfExactlyOneMegabyteIsStillRead) {
    std::string text = "10\t20\n0\t0\n8\t8\n2\t2\n1\t1\n1\t1\n0\t0\n3\t3\n";
    // Pads to exactly the cap, which shows that the limit itself is allowed. The padding is line
    // ends, read as blank lines after the eighth row, so the tables still have the two levels of
    // the dmg row.
    text.append(kMaxSkillStatFileBytes - text.size(), '\n');
    const ChildResult r = RunGameProcess("--skill-table " + Write("skill_rows_full.tsv", text), "", true);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("\"dmg\": [10, 20],\n"), std::string::npos) << r.output;
}

}  // namespace
