/*
 * Keeps the player's progress in the secure store under fixed keys and announces changes of
 * currency, sakura points and inn level. Those setters write before they announce, so a listener
 * that reads back gets the new value. Sakura points can set off a chain: SetSakura may raise the
 * level, which pays a reward into the cash. The inventory is read through a per-engine cache
 * checked against the stored bytes, and is seeded from the catalogue when none is saved.
 */
#include "app/UserData.h"

#include <algorithm>
#include <limits>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/JsonNumber.h"
#include "engine/JsonText.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "game/EventDefine.h"
#include "game/catalogue/GameData.h"
#include "tesk/EventDispatcher.h"
#include "tesk/SecureDataError.h"

namespace Tesk {
namespace {

using Halvane::Brumalo::EventDefine;
using Halvane::Brumalo::GameData;

// These names are part of the save format: renaming one leaves the value saved under the old name
// unread. A new key also needs a line in TagOf, or its saved type is not checked.
constexpr std::string_view PlayerNameKey = "PlayerName";
constexpr std::string_view SkinUsingIDKey = "SkinUsingID";
// Followed by a skin id, one entry per skin.
constexpr std::string_view OwnerSkinPrefix = "OwnerSkin_";
constexpr std::string_view AdsWatchedForSkinPrefix = "AdsWatchedForSkin_";
constexpr std::string_view GDPRKey = "GDPR";
constexpr std::string_view FCMTokenKey = "FCMToken";
constexpr std::string_view FirstInstallKey = "FirstInstall";
constexpr std::string_view FirstSessionKey = "FirstSession";
constexpr std::string_view CurrentLevelKey = "CurrentLevel";
constexpr std::string_view PlayTimesKey = "PlayTimes";
constexpr std::string_view CompletedTutorialKey = "CompletedTutorial";

// The in-memory first-run flag, one per engine, so that every engine starts as a new process.
struct FirstRun {
    bool installed = false;
};
// Returns a reference so that FirstInstall can set the flag in place.
bool& FirstInstallFlag() { return engine::Engine::Instance().slots().Get<FirstRun>().installed; }

// The inventory last read, kept until the stored value changes: the game asks for it many times a
// frame (room cleaning, tutorial flags) and would decipher and parse the same text each time.
// Keyed by the stored bytes themselves, so whoever writes the store, the copy stays true.
struct InventoryCache {
    std::string identifier;   // the application identifier the store key was enciphered for
    std::string storeKey;
    // The store's raw text, still enciphered, from which `parsed` was made.
    std::string stored;
    // Empty until the first successful read or save, and again after a failed read-back.
    std::optional<Tesk::Inventory> parsed;
};

template <class T>
void Announce(T record) {
    // With no dispatcher the event is dropped; the value is already saved by then.
    if (auto* bus = EventDispatcher::Instance()) bus->Dispatch(record);
}

std::string Keyed(std::string_view prefix, std::string_view id) {
    std::string key(prefix);
    key += id;
    return key;
}

// Meant for amounts that are not negative, as max - b could itself overflow otherwise. For
// uint32_t, 4294967290 + 10: the first exceeds max - 10 = 4294967285, so the answer is 4294967295
// and not a wrapped 4.
template <class T>
T SaturatingAdd(T a, T b) {
    return a > std::numeric_limits<T>::max() - b ? std::numeric_limits<T>::max() : a + b;
}

// The sakura-table row of `level`, if the catalogue has one; a miss is no error here.
const Halvane::Brumalo::LevelUpPoint* SakuraRow(uint32_t level) {
    auto* data = GameData::Instance();
    if (!data) return nullptr;
    for (const auto& row : data->levelSakuraRate)
        if (row.level == level) return &row;
    return nullptr;
}

}  // namespace

uint64_t UserData::CurrentCash() { return GetULong(CurrentCashKey, 0); }
uint64_t UserData::CurrentGem() { return GetULong(CurrentGemKey, 0); }
uint64_t UserData::CurrentTicket() { return GetULong(CurrentTicketKey, 0); }

void UserData::SetCash(uint64_t value, bool showCountingEff) {
    SetULong(CurrentCashKey, value);
    Announce(OnCashChanged{showCountingEff});
}

void UserData::SetGem(uint64_t value, bool showCountingEff) {
    SetULong(CurrentGemKey, value);
    Announce(OnGemChanged{showCountingEff});
}

void UserData::SetTicket(uint64_t value, bool showCountingEff) {
    SetULong(CurrentTicketKey, value);
    Announce(OnTicketChanged{showCountingEff});
}

uint32_t UserData::CurrentSakura() { return GetUInt(SakuraKey, 0); }
// A profile with no saved level is at level 1, not 0.
uint32_t UserData::CurrentSakuraLevel() { return GetUInt(SakuraLevelKey, 1); }

void UserData::AddSakura(uint32_t add) { SetSakura(SaturatingAdd(CurrentSakura(), add)); }

void UserData::SetSakura(uint32_t value) {
    SetUInt(SakuraKey, value);
    // Goes out before the level check, so listeners still see the old level. Level and points are
    // read from the store afterwards, which takes in whatever a listener changed.
    Announce(EventDefine::OnSakuraChanged{});
    auto level = CurrentSakuraLevel();
    // level + 1 would wrap to 0 here.
    if (level == std::numeric_limits<uint32_t>::max()) return;
    // Past the table's last row there is no next threshold: the level stays where it is,
    // instead of rising on every change against the all-zero answer of a missing row.
    const auto* next = SakuraRow(level + 1);
    if (next && CurrentSakura() >= next->UpPoint()) SetSakuraLevel(level + 1);
}

uint32_t UserData::SakuraOnTheWay() { return GetUInt(SakuraOnTheWayKey, 0); }
void UserData::SetSakuraOnTheWay(uint32_t points) { SetUInt(SakuraOnTheWayKey, points); }

// Pays the level's reward on each call, even for a level already reached, so code that merely
// corrects the saved level must write SakuraLevelKey itself. OnUpLevel comes last, when both level
// and cash are saved.
void UserData::SetSakuraLevel(uint32_t value) {
    SetUInt(SakuraLevelKey, value);
    uint64_t reward = 0;
    // Without a catalogue the reward stays 0, and the cash event still goes out.
    if (auto* data = GameData::Instance()) reward = data->GetSakuraRateOfLevel(value).Reward();
    SetCash(SaturatingAdd(CurrentCash(), reward), true);
    Announce(EventDefine::OnUpLevel{});
}

namespace {

InventoryCache& CurrentInventoryCache() {
    auto& cache = engine::Engine::Instance().slots().Get<InventoryCache>();
    // The enciphered key depends on the application identifier. When that changes, the key is made
    // anew and the old copy dropped, since it belongs to another entry.
    if (const auto& identifier = engine::Platform::ApplicationIdentifier(); cache.storeKey.empty() || cache.identifier != identifier) {
        cache = {identifier, UserData::EncryptedKey(UserData::InventoryKey), {}, std::nullopt};
    }
    return cache;
}

}  // namespace

// Refreshes the cache after a save, so the next read need not decipher and parse. `saved` must be
// what the store now holds, as the two are not compared here.
void UserData::KeepSavedInventory(const Tesk::Inventory& saved) {
    auto& cache = CurrentInventoryCache();
    try {
        cache.stored = engine::Prefs::Current().GetString(cache.storeKey);
        cache.parsed = saved;
    } catch (const engine::PrefsError&) {
        cache.parsed.reset();   // the next read asks the store, and says what is wrong
    }
}

Tesk::Inventory UserData::Inventory() {
    auto& cache = CurrentInventoryCache();
    std::string stored;
    try {
        stored = engine::Prefs::Current().GetString(cache.storeKey);
    } catch (const engine::PrefsError& error) {
        // Names the logical key in the error, where the store knows just the enciphered one.
        throw error.ForKey(InventoryKey);
    }
    // Equal bytes mean an unchanged inventory. The caller gets a copy, so its edits do not reach
    // the cache.
    if (cache.parsed && stored == cache.stored) return *cache.parsed;
    auto text = GetString(InventoryKey, "");
    if (text.empty()) return SeedInventory();
    auto inventory = Tesk::Inventory::FromJson(text);
    // Reached only once parsing has succeeded. If FromJson throws, the cache keeps its earlier
    // text and inventory, which still belong together.
    cache.stored = std::move(stored);
    cache.parsed = inventory;
    return inventory;
}

// Runs when no inventory text is saved. If Save writes nothing, the next read comes here again,
// but the starting cash is not granted twice, because its key exists by then.
Tesk::Inventory UserData::SeedInventory() {
    // Saved cash with no inventory is a profile whose unreadable inventory was set aside
    // (`brumalo profile repair`): the cash the player earned stays.
    if (!HasKey(CurrentCashKey)) SetCash(FirstInstallCash, true);
    Tesk::Inventory inventory;
    inventory.isTutorial = true;
    inventory.isFillTowelTutorial = true;
    inventory.isFillToiletPaperTutorial = true;
    // Without a catalogue the inventory owns nothing, and Save then refuses to write it.
    if (auto* data = GameData::Instance()) {
        // `false` holds back the write for each item; the single Save below stores the finished
        // record. The final 1 is the first look.
        for (const auto& item : data->defaultUnlocked) inventory.SaveItem({item.id, item.type, item.lv, 1}, false);
        for (const auto& index : data->upgradingIndex) inventory.SaveUpgradingIndex(index, false);
        for (const auto& toilet : data->remainAmountInToilet)
            inventory.SaveRemainAmountInToilet(toilet.idToilet, toilet.remainAmountInToilet, false);
        for (const auto& onsen : data->remainAmountInOnsen)
            inventory.SaveRemainAmountInOnsen(onsen.idOnsen, onsen.remainAmountInOnsen, false);
        // An area takes its order, id and required level from the catalogue, but its status is set
        // to Showing here.
        for (const auto& area : data->expandAreaStatuses)
            inventory.SaveExpandAreaStatus({area.areaOrder, area.areaId, area.expandableConditionSakuraLevel,
                                            Halvane::Brumalo::StatusLockArea::Showing},
                                           false);
    }
    inventory.Save();
    // Answer what was stored; when nothing could be (nothing owned), the seeded copy itself.
    auto saved = GetString(InventoryKey, "");
    return saved.empty() ? inventory : Tesk::Inventory::FromJson(saved);
}

std::string UserData::SkinUsingID() { return GetString(SkinUsingIDKey, defaultIDSkin); }

void UserData::SetSkinUsingID(std::string_view id) {
    // An empty id is ignored and the skin in use stays.
    if (!id.empty()) SetString(SkinUsingIDKey, id);
}

// The default skin counts as owned without an entry of its own, though a saved value takes
// precedence.
bool UserData::OwnerSkin(std::string_view id) { return GetBool(Keyed(OwnerSkinPrefix, id), id == defaultIDSkin); }

void UserData::SetOwnSkin(std::string_view id, bool owner) { SetBool(Keyed(OwnerSkinPrefix, id), owner); }

int32_t UserData::GetAmountSkinAdsWatched(std::string_view id) { return GetInt(Keyed(AdsWatchedForSkinPrefix, id), 0); }

// Returns the new total, so the caller need not read it back.
int32_t UserData::IncreaseAmountSkinAdsWatched(std::string_view id, int32_t increase) {
    auto count = GetAmountSkinAdsWatched(id) + increase;
    SetInt(Keyed(AdsWatchedForSkinPrefix, id), count);
    return count;
}

std::string UserData::PlayerName() { return GetString(PlayerNameKey, defaultName); }

void UserData::SetPlayerName(std::string_view name) {
    if (!name.empty()) SetString(PlayerNameKey, name);
}

// The entry's existence records that the question was asked. The status below answers true even
// before that, so it cannot tell "agreed" from "not asked yet".
bool UserData::GDPRConsentRequested() { return HasKey(GDPRKey); }
bool UserData::GDPRConsentStatus() { return GetBool(GDPRKey, true); }
void UserData::SetGDPRConsentStatus(bool status) { SetBool(GDPRKey, status); }

std::string UserData::FCMToken() { return GetString(FCMTokenKey, ""); }
void UserData::SetFCMToken(std::string_view token) { SetString(FCMTokenKey, token); }

// Stays true for the whole first run: the first call finds no key, writes it and sets the flag,
// and later calls see the flag. The next engine finds the key and answers false. The saved false
// is never looked at, just its presence.
bool UserData::FirstInstall() {
    auto& flag = FirstInstallFlag();
    if (flag) return true;
    if (!HasKey(FirstInstallKey)) {
        flag = true;
        SetBool(FirstInstallKey, false);
    }
    return flag;
}

// Unlike FirstInstall, true for a single call: the second one, even in the same run, finds the key
// and answers false.
bool UserData::FirstSession() {
    if (HasKey(FirstSessionKey)) return false;
    SetBool(FirstSessionKey, false);
    return true;
}

int32_t UserData::CurrentLevel() { return GetInt(CurrentLevelKey, 1); }
void UserData::IncreaseCurrentLevel() { SetLevel(CurrentLevel() + 1); }
void UserData::SetLevel(int32_t level) { SetInt(CurrentLevelKey, level); }

uint64_t UserData::PlayTimes() { return GetULong(PlayTimesKey, 0); }
void UserData::SetPlayTimes(uint64_t times) { SetULong(PlayTimesKey, times); }
void UserData::IncreasePlayTimes() { SetPlayTimes(PlayTimes() + 1); }

UserData::CashLying UserData::ParseCashLying(std::string_view text) {
    // Always throws, so code after a failed check is not reached and `*number` below is read only
    // when set. The "saved text: " wording is what SavedEntries strips from its messages; change
    // both together.
    auto fail = [](const std::string& where, const std::string& problem) {
        throw Core::Data::SecureDataError(fmt::format("[UserData] saved text: {}: {}", where, problem));
    };
    nlohmann::ordered_json root;
    try {
        root = engine::JsonText::Parse(text);
    } catch (const engine::JsonTextError& error) {
        fail("CashLying", error.what());
    }
    if (!root.is_object()) fail("CashLying", "expected an object");
    CashLying lying;
    auto amount = [&](const nlohmann::ordered_json& value, const std::string& where) {
        std::string problem;
        auto number = engine::JsonNumber<uint64_t>(value, problem);
        if (!number) fail(where, problem);
        return *number;
    };
    // A missing member keeps its default, so {} reads as no cash lying anywhere.
    if (auto piles = root.find("piles"); piles != root.end()) {
        if (!piles->is_object()) fail("CashLying.piles", "expected an object");
        for (const auto& [path, value] : piles->items()) lying.piles[path] = amount(value, "CashLying.piles." + path);
    }
    if (auto floor = root.find("floor"); floor != root.end()) lying.floor = amount(*floor, "CashLying.floor");
    return lying;
}

std::string UserData::CashLyingText(const CashLying& lying) {
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    // Set up front so that no piles are written as an object: an empty CashLying gives
    // {"piles":{},"floor":0} when its floor is 0.
    root["piles"] = nlohmann::ordered_json::object();
    for (const auto& [path, value] : lying.piles) root["piles"][path] = value;
    root["floor"] = lying.floor;
    // Throws when a pile's path is not valid UTF-8.
    return root.dump();
}

UserData::CashLying UserData::SavedCashLying() {
    auto text = GetString(CashLyingKey, "");
    // Nothing saved is no error here, whereas ParseCashLying expects an object.
    return text.empty() ? CashLying{} : ParseCashLying(text);
}

void UserData::SetCashLying(const CashLying& lying) { SetString(CashLyingKey, CashLyingText(lying)); }

bool UserData::IsCurrencyKey(std::string_view key) {
    return std::find(CurrencyKeys.begin(), CurrencyKeys.end(), key) != CurrencyKeys.end();
}

// Must agree with the typed setters above: were one to write another type, SavedEntries would
// report its entry as unreadable. 0 means the key is unknown. Keys made from a prefix and an id
// are matched by their prefix.
char UserData::TagOf(std::string_view key) {
    if (IsCurrencyKey(key) || key == PlayTimesKey) return ULongPrefix;
    if (key == SakuraKey || key == SakuraLevelKey || key == SakuraOnTheWayKey) return UIntPrefix;
    if (key == InventoryKey || key == PlayerNameKey || key == SkinUsingIDKey || key == FCMTokenKey || key == CashLyingKey)
        return StringPrefix;
    if (key == GDPRKey || key == FirstInstallKey || key == FirstSessionKey || key == CompletedTutorialKey) return BoolPrefix;
    if (key == CurrentLevelKey) return IntPrefix;
    if (key.starts_with(OwnerSkinPrefix)) return BoolPrefix;
    if (key.starts_with(AdsWatchedForSkinPrefix)) return IntPrefix;
    return 0;
}

bool UserData::IsCompletedTutorial() { return GetBool(CompletedTutorialKey, false); }
void UserData::SetCompletedTutorial(bool completed) { SetBool(CompletedTutorialKey, completed); }

}  // namespace Tesk
