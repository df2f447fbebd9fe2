/*
 * Walks the current store's keys and turns each into a SavedEntry, enciphered ones through
 * SecureEntry and the rest through PlainEntry. The list is then sorted, judged by ProgressCheck
 * and made printable, in that order. A failed read does not end the walk: its reason becomes the
 * entry's value and its type stays "unreadable".
 */
#include "app/SavedEntries.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "app/Inventory.h"
#include "app/ProgressCheck.h"
#include "app/UserData.h"
#include "engine/OneLine.h"
#include "engine/Prefs.h"
#include "tesk/SecureData.h"

namespace Tesk {
namespace {

using Core::Data::SecureData;
using Core::Data::SecureDataError;

// The entry's value through the same typed read the game uses.
std::string ValueOf(const std::string& key, char tag) {
    switch (tag) {
        case SecureData::BoolPrefix: return SecureData::GetBool(key) ? "true" : "false";
        case SecureData::IntPrefix: return std::to_string(SecureData::GetInt(key));
        case SecureData::UIntPrefix: return std::to_string(SecureData::GetUInt(key));
        case SecureData::LongPrefix: return std::to_string(SecureData::GetLong(key));
        case SecureData::ULongPrefix: return std::to_string(SecureData::GetULong(key));
        case SecureData::FloatPrefix: return fmt::format("{}", SecureData::GetFloat(key));
        case SecureData::DoublePrefix: return fmt::format("{}", SecureData::GetDouble(key));
        default: {
            auto text = SecureData::GetString(key);
            // The parsed results are dropped here and below; the parse is run for its exception,
            // which SecureEntry turns into the reason.
            if (key == UserData::InventoryKey) Inventory::FromJson(text);  // throws when it would stop the game
            if (key == UserData::CashLyingKey) UserData::ParseCashLying(text);
            return text;
        }
    }
}

// The error's own words without what the entry line already says: its tag and the entry's name.
std::string Reason(std::string_view what, std::string_view key) {
    // "[UserData] saved text: CashLying: expected an object" loses its tag here and "saved text: "
    // in the loop, leaving "CashLying: expected an object".
    if (what.starts_with("[")) {
        if (auto end = what.find("] "); end != std::string_view::npos) what.remove_prefix(end + 2);
    }
    for (const std::string& known : {fmt::format("entry \"{}\": ", key), std::string("saved text: ")})
        if (what.starts_with(known)) what.remove_prefix(known.size());
    return std::string(what);
}

SavedEntry SecureEntry(const engine::Prefs& store, const std::string& storeKey) {
    // Starts out unreadable, so each early return below has only to fill in the reason.
    SavedEntry entry{storeKey, storeKey, "unreadable", ""};
    try {
        entry.key = SecureData::DecryptKey(storeKey);
    } catch (const SecureDataError&) {
        entry.value = "its key does not decipher";
        return entry;
    }
    auto stored = store.GetString(storeKey);
    // The game always writes a tag and, for a number, its value: anything less is not its writing.
    if (stored.empty()) {
        entry.value = "holds no enciphered value (nothing, or a plain number)";
        return entry;
    }
    // 0 for a key UserData does not know; the type checks are then skipped and the stored tag
    // alone decides how the value is read.
    const char expected = UserData::TagOf(entry.key);
    // A tag alone passes for a text entry, where it can stand for an empty text.
    if (stored.size() == 1 && expected && expected != SecureData::StringPrefix) {
        entry.value = fmt::format("holds its type tag '{}' and no value", stored[0]);
        return entry;
    }
    const char* type = SecureData::TypeOfTag(stored[0]);
    if (!type) {
        entry.value = fmt::format("unknown type tag '{}'", stored[0]);
        return entry;
    }
    if (expected && expected != stored[0]) {
        auto article = [](std::string_view name) { return name == "int" ? "an" : "a"; };  // a uint, a ulong
        entry.value = fmt::format("holds {} {} value where the game keeps {} {}", article(type), type,
                                  article(SecureData::TypeOfTag(expected)), SecureData::TypeOfTag(expected));
        return entry;
    }
    try {
        // The value comes before the type: if the read throws, the type is still "unreadable".
        entry.value = ValueOf(entry.key, stored[0]);
        entry.type = type;
    } catch (const SecureDataError& error) {
        entry.value = Reason(error.what(), entry.key);
    }
    return entry;
}

// An entry the game keeps outside the secure store (sound switches, ad counters).
SavedEntry PlainEntry(const engine::Prefs& store, const std::string& key) {
    // The store does not tell its types, so they are tried in turn: text, then float, and what is
    // neither is an int. Each try passes a default that marks a miss.
    const std::string notText = "\x01";
    if (auto text = store.GetString(key, notText); text != notText) return {key, key, "plain string", text};
    // NaN is the mark for "no float here" and needs isnan, as it never compares equal, not even to
    // itself.
    if (auto number = store.GetFloat(key, std::numeric_limits<float>::quiet_NaN()); !std::isnan(number))
        return {key, key, "plain float", fmt::format("{}", number)};
    return {key, key, "plain int", std::to_string(store.GetInt(key))};
}

}  // namespace

std::vector<SavedEntry> SavedEntries::ReadAll() {
    auto& store = engine::Prefs::Current();
    std::vector<SavedEntry> entries;
    for (const auto& key : store.Keys())
        entries.push_back(SecureData::IsEncryptedKey(key) ? SecureEntry(store, key) : PlainEntry(store, key));
    // Stable, so entries that share a logical key stay in store order.
    std::stable_sort(entries.begin(), entries.end(), [](const SavedEntry& a, const SavedEntry& b) { return a.key < b.key; });
    // Must run before the loop below, which may alter the keys that Judge looks up.
    ProgressCheck::Judge(entries);
    // Shown on one line each, whatever a damaged or edited store holds.
    for (auto& entry : entries) {
        entry.key = engine::OneLine(entry.key);
        entry.value = engine::OneLine(entry.value);
    }
    return entries;
}

// The copies keep their bringIntoRange, so a correction can be run from this list.
std::vector<SavedEntry> SavedEntries::Unreadable(const std::vector<SavedEntry>& entries) {
    std::vector<SavedEntry> unreadable;
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(unreadable), [](const SavedEntry& e) { return !e.Usable(); });
    return unreadable;
}

std::string SavedEntries::Names(const std::vector<SavedEntry>& entries) {
    std::string names;
    for (const auto& entry : entries) names += (names.empty() ? "" : ", ") + entry.key;
    return names;
}

}  // namespace Tesk
