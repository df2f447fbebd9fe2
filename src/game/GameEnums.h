/*
 * Pairs each enumeration with a table of its names and converts between value, name and number.
 * The three function templates work for any enumeration that has an EnumNames specialisation, and
 * they rely on a name's array position being the numeric value. Values must therefore run from 0
 * without gaps, and a new one needs its name at the matching position and a longer array.
 */
#pragma once
// The game's shared enumerations, with their authored names for data files and log lines.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Halvane::Brumalo {

// Kind of a catalogue object.
enum class ObjectType : int32_t {
    Room = 0, Cleaner = 1, Loader = 2, Receptionist = 3, Onsen = 4, Area = 5,
    Restaurant = 6, Waiter = 7, Toilet = 8, Storage = 9, Parking = 10, Security = 11,
};

// A guest service; None also answers that nowhere is free.
enum class Service : int32_t { Onsen = 0, Toilet = 1, Restaurant = 2, None = 3 };

// Kind of a carried supply.
enum class RefillObjectType : int32_t {
    // None sits in the middle at 4, so it is neither an end marker nor a count; 5 and 6 are
    // ordinary values.
    Sake = 0, Towel = 1, Vegetable = 2, Meat = 3, None = 4, FoodBoth = 5, ToiletPaper = 6,
};

// Numbered apart from ObjectType: Cleaner is 0 here and 1 there, Waiter 3 and 7. A plain cast
// between the two would pick the wrong kind.
enum class StaffType : int32_t { Cleaner = 0, Loader = 1, Receptionist = 2, Waiter = 3, Security = 4 };

enum class RoomType : int32_t { Bedroom = 0, Toilet = 1, Onsen = 2, Restaurant = 3, Parking = 4 };

enum class UpgradeType : int32_t { ExpandArea = 0, ExpandRoom = 1, UpgradeRoom = 2, HireStaff = 3, UpgradeStaff = 4 };

enum class BoosterType : int32_t { Money = 0, Transport = 1, Both = 2 };

enum class StatusLockArea : int32_t { WaitingForShowing = 0, Showing = 1, WaitingForUnlock = 2, Unlocked = 3 };

// Names of an enumeration's values, indexed by value (every enumeration here counts from 0).
template <class E>
struct EnumNames;

template <> struct EnumNames<ObjectType> {
    // The length is written out: a surplus name will not compile, but a missing one leaves an
    // empty entry at the end, which NameOf would return as if the value were unknown.
    static constexpr std::array<std::string_view, 12> names{
        "Room", "Cleaner", "Loader", "Receptionist", "Onsen", "Area",
        "Restaurant", "Waiter", "Toilet", "Storage", "Parking", "Security"};
};
template <> struct EnumNames<Service> {
    static constexpr std::array<std::string_view, 4> names{"Onsen", "Toilet", "Restaurant", "None"};
};
template <> struct EnumNames<RefillObjectType> {
    static constexpr std::array<std::string_view, 7> names{
        "Sake", "Towel", "Vegetable", "Meat", "None", "FoodBoth", "ToiletPaper"};
};
template <> struct EnumNames<StaffType> {
    static constexpr std::array<std::string_view, 5> names{"Cleaner", "Loader", "Receptionist", "Waiter", "Security"};
};
template <> struct EnumNames<RoomType> {
    static constexpr std::array<std::string_view, 5> names{"Bedroom", "Toilet", "Onsen", "Restaurant", "Parking"};
};
template <> struct EnumNames<UpgradeType> {
    static constexpr std::array<std::string_view, 5> names{
        "ExpandArea", "ExpandRoom", "UpgradeRoom", "HireStaff", "UpgradeStaff"};
};
template <> struct EnumNames<BoosterType> {
    static constexpr std::array<std::string_view, 3> names{"Money", "Transport", "Both"};
};
template <> struct EnumNames<StatusLockArea> {
    static constexpr std::array<std::string_view, 4> names{"WaitingForShowing", "Showing", "WaitingForUnlock", "Unlocked"};
};

// The value's name; empty for a number outside the enumeration.
template <class E>
constexpr std::string_view NameOf(E value) {
    // Signed and wide, so a negative value is caught before it can index the array.
    auto index = static_cast<int64_t>(value);
    const auto& names = EnumNames<E>::names;
    return index >= 0 && index < static_cast<int64_t>(names.size()) ? names[index] : std::string_view{};
}

// Exact, case-sensitive match: "Toilet" gives 8 for ObjectType but 1 for Service, and "toilet"
// gives nullopt.
template <class E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    const auto& names = EnumNames<E>::names;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

template <class E>
constexpr std::optional<E> EnumFromNumber(int64_t number) {
    // Tested at full width before the cast, so a huge number cannot wrap round to a valid value.
    if (number < 0 || number >= static_cast<int64_t>(EnumNames<E>::names.size())) return std::nullopt;
    return static_cast<E>(number);
}

}  // namespace Halvane::Brumalo
