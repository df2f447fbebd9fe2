/*
 * Keeps the player's saved state in lists and flags, and turns it to and from JSON text. The
 * changing methods edit memory first and then call Save, unless the caller passes save as false,
 * in which case the change waits for a later Save. Save builds the text with ToJson and hands it
 * to UserData, and FromJson rebuilds an inventory from such text. Both directions use the same
 * member names, so a field added to one must be added to the other. Save refuses to write while no
 * item is unlocked, so until then changes live in memory only.
 */
#include "app/Inventory.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/UserData.h"
#include "engine/JsonNumber.h"
#include "engine/JsonText.h"
#include "game/catalogue/GameData.h"
#include "tesk/Logs.h"
#include "tesk/SecureDataError.h"

namespace Tesk {
namespace {

using Json = nlohmann::ordered_json;

// Removes the first element matching `same`, if any, and appends `item`: a re-saved entry
// moves to the end of its list.
template <class T, class Same>
void Replace(std::vector<T>& list, T item, Same same) {
    // The item arrives as a copy, so it stays valid even if the caller passed an element of this
    // very list. The search finishes before the erase, and the other entries keep their relative
    // order.
    auto found = std::find_if(list.begin(), list.end(), same);
    if (found != list.end()) list.erase(found);
    list.push_back(std::move(item));
}

template <class T>
bool Contains(const std::vector<T>& list, const T& item) {
    // Compares whole elements. An entry with the same key but other values does not count as
    // contained, and so goes on to be replaced.
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Turns a reading problem into one exception type. It never returns, so the readers below can use
// a value right after their check.
[[noreturn]] void Fail(std::string_view where, std::string_view problem) {
    throw Core::Data::SecureDataError(fmt::format("[Inventory] saved text: {}: {}", where, problem));
}

// A member read for parsing: missing members are skipped, so they keep their defaults.
const Json* Member(const Json& object, std::string_view name, std::string_view where) {
    // JSON null counts as missing. The returned pointer refers into the object, so it must not
    // outlive it.
    if (!object.is_object()) Fail(where, "expected an object");
    auto found = object.find(name);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

template <class T>
void ReadNumber(const Json& value, std::string_view path, T& out) {
    std::string problem;
    // On failure the target keeps its old value, and the converter's description of the problem
    // goes into the error.
    auto number = engine::JsonNumber<T>(value, problem);
    if (!number) Fail(path, problem);
    out = *number;
}

template <class T>
void ReadInteger(const Json& object, std::string_view name, std::string_view where, T& out) {
    // The path grows with the nesting, so a bad level in the third unlocked item is reported as
    // "unlocked[2].lv".
    if (const Json* value = Member(object, name, where)) ReadNumber(*value, fmt::format("{}.{}", where, name), out);
}

template <class E>
void ReadEnum(const Json& object, std::string_view name, std::string_view where, E& out) {
    // Starts from the current value, so a missing member leaves the enum as it was. The number is
    // not compared with the known enumerators, so code that switches on the result must cope with
    // others.
    auto number = static_cast<int32_t>(out);
    ReadInteger(object, name, where, number);
    out = static_cast<E>(number);  // kept as saved, so a re-save writes it back unchanged
}

void ReadBool(const Json& object, std::string_view name, std::string_view where, bool& out) {
    const Json* value = Member(object, name, where);
    if (!value) return;
    // The numbers 0 and 1 are refused rather than converted.
    if (!value->is_boolean()) Fail(fmt::format("{}.{}", where, name), "expected true or false");
    out = value->get<bool>();
}

void ReadString(const Json& object, std::string_view name, std::string_view where, std::string& out) {
    const Json* value = Member(object, name, where);
    if (!value) return;
    if (!value->is_string()) Fail(fmt::format("{}.{}", where, name), "expected a text");
    out = value->get<std::string>();
}

template <class T, class Read>
void ReadList(const Json& object, std::string_view name, std::vector<T>& out, Read read) {
    // A missing or null list leaves the target as it is, while any other value that is not a list
    // is an error.
    const Json* value = Member(object, name, "Inventory");
    if (!value) return;
    if (!value->is_array()) Fail(fmt::format("Inventory.{}", name), "expected a list");
    for (size_t i = 0; i < value->size(); ++i) {
        // Each element starts from its type's defaults, so members it lacks keep them. An element
        // that is itself null is not skipped: the reader passed in asks Member for a field, which
        // refuses anything but an object.
        T item{};
        read((*value)[i], fmt::format("{}[{}]", name, i), item);
        out.push_back(std::move(item));
    }
}

}  // namespace

// Keeps one entry per id, whatever its level. There is no test for an equal entry, so saving an
// unchanged item still moves it to the end and writes the text.
void Inventory::SaveItem(const ObjectData& item, bool save) {
    if (item.id.empty()) return;
    Replace(unlocked, item, [&](const ObjectData& entry) { return entry.id == item.id; });
    if (save) Save();
}

void Inventory::SaveUpgradingIndex(const UpgradingIndex& index, bool save) {
    // An identical entry ends the call here, even when save is true, so this call does not write
    // out earlier changes made with save as false. With room 2 stored for region 1, room 2 again
    // does nothing, while room 3 replaces the entry.
    if (Contains(upgradingIndexs, index)) return;
    Replace(upgradingIndexs, index, [&](const UpgradingIndex& entry) { return entry.region == index.region; });
    if (save) Save();
}

void Inventory::SaveRoomIndex(uint32_t region, int32_t roomIndex) { SaveUpgradingIndex({region, roomIndex}, true); }

void Inventory::SaveRemainAmountInToilet(std::string_view id, const ToiletAmounts& amounts, bool save) {
    // Matches on the toilet id alone and replaces all its amounts together. Unlike the onsen
    // version below, it writes even when the amounts are unchanged.
    Replace(remainAmountInToilet, ObjectInToilet{std::string(id), amounts},
            [&](const ObjectInToilet& entry) { return entry.idToilet == id; });
    if (save) Save();
}

void Inventory::SaveRemainAmountInOnsen(std::string_view id, int32_t amount, bool save) {
    ObjectInOnsen item{std::string(id), amount};
    if (Contains(remainAmountInOnsen, item)) return;
    // The match uses id and not item, because item is moved away in this same call.
    Replace(remainAmountInOnsen, std::move(item), [&](const ObjectInOnsen& entry) { return entry.idOnsen == id; });
    if (save) Save();
}

void Inventory::SaveExpandAreaStatus(const ExpandAreaStatus& status, bool save) {
    if (Contains(expandAreaStatuses, status)) return;
    // One entry is kept per areaId, so a change of status, order or condition replaces the whole
    // entry.
    Replace(expandAreaStatuses, status, [&](const ExpandAreaStatus& entry) { return entry.areaId == status.areaId; });
    if (save) Save();
}

void Inventory::SetEndTutorial() {
    // The flag changes in memory even when Save then refuses to write.
    isTutorial = false;
    Save();
}

void Inventory::SetEndFillTowelTutorial() {
    isFillTowelTutorial = false;
    Save();
}

void Inventory::SetEndFillPaperTutorial() {
    isFillToiletPaperTutorial = false;
    Save();
}

// Asking for a price can change the saved state. An amount already owed wins over the catalogue
// price; otherwise the full price is recorded as owed and returned. If the catalogue says 500, the
// first call records 500, and after an update to 200 the next call returns 200. Zero is returned
// for an unusable id or level, an unknown level, one the catalogue marks as unlocked, or an owed
// amount of zero.
uint64_t Inventory::GetCostToUnlock(std::string_view id, uint32_t lv) {
    if (id.empty() || lv == 0) return 0;
    for (const auto& owed : upgradingObjects)
        if (owed.id == id && owed.lv == lv) return owed.remainCost;
    auto* data = Halvane::Brumalo::GameData::Instance();
    auto* level = data ? data->GetObject(id, lv) : nullptr;
    if (!level || level->unlocked) return 0;
    // Nothing is recorded when another level of the same id is already owed, but the catalogue
    // price is still returned.
    AddUpgradingObject(id, lv, level->unlockCost);
    return level->unlockCost;
}

void Inventory::AddUpgradingObject(std::string_view id, uint32_t lv, uint64_t cost) {
    if (lv == 0 || id.empty()) return;
    // Looks at the id only, so an object owes for one level at a time. While level 2 is owed,
    // adding level 3 does nothing until the entry for level 2 is deleted.
    if (std::any_of(upgradingObjects.begin(), upgradingObjects.end(),
                    [&](const UpgradingObjectData& entry) { return entry.id == id; }))
        return;
    upgradingObjects.push_back({std::string(id), lv, cost});
    Save();
}

// The cost is the new remaining amount, not the payment: after paying 200 of 500, pass 300. Zero
// removes the entry. An id and level that are not yet owed are ignored, so the entry must first be
// made by AddUpgradingObject.
void Inventory::UpdateUpgradingObjectData(std::string_view id, uint32_t lv, uint64_t cost) {
    if (id.empty() || lv == 0) return;
    auto found = std::find_if(upgradingObjects.begin(), upgradingObjects.end(),
                              [&](const UpgradingObjectData& entry) { return entry.id == id && entry.lv == lv; });
    if (found == upgradingObjects.end()) return;
    if (cost == 0) {
        DeleteUpgradedObject(id, lv);
        return;
    }
    // The entry is removed and added again, so the one updated last stands at the end of the list.
    upgradingObjects.erase(found);
    upgradingObjects.push_back({std::string(id), lv, cost});
    Save();
}

void Inventory::DeleteUpgradedObject(std::string_view id, uint32_t lv) {
    if (id.empty() || lv == 0) return;
    auto found = std::find_if(upgradingObjects.begin(), upgradingObjects.end(),
                              [&](const UpgradingObjectData& entry) { return entry.id == id && entry.lv == lv; });
    // Nothing is written when there is no such entry, which makes a repeated call harmless.
    if (found == upgradingObjects.end()) return;
    upgradingObjects.erase(found);
    Save();
}

void Inventory::SavePendingChoice(std::string_view id, uint32_t lv) {
    // The test covers the id and level together, so one object can have choices pending for
    // several levels, unlike the amounts owed above.
    if (id.empty() || lv == 0 || HasPendingChoice(id, lv)) return;
    pendingChoices.push_back({std::string(id), lv});
    Save();
}

bool Inventory::HasPendingChoice(std::string_view id, uint32_t lv) const {
    return std::any_of(pendingChoices.begin(), pendingChoices.end(),
                       [&](const PendingChoice& entry) { return entry.id == id && entry.lv == lv; });
}

void Inventory::DeletePendingChoice(std::string_view id, uint32_t lv) {
    auto found = std::find_if(pendingChoices.begin(), pendingChoices.end(),
                              [&](const PendingChoice& entry) { return entry.id == id && entry.lv == lv; });
    if (found == pendingChoices.end()) return;
    pendingChoices.erase(found);
    Save();
}

// Takes the highest single price, not a sum, and looks only at the level each item is saved with.
// Prices of 100, 700 and 300 give 700. Items the catalogue does not know are passed over, and with
// none left the result is 0.
uint64_t Inventory::FindTheMostExpensiveUnlocked() const {
    auto* data = Halvane::Brumalo::GameData::Instance();
    if (!data) return 0;
    uint64_t most = 0;
    for (const auto& item : unlocked)
        if (const auto* level = data->GetObject(item.id, item.lv)) most = std::max(most, level->unlockCost);
    return most;
}

void Inventory::Save() const {
    // An inventory without items is not written, so this call does not replace the text stored
    // earlier.
    if (unlocked.empty()) {
        Logs::LogError("Empty data inventory!");
        return;
    }
    std::string text;
    try {
        // dump throws on text that is not valid UTF-8. The empty text set in the handler then
        // leads to the error exit below.
        text = ToJson();
    } catch (const nlohmann::json::exception&) {
        text.clear();  // a text field that is not UTF-8: nothing half-made is written
    }
    if (text.empty()) {
        Logs::LogError("Somethings wrong!");
        return;
    }
    // Reached only with a complete text, so the stored text and the inventory handed over here
    // describe the same state.
    UserData::SetString(UserData::InventoryKey, text);
    UserData::KeepSavedInventory(*this);
}

// Builds compact text with members in a fixed order, since ordered_json keeps the order of
// insertion. The exception for invalid UTF-8 passes through to the caller; Save catches it.
std::string Inventory::ToJson() const {
    // Lists are built aside and moved in: a reference into the root would not survive its growth.
    Json items = Json::array();
    for (const auto& item : unlocked)
        items.push_back(Json{{"id", item.id},
                             {"type", static_cast<int32_t>(item.type)},
                             {"lv", item.lv},
                             {"visualChosen", item.visualChosen}});
    Json toilets = Json::array();
    for (const auto& toilet : remainAmountInToilet)
        toilets.push_back(Json{{"idToilet", toilet.idToilet}, {"remainAmountInToilet", toilet.remainAmountInToilet}});
    Json onsen = Json::array();
    for (const auto& bath : remainAmountInOnsen)
        onsen.push_back(Json{{"idOnsen", bath.idOnsen}, {"remainAmountInOnsen", bath.remainAmountInOnsen}});
    Json indexes = Json::array();
    for (const auto& index : upgradingIndexs) indexes.push_back(Json{{"region", index.region}, {"roomIndex", index.roomIndex}});
    Json areas = Json::array();
    for (const auto& area : expandAreaStatuses)
        areas.push_back(Json{{"areaOrder", area.areaOrder},
                             {"areaId", area.areaId},
                             {"expandableConditionSakuraLevel", area.expandableConditionSakuraLevel},
                             {"status", static_cast<int32_t>(area.status)}});
    Json owed = Json::array();
    for (const auto& entry : upgradingObjects)
        owed.push_back(Json{{"id", entry.id}, {"lv", entry.lv}, {"remainCost", entry.remainCost}});
    Json choices = Json::array();
    for (const auto& entry : pendingChoices) choices.push_back(Json{{"id", entry.id}, {"lv", entry.lv}});

    Json root = Json::object();
    root["unlocked"] = std::move(items);
    root["remainAmountInToilet"] = std::move(toilets);
    root["remainAmountInOnsen"] = std::move(onsen);
    root["upgradingIndexs"] = std::move(indexes);
    root["isTutorial"] = isTutorial;
    root["isFillTowelTutorial"] = isFillTowelTutorial;
    root["isFillToiletPaperTutorial"] = isFillToiletPaperTutorial;
    root["expandAreaStatuses"] = std::move(areas);
    root["upgradingObjects"] = std::move(owed);
    root["pendingChoices"] = std::move(choices);
    return root.dump();
}

// Fills a new inventory and returns it only when everything could be read. The first bad value
// throws, so a caller never receives half of one. Missing members keep their defaults and unknown
// ones are ignored. Repeated ids are not merged: list entries are kept as they stand in the text.
Inventory Inventory::FromJson(std::string_view text) {
    Json root;
    try {
        root = engine::JsonText::Parse(text);
    } catch (const engine::JsonTextError& error) {
        Fail("Inventory", error.what());
    }
    if (!root.is_object()) Fail("Inventory", "expected an object");

    Inventory inventory;
    ReadList(root, "unlocked", inventory.unlocked, [](const Json& json, const std::string& where, ObjectData& item) {
        ReadString(json, "id", where, item.id);
        ReadEnum(json, "type", where, item.type);
        ReadInteger(json, "lv", where, item.lv);
        ReadInteger(json, "visualChosen", where, item.visualChosen);
    });
    ReadList(root, "remainAmountInToilet", inventory.remainAmountInToilet,
             [](const Json& json, const std::string& where, ObjectInToilet& toilet) {
                 ReadString(json, "idToilet", where, toilet.idToilet);
                 const Json* amounts = Member(json, "remainAmountInToilet", where);
                 if (!amounts) return;
                 auto path = where + ".remainAmountInToilet";
                 // The amounts are stored by position in a fixed number of places, so a shorter or
                 // longer list is refused instead of being padded or cut. A missing list has
                 // already returned above and keeps the defaults.
                 if (!amounts->is_array() || amounts->size() != ObjectInToilet::PlaceCount)
                     Fail(path, fmt::format("expected a list of {} amounts", ObjectInToilet::PlaceCount));
                 for (size_t i = 0; i < ObjectInToilet::PlaceCount; ++i)
                     ReadNumber((*amounts)[i], fmt::format("{}[{}]", path, i), toilet.remainAmountInToilet[i]);
             });
    ReadList(root, "remainAmountInOnsen", inventory.remainAmountInOnsen,
             [](const Json& json, const std::string& where, ObjectInOnsen& bath) {
                 ReadString(json, "idOnsen", where, bath.idOnsen);
                 ReadInteger(json, "remainAmountInOnsen", where, bath.remainAmountInOnsen);
             });
    ReadList(root, "upgradingIndexs", inventory.upgradingIndexs,
             [](const Json& json, const std::string& where, UpgradingIndex& index) {
                 ReadInteger(json, "region", where, index.region);
                 ReadInteger(json, "roomIndex", where, index.roomIndex);
             });
    // A text without one of these flags leaves that flag at the value a new Inventory has.
    ReadBool(root, "isTutorial", "Inventory", inventory.isTutorial);
    ReadBool(root, "isFillTowelTutorial", "Inventory", inventory.isFillTowelTutorial);
    ReadBool(root, "isFillToiletPaperTutorial", "Inventory", inventory.isFillToiletPaperTutorial);
    ReadList(root, "expandAreaStatuses", inventory.expandAreaStatuses,
             [](const Json& json, const std::string& where, ExpandAreaStatus& area) {
                 ReadInteger(json, "areaOrder", where, area.areaOrder);
                 ReadString(json, "areaId", where, area.areaId);
                 ReadInteger(json, "expandableConditionSakuraLevel", where, area.expandableConditionSakuraLevel);
                 ReadEnum(json, "status", where, area.status);
             });
    ReadList(root, "upgradingObjects", inventory.upgradingObjects,
             [](const Json& json, const std::string& where, UpgradingObjectData& entry) {
                 ReadString(json, "id", where, entry.id);
                 ReadInteger(json, "lv", where, entry.lv);
                 ReadInteger(json, "remainCost", where, entry.remainCost);
             });
    ReadList(root, "pendingChoices", inventory.pendingChoices,
             [](const Json& json, const std::string& where, PendingChoice& entry) {
                 ReadString(json, "id", where, entry.id);
                 ReadInteger(json, "lv", where, entry.lv);
             });
    return inventory;
}

}  // namespace Tesk
