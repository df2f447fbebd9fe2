#pragma once
// One player skin of the skin shop.
#include <cstdint>
#include <string>

#include "game/GameEnums.h"

namespace Halvane::Brumalo {

enum class TypeClaimSkin : int32_t { Ads = 0, Gem = 1, Cash = 2 };

template <> struct EnumNames<TypeClaimSkin> {
    static constexpr std::array<std::string_view, 3> names{"Ads", "Gem", "Cash"};
};

struct SkinData {
    std::string id;
    std::string skin2D;   // picture name
    std::string model3D;  // template id
    bool owner = false;   // authored only; ownership is read from the progress store
    TypeClaimSkin typeClaim = TypeClaimSkin::Ads;
    int32_t amountRequire = 0;
    bool isHot = false;

    bool operator==(const SkinData&) const = default;
};

}  // namespace Halvane::Brumalo
