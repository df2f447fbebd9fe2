#pragma once
// The part of the player's saved progress that the catalogue reads and writes: the inn level and
// the inventory's area statuses, room-upgrade positions and supply amounts. The progress store
// binds its implementation with GameData::BindProgress; tests bind a fake.
#include <cstdint>
#include <vector>

#include "app/UpgradingIndex.h"
#include "game/catalogue/ExpandAreaStatus.h"
#include "game/catalogue/ObjectInOnsen.h"
#include "game/catalogue/ObjectInToilet.h"

namespace Halvane::Brumalo {

class CatalogueProgress {
public:
    virtual ~CatalogueProgress() = default;

    virtual uint32_t CurrentSakuraLevel() = 0;
    virtual std::vector<ExpandAreaStatus> SavedExpandAreaStatuses() = 0;
    virtual std::vector<Tesk::UpgradingIndex> SavedUpgradingIndexs() = 0;
    virtual std::vector<ObjectInOnsen> SavedRemainAmountInOnsen() = 0;
    virtual std::vector<ObjectInToilet> SavedRemainAmountInToilet() = 0;

    // Inventory.SaveExpandAreaStatus(status, save = true).
    virtual void SaveExpandAreaStatus(const ExpandAreaStatus& status) = 0;
    // Every amount saved with save = false (SaveRemainAmountInOnsen / SaveRemainAmountInToilet), in
    // list order, then one Inventory.Save().
    virtual void SaveRemainAmounts(const std::vector<ObjectInOnsen>& onsen, const std::vector<ObjectInToilet>& toilets) = 0;
};

}  // namespace Halvane::Brumalo
