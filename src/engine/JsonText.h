#pragma once
// JSON text from outside the program (authored files, saved records) parsed with limits that keep
// every later reader safe: nesting at most MaxDepth arrays and objects deep, so that no walk of the
// tree (a copy, a dump, a loader's recursion) can run out of stack, every number finite as a
// double, every text (a value or a key) at most MaxText bytes, and no key given twice in one
// object (the parser would keep the last one without a word). Any failure throws JsonTextError
// with one line: "line L, column C: problem".
#include <cstddef>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class JsonTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JsonText {
public:
    static constexpr int MaxDepth = 256;
    static constexpr size_t MaxText = 64 * 1024;
    static nlohmann::ordered_json Parse(std::string_view text);
};

}  // namespace engine
