#pragma once
// Per-level figures of one kind of staff, indexed by the staff member's level (0 = not hired).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Halvane::Brumalo {

struct StaffData {
    static constexpr size_t LevelCount = 4;  // levels 0 to 3

    std::vector<float> moveSpeed = std::vector<float>(LevelCount);
    std::vector<float> doTaskTime = std::vector<float>(LevelCount);        // seconds a cleaner needs per task
    std::vector<int32_t> maxBringAmount = std::vector<int32_t>(LevelCount);  // items a loader carries

    // Arrays left out of the file keep their 4 zero entries.
    static StaffData FromJson(const nlohmann::ordered_json& json, const std::string& file);
    // Reads a resource such as "StaffData/Cleaner"; a missing file is an error too.
    static StaffData FromResource(std::string_view path);

    bool operator==(const StaffData&) const = default;
};

}  // namespace Halvane::Brumalo
