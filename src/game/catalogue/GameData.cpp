/*
 * Fills the game catalogue from JSON, answers look-ups over its lists, and carries run-time state
 * between those lists and the player's saved progress. Loading parses into a separate object, has
 * GameDataValidator check it, and only then replaces the current contents. After that, saved area
 * statuses, room-upgrade positions and supply amounts are copied over the authored starting
 * values, and SaveInventory sends the live supply amounts back. The forms that take no saved data
 * reach the store through one slot held by the engine; with nothing bound they log an error and
 * carry on without it.
 */
#include "game/catalogue/GameData.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "game/catalogue/CatalogueJson.h"
#include "game/catalogue/GameDataValidator.h"
#include "tesk/Logs.h"

namespace Halvane::Brumalo {
namespace {

using Json = nlohmann::ordered_json;

// The engine's bound progress; apart from the catalogue's own slot, so it outlives a new catalogue.
struct BoundProgressSlot {
    // Null while nothing is bound. The slot is the owner, so a pointer from BoundProgress ends
    // with the next BindProgress.
    std::unique_ptr<CatalogueProgress> progress;
};
// Hands out the owning pointer by reference, so that BindProgress can replace it in place and
// BoundProgress can look at it without taking it over.
std::unique_ptr<CatalogueProgress>& ProgressSlot() {
    return engine::Engine::Instance().slots().Get<BoundProgressSlot>().progress;
}

// Makes the label for error messages before the record itself has been checked, so it has to
// accept any JSON value. A missing or non-string id leaves just the position, such as
// "objectsData[0]".
std::string EntryName(std::string_view list, size_t index, const Json& item, std::string_view idField) {
    if (item.is_object()) {
        auto id = item.find(idField);
        if (id != item.end() && id->is_string()) return fmt::format("{}[{}] ({})", list, index, id->get<std::string>());
    }
    return fmt::format("{}[{}]", list, index);
}

// Calls read(record, entryName) for every element of an optional list member of the root.
template <class Read>
void ForEach(const CatalogueJson& root, std::string_view list, std::string_view idField, Read read) {
    // An absent list is simply skipped and its member stays empty; Parse asks beforehand for the
    // lists that must be there.
    if (!root.Has(list)) return;
    const Json& items = root.Array(list);
    for (size_t i = 0; i < items.size(); ++i) {
        auto entry = EntryName(list, i, items[i], idField);
        read(CatalogueJson(items[i], root.File(), entry), entry);
    }
}

// A level has no label of its own: it keeps its object's entry name and puts its position in the
// prefix, so a bad cost in the third level is reported as "levels[2].unlockCost".
LevelInfo ReadLevel(const Json& json, const std::string& file, const std::string& entry, size_t index) {
    CatalogueJson record(json, file, entry, fmt::format("levels[{}].", index));
    record.OnlyFields({"level", "unlocked", "unlockCost", "model3Ds", "avatar2D"});
    LevelInfo level;
    level.level = record.Int32("level");
    level.unlocked = record.Bool("unlocked", false);
    level.unlockCost = record.UInt64("unlockCost");
    // Both look lists may be absent at this stage, because whether they are needed depends on the
    // object's type and level, which GameDataValidator checks afterwards.
    if (record.Has("model3Ds")) level.model3Ds = record.Strings("model3Ds");
    if (record.Has("avatar2D")) level.avatar2D = record.Strings("avatar2D");
    return level;
}

}  // namespace

// If Load throws, the unique_ptr frees the new object and the caller sees only the exception.
std::unique_ptr<GameData> GameData::FromJson(const Json& json, const std::string& file) {
    auto data = std::make_unique<GameData>();
    data->Load(json, file);
    return data;
}

// Success replaces every list, so run-time unlocks and live amounts held here are lost and
// pointers from GetObject go stale. loadedData is false again too, which lets saved area statuses
// be copied in once more.
void GameData::Load(const Json& json, const std::string& file) {
    // Built aside and validated first, so that a rejected file leaves nothing half-loaded.
    GameData parsed;
    parsed.Parse(json, file);
    GameDataValidator::Validate(parsed, file);
    *this = std::move(parsed);
}

// Appends to the lists without clearing them, so it must run on a fresh object, as Load does. It
// checks the shape of single records; rules that span records, such as ids and level order, are
// left to GameDataValidator.
void GameData::Parse(const Json& json, const std::string& file) {
    CatalogueJson root(json, file, "GameData");
    root.OnlyFields({"defaultUnlocked", "objectsData", "remainAmountInToilet", "remainAmountInOnsen", "levelSakuraRate",
                     "upgradingIndex", "expandAreaStatuses", "SkinData", "loadedData"});
    // These two calls are made for their check alone and drop the result: ForEach treats a missing
    // list as empty, so it would not report one.
    root.Array("objectsData");
    root.Array("levelSakuraRate");

    ForEach(root, "defaultUnlocked", "id", [&](const CatalogueJson& record, const std::string&) {
        record.OnlyFields({"id", "type", "lv", "visualChosen"});
        // Without visualChosen the object starts with look 1, the lowest number the validator
        // accepts.
        defaultUnlocked.push_back({record.String("id"), record.Enum<ObjectType>("type"), record.UInt32("lv"),
                                   record.UInt32("visualChosen", 1)});
    });
    ForEach(root, "objectsData", "id", [&](const CatalogueJson& record, const std::string& entry) {
        record.OnlyFields({"id", "type", "levels"});
        ObjectInfo info;
        info.id = record.String("id");
        info.type = record.Enum<ObjectType>("type");
        const Json& levels = record.Array("levels");
        for (size_t i = 0; i < levels.size(); ++i) info.levels.push_back(ReadLevel(levels[i], file, entry, i));
        objectsData.push_back(std::move(info));
    });
    ForEach(root, "remainAmountInToilet", "idToilet", [&](const CatalogueJson& record, const std::string&) {
        record.OnlyFields({"idToilet", "remainAmountInToilet"});
        ObjectInToilet toilet;
        toilet.idToilet = record.String("idToilet");
        auto amounts = record.Int32s("remainAmountInToilet");
        // The count is checked before the copy because the target has exactly PlaceCount slots:
        // std::copy would write past its end for a longer list, and a shorter one would leave
        // places unset by the file.
        if (amounts.size() != ObjectInToilet::PlaceCount)
            record.Fail("remainAmountInToilet", fmt::format("expected {} amounts (one per toilet place), found {}",
                                                            ObjectInToilet::PlaceCount, amounts.size()));
        std::copy(amounts.begin(), amounts.end(), toilet.remainAmountInToilet.begin());
        remainAmountInToilet.push_back(std::move(toilet));
    });
    ForEach(root, "remainAmountInOnsen", "idOnsen", [&](const CatalogueJson& record, const std::string&) {
        record.OnlyFields({"idOnsen", "remainAmountInOnsen"});
        remainAmountInOnsen.push_back({record.String("idOnsen"), record.Int32("remainAmountInOnsen")});
    });
    ForEach(root, "levelSakuraRate", "", [&](const CatalogueJson& record, const std::string&) {
        record.OnlyFields({"level", "point", "reward"});
        levelSakuraRate.push_back({record.UInt32("level"), record.UInt32("point"), record.UInt64("reward")});
    });
    ForEach(root, "upgradingIndex", "", [&](const CatalogueJson& record, const std::string&) {
        record.OnlyFields({"region", "roomIndex"});
        // roomIndex is read as signed because -1 is a valid start, meaning that the region's
        // upgrades have not begun.
        upgradingIndex.push_back({record.UInt32("region"), record.Int32("roomIndex")});
    });
    ForEach(root, "expandAreaStatuses", "areaId", [&](const CatalogueJson& record, const std::string&) {
        record.OnlyFields({"areaOrder", "areaId", "expandableConditionSakuraLevel", "status"});
        expandAreaStatuses.push_back({record.UInt32("areaOrder"), record.String("areaId"),
                                      record.UInt32("expandableConditionSakuraLevel"),
                                      record.Enum<StatusLockArea>("status")});
    });
    if (root.Has("SkinData")) {
        CatalogueJson skins(root.Object("SkinData"), file, "SkinData");
        skins.OnlyFields({"data"});
        const Json& list = skins.Array("data");
        // Written out instead of using ForEach, which would label the entries "data[0]" where this
        // gives "SkinData.data[0]".
        for (size_t i = 0; i < list.size(); ++i) {
            CatalogueJson record(list[i], file, EntryName("SkinData.data", i, list[i], "id"));
            record.OnlyFields({"id", "skin2D", "model3D", "owner", "typeClaim", "amountRequire", "isHot"});
            SkinData.data.push_back({record.String("id"), record.String("skin2D", ""), record.String("model3D", ""),
                                     record.Bool("owner", false), record.Enum<TypeClaimSkin>("typeClaim"),
                                     record.Int32("amountRequire"), record.Bool("isHot", false)});
        }
    }
    // Read only so that the validator can reject an authored true.
    loadedData = root.Bool("loadedData", false);
}

// The result points into objectsData, so a change made through it is a change to the live
// catalogue.
ObjectInfo* GameData::GetObject(std::string_view id) {
    for (auto& info : objectsData)
        if (info.id == id) return &info;
    Logs::LogError(fmt::format("object not found id={}", id));
    return nullptr;
}

// An unknown id is logged by the first look-up and ends there; the second message is for a known
// object that lacks the level. A miss therefore logs one line, not two.
LevelInfo* GameData::GetObject(std::string_view id, uint32_t level) {
    auto* info = GetObject(id);
    if (!info) return nullptr;
    auto* levelInfo = info->GetLevel(level);
    if (!levelInfo) Logs::LogError(fmt::format("{0} Level not found {1}", id, level));
    return levelInfo;
}

// Looks each level up separately, so a level the object lacks is logged and skipped: upTo 5 on an
// object with three levels unlocks 1 to 3 and logs 4 and 5. With upTo 0 nothing happens.
void GameData::UnlockLevels(std::string_view id, uint32_t upTo) {
    for (uint32_t level = 1; level <= upTo; ++level)
        if (auto* info = GetObject(id, level)) info->Unlock();
}

const LevelUpPoint* GameData::FindSakuraRate(uint32_t level) const {
    for (const auto& rate : levelSakuraRate)
        if (rate.level == level) return &rate;
    return nullptr;
}

LevelUpPoint GameData::GetSakuraRateOfLevel(uint32_t level) const {
    if (const auto* rate = FindSakuraRate(level)) return *rate;
    Logs::LogError(fmt::format("Cannot find sakura rate of level {0}", level));
    return {};
}

// Returns a copy, so editing it leaves the catalogue unchanged; SetStatusLockArea does that.
// Callers tell a miss by IsNull.
ExpandAreaStatus GameData::GetExpandAreaStatus(std::string_view id) const {
    for (const auto& status : expandAreaStatuses)
        if (status.areaId == id) return status;
    Logs::LogError(fmt::format("Cannot find Area {}'s Status", id));
    return {};
}

// With no progress bound, the search goes on as if the inn were at level 1.
ExpandAreaStatus GameData::GetExpandableArea() {
    auto* progress = ProgressOrLog("GetExpandableArea");
    return GetExpandableArea(progress ? progress->CurrentSakuraLevel() : 1);
}

// The list is in opening order, so the first match is the earliest area that can open. With needed
// levels 2, 3 and 5, only the last two Showing and the inn at level 4, the answer is the second
// area.
ExpandAreaStatus GameData::GetExpandableArea(uint32_t currentSakuraLevel) const {
    for (const auto& status : expandAreaStatuses)
        if (status.IsExpandable(currentSakuraLevel) && status.status == StatusLockArea::Showing) return status;
    Logs::LogError("Cannot find any expandable area.");
    return {};
}

// A miss is not logged. Its record has region 0, while authored regions start at 1, which tells it
// apart from a real entry at roomIndex 0.
Tesk::UpgradingIndex GameData::GetUpIndex(uint32_t region) const {
    for (const auto& index : upgradingIndex)
        if (index.region == region) return index;
    return {};
}

ObjectInOnsen GameData::GetObjectInOnsen(std::string_view id) const {
    for (const auto& onsen : remainAmountInOnsen)
        if (onsen.idOnsen == id) return onsen;
    Logs::LogError(fmt::format("object id = {} not found", id));
    return {};
}

ObjectInToilet GameData::GetObjectInToilet(std::string_view id) const {
    for (const auto& toilet : remainAmountInToilet)
        if (toilet.idToilet == id) return toilet;
    Logs::LogError(fmt::format("object not found id = {}", id));
    return {};
}

// Changes the amount in memory only; it reaches the store with the next SaveInventory.
bool GameData::SetRemainAmountInOnsen(std::string_view id, int32_t amount) {
    for (auto& onsen : remainAmountInOnsen)
        if (onsen.idOnsen == id) {
            onsen.remainAmountInOnsen = amount;
            return true;
        }
    Logs::LogError(fmt::format("object id = {} not found", id));
    return false;
}

bool GameData::SetRemainAmountInToilet(std::string_view id, size_t index, int32_t amount) {
    for (auto& toilet : remainAmountInToilet)
        if (toilet.idToilet == id) {
            toilet.SetRemainAmountInToilet(index, amount);  // logs an index outside the three places
            // The entry's setter gives no result here, so the range is tested again for the
            // caller: index 2 answers true, index 3 false.
            return index < ObjectInToilet::PlaceCount;
        }
    Logs::LogError(fmt::format("object not found id = {}", id));
    return false;
}

// The order can serve directly as an index because the validator insists that areaOrder equals the
// entry's position.
void GameData::SetStatusLockArea(uint32_t order, StatusLockArea newStatus, bool save) {
    if (order >= expandAreaStatuses.size()) {
        Logs::LogError(fmt::format("[GameData] No expansion area at order {}", order));
        return;
    }
    auto& entry = expandAreaStatuses[order];
    entry.status = newStatus;
    // The new status is already in place here, so it holds for this run even if no progress is
    // bound to store it.
    if (!save) return;
    if (auto* progress = ProgressOrLog("SetStatusLockArea")) progress->SaveExpandAreaStatus(entry);
}

void GameData::LoadExpandAreaStatus() {
    // Tested before the store is asked, so repeated calls neither fetch the list nor log. When no
    // progress is bound the flag stays false, and a later call can still load.
    if (loadedData) return;
    auto* progress = ProgressOrLog("LoadExpandAreaStatus");
    if (!progress) return;
    LoadExpandAreaStatus(progress->SavedExpandAreaStatuses());
}

void GameData::LoadExpandAreaStatus(const std::vector<ExpandAreaStatus>& saved) {
    if (loadedData) return;
    // Set before the loop, so an empty saved list counts as loaded too. A second run would put
    // older saved statuses over those changed since.
    loadedData = true;
    for (const auto& status : saved) {
        auto entry = GetExpandAreaStatus(status.areaId);
        if (entry.IsNull()) break;
        // Not saved again, since the status has just come from the store.
        SetStatusLockArea(entry.areaOrder, status.status, false);
    }
}

void GameData::SetUpgradingIndexs() {
    if (auto* progress = ProgressOrLog("SetUpgradingIndexs")) SetUpgradingIndexs(progress->SavedUpgradingIndexs());
}

// The saved list takes over whole, with no merging by region; GetUpIndex answers its empty record
// for a region the list lacks.
void GameData::SetUpgradingIndexs(std::vector<Tesk::UpgradingIndex> saved) { upgradingIndex = std::move(saved); }

void GameData::GetDataRemainAmountInOnsen() {
    if (auto* progress = ProgressOrLog("GetDataRemainAmountInOnsen"))
        GetDataRemainAmountInOnsen(progress->SavedRemainAmountInOnsen());
}

void GameData::GetDataRemainAmountInOnsen(const std::vector<ObjectInOnsen>& saved) {
    for (const auto& entry : saved) {
        auto same = std::find_if(remainAmountInOnsen.begin(), remainAmountInOnsen.end(),
                                 [&](const ObjectInOnsen& onsen) { return onsen.idOnsen == entry.idOnsen; });
        // A saved entry replaces the authored one and moves to the end: a list of A and B merged
        // with a saved A becomes B, A. Ids not yet in the list are added, and of repeated saved
        // ids the last wins. Look-ups go by id, so the changed order does not affect them.
        if (same != remainAmountInOnsen.end()) remainAmountInOnsen.erase(same);
        remainAmountInOnsen.push_back(entry);
    }
}

void GameData::GetDataRemainAmountInToilet() {
    if (auto* progress = ProgressOrLog("GetDataRemainAmountInToilet"))
        GetDataRemainAmountInToilet(progress->SavedRemainAmountInToilet());
}

void GameData::GetDataRemainAmountInToilet(const std::vector<ObjectInToilet>& saved) {
    for (const auto& entry : saved) {
        auto same = std::find_if(remainAmountInToilet.begin(), remainAmountInToilet.end(),
                                 [&](const ObjectInToilet& toilet) { return toilet.idToilet == entry.idToilet; });
        // Toilet blocks are updated in place, and unlike baths, a saved id that the catalogue
        // lacks is not added.
        if (same == remainAmountInToilet.end()) continue;
        for (size_t i = 0; i < ObjectInToilet::PlaceCount; ++i)
            same->SetRemainAmountInToilet(i, entry.GetAmountByIndex(i));
    }
}

void GameData::SaveInventory() {
    if (auto* progress = ProgressOrLog("SaveInventory")) SaveInventory(*progress);
}

void GameData::SaveInventory(CatalogueProgress& progress) {
    std::vector<ObjectInOnsen> onsen;
    std::vector<ObjectInToilet> toilets;
    for (const auto& info : objectsData) {
        const auto* first = info.GetLevel(1);
        // An unlocked level 1 is what marks an object as owned; others are left out of the save.
        if (!first || !first->unlocked) continue;
        // The live amount: a bath or block without a supply entry saves an empty amount under its id.
        if (info.type == ObjectType::Onsen) {
            auto entry = GetObjectInOnsen(info.id);
            onsen.push_back({info.id, entry.remainAmountInOnsen});
        } else if (info.type == ObjectType::Toilet) {
            auto entry = GetObjectInToilet(info.id);
            // A missed look-up returns a record without an id, so it is set here; for a found
            // entry this writes the same value again.
            entry.idToilet = info.id;
            toilets.push_back(entry);
        }
    }
    progress.SaveRemainAmounts(onsen, toilets);
}

// The progress bound before, if there was one, is destroyed by this assignment.
void GameData::BindProgress(std::unique_ptr<CatalogueProgress> progress) { ProgressSlot() = std::move(progress); }

CatalogueProgress* GameData::BoundProgress() { return ProgressSlot().get(); }

// The operation's name goes into the log line, so that the message shows which call found nothing
// bound.
CatalogueProgress* GameData::ProgressOrLog(std::string_view operation) {
    auto* progress = BoundProgress();
    if (!progress) Logs::LogError(fmt::format("[GameData] {}: no saved progress is bound", operation));
    return progress;
}

}  // namespace Halvane::Brumalo
