// chapters.json: the enemies' stat multiplier and the ground material of each chapter.
#include "game/content/asset_loader.h"
#include "game/content/asset_readers.h"
#include "game/content/content_fields.h"

// Field problems collect in errors and reading carries on, so one run can report several. The
// function leaves early only if the root can't be opened. On false, out may be partly filled and
// must not be used.
bool LoadChapters(const std::string& dir, ChapterDef& out) {
    FieldErrors errors(kChaptersFile);
    Json doc;
    if (!OpenRoot(dir, errors, doc, {"enemyStatMultiply", "bgs"})) return false;
    const Field root = RootField(doc, errors);
    if (ReadFloatTable(root["enemyStatMultiply"], out.enemyStatMultiply, 1e-6f, "must be above 0")) {
        // ReadFloatTable accepts an empty array, since it has no entry to fail, so emptiness needs
        // its own check.
        root["enemyStatMultiply"].Check(!out.enemyStatMultiply.empty(), "must not be empty");
    }
    const Field bgs = root["bgs"];
    if (bgs.IsArray() && bgs.Check(bgs.size() >= kGroundMaterialCount,
                                   "needs " + std::to_string(kGroundMaterialCount) +
                                       " ground materials (one per chapter mod 5), got " + std::to_string(bgs.size()))) {
        out.bgs.resize(bgs.size());
        for (std::size_t i = 0; i < bgs.size(); ++i) {
            const Field bg = bgs.At(i);
            // A skipped entry keeps its defaults in the resized list, so later indices still match
            // the file.
            if (!bg.IsObject()) continue;
            bg.OnlyKeys({"name", "color"});
            ReadName(bg["name"], out.bgs[i].name);
            bg["color"].Read(out.bgs[i].color);
        }
    }
    return errors.ok();
}
