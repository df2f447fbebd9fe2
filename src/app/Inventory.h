#pragma once
// The saved truth about what the player has built, kept as one JSON text under "Inventory".
// Every UserData::Inventory() read gives an independent copy; read, change and save in one go,
// or two copies overwrite each other's changes.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/ObjectData.h"
#include "app/PendingChoice.h"
#include "app/UpgradingIndex.h"
#include "app/UpgradingObjectData.h"
#include "game/catalogue/ExpandAreaStatus.h"
#include "game/catalogue/ObjectInOnsen.h"
#include "game/catalogue/ObjectInToilet.h"

namespace Tesk {

class Inventory {
public:
    using ObjectInToilet = Halvane::Brumalo::ObjectInToilet;
    using ObjectInOnsen = Halvane::Brumalo::ObjectInOnsen;
    using ExpandAreaStatus = Halvane::Brumalo::ExpandAreaStatus;
    using ToiletAmounts = std::array<int32_t, ObjectInToilet::PlaceCount>;

    // Field order is the saved member order.
    std::vector<ObjectData> unlocked;                       // one entry per object id, in order of last save
    std::vector<ObjectInToilet> remainAmountInToilet;
    std::vector<ObjectInOnsen> remainAmountInOnsen;
    std::vector<UpgradingIndex> upgradingIndexs;            // one entry per region
    bool isTutorial = false;
    bool isFillTowelTutorial = false;
    bool isFillToiletPaperTutorial = false;
    std::vector<ExpandAreaStatus> expandAreaStatuses;       // one entry per area id
    std::vector<UpgradingObjectData> upgradingObjects;      // upgrade points with money still owed
    std::vector<PendingChoice> pendingChoices;              // paid points whose look is still to be chosen

    // A re-saved entry moves to the end of its list. `save` writes the whole record afterwards.
    void SaveItem(const ObjectData& item, bool save);                        // empty id: ignored
    void SaveUpgradingIndex(const UpgradingIndex& index, bool save);         // identical entry: nothing written
    void SaveRoomIndex(uint32_t region, int32_t roomIndex);
    void SaveRemainAmountInToilet(std::string_view id, const ToiletAmounts& amounts, bool save);
    void SaveRemainAmountInOnsen(std::string_view id, int32_t amount, bool save);   // same amount: nothing written
    void SaveExpandAreaStatus(const ExpandAreaStatus& status, bool save);   // identical entry: nothing written

    void SetEndTutorial();
    void SetEndFillTowelTutorial();
    void SetEndFillPaperTutorial();

    // Cash still owed for level `lv` of `id`; a level neither owned nor owed is recorded at full price.
    // A level the catalogue lacks answers 0 (after the catalogue's error line) and records nothing.
    uint64_t GetCostToUnlock(std::string_view id, uint32_t lv);
    void AddUpgradingObject(std::string_view id, uint32_t lv, uint64_t cost);        // one record per id
    void UpdateUpgradingObjectData(std::string_view id, uint32_t lv, uint64_t cost);  // cost 0 deletes
    void DeleteUpgradedObject(std::string_view id, uint32_t lv);
    // Paid, look still to be chosen: one record per (id, lv); an empty id or level 0 is ignored.
    void SavePendingChoice(std::string_view id, uint32_t lv);
    bool HasPendingChoice(std::string_view id, uint32_t lv) const;
    void DeletePendingChoice(std::string_view id, uint32_t lv);
    // Highest price among the owned levels; owned objects or levels the catalogue lacks are skipped.
    uint64_t FindTheMostExpensiveUnlocked() const;

    // Writes the JSON text under "Inventory"; with nothing owned, or a text that cannot be made,
    // writes nothing and logs an error. The copy keeps its changes either way.
    void Save() const;

    // The saved form: members in field order, enumerations as numbers, no white space.
    // Throws nlohmann::json::exception when a text field is not UTF-8.
    std::string ToJson() const;
    // Members that are missing keep their defaults and unknown ones are ignored, so older saves
    // still read; a member of the wrong kind or range throws Tesk::Core::Data::SecureDataError.
    static Inventory FromJson(std::string_view text);

    bool operator==(const Inventory&) const = default;
};

}  // namespace Tesk
