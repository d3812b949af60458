/*
 * Opens one JSON document and walks it with Field cursors, turning a bad value into a logged line
 * and a false result. ReadJsonFile fills the Json; from its root, each lookup makes a further
 * Field that points into that document and carries its path and the same FieldErrors, so both must
 * outlive the Fields. The scalar reads check the JSON type before they convert. Arrays, vectors,
 * colours and the range-checked helpers are built on those reads, so a bad element is reported
 * under its own path.
 */
#include "game/content/json_fields.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/json_syntax.h"
#include "engine/log/log.h"

namespace {

// The kind and a short preview: a whole value could be huge.
std::string Got(const Json& j) { return std::string(", got ") + j.type_name() + " " + engine::JsonPreview(j); }

}  // namespace

// The count rises with the line, so one report is enough to turn ok() false for good. For file
// "a.json", path "list[2]" and text "missing" the line reads "assets: a.json: list[2]: missing".
void FieldErrors::Report(const std::string& path, const std::string& what) {
    ++count_;
    std::string line = "assets: " + file_ + ": ";
    if (!path.empty()) line += path + ": ";
    engine::Debug::LogError(line + what);
}

bool ReadJsonFile(const std::string& dir, FieldErrors& errors, Json& out) {
    const std::string path = dir + "/" + errors.file();
    // A folder opens as a stream that reads nothing, which would pass for bad JSON.
    std::error_code ec;
    // The error_code overload does not throw. A path that does not exist gives false here and is
    // reported by the open below.
    if (std::filesystem::is_directory(path, ec)) {
        errors.Report("", path + " is a folder, not a file");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.Report("", "cannot open " + path);
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const std::string content = text.str();
    // A key given twice would keep only its last value, unseen.
    const engine::JsonParseError error = engine::ParseJson(content, out, /*refuseDuplicateKeys=*/true);
    // Tested before the general failure because this kind brings the JSON path of the repeated
    // key; the others are described against the text instead.
    if (error.kind == engine::JsonParseError::Kind::DuplicateKey) {
        errors.Report(error.path, "is given twice");
        return false;
    }
    if (!error.ok()) {
        errors.Report("", error.Describe(content));
        return false;
    }
    return true;
}

// A missing member is no error yet: the absent Field still carries the full path, so a chain such
// as root["a"]["b"] needs no checks between and the final read reports "a.b: missing". The root's
// empty path adds no leading dot.
Field Field::operator[](const char* name) const {
    const std::string path = path_.empty() ? std::string(name) : path_ + "." + name;
    if (value_ == nullptr || !value_->is_object()) return Field(nullptr, path, *errors_);
    auto it = value_->find(name);
    return Field(it == value_->end() ? nullptr : &*it, path, *errors_);
}

// The range is checked first because indexing a const Json past its end is undefined. A bad index
// gives an absent Field, as a missing member does.
Field Field::At(std::size_t index) const {
    const std::string path = path_ + "[" + std::to_string(index) + "]";
    if (value_ == nullptr || !value_->is_array() || index >= value_->size()) return Field(nullptr, path, *errors_);
    return Field(&(*value_)[index], path, *errors_);
}

// The library counts a lone number or string as size 1; answering 0 keeps element loops from
// running over a scalar.
std::size_t Field::size() const {
    return value_ != nullptr && (value_->is_array() || value_->is_object()) ? value_->size() : 0;
}

bool Field::Check(bool cond, const std::string& what) const {
    if (!cond) Error(what);
    return cond;
}

bool Field::IsObject() const {
    if (!present()) return Check(false, "missing");
    return value_->is_object() || Check(false, "expected an object" + Got(*value_));
}

bool Field::IsArray() const {
    if (!present()) return Check(false, "missing");
    return value_->is_array() || Check(false, "expected an array" + Got(*value_));
}

// An absent field or a non-object passes, since IsObject is the one to report the shape. The loop
// goes on after an unknown key, so each gets its own line.
bool Field::OnlyKeys(std::initializer_list<const char*> known) const {
    if (value_ == nullptr || !value_->is_object()) return true;
    bool ok = true;
    for (auto it = value_->begin(); it != value_->end(); ++it) {
        bool found = false;
        for (const char* k : known) found = found || it.key() == k;
        if (!found) {
            (*this)[it.key().c_str()].Error("unknown field");
            ok = false;
        }
    }
    return ok;
}

// Range is checked as a double, before narrowing: 1e39 is finite there but above the largest
// float, about 3.4e38. On failure out is left as it was.
bool Field::Read(float& out) const {
    if (!present()) return Check(false, "missing");
    if (!value_->is_number()) return Check(false, "expected a number" + Got(*value_));
    const double v = value_->get<double>();
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
        return Check(false, "number out of range" + Got(*value_));
    }
    out = static_cast<float>(v);
    return true;
}

// The library also calls unsigned numbers integers, so the unsigned form is asked first and read
// in its own width. 3000000000 fails the bound and drops to the report at the end; 5.0 is stored
// as a float and is refused too.
bool Field::Read(int& out) const {
    if (!present()) return Check(false, "missing");
    if (value_->is_number_unsigned()) {
        const auto v = value_->get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            out = static_cast<int>(v);
            return true;
        }
    } else if (value_->is_number_integer()) {
        const auto v = value_->get<std::int64_t>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(v);
            return true;
        }
    }
    return Check(false, "expected an integer" + Got(*value_));
}

