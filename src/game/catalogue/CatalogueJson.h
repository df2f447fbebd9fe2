#pragma once
// Reads one authored record from JSON; every failure throws engine::ResourceError naming
// the file, the entry and the field, so that a broken data file stops start-up with one message.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/GameEnums.h"

namespace Halvane::Brumalo {

class CatalogueJson {
public:
    using Json = nlohmann::ordered_json;

    // `entry` names the record in messages, e.g. "objectsData[3] (room_1_2)"; `prefix` comes before
    // every field name, e.g. "levels[1]." for a record nested in that entry.
    CatalogueJson(const Json& object, std::string file, std::string entry, std::string prefix = {});

    // Members outside `known` are authoring mistakes (a misspelt optional field would be ignored).
    void OnlyFields(std::initializer_list<std::string_view> known) const;
    bool Has(std::string_view field) const;

    std::string String(std::string_view field) const;
    std::string String(std::string_view field, const std::string& fallback) const;
    bool Bool(std::string_view field, bool fallback) const;
    int32_t Int32(std::string_view field) const;
    uint32_t UInt32(std::string_view field) const;
    uint32_t UInt32(std::string_view field, uint32_t fallback) const;
    uint64_t UInt64(std::string_view field) const;
    std::vector<std::string> Strings(std::string_view field) const;
    std::vector<float> Floats(std::string_view field) const;
    std::vector<int32_t> Int32s(std::string_view field) const;
    const Json& Array(std::string_view field) const;   // required array
    const Json& Object(std::string_view field) const;  // required object

    // An enumeration given by name ("Room") or by number (0).
    template <class E>
    E Enum(std::string_view field) const {
        const Json& value = Member(field);
        std::optional<E> result;
        if (value.is_string()) result = EnumFromName<E>(value.get<std::string>());
        else if (value.is_number_integer()) result = EnumFromNumber<E>(value.get<int64_t>());
        if (!result) Fail(field, "not a known value: " + value.dump().substr(0, 60));
        return *result;
    }

    [[noreturn]] void Fail(std::string_view field, std::string_view problem) const;
    const std::string& File() const { return file; }
    const std::string& Entry() const { return entry; }
    // "<file>: <entry>: <field>: <problem>", the form of every catalogue message.
    static std::string Message(std::string_view file, std::string_view entry, std::string_view field,
                               std::string_view problem);

private:
    const Json& Member(std::string_view field) const;  // required member
    template <class T>
    T Number(std::string_view field, const Json& value) const;  // engine::JsonNumber's reasons

    const Json& object;
    std::string file;
    std::string entry;
    std::string prefix;
};

}  // namespace Halvane::Brumalo
