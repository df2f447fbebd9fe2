// Outside JSON is read with limits and its numbers fit their fields, or one line says where and why.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/JsonNumber.h"
#include "engine/JsonText.h"

using engine::JsonText;
using engine::JsonTextError;
using Json = nlohmann::ordered_json;

namespace {

// Gives the message of the JsonTextError that Parse throws, or "" when the text is accepted. An
// exception of another type is not caught here and fails the test.
std::string ParseError(const std::string& text) {
    try {
        JsonText::Parse(text);
    } catch (const JsonTextError& e) {
        return e.what();
    }
    return "";
}

// Gives JsonNumber's complaint about the value, or "" when it yields a number. The text goes
// through the library's own parser instead of JsonText, so the checks on depth and huge numbers
// play no part.
template <class T>
std::string Problem(const char* json) {
    std::string problem;
    auto number = engine::JsonNumber<T>(Json::parse(json), problem);
    return number ? "" : problem;
}

}  // namespace

TEST(JsonText, RefusesTooDeepNestingAndNumbersBeyondAnyTypeWithThePlace) {
    const std::string atLimit = std::string(JsonText::MaxDepth, '[') + std::string(JsonText::MaxDepth, ']');
    EXPECT_EQ(ParseError(atLimit), "");
    struct Case {
        std::string text, error;
    };
    const Case cases[] = {
        {std::string(JsonText::MaxDepth + 1, '[') + std::string(JsonText::MaxDepth + 1, ']'),
         "line 1, column 257: nested deeper than 256 levels"},
        {std::string(100000, '{'), "line 1, column 257: nested deeper than 256 levels"},
        {"{\n  \"cost\": 1e999}", "line 2, column 11: the number 1e999 is too large for any number type"},
        {"[" + std::string(400, '9') + "]", "line 1, column 2: the number 999"},
        {"{\"a\": tru}", "line 1, column 10: syntax error while parsing value - invalid literal"},
        {"{\"unlockCost\": 80,\n \"unlockCost\": 1}", "line 2, column 2: the key \"unlockCost\" is given twice in one object"},
        {R"({"a": {"b": 1, "c": [{"b": 2}], "\u0062": 3}})", "line 1, column 33: the key \"b\" is given twice in one object"},
        // A key holding a line break is said as JSON writes it: the error stays one line.
        {R"({"x\ny": 1, "x\ny": 2})", "line 1, column 13: the key \"x\\ny\" is given twice in one object"},
        {"[\"" + std::string(JsonText::MaxText + 1, 'x') + "\"]", "line 1, column 2: a text of 65537 bytes is longer than the 65536 allowed"},
        {"", "line 1, column 1: syntax error while parsing value - unexpected end of input"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(ParseError(c.text).substr(0, c.error.size()), c.error);
    }
    // Brackets and numbers inside texts are text; the same key in two objects, or as a value, is no repeat.
    EXPECT_EQ(ParseError(R"(["[[[\"[[[ 1e999"])"), "");
    EXPECT_EQ(ParseError(R"([{"a": "a", "b": {"a": 1}}, {"a": 2}])"), "");
    EXPECT_EQ(ParseError("[\"" + std::string(JsonText::MaxText, 'x') + "\"]"), "");
}

TEST(JsonNumber, SaysWhyAValueDoesNotFitItsType) {
    struct Case {
        std::string problem;   // what JsonNumber said of the value
        const char* expected;  // "" when it fits
    };
    const Case cases[] = {
        {Problem<int32_t>("2147483647"), ""},
        {Problem<int32_t>("3000000000"), "3000000000 is too large for an int32 (at most 2147483647)"},
        {Problem<int32_t>("-2147483649"), "-2147483649 is too small for an int32 (at least -2147483648)"},
        {Problem<int32_t>("2.5"), "expected a whole number"},
        {Problem<int32_t>("\"3\""), "expected a whole number"},
        {Problem<uint32_t>("-1"), "-1 is too small for a uint32 (at least 0)"},
        {Problem<uint64_t>("18446744073709551615"), ""},
        // Too long for 64 bits the parser keeps it as a double; still told as too large.
        {Problem<uint64_t>("99999999999999999999"), "1e+20 is too large for a uint64 (at most 18446744073709551615)"},
        {Problem<int64_t>("-99999999999999999999"), "-1e+20 is too small for an int64 (at least -9223372036854775808)"},
        {Problem<float>("1e39"), "1e+39 is too large for a float (at most 3.4028235e+38)"},
        {Problem<float>("-1e39"), "-1e+39 is too small for a float (at least -3.4028235e+38)"},
        {Problem<float>("true"), "expected a number"},
        {Problem<double>("1e300"), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.problem, c.expected);

    // Problem drops the number itself, so accepted values are checked here. 4294967295 is the
    // largest uint32 and would not survive a detour through int32.
    std::string problem;
    EXPECT_EQ(engine::JsonNumber<float>(Json::parse("3"), problem), 3.0f);
    EXPECT_EQ(engine::JsonNumber<uint32_t>(Json::parse("4294967295"), problem), 4294967295u);
}
