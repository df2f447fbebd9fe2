/*
 * Copies the text values of a JSON object into strings the caller owns, matching each key against
 * a list of names.
 */
#include "analytics/TextFields.h"

#include <fmt/format.h>

#include "engine/Resources.h"

namespace analytics {

void LoadTextFields(const nlohmann::ordered_json& json, const std::string& file, std::string_view asset,
                    const std::vector<TextField>& fields) {
    if (!json.is_object()) throw engine::ResourceError(fmt::format("{}: expected an object of the {} fields", file, asset));
    // Targets are written as the keys are read, so a throw part-way leaves the fields before it
    // already changed.
    for (const auto& [key, value] : json.items()) {
        std::string* target = nullptr;
        for (const auto& [name, field] : fields)
            if (name == key) target = field;
        if (!target) throw engine::ResourceError(fmt::format("{}: \"{}\" is no field of {}", file, key, asset));
        if (!value.is_string()) throw engine::ResourceError(fmt::format("{}: field \"{}\": expected text", file, key));
        *target = value.get<std::string>();
    }
}

}  // namespace analytics
