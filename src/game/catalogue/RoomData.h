#pragma once
// Money rates shared by the bedrooms of one kind: base amounts at level 1.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Halvane::Brumalo {

struct RoomData {
    uint32_t checkin = 0;   // check-in fee
    uint32_t tip = 0;       // tip left when the guest moves out
    uint32_t orderFee = 0;  // in-room special order

    // A room of level L charges base × (2·L − 1); a room not owned (level 0) charges nothing.
    static uint64_t AtLevel(uint32_t base, uint32_t level);
    uint64_t CheckinAt(uint32_t level) const { return AtLevel(checkin, level); }
    uint64_t TipAt(uint32_t level) const { return AtLevel(tip, level); }
    uint64_t OrderFeeAt(uint32_t level) const { return AtLevel(orderFee, level); }

    // Throws engine::ResourceError naming the file and field when the data is unusable.
    static RoomData FromJson(const nlohmann::ordered_json& json, const std::string& file);
    // Reads a resource such as "RoomData/Bedroom_1"; a missing file is an error too.
    static RoomData FromResource(std::string_view path);

    bool operator==(const RoomData&) const = default;
};

}  // namespace Halvane::Brumalo
