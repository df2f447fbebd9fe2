/*
 * Checks a parsed catalogue, and separately the staff tables that go with it, for rules that no
 * single record can show: ids that must exist in another list, levels without gaps, values that
 * must rise or stay in range. Validate builds a Checker, which indexes the objects by id, and runs
 * its checks in a fixed order in which later ones build on earlier ones. The first broken rule
 * throws engine::ResourceError and ends the run. The data is only read. Look-ups elsewhere lean on
 * these rules, for example where an area's order is used as a list index.
 */
#include "game/catalogue/GameDataValidator.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/Resources.h"
#include "game/catalogue/CatalogueJson.h"
#include "game/catalogue/GameData.h"
#include "game/catalogue/StaffData.h"

namespace Halvane::Brumalo {
namespace {

// Levels from this one up let the player choose among three looks (rooms, cleaners, loaders).
constexpr int32_t FirstChoiceLevel = 2;

// Only these types must have models for every level; for the others the look lists may stay empty.
bool HasLooks(ObjectType type) {
    return type == ObjectType::Room || type == ObjectType::Cleaner || type == ObjectType::Loader;
}

// Holds the catalogue and file name by reference, so it must not outlive them; Validate keeps it
// as a local.
class Checker {
public:
    Checker(const GameData& data, const std::string& file) : data(data), file(file) {
        // try_emplace keeps the first index when an id occurs twice. The repeat is not reported
        // here but by Objects, which therefore has to run before the index is relied on.
        for (size_t i = 0; i < data.objectsData.size(); ++i) objects.try_emplace(data.objectsData[i].id, i);
    }

    // Never returns, so the code after a failed condition may take the condition as met, such as
    // Resolve using its iterator after the end test.
    [[noreturn]] void Fail(const std::string& entry, std::string_view field, std::string_view problem) const {
        throw engine::ResourceError(CatalogueJson::Message(file, entry, field, problem));
    }

    // Builds the same label as the JSON reader, so a message looks alike whether parsing or
    // validation found the problem.
    static std::string Entry(std::string_view list, size_t index, const std::string& id) {
        return id.empty() ? fmt::format("{}[{}]", list, index) : fmt::format("{}[{}] ({})", list, index, id);
    }

    // The object an id names, of the expected type; fails on the entry's field otherwise.
    const ObjectInfo& Resolve(const std::string& entry, std::string_view field, const std::string& id,
                              std::optional<ObjectType> type) const {
        // Tested first so that an empty id gets its own message instead of being reported as an
        // unknown object.
        if (id.empty()) Fail(entry, field, "empty id");
        auto it = objects.find(id);
        if (it == objects.end()) Fail(entry, field, fmt::format("\"{}\" is not an object of objectsData", id));
        const auto& info = data.objectsData[it->second];
        // With no expected type, an object of whichever type is accepted.
        if (type && info.type != *type)
            Fail(entry, field, fmt::format("\"{}\" is of type {}, expected {}", id, NameOf(info.type), NameOf(*type)));
        return info;
    }

    // Remembers ids per list; a second one fails.
    void Unique(std::unordered_map<std::string, size_t>& seen, std::string_view list, const std::string& entry,
                std::string_view field, const std::string& id, size_t index) const {
        // The map keeps the index of the first use, so the message can point back to it: an id at
        // positions 1 and 4 fails on entry 4 and names position 1.
        auto [it, fresh] = seen.try_emplace(id, index);
        if (!fresh) Fail(entry, field, fmt::format("\"{}\" repeats {}[{}]", id, list, it->second));
    }

    void Objects() const {
        std::unordered_map<std::string, size_t> seen;
        for (size_t i = 0; i < data.objectsData.size(); ++i) {
            const auto& info = data.objectsData[i];
            auto entry = Entry("objectsData", i, info.id);
            if (info.id.empty()) Fail(entry, "id", "empty id");
            Unique(seen, "objectsData", entry, "id", info.id, i);
            if (info.levels.empty()) Fail(entry, "levels", "no levels");
            for (size_t k = 0; k < info.levels.size(); ++k) Level(info, entry, k);
        }
    }

