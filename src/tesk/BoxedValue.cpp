/*
 * Turns a boxed value into text by visiting the type it holds: a string is copied out unchanged, a
 * bool becomes a word, a number goes through fmt.
 */
#include "tesk/BoxedValue.h"

#include <fmt/format.h>

namespace Tesk {

std::string TextOf(const BoxedValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>) return v;
            else if constexpr (std::is_same_v<V, bool>) return v ? "true" : "false";
            else return fmt::format("{}", v);   // fmt never uses the locale unless asked
        },
        value);
}

}  // namespace Tesk
