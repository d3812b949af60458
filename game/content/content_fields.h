#pragma once
// Checked reads that several asset files share: names, enum names, level tables, stat
// records and models. Each problem is one error line through the file's FieldErrors
// (json_fields.h); a read answers false when anything was wrong.
#include <cstddef>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "game/content/content_defs.h"
#include "game/content/json_fields.h"

// Reads the root object of <dir>/<errors.file()> and checks its top-level keys.
bool OpenRoot(const std::string& dir, FieldErrors& errors, Json& doc, std::initializer_list<const char*> keys);

bool ReadOptionalNonNegative(const Field& f, float& out);
// A string that must not be empty.
bool ReadName(const Field& f, std::string& out);
// A name that must also be unique among `seen`.
bool ReadUniqueName(const Field& f, std::set<std::string>& seen, std::string& out);

// A name out of a fixed set; `allowed` lists them for the error line.
template <class E>
bool ReadEnum(const Field& f, bool (*fromName)(const std::string&, E&), const char* allowed, E& out) {
    std::string name;
    if (!f.Read(name)) return false;
    return f.Check(fromName(name, out), "\"" + name + "\" is not one of " + allowed);
}

// A table of numbers each at least `min` (`rule` words the error) and at most kMaxAuthoredAmount.
bool ReadFloatTable(const Field& f, std::vector<float>& out, float min, const char* rule);
// A table indexed by level − 1 must reach the highest level used.
void CheckTableLength(const Field& table, std::size_t length, int highestLevel, const std::string& user);

// A stat record written as {"MAX_HP": 100, "SPEED": 6, ...}; absent stats keep the record's values.
// Each stat keeps to its range: MAX_HP above 0, COOLDOWN and ARMOR_MULTI below 1, ARMOR up to
// kMaxAuthoredAmount, the others 0..100.
bool ReadStat(const Field& f, CharacterStat& out);
// A model part; only a piece (named) has a "name".
bool ReadModelPart(const Field& f, bool named, ModelPartDef& out);
// {"body": part, "pieces": [named parts]}; piece names are unique.
bool ReadModel(const Field& f, ModelDef& out);
