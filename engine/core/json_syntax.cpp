/*
 * Parses JSON text without exceptions and explains a refusal. ParseJson scans the raw bytes for
 * depth first, then lets nlohmann build the value, with KeyWatch listening in when duplicate keys
 * are to be refused. Only if that parse fails does a second one through ErrorFinder collect the
 * position and message. JsonPreview is separate: it writes a value out piece by piece until a
 * length limit is passed.
 */
#include "engine/core/json_syntax.h"

#include <set>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Json = nlohmann::json;

// Returning true from an event keeps the parser going, so every value is accepted and dropped;
// only parse_error records anything, and its false ends the parse. For valid text, found keeps
// position 0 and an empty message.
struct ErrorFinder final : nlohmann::json_sax<Json> {
    JsonSyntaxError found;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t pos, const std::string&, const nlohmann::detail::exception& ex) override {
        found.position = pos;
        found.message = ex.what();
        // Drop the "[json.exception.parse_error.101] " tag.
        const std::size_t tagEnd = found.message.find("] ");
        // Searching backwards from offset 0 can match only at the very start, so this is a prefix
        // test; a message without the tag stays whole.
        if (found.message.rfind("[json.exception", 0) == 0 && tagEnd != std::string::npos)
            found.message.erase(0, tagEnd + 2);
        return false;
    }
};

// Follows the parser's events to name the member a duplicate key belongs to.
class KeyWatch {
public:
    // Keeps one frame for each object or array still open. The result is always true because false
    // would make nlohmann discard the element.
    bool Event(Json::parse_event_t event, const Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start: Push(true); break;
            case Json::parse_event_t::array_start: Push(false); break;
            case Json::parse_event_t::key: {
                Frame& top = frames_.back();
                top.key = parsed.get<std::string>();
                // The set belongs to one object, so the same key in two sibling objects is no
                // duplicate. Only the first repeat is kept, and its path must be taken now, while
                // the enclosing frames are still open.
                if (!top.keys.insert(top.key).second && !found_) {
                    found_ = true;
                    duplicate_ = Path();
                }
                break;
            }
            case Json::parse_event_t::object_end:
            case Json::parse_event_t::array_end:
                frames_.pop_back();
                // The container just closed is itself an element of its parent, so the parent's
                // index moves on only after the pop.
                ChildDone();
                break;
            case Json::parse_event_t::value: ChildDone(); break;
        }
        return true;
    }
    bool found() const { return found_; }
    const std::string& duplicate() const { return duplicate_; }

private:
    struct Frame {
        bool object = false;
        std::string key;
        std::size_t index = 0;
        std::set<std::string> keys;
    };
    void Push(bool object) {
        frames_.emplace_back();
        frames_.back().object = object;
    }
    void ChildDone() {
        // A top-level value has no parent frame, and object members are named by key, so only
        // arrays count.
        if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
    }
    // Frames run from the outermost inwards: an object at "heroes", an array at index 3, then
    // objects at "baseStat" and "MAX_HP" give heroes[3].baseStat.MAX_HP. Nothing precedes the
    // first key, hence no leading dot.
    std::string Path() const {
        std::string path;
        for (const Frame& f : frames_) {
            if (f.object) path += (path.empty() ? "" : ".") + f.key;
            else path += "[" + std::to_string(f.index) + "]";
        }
        return path;
    }
    std::vector<Frame> frames_;
    bool found_ = false;
    std::string duplicate_;
};

void Preview(const Json& j, std::string& out, std::size_t limit) {
    if (out.size() > limit) return;
    if (j.is_array() || j.is_object()) {
        out += j.is_array() ? '[' : '{';
        bool first = true;
        for (auto it = j.begin(); it != j.end() && out.size() <= limit; ++it) {
            if (!first) out += ',';
            first = false;
            if (j.is_object()) out += Json(it.key()).dump(-1, ' ', false, Json::error_handler_t::replace) + ":";
            Preview(*it, out, limit);  // each level adds a bracket, so the limit bounds the depth too
        }
        out += j.is_array() ? ']' : '}';
        return;
    }
    // The replace handler matters: by default dump throws on invalid UTF-8.
    std::string text = j.dump(-1, ' ', false, Json::error_handler_t::replace);
    // Goes up to one character past the limit, which is how JsonPreview can tell a cut text from
    // one that fits exactly. The check at the top keeps the subtraction from wrapping below zero.
    out.append(text, 0, limit + 1 - out.size());
}

}  // namespace

JsonSyntaxError FindJsonSyntaxError(const std::string& text) {
    ErrorFinder finder;
    Json::sax_parse(text, &finder);
    return finder.found;
}

std::size_t FindTooDeepJson(const std::string& text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string and brackets after it are
            // still ignored.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With the limit at 64, a text of 65 opening brackets stops at i = 64 and returns 65.
            // The offset past the bracket is never 0, which leaves 0 free to mean none.
            if (++depth > maxDepth) return i + 1;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return 0;
}

std::string JsonLineColumn(const std::string& text, std::size_t position) {
    int line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < position && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string JsonParseError::Describe(const std::string& text) const {
    switch (kind) {
        case Kind::None: return "";
        case Kind::Syntax: return "not valid JSON (" + JsonLineColumn(text, position) + ")";
        case Kind::TooDeep:
            return "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels (" +
                   JsonLineColumn(text, position) + ")";
        case Kind::DuplicateKey: return path + ": is given twice";
    }
    return "";
}

JsonParseError ParseJson(const std::string& text, Json& out, bool refuseDuplicateKeys) {
    JsonParseError error;
    // Cleared before any check, so a caller that ignores the error finds null and not an earlier
    // value.
    out = nullptr;
    if (const std::size_t at = FindTooDeepJson(text); at != 0) {
        error.kind = JsonParseError::Kind::TooDeep;
        error.position = at;
        return error;
    }
    KeyWatch watch;
    Json::parser_callback_t callback = nullptr;
    if (refuseDuplicateKeys) {
        callback = [&watch](int, Json::parse_event_t event, Json& parsed) { return watch.Event(event, parsed); };
    }
    Json parsed = Json::parse(text, callback, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        const JsonSyntaxError syntax = FindJsonSyntaxError(text);
        error.kind = JsonParseError::Kind::Syntax;
        error.position = syntax.position;
        error.message = syntax.message;
        return error;
    }
    // Checked after the syntax, so a text with both faults is reported as a syntax error. The
    // value was built in a local, and out stays null here.
    if (watch.found()) {
        error.kind = JsonParseError::Kind::DuplicateKey;
        error.path = watch.duplicate();
        return error;
    }
    out = std::move(parsed);
    return error;
}

std::string JsonPreview(const Json& value, std::size_t maxChars) {
    std::string out;
    Preview(value, out, maxChars);
    if (out.size() > maxChars) out = out.substr(0, maxChars) + "...";
    return out;
}

}  // namespace engine
