#pragma once
// Why a text is not JSON, found without exceptions: a parse run without them (the web
// build has none) only says "discarded", so a second pass collects where and why.
#include <cstddef>
#include <string>

namespace engine {

struct JsonSyntaxError {
    std::size_t position = 0;  // byte offset where parsing stopped
    std::string message;       // the parser's words, which give line and column
};

JsonSyntaxError FindJsonSyntaxError(const std::string& text);

}  // namespace engine
