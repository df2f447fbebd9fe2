/*
 * Reads typed fields from one JSON object of a catalogue and turns each mistake into a
 * ResourceError that names the file, the entry and the field. The typed readers fetch a field
 * through Member, which refuses a missing one, then check its kind before converting it. Readers
 * with a fallback use it just for an absent field, so a wrong value is reported and not replaced.
 * The first problem found ends the reading.
 */
#include "game/catalogue/CatalogueJson.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/JsonNumber.h"
#include "engine/Resources.h"

namespace Halvane::Brumalo {
namespace {
// A value as it reads in a message, cut short so that one message stays one line.
std::string Shown(const nlohmann::ordered_json& value) {
    auto text = value.dump();
    // 57 characters and the three dots make 60, the same limit as for uncut text.
    return text.size() <= 60 ? text : text.substr(0, 57) + "...";
}
}  // namespace

CatalogueJson::CatalogueJson(const Json& object, std::string file, std::string entry, std::string prefix)
    : object(object), file(std::move(file)), entry(std::move(entry)), prefix(std::move(prefix)) {
    if (!object.is_object()) {
        // A prefix ends in a separator that the message doesn't want: "reward." is reported as
        // "reward". The members are read through `this` because the parameters of the same names
        // have been moved from.
        auto field = this->prefix.empty() ? std::string("(record)") : this->prefix.substr(0, this->prefix.size() - 1);
        throw engine::ResourceError(Message(this->file, this->entry, field, "expected an object, found " + Shown(object)));
    }
}

std::string CatalogueJson::Message(std::string_view file, std::string_view entry, std::string_view field,
                                   std::string_view problem) {
    return fmt::format("{}: {}: {}: {}", file, entry, field, problem);
}

// Has to throw and never return: after calling it, Member would go on to dereference the end
// iterator and Number an empty optional.
void CatalogueJson::Fail(std::string_view field, std::string_view problem) const {
    throw engine::ResourceError(Message(file, entry, prefix + std::string(field), problem));
}

// Stops at the first name not in the list, so a misspelt optional field is reported instead of
// silently giving way to its fallback.
void CatalogueJson::OnlyFields(std::initializer_list<std::string_view> known) const {
    for (const auto& [name, _] : object.items())
        if (std::find(known.begin(), known.end(), name) == known.end()) Fail(name, "unknown field");
}

// A field written as null counts as present, so it gets no fallback and fails the kind check of
// its reader.
bool CatalogueJson::Has(std::string_view field) const { return object.contains(field); }

const CatalogueJson::Json& CatalogueJson::Member(std::string_view field) const {
    auto it = object.find(field);
    if (it == object.end()) Fail(field, "missing");
    return *it;
}

template <class T>
T CatalogueJson::Number(std::string_view field, const Json& value) const {
    std::string problem;
    auto number = engine::JsonNumber<T>(value, problem);
    // What was found is added just to problems that start with "expected"; others stand as
    // JsonNumber words them. The wording of those messages therefore matters here.
    if (!number) Fail(field, problem.starts_with("expected") ? problem + ", found " + Shown(value) : problem);
    return *number;
}

std::string CatalogueJson::String(std::string_view field) const {
    const Json& value = Member(field);
    if (!value.is_string()) Fail(field, "expected a text, found " + Shown(value));
    return value.get<std::string>();
}

std::string CatalogueJson::String(std::string_view field, const std::string& fallback) const {
    return Has(field) ? String(field) : fallback;
}

bool CatalogueJson::Bool(std::string_view field, bool fallback) const {
    if (!Has(field)) return fallback;
    const Json& value = Member(field);
    if (!value.is_boolean()) Fail(field, "expected true or false, found " + Shown(value));
    return value.get<bool>();
}

int32_t CatalogueJson::Int32(std::string_view field) const { return Number<int32_t>(field, Member(field)); }

uint32_t CatalogueJson::UInt32(std::string_view field) const { return Number<uint32_t>(field, Member(field)); }

uint32_t CatalogueJson::UInt32(std::string_view field, uint32_t fallback) const {
    return Has(field) ? UInt32(field) : fallback;
}

uint64_t CatalogueJson::UInt64(std::string_view field) const { return Number<uint64_t>(field, Member(field)); }

// Gives a reference to the list itself and not a copy, so it holds only as long as the JSON it was
// read from.
const CatalogueJson::Json& CatalogueJson::Array(std::string_view field) const {
    const Json& value = Member(field);
    if (!value.is_array()) Fail(field, "expected a list, found " + Shown(value));
    return value;
}

const CatalogueJson::Json& CatalogueJson::Object(std::string_view field) const {
    const Json& value = Member(field);
    if (!value.is_object()) Fail(field, "expected an object, found " + Shown(value));
    return value;
}

std::vector<std::string> CatalogueJson::Strings(std::string_view field) const {
    std::vector<std::string> result;
    const Json& list = Array(field);
    for (size_t i = 0; i < list.size(); ++i) {
        // The index goes into the field name, so a bad third element of "names" is reported as
        // "names[2]".
        if (!list[i].is_string()) Fail(fmt::format("{}[{}]", field, i), "expected a text, found " + Shown(list[i]));
        result.push_back(list[i].get<std::string>());
    }
    return result;
}

std::vector<float> CatalogueJson::Floats(std::string_view field) const {
    std::vector<float> result;
    const Json& list = Array(field);
    // Each element goes through Number under its own indexed name, so one bad element fails the
    // whole list; an empty list gives an empty result.
    for (size_t i = 0; i < list.size(); ++i) result.push_back(Number<float>(fmt::format("{}[{}]", field, i), list[i]));
    return result;
}

std::vector<int32_t> CatalogueJson::Int32s(std::string_view field) const {
    std::vector<int32_t> result;
    const Json& list = Array(field);
    for (size_t i = 0; i < list.size(); ++i) result.push_back(Number<int32_t>(fmt::format("{}[{}]", field, i), list[i]));
    return result;
}

}  // namespace Halvane::Brumalo