    void Level(const ObjectInfo& info, const std::string& entry, size_t k) const {
        const auto& level = info.levels[k];
        auto field = [&](std::string_view name) { return fmt::format("levels[{}].{}", k, name); };
        // The level number must be its position plus one, so levels 1, 2, 4 fail at the third
        // entry with "expected 3, found 4". Zero and negative numbers fail the same way.
        if (level.level != static_cast<int32_t>(k) + 1)
            Fail(entry, field("level"), fmt::format("expected {} (levels run from 1 without gaps), found {}", k + 1, level.level));
        // Comes before the type test because an empty template id is wrong for every type, even
        // where models are optional.
        for (size_t m = 0; m < level.model3Ds.size(); ++m)
            if (level.model3Ds[m].empty()) Fail(entry, field(fmt::format("model3Ds[{}]", m)), "empty template id");
        if (!HasLooks(info.type)) return;
        if (level.model3Ds.empty()) Fail(entry, field("model3Ds"), "no look to show");
        // Level 1 has a single look, so one model is enough and no pictures are needed. The number
        // can be trusted here, since it was just matched to the position.
        if (level.level < FirstChoiceLevel) return;
        if (level.model3Ds.size() < LevelInfo::DefaultLookCount)
            Fail(entry, field("model3Ds"), fmt::format("a level with a choice of looks needs {} templates, found {}",
                                                       LevelInfo::DefaultLookCount, level.model3Ds.size()));
        if (level.avatar2D.size() < LevelInfo::DefaultLookCount)
            Fail(entry, field("avatar2D"), fmt::format("a level with a choice of looks needs {} pictures, found {}",
                                                       LevelInfo::DefaultLookCount, level.avatar2D.size()));
        // Only the pictures of the selectable looks have to be named; entries beyond
        // DefaultLookCount are not looked at.
        for (size_t m = 0; m < LevelInfo::DefaultLookCount; ++m)
            if (level.avatar2D[m].empty()) Fail(entry, field(fmt::format("avatar2D[{}]", m)), "empty picture name");
    }

    void DefaultUnlocked() const {
        std::unordered_map<std::string, size_t> seen;
        for (size_t i = 0; i < data.defaultUnlocked.size(); ++i) {
            const auto& item = data.defaultUnlocked[i];
            auto entry = Entry("defaultUnlocked", i, item.id);
            // Resolved without an expected type, so that a mismatch is reported below on the
            // "type" field and not as a wrong id.
            const auto& info = Resolve(entry, "id", item.id, std::nullopt);
            Unique(seen, "defaultUnlocked", entry, "id", item.id, i);
            if (item.type != info.type)
                Fail(entry, "type", fmt::format("{} does not match the object's type {}", NameOf(item.type), NameOf(info.type)));
            // Levels count from 1, so 0 is turned down before GetLevel is asked.
            if (item.lv == 0 || !info.GetLevel(item.lv))
                Fail(entry, "lv", fmt::format("level {} is not a level of \"{}\"", item.lv, item.id));
            if (item.visualChosen == 0) Fail(entry, "visualChosen", "looks count from 1");
        }
    }

