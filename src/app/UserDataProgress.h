#pragma once
// The catalogue's view of the saved progress, read from and written to UserData.
#include "game/catalogue/CatalogueProgress.h"

namespace Tesk {

class UserDataProgress : public Halvane::Brumalo::CatalogueProgress {
public:
    // Binds a fresh instance to the catalogue (GameData::BindProgress); boot calls it once.
    static void Bind();

    uint32_t CurrentSakuraLevel() override;
    std::vector<Halvane::Brumalo::ExpandAreaStatus> SavedExpandAreaStatuses() override;
    std::vector<UpgradingIndex> SavedUpgradingIndexs() override;
    std::vector<Halvane::Brumalo::ObjectInOnsen> SavedRemainAmountInOnsen() override;
    std::vector<Halvane::Brumalo::ObjectInToilet> SavedRemainAmountInToilet() override;
    void SaveExpandAreaStatus(const Halvane::Brumalo::ExpandAreaStatus& status) override;
    void SaveRemainAmounts(const std::vector<Halvane::Brumalo::ObjectInOnsen>& onsen,
                           const std::vector<Halvane::Brumalo::ObjectInToilet>& toilets) override;
};

}  // namespace Tesk
