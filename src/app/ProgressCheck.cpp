/*
 * Holds readable saved values against the catalogue and gives each wrong one a phrase, a
 * description of the corrected value and a closure that writes it. Judge takes currencies first,
 * then level and points as a pair, then the inventory, then lying cash. The judges read the values
 * again through UserData instead of using the entry's display text. The store stays as it is until
 * someone calls bringIntoRange, and the closures own copies of what they write, so they still work
 * once the entries and the catalogue pointers are gone.
 */
#include "app/ProgressCheck.h"

#include <algorithm>
#include <exception>
#include <map>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "app/Inventory.h"
#include "app/UserData.h"
#include "game/catalogue/GameData.h"

namespace Tesk {
namespace {

using Halvane::Brumalo::GameData;
using Halvane::Brumalo::ObjectInfo;
using Halvane::Brumalo::ObjectType;

// The pointer leads into the caller's vector and holds until an entry is added, removed or moved.
// nullptr means the key is not saved at all, which is different from saved but unreadable.
SavedEntry* Entry(std::vector<SavedEntry>& entries, std::string_view key) {
    auto found = std::find_if(entries.begin(), entries.end(), [&](const SavedEntry& e) { return e.key == key; });
    return found == entries.end() ? nullptr : &*found;
}

// Straight through the lists: the catalogue's own look-ups log every miss, and misses are the point here.
const ObjectInfo* Object(const GameData& data, std::string_view id) {
    auto found = std::find_if(data.objectsData.begin(), data.objectsData.end(), [&](const ObjectInfo& o) { return o.id == id; });
    return found == data.objectsData.end() ? nullptr : &*found;
}

// A null answer for level + 1 is how JudgeLevel learns that a level has no upper limit.
const Halvane::Brumalo::LevelUpPoint* Row(const GameData& data, uint32_t level) {
    auto found = std::find_if(data.levelSakuraRate.begin(), data.levelSakuraRate.end(), [&](const auto& r) { return r.level == level; });
    return found == data.levelSakuraRate.end() ? nullptr : &*found;
}

// Starting at 1 keeps level 1 valid even when the table is empty.
uint32_t LastLevel(const GameData& data) {
    uint32_t last = 1;
    for (const auto& row : data.levelSakuraRate) last = std::max(last, row.level);
    return last;
}

// The level `points` make: the highest whose threshold they reach.
uint32_t LevelOf(const GameData& data, uint32_t points) {
    // Rows may come in any order, since a row counts only when it beats the best level so far.
    // With level 2 at 100 points and level 3 at 250, 180 points make level 2; points below each
    // threshold still make level 1.
    uint32_t level = 1;
    for (const auto& row : data.levelSakuraRate)
        if (row.level > level && points >= row.point) level = row.level;
    return level;
}

void JudgeCurrency(SavedEntry& entry) {
    const uint64_t value = UserData::GetULong(entry.key);
    // Exactly MostCurrency still passes.
    if (value <= ProgressCheck::MostCurrency) return;
    entry.wrong = fmt::format("{} is more than an inn can hold (at most {})", value, ProgressCheck::MostCurrency);
    entry.inRange = std::to_string(ProgressCheck::MostCurrency);
    // Writes the key directly, without the change event that SetCash and its siblings announce.
    entry.bringIntoRange = [key = entry.key] { UserData::SetULong(key, ProgressCheck::MostCurrency); };
}

// Level and points are judged together because either one alone can look fine. A null pointer
// means that half is not saved, and it then counts as its default: 0 points or level 1.
void JudgeLevel(SavedEntry* level, SavedEntry* sakura, const GameData& data) {
    if ((level && !level->Readable()) || (sakura && !sakura->Readable())) return;   // nothing to judge by
    const uint32_t points = sakura ? UserData::CurrentSakura() : 0;
    const uint32_t innLevel = UserData::CurrentSakuraLevel();
    const uint32_t made = LevelOf(data, points);
    // Both kinds of finding correct the level and leave the points alone, even when the finding
    // hangs on the points entry. The level goes in through SetUInt because SetSakuraLevel would
    // also pay out that level's reward.
    auto intoRange = [&](SavedEntry& entry) {
        entry.inRange = fmt::format("inn level {}, which {} sakura points make", made, points);
        entry.bringIntoRange = [made] { UserData::SetUInt(UserData::SakuraLevelKey, made); };
    };
    if (level && innLevel == 0) {
        level->wrong = "inn level 0 is below the first level, 1";
    } else if (level && innLevel > LastLevel(data)) {
        level->wrong = fmt::format("inn level {} is beyond the last level of the sakura table, {}", innLevel, LastLevel(data));
    }
    // A level outside the table ends the check here, as there is no band of points to compare it
    // with.
    if (level && !level->wrong.empty()) return intoRange(*level);

    const auto* here = Row(data, innLevel);
    const auto* next = Row(data, innLevel + 1);
    // A level without a row of its own counts as starting at 0 points.
    const uint32_t from = here ? here->point : 0;
    // The lower bound belongs to the level and the upper one to the next. With level 2 at 100 and
    // level 3 at 250, level 2 fits 100 to 249 points; the last level has no upper bound.
    if (points >= from && (!next || points < next->point)) return;
    const std::string band = next ? fmt::format("{} to {}", from, next->point - 1) : fmt::format("{} or more", from);
    // The points entry carries the finding when it exists, otherwise the level entry does. With
    // neither saved there is no entry to mark.
    if (sakura) {
        sakura->wrong = fmt::format("{} sakura points do not fit inn level {}, which holds {}", points, innLevel, band);
        intoRange(*sakura);
    } else if (level) {
        level->wrong = fmt::format("inn level {} needs {} sakura points, and none are saved", innLevel, band);
        intoRange(*level);
    }
}

// The stock of a bath or of each place of a toilet block: the catalogue's starting amounts are full.
std::optional<int32_t> TowelStock(const GameData& data, std::string_view id) {
    for (const auto& bath : data.remainAmountInOnsen)
        if (bath.idOnsen == id) return bath.remainAmountInOnsen;
    return std::nullopt;
}

// The fullest place sets the limit for all places of the block: starting amounts of 4, 6 and 6
// would allow up to 6 rolls in each.
std::optional<int32_t> PaperStock(const GameData& data, std::string_view id) {
    for (const auto& block : data.remainAmountInToilet)
        if (block.idToilet == id)
            return *std::max_element(block.remainAmountInToilet.begin(), block.remainAmountInToilet.end());
    return std::nullopt;
}

// Builds a corrected copy beside the list of problems. The judged lists are emptied and refilled,
// so skipping an element drops it, while the members not judged here, such as the tutorial flags
// and pending choices, are carried over unchanged.
void JudgeInventory(SavedEntry& entry, const GameData& data) {
    const auto inventory = Inventory::FromJson(UserData::GetString(UserData::InventoryKey));
    auto fixed = inventory;
    std::vector<std::string> problems;

    fixed.unlocked.clear();
    // Holds positions and not pointers, because push_back can move the elements.
    std::map<std::string, size_t> at;   // id → its place in fixed.unlocked
    for (const auto& item : inventory.unlocked) {
        const auto* object = Object(data, item.id);
        if (!object) {
            problems.push_back(fmt::format("owns {}, which the catalogue does not have", item.id));
            continue;
        }
        // The level is corrected before the search for doubles, so doubles are compared by levels
        // that can exist.
        ObjectData kept = item;
        if (item.lv == 0) {
            problems.push_back(fmt::format("owns {} at level 0", item.id));
            kept.lv = 1;
        } else if (item.lv > object->MaxLevel()) {
            problems.push_back(fmt::format("owns {} at level {}, beyond its last level {}", item.id, item.lv, object->MaxLevel()));
            kept.lv = object->MaxLevel();
        }
        if (auto twice = at.find(item.id); twice != at.end()) {
            auto& first = fixed.unlocked[twice->second];
            problems.push_back(fmt::format("owns {} twice (at levels {} and {})", item.id, first.lv, item.lv));
            // The higher level replaces the whole first entry, look included, but keeps its
            // position; on a tie the first stays. With a last level of 5, an object saved at 2 and
            // again at 99 ends up once at level 5, while the message still names 2 and 99.
            if (kept.lv > first.lv) first = kept;
            continue;
        }
        at[item.id] = fixed.unlocked.size();
        fixed.unlocked.push_back(kept);
    }
    // Looks at the corrected list, so an area the catalogue lacks does not count as owned.
    const bool ownsArea = std::any_of(fixed.unlocked.begin(), fixed.unlocked.end(),
                                      [](const ObjectData& item) { return item.type == ObjectType::Area; });
    // Put in front so that it is among the three problems spelled out below.
    if (!ownsArea) problems.insert(problems.begin(), "owns no area, so the inn would be empty");

    fixed.upgradingObjects.clear();
    for (const auto& owed : inventory.upgradingObjects) {
        const auto* object = Object(data, owed.id);
        // An unknown object and an unknown level both give null here and share one finding.
        const auto* level = object ? object->GetLevel(owed.lv) : nullptr;
        if (!level) {
            problems.push_back(fmt::format("owes for {} level {}, which the catalogue does not have", owed.id, owed.lv));
            continue;
        }
        auto kept = owed;
        // Owing the full price is normal: it is a level on which nothing has been paid yet.
        if (owed.remainCost > level->unlockCost) {
            problems.push_back(fmt::format("owes {} for {} level {}, more than its price {}", owed.remainCost, owed.id, owed.lv,
                                           level->unlockCost));
            kept.remainCost = level->unlockCost;
        }
        fixed.upgradingObjects.push_back(kept);
    }

    fixed.remainAmountInOnsen.clear();
    for (const auto& bath : inventory.remainAmountInOnsen) {
        auto stock = TowelStock(data, bath.idOnsen);
        if (!stock) {
            problems.push_back(fmt::format("keeps towels for {}, which the catalogue does not have", bath.idOnsen));
            continue;
        }
        auto kept = bath;
        if (bath.remainAmountInOnsen < 0 || bath.remainAmountInOnsen > *stock) {
            problems.push_back(fmt::format("bath {} holds {} towels, outside its 0 to {}", bath.idOnsen, bath.remainAmountInOnsen, *stock));
            // With a stock of 10, -3 towels become 0 and 12 become 10.
            kept.remainAmountInOnsen = std::clamp(bath.remainAmountInOnsen, 0, *stock);
        }
        fixed.remainAmountInOnsen.push_back(kept);
    }
    fixed.remainAmountInToilet.clear();
    for (const auto& block : inventory.remainAmountInToilet) {
        auto stock = PaperStock(data, block.idToilet);
        if (!stock) {
            problems.push_back(fmt::format("keeps paper for {}, which the catalogue does not have", block.idToilet));
            continue;
        }
        auto kept = block;
        // Places are judged one by one, so a block can add several problems. The message counts
        // places from 1, the array from 0.
        for (size_t place = 0; place < block.remainAmountInToilet.size(); ++place) {
            const int32_t amount = block.remainAmountInToilet[place];
            if (amount >= 0 && amount <= *stock) continue;
            problems.push_back(fmt::format("toilet {} place {} holds {} rolls, outside its 0 to {}", block.idToilet, place + 1, amount, *stock));
            kept.remainAmountInToilet[place] = std::clamp(amount, 0, *stock);
        }
        fixed.remainAmountInToilet.push_back(kept);
    }

    if (problems.empty()) return;
    // Names three problems at most: five of them read as "a; b; c; and 2 more".
    for (size_t i = 0; i < problems.size() && i < 3; ++i) entry.wrong += (i ? "; " : "") + problems[i];
    if (problems.size() > 3) entry.wrong += fmt::format("; and {} more", problems.size() - 3);
    // Leaving inRange and bringIntoRange empty marks the entry as one that cannot be corrected.
    if (!ownsArea) return;
    entry.inRange = "the inventory with each of those brought into range";
    // The closure writes the whole inventory as corrected now, so an inventory saved between this
    // check and the call is overwritten.
    entry.bringIntoRange = [fixed] { fixed.Save(); };
}

// Cash lying about is paid into the saved cash when picked up, so it must not wrap it either.
void JudgeLying(SavedEntry& entry) {
    auto lying = UserData::ParseCashLying(UserData::GetString(UserData::CashLyingKey));
    auto fixed = lying;
    std::vector<std::string> problems;
    // `amount` refers into `fixed`, so the assignment below corrects the copy that is saved later.
    for (auto& [path, amount] : fixed.piles)
        if (amount > ProgressCheck::MostCurrency) {
            problems.push_back(fmt::format("the pile {} holds {}, more than an inn can hold", path, amount));
            amount = ProgressCheck::MostCurrency;
        }
    if (fixed.floor > ProgressCheck::MostCurrency) {
        problems.push_back(fmt::format("the floor holds {}, more than an inn can hold", fixed.floor));
        fixed.floor = ProgressCheck::MostCurrency;
    }
    if (problems.empty()) return;
    for (size_t i = 0; i < problems.size(); ++i) entry.wrong += (i ? "; " : "") + problems[i];
    entry.wrong += fmt::format(" (at most {})", ProgressCheck::MostCurrency);
    entry.inRange = fmt::format("each at most {}", ProgressCheck::MostCurrency);
    entry.bringIntoRange = [fixed] { UserData::SetCashLying(fixed); };
}

}  // namespace

// Needs the logical keys exactly as deciphered, because entries are found by comparing them with
// the UserData keys.
void ProgressCheck::Judge(std::vector<SavedEntry>& entries) {
    GameData* data = nullptr;
    try {
        data = GameData::Instance();
    } catch (const std::exception&) {
        return;   // a broken catalogue stops the game on its own
    }
    if (!data) return;
    for (auto& entry : entries)
        if (entry.Readable() && UserData::IsCurrencyKey(entry.key)) JudgeCurrency(entry);
    // Passed on even when unreadable: JudgeLevel has to tell an unreadable half from an unsaved
    // one.
    JudgeLevel(Entry(entries, UserData::SakuraLevelKey), Entry(entries, UserData::SakuraKey), *data);
    if (auto* inventory = Entry(entries, UserData::InventoryKey); inventory && inventory->Readable()) JudgeInventory(*inventory, *data);
    if (auto* lying = Entry(entries, UserData::CashLyingKey); lying && lying->Readable()) JudgeLying(*lying);
}

}  // namespace Tesk
