// The designers' stat-table file (eight tab-separated rows), and its cells one by one.
#include "fuzz/fuzz_support.h"
#include "game/skills/parse_skill_stat_tools.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    // The whole input is tried as a single cell before it is split into rows, so the cell readers
    // also see text that the row reader rejects.
    const std::string text(fuzz::TextOf(data, size));
    (void)ParseSkillStatTools::ReadDecimalCell(text);
    (void)ParseSkillStatTools::ReadWholeCell(text);
    SkillStatRows rows;
    std::string error;
    if (!SkillStatRowsFromText(text, rows, error)) return 0;
    const SkillStatParse parse = ParseSkillStatTools::Parse(rows);
    for (const SkillStatProblem& problem : parse.problems) (void)DescribeSkillStatProblem(problem);
    // Tables are written out only when the parse succeeded; otherwise its problems have been
    // described above.
    if (parse.ok()) (void)SkillTablesAsJsonLines(parse.tables);
    return 0;
}
