// The designers' stat tool: pasted spreadsheet rows become ten-entry tables, the tables
// fill an active skill template, and the command's file becomes lines for skills.json.
#include "game/skills/parse_skill_stat_tools.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/object_api.h"
#include "engine/core/world.h"
#include "game/skills/active_skill.h"
#include "game/skills/passive_skill.h"
#include "tests/support/child_process.h"

namespace {

using Floats = std::vector<float>;
using Ints = std::vector<int>;

// Text rows are split at tabs, and each cell is read as a decimal or a whole number into a table
// of ten entries. Parse does this for eight named rows; its tables then go either into an
// ActiveSkill through ParseStat or into text through SkillTablesAsJsonLines. SkillStatRowsFromText
// feeds the same path from a file's lines, and the last test runs it from end to end in a child
// process. A bad cell becomes zero, while a wrong number of lines is an error.
TEST(SkillStatRows, DecimalRowsGiveTenEntriesWithZerosForWhatIsMissingOrUnfit) {
    struct Case {
        const char* row;
        Floats table;
    };
    const Case cases[] = {
        {"10\t12\t14", {10, 12, 14, 0, 0, 0, 0, 0, 0, 0}},
        {"1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"\t5", {0, 5, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"5\t\t7\t", {5, 0, 7, 0, 0, 0, 0, 0, 0, 0}},
        {"0.5\t1.25\t-2\t.5\t3.\t1e2", {0.5f, 1.25f, -2, 0.5f, 3, 100, 0, 0, 0, 0}},
        {"x\t1,5\t0x10\tinf\tnan\t2 3\t.\t-\t1e\t4", {0, 0, 0, 0, 0, 0, 0, 0, 0, 4}},
        {" 7 \t8\r", {7, 8, 0, 0, 0, 0, 0, 0, 0, 0}},  // padded cells and a pasted line end
        {"1e40\t2", {0, 2, 0, 0, 0, 0, 0, 0, 0, 0}},      // beyond a float
        {"1 2 3", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},        // spaces do not separate cells
    };
    for (const Case& c : cases) EXPECT_EQ(ParseSkillStatTools::ParseDecimalRow(c.row), c.table) << "[" << c.row << "]";
}

TEST(SkillStatRows, WholeNumberRowsTakeOnlyWholeNumbers) {
    struct Case {
        const char* row;
        Ints table;
    };
    // A cell that is not wholly an integer becomes 0 and is not rounded: 1.5, 3.0 and 1e2 are all
    // refused, though a decimal row takes them. A sign or leading zero is fine, so 07 is 7. A
    // number too big for an int gives 0, not the largest int, and the cells after it keep their
    // places.
    const Case cases[] = {
        {"1\tx\t3", {1, 0, 3, 0, 0, 0, 0, 0, 0, 0}},
        {"1.5\t2\t3.0", {0, 2, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"-2\t+4\t07\t1e2", {-2, 4, 7, 0, 0, 0, 0, 0, 0, 0}},
        {"99999999999\t5", {0, 5, 0, 0, 0, 0, 0, 0, 0, 0}},  // beyond an int
        {"1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"\t\t", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"+\t-\t 3\r", {0, 0, 3, 0, 0, 0, 0, 0, 0, 0}},
    };
    // The row is printed in brackets so that blanks at its ends and an empty row can be seen on
    // failure.
    for (const Case& c : cases) EXPECT_EQ(ParseSkillStatTools::ParseWholeRow(c.row), c.table) << "[" << c.row << "]";
}

TEST(SkillStatRows, EachRowFillsTheTableOfItsName) {
    // A different digit in each row, so two tables swapped by mistake would show.
    SkillStatRows rows;
    rows.dmg = "1";
    rows.dps = "2";
    rows.speed = "3";
    rows.aoe = "4";
    rows.cooldown = "5";
    rows.projectileCount = "6";
    rows.pierceCount = "7";
    rows.duration = "8";
    const SkillStatTables t = ParseSkillStatTools::Parse(rows);
    // Listed in the order the digits were given, so table i must begin with i + 1.
    const Floats tables[] = {t.dmg, t.dps, t.speed, t.aoe, t.cooldown};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(tables[i], (Floats{float(i + 1), 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(t.projectileCount, (Ints{6, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(t.pierceCount, (Ints{7, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Duration comes after the two whole-number tables but is itself a decimal one.
    EXPECT_EQ(t.duration, (Floats{8, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// GoogleTest makes a new fixture object for each test, so each has its own World, built before the
// test body makes templates.
class SkillStatAsset : public ::testing::Test {
protected:
    template <class T>
    T* Template() {
        // The component is added to a new template object, and the caller gets a plain pointer to
        // it.
        return engine::CreateTemplate("Skill")->AddComponent<T>();
    }
    engine::World world;
};

TEST_F(SkillStatAsset, ParseStatReplacesAnActiveSkillsEightTablesWithTenEntriesEach) {
    auto* skill = Template<ActiveSkill>();
    // One table starts longer than ten and the next shorter, to show that old contents are
    // replaced, not merged or extended.
    skill->dmg.assign(12, 99.0f);
    skill->pierceCount = {1, 2};
    ParseSkillStatTools tool;
    tool.rows.dmg = "10\t12\t14";
    tool.rows.cooldown = "2\t1.5";
    tool.rows.pierceCount = "1\t1.5\t3";
    tool.skillStat = skill;
    tool.ParseStat();
    EXPECT_EQ(skill->dmg, (Floats{10, 12, 14, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(skill->cooldown, (Floats{2, 1.5f, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The middle cell, 1.5, is no whole number and turns into 0, while 3 stays in third place.
    EXPECT_EQ(skill->pierceCount, (Ints{1, 0, 3, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(skill->dps, Floats(10, 0.0f)) << "an empty row is ten zeros";
    // Ten levels, although no row had more than three values typed in.
    EXPECT_EQ(skill->MaxLevel(), 10);
}

TEST_F(SkillStatAsset, ResetThenParseDoesNothingAndAPassiveSkillIsLeftAlone) {
    auto* active = Template<ActiveSkill>();
    active->dmg = {5};
    ParseSkillStatTools tool;
    tool.rows.dmg = "1\t2";
    tool.skillStat = active;
    tool.ResetStat();
    // Reset drops both the typed rows and the chosen skill.
    EXPECT_TRUE(tool.rows.dmg.empty());
    EXPECT_FALSE(tool.skillStat);
    tool.ParseStat();
    // With no skill chosen, parsing writes nothing: the table keeps its single entry and is not
    // padded to ten.
    EXPECT_EQ(active->dmg, (Floats{5}));

    auto* passive = Template<PassiveSkill>();
    passive->level = 3;
    tool.rows.dmg = "1\t2";
    tool.skillStat = passive;
    tool.ParseStat();
    // A passive skill has no such tables to fill, so its level stays, and the typed rows are kept
    // as well.
    EXPECT_EQ(passive->level, 3);
    EXPECT_EQ(tool.rows.dmg, "1\t2");
}

TEST(SkillStatFile, EightLinesAreTheEightRowsInOrderAndAnyOtherCountIsRefused) {
    SkillStatRows rows;
    std::string error;
    ASSERT_TRUE(SkillStatRowsFromText("1\n2\n3\n4\n5\n6\n7\n8\n", rows, error)) << error;
    // One digit per line, so the joined text is 12345678 only if each line reached its own row in
    // this order.
    EXPECT_EQ(rows.dmg + rows.dps + rows.speed + rows.aoe + rows.cooldown + rows.projectileCount + rows.pierceCount +
                  rows.duration,
              "12345678");
    EXPECT_TRUE(SkillStatRowsFromText("1\n2\n3\n4\n5\n6\n7\n8", rows, error)) << "no last line end";
    // Blank lines are ignored only after the eighth row; a line holding just a space counts as
    // blank.
    EXPECT_TRUE(SkillStatRowsFromText("1\n2\n3\n4\n5\n6\n7\n8\n\n \n", rows, error)) << "blank lines after";
    // Here blank lines are rows: the second and eighth are empty, and the last line end closes the
    // eighth. Without it the text would have seven lines and be refused, like the second text in
    // the loop below.
    ASSERT_TRUE(SkillStatRowsFromText("1\n\n3\n4\n5\n6\n7\n\n", rows, error)) << "empty rows within";
    // The rows object still held 2 here from the earlier calls, so an empty line must overwrite
    // the old value.
    EXPECT_EQ(rows.dps, "");
    EXPECT_EQ(rows.duration, "");
    // No rows, seven rows and nine rows.
    for (const char* text : {"", "1\n2\n3\n4\n5\n6\n7\n", "1\n2\n3\n4\n5\n6\n7\n8\n9\n"}) {
        EXPECT_FALSE(SkillStatRowsFromText(text, rows, error)) << "[" << text << "]";
        EXPECT_NE(error.find("eight rows"), std::string::npos) << error;
    }
}

TEST(SkillStatFile, TablesPrintAsLinesToPasteIntoASkill) {
    SkillStatRows rows;
    rows.dmg = "10\t12.5";
    rows.projectileCount = "1\t2";
    const std::string text = SkillTablesAsJsonLines(ParseSkillStatTools::Parse(rows));
    // Lines come in row order, and 12.5 prints without padding zeros. The last line ends in a
    // comma too, since the text is a piece to paste among other fields and not a whole JSON
    // document.
    EXPECT_EQ(text,
              "\"dmg\": [10, 12.5, 0, 0, 0, 0, 0, 0, 0, 0],\n"
              "\"dps\": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0],\n"
              "\"speed\": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0],\n"
              "\"aoe\": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0],\n"
              "\"cooldown\": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0],\n"
              "\"projectileCount\": [1, 2, 0, 0, 0, 0, 0, 0, 0, 0],\n"
              "\"pierceCount\": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0],\n"
              "\"duration\": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0],\n");
}

TEST(SkillStatCommand, PrintsTheFilesTablesAndRefusesAMissingOrShortFileWithOneLine) {
    const std::string dir = ::testing::TempDir();
    const std::string good = dir + "/skill_rows_good.tsv";
    const std::string shortFile = dir + "/skill_rows_short.tsv";
    // The unnamed stream is destroyed at the end of the statement, which closes the file before
    // the child process opens it.
    std::ofstream(good) << "10\t20\t30\n0\n8\n2.5\n1.2\t1\n1\t2\n1\n3\n";
    std::ofstream(shortFile) << "10\t20\n";

    const ChildResult ok = RunGameProcess("--skill-table " + good, "", true);
    EXPECT_EQ(ok.exitCode, 0) << ok.output;
    EXPECT_NE(ok.output.find("\"dmg\": [10, 20, 30, 0, 0, 0, 0, 0, 0, 0],\n"), std::string::npos) << ok.output;
    // Cooldown is the file's fifth line, after dmg, dps, speed and aoe.
    EXPECT_NE(ok.output.find("\"cooldown\": [1.2, 1, 0, 0, 0, 0, 0, 0, 0, 0],\n"), std::string::npos) << ok.output;
    EXPECT_NE(ok.output.find("\"duration\": [3, 0, 0, 0, 0, 0, 0, 0, 0, 0],\n"), std::string::npos) << ok.output;

    // One file that does not exist and one with a single row; both must fail in the same way.
    for (const std::string& file : {dir + "/no_such_rows.tsv", shortFile}) {
        const ChildResult bad = RunGameProcess("--skill-table " + file);
        EXPECT_EQ(bad.exitCode, 2) << file;
        EXPECT_NE(bad.output.find(file), std::string::npos) << bad.output;
        // Exactly one line end in the output: the message is a single line, with no tables printed
        // beside it.
        EXPECT_EQ(std::count(bad.output.begin(), bad.output.end(), '\n'), 1) << bad.output;
    }
}

}  // namespace
