#pragma once
// Checked reads of one authored JSON file. Every problem becomes ONE error line
//     assets: <file>: <json path>: <what is wrong>
// and the read answers false instead of throwing, so a loader can go on and
// report the rest of the file. A Field is a position in the document: it knows
// its path ("enemyWaves[3].level") and whether anything is there.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/math.h"

using Json = nlohmann::json;

// The error sink of one file.
class FieldErrors {
public:
    explicit FieldErrors(std::string file) : file_(std::move(file)) {}

    // Logs one line; an empty path leaves the path part out.
    void Report(const std::string& path, const std::string& what);
    bool ok() const { return count_ == 0; }
    int count() const { return count_; }
    const std::string& file() const { return file_; }

private:
    std::string file_;
    int count_ = 0;
};

// Reads and parses <dir>/<file>; a missing file, a folder in its place, bad JSON, nesting past
// engine::kMaxJsonDepth and a key given twice in one object are reported and give false.
bool ReadJsonFile(const std::string& dir, FieldErrors& errors, Json& out);

class Field {
public:
    Field(const Json* value, std::string path, FieldErrors& errors)
        : value_(value), path_(std::move(path)), errors_(&errors) {}

    // A member or an element; absent (not present()) when this is not an object/array or has none.
    Field operator[](const char* name) const;
    Field At(std::size_t index) const;

    bool present() const { return value_ != nullptr; }
    const Json& json() const { return *value_; }
    const std::string& path() const { return path_; }
    std::size_t size() const;

    void Error(const std::string& what) const { errors_->Report(path_, what); }
    // Reports `what` unless cond holds; returns cond.
    bool Check(bool cond, const std::string& what) const;

    // Required shape checks: "missing" or "expected ..., got ..." when they fail.
    bool IsObject() const;
    bool IsArray() const;
    // Reports every member not named in `known` (a misspelt optional field would otherwise pass unseen).
    bool OnlyKeys(std::initializer_list<const char*> known) const;

    // Required reads. Numbers must be finite; integers must be integral JSON numbers.
    bool Read(float& out) const;
    bool Read(int& out) const;
    bool Read(bool& out) const;
    bool Read(std::string& out) const;
    bool Read(std::vector<float>& out) const;
    bool Read(std::vector<int>& out) const;
    bool Read(std::vector<std::string>& out) const;
    // "#RRGGBB".
    bool Read(engine::Color& out) const;
    // "#RRGGBB" (opaque) or "#RRGGBBAA", for the colours that need their alpha.
    bool ReadRgba(engine::Color& out) const;
    // [x, y].
    bool Read(engine::Vector2& out) const;
    // [x, y, z].
    bool Read(engine::Vector3& out) const;

    // Keeps `out` when the field is absent.
    template <class T>
    bool ReadOptional(T& out) const {
        return !present() || Read(out);
    }

private:
    template <class T>
    bool ReadArray(std::vector<T>& out) const;

    const Json* value_;
    std::string path_;
    FieldErrors* errors_;
};

// The ceiling of every authored amount (hit points, damage, gold, prices, seconds, sizes):
// far above any value the game plays with, and low enough that sums and products of a few
// of them stay finite in a float and whole in an int.
inline constexpr float kMaxAuthoredAmount = 1e6f;
// A skill's cooldown, in seconds, at most this.
inline constexpr float kMaxCooldownSeconds = 600.0f;

// Range-checked reads shared by the loaders; each also refuses more than kMaxAuthoredAmount.
bool ReadPositive(const Field& f, float& out);
bool ReadNonNegative(const Field& f, float& out);
bool ReadNonNegative(const Field& f, int& out);
// Within [min, max] ("must be in min..max" otherwise).
bool ReadInRange(const Field& f, float& out, float min, float max);
bool ReadInRange(const Field& f, int& out, int min, int max);
// "must be at most 1000000" unless value <= max.
bool CheckAtMost(const Field& f, double value, double max);

// The root of a parsed document.
inline Field RootField(const Json& doc, FieldErrors& errors) { return Field(&doc, "", errors); }