bool Field::Read(bool& out) const {
    if (!present()) return Check(false, "missing");
    if (!value_->is_boolean()) return Check(false, "expected true or false" + Got(*value_));
    out = value_->get<bool>();
    return true;
}

bool Field::Read(std::string& out) const {
    if (!present()) return Check(false, "missing");
    if (!value_->is_string()) return Check(false, "expected a string" + Got(*value_));
    out = value_->get<std::string>();
    return true;
}

// Elements go into a local vector, so out keeps its old content unless all of them read well. The
// loop does not stop at a bad element, so one pass reports them all. An empty array succeeds and
// empties out.
template <class T>
bool Field::ReadArray(std::vector<T>& out) const {
    if (!IsArray()) return false;
    std::vector<T> values(value_->size());
    bool ok = true;
    for (std::size_t i = 0; i < values.size(); ++i) {
        T v{};
        if (At(i).Read(v)) {
            values[i] = v;
        } else {
            ok = false;
        }
    }
    if (ok) out = std::move(values);
    return ok;
}

// ReadArray's body is visible in this file alone, so a new element type needs an overload here.
bool Field::Read(std::vector<float>& out) const { return ReadArray(out); }
bool Field::Read(std::vector<int>& out) const { return ReadArray(out); }
bool Field::Read(std::vector<std::string>& out) const { return ReadArray(out); }

namespace {

// The -1 lets ParseHexColor reject a character before any channel is computed from it.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB", or also "#RRGGBBAA" when alpha is allowed; false when the text is neither.
bool ParseHexColor(const std::string& text, bool allowAlpha, engine::Color& out) {
    bool ok = (text.size() == 7 || (allowAlpha && text.size() == 9)) && text[0] == '#';
    for (std::size_t i = 1; ok && i < text.size(); ++i) ok = HexDigit(text[i]) >= 0;
    if (!ok) return false;
    // Two digits make one channel: "80" is 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
    auto channel = [&](std::size_t i) {
        return static_cast<float>(HexDigit(text[i]) * 16 + HexDigit(text[i + 1])) / 255.0f;
    };
    out = engine::Color{channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
    return true;
}

}  // namespace

bool Field::Read(engine::Color& out) const {
    std::string text;
    // A non-string has been reported by this read, so no second line is added.
    if (!Read(text)) return false;
    return ParseHexColor(text, false, out) || Check(false, "expected a colour \"#RRGGBB\"" + Got(*value_));
}

bool Field::ReadRgba(engine::Color& out) const {
    std::string text;
    if (!Read(text)) return false;
    return Check(ParseHexColor(text, true, out),
                 "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + text + "\"");
}

bool Field::Read(engine::Vector2& out) const {
    if (!present()) return Check(false, "missing");
    if (!Check(value_->is_array() && value_->size() == 2, "expected [x, y]")) return false;
    engine::Vector2 v(0.0f);
    bool ok = At(0).Read(v.x);
    // The read stands before && ok so that a bad y is reported even when x has failed.
    ok = At(1).Read(v.y) && ok;
    if (ok) out = v;
    return ok;
}

bool Field::Read(engine::Vector3& out) const {
    if (!present()) return Check(false, "missing");
    if (!value_->is_array() || value_->size() != 3) return Check(false, "expected [x, y, z]" + Got(*value_));
    engine::Vector3 v(0.0f);
    bool ok = At(0).Read(v.x);
    ok = At(1).Read(v.y) && ok;
    ok = At(2).Read(v.z) && ok;
    if (ok) out = v;
    return ok;
}

namespace {

// Seven digits print 1e6 as 1000000, where plain %g would give 1e+06, and hide float noise, so
// 0.1f prints as 0.1.
std::string NumberText(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", v);
    return text;
}

}  // namespace

bool CheckAtMost(const Field& f, double value, double max) {
    return value <= max || f.Check(false, "must be at most " + NumberText(max));
}

// The chain stops at the first failure, so a field gets one line. out already holds the refused
// number when a range check fails, so callers must go by the result.
bool ReadPositive(const Field& f, float& out) {
    return f.Read(out) && f.Check(out > 0, "must be above 0") && CheckAtMost(f, out, kMaxAuthoredAmount);
}
bool ReadNonNegative(const Field& f, float& out) {
    return f.Read(out) && f.Check(out >= 0, "must not be negative") && CheckAtMost(f, out, kMaxAuthoredAmount);
}
bool ReadNonNegative(const Field& f, int& out) {
    return f.Read(out) && f.Check(out >= 0, "must not be negative") && CheckAtMost(f, out, kMaxAuthoredAmount);
}

// max is the only upper bound here; kMaxAuthoredAmount is not applied. With 1 and 5, a 6 reports
// "must be in 1..5".
bool ReadInRange(const Field& f, float& out, float min, float max) {
    return f.Read(out) && f.Check(out >= min && out <= max, "must be in " + NumberText(min) + ".." + NumberText(max));
}
bool ReadInRange(const Field& f, int& out, int min, int max) {
    return f.Read(out) && f.Check(out >= min && out <= max, "must be in " + NumberText(min) + ".." + NumberText(max));
}
