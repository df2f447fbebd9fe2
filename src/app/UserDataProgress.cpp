/*
 * Forwards the catalogue's progress calls to UserData and holds no state of its own. Each list
 * getter takes a fresh inventory copy and hands back one list from it, so a caller's edits reach
 * the store only through the two save methods.
 */
#include "app/UserDataProgress.h"

#include <memory>

#include "app/UserData.h"
#include "game/catalogue/GameData.h"

namespace Tesk {

using Halvane::Brumalo::ExpandAreaStatus;
using Halvane::Brumalo::ObjectInOnsen;
using Halvane::Brumalo::ObjectInToilet;

void UserDataProgress::Bind() { Halvane::Brumalo::GameData::BindProgress(std::make_unique<UserDataProgress>()); }

uint32_t UserDataProgress::CurrentSakuraLevel() { return UserData::CurrentSakuraLevel(); }

std::vector<ExpandAreaStatus> UserDataProgress::SavedExpandAreaStatuses() { return UserData::Inventory().expandAreaStatuses; }

std::vector<UpgradingIndex> UserDataProgress::SavedUpgradingIndexs() { return UserData::Inventory().upgradingIndexs; }

std::vector<ObjectInOnsen> UserDataProgress::SavedRemainAmountInOnsen() { return UserData::Inventory().remainAmountInOnsen; }

std::vector<ObjectInToilet> UserDataProgress::SavedRemainAmountInToilet() {
    return UserData::Inventory().remainAmountInToilet;
}

void UserDataProgress::SaveExpandAreaStatus(const ExpandAreaStatus& status) {
    UserData::Inventory().SaveExpandAreaStatus(status, true);
}

// Both loops change the same copy with saving put off (false), and the one Save at the end writes
// it, even when both lists are empty. Fetching a new copy for each entry would drop the entries
// changed before it.
void UserDataProgress::SaveRemainAmounts(const std::vector<ObjectInOnsen>& onsen, const std::vector<ObjectInToilet>& toilets) {
    auto inventory = UserData::Inventory();
    for (const auto& bath : onsen) inventory.SaveRemainAmountInOnsen(bath.idOnsen, bath.remainAmountInOnsen, false);
    for (const auto& toilet : toilets)
        inventory.SaveRemainAmountInToilet(toilet.idToilet, toilet.remainAmountInToilet, false);
    inventory.Save();
}

}  // namespace Tesk
