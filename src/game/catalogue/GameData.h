#pragma once
// The game catalogue: every buyable object with its levels, prices and looks, the sakura table,
// the starting owned objects and supplies, the area order and the skin list. One copy per run,
// loaded from GameData/GameData; the game writes run-time flags (level unlocked, area status,
// live supply amounts) into that copy only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ObjectData.h"
#include "app/UpgradingIndex.h"
#include "game/catalogue/CatalogueProgress.h"
#include "game/catalogue/ExpandAreaStatus.h"
#include "game/catalogue/LevelUpPoint.h"
#include "game/catalogue/ObjectInOnsen.h"
#include "game/catalogue/ObjectInToilet.h"
#include "game/catalogue/ObjectInfo.h"
#include "game/catalogue/SkinsData.h"
#include "tesk/SingletonScriptable.h"

namespace Halvane::Brumalo {

class GameData : public Tesk::SingletonResourcesScriptable<GameData> {
public:
    std::vector<Tesk::ObjectData> defaultUnlocked;           // owned on first install
    std::vector<ObjectInfo> objectsData;
    std::vector<ObjectInToilet> remainAmountInToilet;        // starting, then live
    std::vector<ObjectInOnsen> remainAmountInOnsen;          // starting, then live
    std::vector<LevelUpPoint> levelSakuraRate;
    std::vector<Tesk::UpgradingIndex> upgradingIndex;        // starting room-upgrade position per region
    std::vector<ExpandAreaStatus> expandAreaStatuses;        // in opening order
    SkinsData SkinData;
    bool loadedData = false;                                 // saved area statuses were copied in

    // Reads the authored catalogue and validates it; throws engine::ResourceError naming file,
    // entry and field when it is unusable.
    void Load(const nlohmann::ordered_json& json, const std::string& file);
    static std::unique_ptr<GameData> FromJson(const nlohmann::ordered_json& json, const std::string& file);

    // Look-ups. A miss logs one error line and answers null or an empty record.
    ObjectInfo* GetObject(std::string_view id);
    LevelInfo* GetObject(std::string_view id, uint32_t level);
    void UnlockLevels(std::string_view id, uint32_t upTo);       // levels 1..upTo of the object, as owned
    LevelUpPoint GetSakuraRateOfLevel(uint32_t level) const;
    const LevelUpPoint* FindSakuraRate(uint32_t level) const;   // none past the table, and no error line
    ExpandAreaStatus GetExpandAreaStatus(std::string_view id) const;
    ExpandAreaStatus GetExpandableArea();                       // at the saved inn level
    ExpandAreaStatus GetExpandableArea(uint32_t currentSakuraLevel) const;
    Tesk::UpgradingIndex GetUpIndex(uint32_t region) const;     // no entry: all zero
    ObjectInOnsen GetObjectInOnsen(std::string_view id) const;
    ObjectInToilet GetObjectInToilet(std::string_view id) const;

    // Live supply amounts kept by the baths and toilet blocks; false (after the look-up's
    // error line) when the catalogue holds no entry for the id.
    bool SetRemainAmountInOnsen(std::string_view id, int32_t amount);
    bool SetRemainAmountInToilet(std::string_view id, size_t index, int32_t amount);

    // Area statuses. With `save`, the entry is also stored in the inventory.
    void SetStatusLockArea(uint32_t order, StatusLockArea newStatus, bool save);
    void LoadExpandAreaStatus();                                           // from the bound progress
    void LoadExpandAreaStatus(const std::vector<ExpandAreaStatus>& saved);

    void SetUpgradingIndexs();                                             // from the bound progress
    void SetUpgradingIndexs(std::vector<Tesk::UpgradingIndex> saved);

    // Merges of saved supply amounts into the catalogue lists.
    void GetDataRemainAmountInOnsen();                                     // from the bound progress
    void GetDataRemainAmountInOnsen(const std::vector<ObjectInOnsen>& saved);
    void GetDataRemainAmountInToilet();                                    // from the bound progress
    void GetDataRemainAmountInToilet(const std::vector<ObjectInToilet>& saved);

    // Saves the amounts of every bath and toilet block whose level 1 is unlocked.
    void SaveInventory();
    void SaveInventory(CatalogueProgress& progress);

    // The engine's saved progress that the no-argument forms use; a new catalogue keeps it. Null unbinds.
    static void BindProgress(std::unique_ptr<CatalogueProgress> progress);
    static CatalogueProgress* BoundProgress();

protected:
    friend class Tesk::SingletonResourcesScriptable<GameData>;
    void Initialize() override {}

private:
    void Parse(const nlohmann::ordered_json& json, const std::string& file);
    static CatalogueProgress* ProgressOrLog(std::string_view operation);
};

}  // namespace Halvane::Brumalo
