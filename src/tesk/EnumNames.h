#pragma once
// Member names of an enumeration, for values stored or shown by name. An enumeration opts in by
// specialising EnumNames:
//   template <> struct Tesk::EnumNames<Service> {
//       static constexpr std::array<Tesk::EnumMember<Service>, 2> Members{{{Service::Onsen, "Onsen"}, {Service::None, "None"}}};
//   };
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Tesk {

template <class E>
struct EnumMember {
    E value;
    std::string_view name;
};

template <class E>
struct EnumNames;  // specialise with a static `Members` range of EnumMember<E>

// The member's name; a value without a name is written as its number, which EnumParse reads back.
template <class E>
std::string EnumToString(E value) {
    for (const auto& member : EnumNames<E>::Members)
        if (member.value == value) return std::string(member.name);
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

// The member named `text` (case-sensitive), or the value of a decimal number; nullopt otherwise.
template <class E>
std::optional<E> EnumParse(std::string_view text) {
    for (const auto& member : EnumNames<E>::Members)
        if (member.name == text) return member.value;
    using Underlying = std::underlying_type_t<E>;
    // A wider type than char so that one-byte enumerations read numbers, not characters.
    using Number = std::conditional_t<std::is_signed_v<Underlying>, long long, unsigned long long>;
    Number number{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (static_cast<Number>(static_cast<Underlying>(number)) != number) return std::nullopt;
    return static_cast<E>(static_cast<Underlying>(number));
}

}  // namespace Tesk
