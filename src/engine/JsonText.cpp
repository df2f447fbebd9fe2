#include "engine/JsonText.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include <fmt/format.h>

namespace engine {
namespace {

struct Position {
    size_t line = 1, column = 1;
};

Position PositionOf(std::string_view text, size_t offset) {
    Position at;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++at.line;
            at.column = 1;
        } else {
            ++at.column;
        }
    }
    return at;
}

[[noreturn]] void Fail(std::string_view text, size_t offset, std::string_view problem) {
    auto at = PositionOf(text, offset);
    throw JsonTextError(fmt::format("line {}, column {}: {}", at.line, at.column, problem));
}

bool IsNumberPart(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// The limits the parser itself does not keep: checked on the raw text, before any tree is built,
// so that the first offending bracket or number can be named by its place.
void CheckLimits(std::string_view text) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > JsonText::MaxDepth) Fail(text, i, fmt::format("nested deeper than {} levels", JsonText::MaxDepth));
        } else if (c == ']' || c == '}') {
            if (depth > 0) --depth;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            size_t end = i;
            while (end < text.size() && IsNumberPart(text[end])) ++end;
            std::string token(text.substr(i, end - i));
            // The parser turns an integer too long for 64 bits into a double, so one test covers both.
            if (!std::isfinite(std::strtod(token.c_str(), nullptr)))
                Fail(text, i, fmt::format("the number {} is too large for any number type", token));
            i = end - 1;
        }
    }
}

// The library's message without its "[json.exception...]" tag and its own idea of the place.
std::string Problem(const nlohmann::json::exception& error) {
    std::string_view what = error.what();
    if (auto tag = what.find("] "); tag != std::string_view::npos) what.remove_prefix(tag + 2);
    if (auto place = what.find(": "); what.starts_with("parse error") && place != std::string_view::npos)
        what.remove_prefix(place + 2);
    return std::string(what);
}

}  // namespace

nlohmann::ordered_json JsonText::Parse(std::string_view text) {
    CheckLimits(text);
    try {
        return nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        Fail(text, error.byte > 0 ? error.byte - 1 : 0, Problem(error));
    } catch (const nlohmann::json::exception& error) {
        throw JsonTextError(Problem(error));
    }
}

}  // namespace engine
