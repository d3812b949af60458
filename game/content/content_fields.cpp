/*
 * Turns JSON fields into checked values for the asset loaders: names, number tables, stat records
 * and models. The larger reads are built from the smaller ones, so ReadModel goes through
 * ReadModelPart, which uses ReadName and ReadEnum. A bad value is reported on the field it came
 * from and reading carries on where it can, so one load can list several problems. The out records
 * may be partly filled when a read answers false.
 */
#include "game/content/content_fields.h"

#include "engine/log/log.h"

namespace {

// The primitives a model is built from (no flat quads).
bool ModelMeshFromName(const std::string& name, engine::PrimitiveMesh& out) {
    // The name is parsed into a local first, so a refused one, quad included, leaves out as it
    // was.
    engine::PrimitiveMesh mesh{};
    if (!engine::PrimitiveMeshFromName(name, mesh) || mesh == engine::PrimitiveMesh::Quad) return false;
    out = mesh;
    return true;
}

// What a stat record may hold, by stat: hit points above 0, reductions below 1 (a cooldown or
// armour reduction of 100 % would make the stat meaningless), the rest not negative.
struct StatRange {
    float min;
    bool minIncluded;
    float max;
    bool maxIncluded;
};

StatRange RangeOf(CharacterStatType type) {
    switch (type) {
        case CharacterStatType::MAX_HP: return {0, false, kMaxAuthoredAmount, true};
        case CharacterStatType::ARMOR: return {0, true, kMaxAuthoredAmount, true};
        case CharacterStatType::COOLDOWN:
        case CharacterStatType::ARMOR_MULTI: return {0, true, 1, false};
        default: return {0, true, 100, true};  // speeds, ranges, regeneration, counts and multipliers
    }
}

bool CheckStatRange(const Field& f, CharacterStatType type, float v) {
    const StatRange r = RangeOf(type);
    // Each bound is strict or inclusive by its flag: COOLDOWN takes 0 and 0.99 but not 1, MAX_HP
    // takes 1 but not 0.
    const bool ok = (r.minIncluded ? v >= r.min : v > r.min) && (r.maxIncluded ? v <= r.max : v < r.max);
    return f.Check(ok, engine::StrFormat("%s must be %s %.7g and %s %.7g", CharacterStatTypeName(type),
                                         r.minIncluded ? "at least" : "above", static_cast<double>(r.min),
                                         r.maxIncluded ? "at most" : "below", static_cast<double>(r.max)));
}

}  // namespace

bool OpenRoot(const std::string& dir, FieldErrors& errors, Json& doc, std::initializer_list<const char*> keys) {
    if (!ReadJsonFile(dir, errors, doc)) return false;
    const Field root = RootField(doc, errors);
    if (!root.IsObject()) return false;
    // The result is ignored: an unknown top-level key still lets the caller read the other fields,
    // so the caller has to finish with errors.ok() to catch it.
    root.OnlyKeys(keys);
    return true;
}

bool ReadOptionalNonNegative(const Field& f, float& out) { return !f.present() || ReadNonNegative(f, out); }

bool ReadName(const Field& f, std::string& out) { return f.Read(out) && f.Check(!out.empty(), "must not be empty"); }

bool ReadUniqueName(const Field& f, std::set<std::string>& seen, std::string& out) {
    if (!ReadName(f, out)) return false;
    // insert().second is false for a name already in the set; out then holds the duplicate even
    // though the read failed.
    return f.Check(seen.insert(out).second, "\"" + out + "\" is used twice");
}

bool ReadFloatTable(const Field& f, std::vector<float>& out, float min, const char* rule) {
    if (!f.Read(out)) return false;
    bool ok = true;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // ok comes last so that a bad entry doesn't keep later ones from being checked. Within one
        // entry the upper limit is tested only if the minimum held.
        ok = f.At(i).Check(out[i] >= min, rule) && CheckAtMost(f.At(i), out[i], kMaxAuthoredAmount) && ok;
    }
    return ok;
}

void CheckTableLength(const Field& table, std::size_t length, int highestLevel, const std::string& user) {
    // Level n sits at index n − 1, so level 5 needs 5 entries. highestLevel must not be negative,
    // as the cast would make it huge.
    table.Check(length >= static_cast<std::size_t>(highestLevel),
                "has " + std::to_string(length) + " entries, but " + user + " uses level " +
                    std::to_string(highestLevel));
}

bool ReadStat(const Field& f, CharacterStat& out) {
    if (!f.IsObject()) return false;
    bool ok = true;
    for (auto it = f.json().begin(); it != f.json().end(); ++it) {
        const Field value = f[it.key().c_str()];
        CharacterStatType type{};
        if (!CharacterStatTypeFromName(it.key(), type)) {
            value.Error("unknown stat");
            ok = false;
            continue;
        }
        float v = 0;
        // Stats are set one at a time after their range check, so a bad one keeps the record's
        // earlier value while the good ones still go in.
        if (value.Read(v) && CheckStatRange(value, type, v)) {
            out.set(type, v);
        } else {
            ok = false;
        }
    }
    return ok;
}

bool ReadModelPart(const Field& f, bool named, ModelPartDef& out) {
    if (!f.IsObject()) return false;
    bool ok = named ? f.OnlyKeys({"name", "mesh", "color", "size", "offset"})
                    : f.OnlyKeys({"mesh", "color", "size", "offset"});
    if (named) ok = ReadName(f["name"], out.name) && ok;
    ok = ReadEnum(f["mesh"], ModelMeshFromName, "capsule, sphere, cube, cone, cylinder", out.mesh) && ok;
    ok = f["color"].Read(out.color) && ok;
    if (f["size"].Read(out.size)) {
        ok = f["size"].Check(out.size.x > 0 && out.size.y > 0 && out.size.z > 0, "every extent must be above 0") && ok;
    } else {
        ok = false;
    }
    ok = f["offset"].ReadOptional(out.offset) && ok;
    return ok;
}

bool ReadModel(const Field& f, ModelDef& out) {
    if (!f.IsObject()) return false;
    bool ok = f.OnlyKeys({"body", "pieces"});
    ok = ReadModelPart(f["body"], false, out.body) && ok;
    const Field pieces = f["pieces"];
    if (!pieces.present()) return ok;
    if (!pieces.IsArray()) return false;
    std::set<std::string> names;
    out.pieces.resize(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // A piece that failed to read never reaches the name set, so a later piece with its name
        // isn't reported as a repeat.
        if (!ReadModelPart(pieces.At(i), true, out.pieces[i])) {
            ok = false;
        } else if (!names.insert(out.pieces[i].name).second) {
            pieces.At(i)["name"].Error("\"" + out.pieces[i].name + "\" is used twice");
            ok = false;
        }
    }
    return ok;
}
