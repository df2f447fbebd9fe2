#include "engine/JsonText.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <unordered_set>
#include <vector>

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

// The key a raw string token spells, escapes undone ("\\u0061" and "a" are the same key).
std::string KeyOf(std::string_view token) {
    if (token.find('\\') == std::string_view::npos) return std::string(token.substr(1, token.size() - 2));
    try {
        return nlohmann::json::parse(token).get<std::string>();
    } catch (const nlohmann::json::exception&) {
        return std::string(token);   // not a string after all: the parser says what is wrong
    }
}

// The limits the parser itself does not keep: checked on the raw text, before any tree is built,
// so that the first offending bracket, number, text or key can be named by its place.
void CheckLimits(std::string_view text) {
    struct Open {
        bool object;
        bool keyNext;                          // the next text in it is a key
        std::unordered_set<std::string> keys;
    };
    std::vector<Open> open;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            size_t end = i + 1;
            for (bool escaped = false; end < text.size(); ++end) {
                if (escaped) escaped = false;
                else if (text[end] == '\\') escaped = true;
                else if (text[end] == '"') break;
            }
            if (end - i - 1 > JsonText::MaxText)
                Fail(text, i, fmt::format("a text of {} bytes is longer than the {} allowed", end - i - 1, JsonText::MaxText));
            if (!open.empty() && open.back().object && open.back().keyNext && end < text.size()) {
                // A key given twice would leave only its last value, silently.
                auto key = KeyOf(text.substr(i, end - i + 1));
                // Said as JSON writes it, so that a key holding a line break keeps the error on one line.
                if (!open.back().keys.insert(key).second)
                    Fail(text, i, fmt::format("the key {} is given twice in one object",
                                              nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)));
                open.back().keyNext = false;
            }
            i = end;
        } else if (c == '[' || c == '{') {
            if (open.size() >= static_cast<size_t>(JsonText::MaxDepth))
                Fail(text, i, fmt::format("nested deeper than {} levels", JsonText::MaxDepth));
            open.push_back({c == '{', c == '{', {}});
        } else if (c == ']' || c == '}') {
            if (!open.empty()) open.pop_back();
        } else if (c == ',') {
            if (!open.empty() && open.back().object) open.back().keyNext = true;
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
