// items.json: the pick-up templates' authored values.
#include "game/content/asset_loader.h"
#include "game/content/content_fields.h"
#include "game/content/item_defs.h"

namespace {

// A bad value is reported and the default kept, so nothing downstream sees it.
void ReadIn(const Field& f, float& out, float min, float max, const char* rule) {
    // The number goes into a local first, so `out` changes only after the type and the range have
    // both passed. A distanceCollect of 900 reads fine, fails v <= 400 and leaves `out` as it was.
    // The && skips the range check after a failed read, so one bad field gives one error line.
    float v = 0;
    if (f.Read(v) && f.Check(v >= min && v <= max, rule)) out = v;
}

// Picked when `out` is an int, as for poolSize. Its Read takes integral JSON numbers only, so 20
// passes and 20.0 is refused.
void ReadIn(const Field& f, int& out, int min, int max, const char* rule) {
    int v = 0;
    if (f.Read(v) && f.Check(v >= min && v <= max, rule)) out = v;
}

void ReadGem(const Field& f, GemDef& out) {
    // A missing or misshapen object gives one error here, instead of a "missing" line for every
    // field inside it.
    if (!f.IsObject()) return;
    f.OnlyKeys({"distanceCollect", "colliderRadius", "colors", "poolSize"});
    ReadIn(f["distanceCollect"], out.distanceCollect, 0.01f, 400.0f, "must be in 0.01..400");
    ReadIn(f["colliderRadius"], out.colliderRadius, 0.05f, 5.0f, "must be in 0.05..5");
    ReadIn(f["poolSize"], out.poolSize, 0, 5000, "must be in 0..5000");
    const Field colors = f["colors"];
    std::vector<engine::Color> read;
    // The list comes after the plain numbers, so this early return cannot keep their errors from
    // being reported.
    if (!colors.IsArray() || !colors.Check(colors.size() == 3, "needs three colours: amount 1, amount 2, more"))
        return;
    // A bad colour does not end the loop; the ones after it still get checked and reported.
    for (std::size_t i = 0; i < colors.size(); ++i) {
        engine::Color c;
        if (colors.At(i).Read(c)) read.push_back(c);
    }
    // Fewer than three means an entry failed. Storing the rest would shift the later colours to
    // the wrong amount, so the whole default list stays.
    if (read.size() == 3) out.colors = read;
}

void ReadGold(const Field& f, GoldDef& out) {
    if (!f.IsObject()) return;
    f.OnlyKeys({"goldAmout", "colliderRadius", "rotateAmount", "poolSize"});
    ReadIn(f["goldAmout"], out.goldAmout, 0.0f, 10000.0f, "must be in 0..10000");
    ReadIn(f["colliderRadius"], out.colliderRadius, 0.05f, 5.0f, "must be in 0.05..5");
    ReadIn(f["rotateAmount"], out.rotateAmount, -45.0f, 45.0f, "must be in -45..45 degrees a step");
    ReadIn(f["poolSize"], out.poolSize, 0, 5000, "must be in 0..5000");
}

void ReadHeart(const Field& f, HeartDef& out) {
    if (!f.IsObject()) return;
    f.OnlyKeys({"amountHP", "spawnChange", "delayCheckSpawn", "distanceCollect", "poolSize"});
    ReadIn(f["amountHP"], out.amountHP, 0.0f, 1.0f, "must be in 0..1 (a fraction of max HP)");
    ReadIn(f["spawnChange"], out.spawnChange, 0.0f, 1.0f, "must be in 0..1");
    ReadIn(f["delayCheckSpawn"], out.delayCheckSpawn, 0.1f, 3600.0f, "must be in 0.1..3600 seconds");
    ReadIn(f["distanceCollect"], out.distanceCollect, 0.01f, 400.0f, "must be in 0.01..400");
    ReadIn(f["poolSize"], out.poolSize, 0, 100, "must be in 0..100");
}

void ReadChest(const Field& f, ChestDef& out) {
    if (!f.IsObject()) return;
    f.OnlyKeys({"delayCheckSpawn", "lifeTime", "dropTime", "distanceCollect", "rotateAmount",
                                      "poolSize"});
    ReadIn(f["delayCheckSpawn"], out.delayCheckSpawn, 0.1f, 3600.0f, "must be in 0.1..3600 seconds");
    ReadIn(f["lifeTime"], out.lifeTime, 0.1f, 3600.0f, "must be in 0.1..3600 seconds");
    ReadIn(f["dropTime"], out.dropTime, 0.05f, 30.0f, "must be in 0.05..30 seconds");
    ReadIn(f["distanceCollect"], out.distanceCollect, 0.01f, 400.0f, "must be in 0.01..400");
    ReadIn(f["rotateAmount"], out.rotateAmount, -45.0f, 45.0f, "must be in -45..45 degrees a step");
    ReadIn(f["poolSize"], out.poolSize, 0, 100, "must be in 0..100");
}

}  // namespace

bool LoadItems(const std::string& dir, ItemsDef& out) {
    // Starts from fresh defaults, so a field that fails below cannot keep a value from an earlier
    // load.
    out = ItemsDef{};
    FieldErrors errors(kItemsFile);
    Json doc;
    if (!OpenRoot(dir, errors, doc, {"gem", "gold", "heart", "chest"})) return false;
    const Field root = RootField(doc, errors);
    // The sections are read independently, so errors in one do not hide those in the next.
    ReadGem(root["gem"], out.gem);
    ReadGold(root["gold"], out.gold);
    ReadHeart(root["heart"], out.heart);
    ReadChest(root["chest"], out.chest);
    // False after any reported problem, even though `out` then still holds the good values and
    // defaults for the rest.
    return errors.ok();
}
