#pragma once
// The skin list of the skin shop, keyed by skin id.
#include <string>

#include "game/catalogue/BaseData.h"
#include "game/catalogue/SkinData.h"

namespace Halvane::Brumalo {

class SkinsData : public BaseData<std::string, SkinData> {
protected:
    std::string KeyOf(const SkinData& record) const override { return record.id; }
};

}  // namespace Halvane::Brumalo