    // Checks the pairing in both directions: each supply entry must name an object of the right
    // type, and each bath or toilet block must have an entry. The second half reuses the id maps
    // filled by the first, so the order of the loops matters. Thanks to this pairing, an amount
    // look-up for a bath or block of a freshly loaded catalogue finds its entry.
    void Supplies() const {
        std::unordered_map<std::string, size_t> toilets;
        for (size_t i = 0; i < data.remainAmountInToilet.size(); ++i) {
            const auto& toilet = data.remainAmountInToilet[i];
            auto entry = Entry("remainAmountInToilet", i, toilet.idToilet);
            Resolve(entry, "idToilet", toilet.idToilet, ObjectType::Toilet);
            Unique(toilets, "remainAmountInToilet", entry, "idToilet", toilet.idToilet, i);
            for (size_t k = 0; k < ObjectInToilet::PlaceCount; ++k)
                if (toilet.remainAmountInToilet[k] < 0)
                    Fail(entry, fmt::format("remainAmountInToilet[{}]", k), "negative amount");
        }
        std::unordered_map<std::string, size_t> baths;
        for (size_t i = 0; i < data.remainAmountInOnsen.size(); ++i) {
            const auto& onsen = data.remainAmountInOnsen[i];
            auto entry = Entry("remainAmountInOnsen", i, onsen.idOnsen);
            Resolve(entry, "idOnsen", onsen.idOnsen, ObjectType::Onsen);
            Unique(baths, "remainAmountInOnsen", entry, "idOnsen", onsen.idOnsen, i);
            if (onsen.remainAmountInOnsen < 0) Fail(entry, "remainAmountInOnsen", "negative amount");
        }
        // A bath or block without a starting amount would start empty after every first install.
        for (size_t i = 0; i < data.objectsData.size(); ++i) {
            const auto& info = data.objectsData[i];
            if (info.type == ObjectType::Toilet && !toilets.contains(info.id))
                Fail(Entry("objectsData", i, info.id), "id", "toilet block without an entry in remainAmountInToilet");
            if (info.type == ObjectType::Onsen && !baths.contains(info.id))
                Fail(Entry("objectsData", i, info.id), "id", "bath without an entry in remainAmountInOnsen");
        }
    }

    void SakuraTable() const {
        const auto& table = data.levelSakuraRate;
        if (table.empty()) Fail("levelSakuraRate", "(list)", "no inn levels");
        for (size_t i = 0; i < table.size(); ++i) {
            auto entry = fmt::format("levelSakuraRate[{}]", i);
            // Row i holds level i + 1, which makes the last row the highest level; AreaOrder
            // relies on that.
            if (table[i].level != i + 1)
                Fail(entry, "level", fmt::format("expected {} (levels run from 1 without gaps), found {}", i + 1, table[i].level));
            // Points must rise strictly, so 100 followed by 100 fails. The first row has nothing
            // to be compared with. The i in the message is the previous row's level: row 2 is
            // compared with row 1, which is level 2.
            if (i > 0 && table[i].point <= table[i - 1].point)
                Fail(entry, "point", fmt::format("{} does not rise above {} (level {})", table[i].point, table[i - 1].point, i));
        }
    }

    // Regions are numbers, not ids, so they are checked against the count of Area objects: with
    // four areas, 1 to 4 are accepted, each at most once. A region may have no entry, and
    // roomIndex has a lower bound only.
    void UpgradingIndexes() const {
        auto areas = static_cast<uint32_t>(std::count_if(data.objectsData.begin(), data.objectsData.end(),
                                                         [](const ObjectInfo& info) { return info.type == ObjectType::Area; }));
        std::unordered_map<uint32_t, size_t> seen;
        for (size_t i = 0; i < data.upgradingIndex.size(); ++i) {
            const auto& index = data.upgradingIndex[i];
            auto entry = fmt::format("upgradingIndex[{}]", i);
            if (index.region == 0 || index.region > areas)
                Fail(entry, "region", fmt::format("region {} is not one of the {} areas", index.region, areas));
            auto [it, fresh] = seen.try_emplace(index.region, i);
            if (!fresh) Fail(entry, "region", fmt::format("region {} repeats upgradingIndex[{}]", index.region, it->second));
            if (index.roomIndex < -1) Fail(entry, "roomIndex", fmt::format("{} is below -1 (not begun)", index.roomIndex));
        }
    }

    void AreaOrder() const {
        std::unordered_map<std::string, size_t> seen;
        for (size_t i = 0; i < data.expandAreaStatuses.size(); ++i) {
            const auto& status = data.expandAreaStatuses[i];
            auto entry = Entry("expandAreaStatuses", i, status.areaId);
            // GameData::SetStatusLockArea indexes the list by this number, so a wrong one would
            // change another area's status.
            if (status.areaOrder != i)
                Fail(entry, "areaOrder", fmt::format("expected {} (the entry's index), found {}", i, status.areaOrder));
            Resolve(entry, "areaId", status.areaId, ObjectType::Area);
            Unique(seen, "expandAreaStatuses", entry, "areaId", status.areaId, i);
            // The last row has the highest level because SakuraTable has already passed. An empty
            // table would give 0, and then no required level could be accepted.
            auto top = data.levelSakuraRate.empty() ? 0u : data.levelSakuraRate.back().level;
            if (status.expandableConditionSakuraLevel == 0 || status.expandableConditionSakuraLevel > top)
                Fail(entry, "expandableConditionSakuraLevel",
                     fmt::format("level {} is not reachable in levelSakuraRate (levels 1 to {})",
                                 status.expandableConditionSakuraLevel, top));
        }
    }

