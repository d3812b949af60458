#pragma once
// Why a text is not JSON, found without exceptions: a parse run without them (the web
// build has none) only says "discarded", so a second pass collects where and why.
// ParseJson also refuses what nlohmann would take but the game cannot hold safely:
// nesting past kMaxJsonDepth (dump, copy and compare recurse once a level, so a deep
// enough value overflows the stack) and, when asked, a key given twice in one object.
#include <cstddef>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

inline constexpr int kMaxJsonDepth = 64;

struct JsonSyntaxError {
    std::size_t position = 0;  // byte offset where parsing stopped
    std::string message;       // the parser's words, which give line and column
};

JsonSyntaxError FindJsonSyntaxError(const std::string& text);

// Where the first bracket (outside strings) that opens level maxDepth + 1 is, counted
// like the parser's positions (the offset past it); 0 when the text nests no deeper.
std::size_t FindTooDeepJson(const std::string& text, int maxDepth = kMaxJsonDepth);

// "line 3, column 1" for a parser position (the count of bytes read).
std::string JsonLineColumn(const std::string& text, std::size_t position);

struct JsonParseError {
    enum class Kind { None, Syntax, TooDeep, DuplicateKey };
    Kind kind = Kind::None;
    std::size_t position = 0;  // Syntax, TooDeep: as JsonSyntaxError's
    std::string message;       // Syntax: the parser's words
    std::string path;          // DuplicateKey: the repeated member, "heroes[3].baseStat.MAX_HP"
    bool ok() const { return kind == Kind::None; }
    // One phrase for an error line: "not valid JSON (...)", "nested deeper than 64 levels
    // (line 1, column 65)", "\"MAX_HP\" is given twice".
    std::string Describe(const std::string& text) const;
};

// Parses text into out (null when refused). The depth is checked on the bytes first, so
// nothing deep ever reaches nlohmann.
JsonParseError ParseJson(const std::string& text, nlohmann::json& out, bool refuseDuplicateKeys = false);

// A value's text cut to about maxChars ("[1,2,3,..."): never dumps a whole large value.
std::string JsonPreview(const nlohmann::json& value, std::size_t maxChars = 60);

}  // namespace engine
