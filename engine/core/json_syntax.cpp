/*
 * Runs an event-driven parse that builds no document and keeps only where and why it failed. The
 * value handlers return true so that parsing goes on, while parse_error fills in the result and
 * returns false to stop at the first error. Text that parses leaves the result at its defaults,
 * position 0 and an empty message.
 */
#include "engine/core/json_syntax.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Json = nlohmann::json;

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
        // Checking the start of the message keeps a "] " further along from cutting off real text.
        if (found.message.rfind("[json.exception", 0) == 0 && tagEnd != std::string::npos)
            found.message.erase(0, tagEnd + 2);
        return false;
    }
};

}  // namespace

JsonSyntaxError FindJsonSyntaxError(const std::string& text) {
    ErrorFinder finder;
    // The returned success flag is not needed, since the finder holds the outcome.
    Json::sax_parse(text, &finder);
    return finder.found;
}

}  // namespace engine