    // Skin ids are separate from object ids, so they are checked for repeats among themselves and
    // not looked up in objectsData. The picture and model names may be empty.
    void Skins() const {
        std::unordered_map<std::string, size_t> seen;
        const auto& skins = data.SkinData.data;
        for (size_t i = 0; i < skins.size(); ++i) {
            auto entry = Entry("SkinData.data", i, skins[i].id);
            if (skins[i].id.empty()) Fail(entry, "id", "empty id");
            Unique(seen, "SkinData.data", entry, "id", skins[i].id, i);
            if (skins[i].amountRequire < 0) Fail(entry, "amountRequire", "negative amount");
        }
    }

    void RunTimeFlags() const {
        // Set at run time once saved statuses are copied in; authored true, saved statuses would never load.
        if (data.loadedData) Fail("GameData", "loadedData", "a run-time flag, must be authored false");
    }

private:
    const GameData& data;
    const std::string& file;
    // Maps an object's id to its position in objectsData.
    std::unordered_map<std::string, size_t> objects;
};

}  // namespace

void GameDataValidator::Validate(const GameData& data, const std::string& file) {
    Checker checker(data, file);
    // Goes first: the other checks look ids up among the objects and count on unique ids and
    // gapless levels.
    checker.Objects();
    checker.DefaultUnlocked();
    checker.Supplies();
    // Must come before AreaOrder, which takes the highest inn level from this table's last row.
    checker.SakuraTable();
    checker.UpgradingIndexes();
    checker.AreaOrder();
    checker.Skins();
    checker.RunTimeFlags();
}

void GameDataValidator::ValidateStaffData(const StaffData& staff, const GameData& data, ObjectType type,
                                          const std::string& file) {
    // Finds the highest level among the type's objects; it stays 0 if the catalogue has none of
    // them, and then each checked table still needs one entry.
    uint32_t highest = 0;
    for (const auto& info : data.objectsData)
        if (info.type == type) highest = std::max(highest, info.MaxLevel());
    // The tables are indexed directly by level, so entry 0 exists but belongs to no level. With a
    // highest level of 3, a table needs four entries, of which 1 to 3 must be above 0 and entry 0
    // is not checked. The size test comes first and keeps the reads that follow within the vector.
    auto check = [&](std::string_view field, size_t size, auto valueAt) {
        if (size < highest + 1)
            throw engine::ResourceError(CatalogueJson::Message(
                file, "StaffData", field,
                fmt::format("{} entries, the {}'s highest level {} needs {}", size, NameOf(type), highest, highest + 1)));
        // The test is written as "not above 0" rather than "0 or less", so a NaN in a float table
        // would fail as well.
        for (uint32_t level = 1; level <= highest; ++level)
            if (!(valueAt(level) > 0))
                throw engine::ResourceError(CatalogueJson::Message(file, "StaffData", fmt::format("{}[{}]", field, level),
                                                                   "must be above 0 for a level that can be owned"));
    };
    check("moveSpeed", staff.moveSpeed.size(), [&](uint32_t l) { return staff.moveSpeed[l]; });
    // The remaining tables each matter to one type only, so a table the type does not use is not
    // checked and may be short or empty.
    if (type == ObjectType::Cleaner)
        check("doTaskTime", staff.doTaskTime.size(), [&](uint32_t l) { return staff.doTaskTime[l]; });
    if (type == ObjectType::Loader)
        check("maxBringAmount", staff.maxBringAmount.size(), [&](uint32_t l) { return staff.maxBringAmount[l]; });
}

}  // namespace Halvane::Brumalo
