#pragma once
// Loads an asset that is an object of text fields, each known by name: a field the asset does not
// have, or a value that is not text, stops the load with the file and the field. Fields the file
// leaves out keep their values.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace analytics {

using TextField = std::pair<std::string_view, std::string*>;
void LoadTextFields(const nlohmann::ordered_json& json, const std::string& file, std::string_view asset,
                    const std::vector<TextField>& fields);

}  // namespace analytics
