#pragma once
// The player's progress in the secure store: currencies, sakura points and inn level, the
// inventory, skins, consent and first-run flags, and counters for analytics. Static; every read
// goes to the store (only the first-run flag, and the inventory parsed from the text last read,
// are kept in memory). Currency and sakura changes are announced on the event bus; an entry that
// does not decipher throws SecureDataError.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "app/Inventory.h"
#include "tesk/SecureData.h"

namespace Tesk {

class UserData : public Core::Data::SecureData {
public:
    static constexpr std::string_view InventoryKey = "Inventory";
    static constexpr std::string_view SakuraKey = "Sakura";
    static constexpr std::string_view SakuraLevelKey = "SakuraLevel";
    static constexpr std::string_view CurrentCashKey = "CurrentCash";
    static constexpr std::string_view CurrentGemKey = "CurrentGem";
    static constexpr std::string_view CurrentTicketKey = "CurrentTicket";
    // Cash paid but not picked up yet, so that closing the game loses none of it: a JSON text
    // {"piles":{"<pile's scene path>":amount,...},"floor":amount}, written whenever it changes.
    static constexpr std::string_view CashLyingKey = "CashLying";
    // The currencies, in CurrencyType order: the one list of them for every reader of the store.
    static constexpr std::array<std::string_view, 3> CurrencyKeys = {CurrentCashKey, CurrentGemKey, CurrentTicketKey};
    static bool IsCurrencyKey(std::string_view key);
    static constexpr std::string_view defaultName = "Player";
    static constexpr std::string_view defaultIDSkin = "skin_0";
    static constexpr uint64_t FirstInstallCash = 50;

    // showCounting: the display counts up or down to the new value instead of jumping.
    struct OnCashChanged {
        bool showCounting = false;
    };
    struct OnGemChanged {
        bool showCounting = false;
    };
    struct OnTicketChanged {
        bool showCounting = false;
    };

    // Currencies: absolute values; callers add or subtract themselves. Every set announces.
    static uint64_t CurrentCash();
    static uint64_t CurrentGem();
    static uint64_t CurrentTicket();
    static void SetCash(uint64_t value, bool showCountingEff);
    static void SetGem(uint64_t value, bool showCountingEff);
    static void SetTicket(uint64_t value, bool showCountingEff);

    // Sakura points and inn level. SetSakura raises the level by at most one, when the total
    // reaches the next level's point; past the last level of the sakura table the level stays.
    // SetSakuraLevel pays that level's reward into cash (counting), then announces OnUpLevel.
    static uint32_t CurrentSakura();
    static uint32_t CurrentSakuraLevel();
    static void AddSakura(uint32_t add);       // a total past the uint32 range stays at its top
    static void SetSakura(uint32_t value);
    static void SetSakuraLevel(uint32_t value);
    // Sakura points awarded whose icons are still on their way to the display: saved with the
    // award and taken down as each icon lands, so that a game closed in between still gives them
    // (at its next start).
    static constexpr std::string_view SakuraOnTheWayKey = "SakuraOnTheWay";
    static uint32_t SakuraOnTheWay();
    static void SetSakuraOnTheWay(uint32_t points);

    struct CashLying {
        std::map<std::string, uint64_t> piles;   // by the pile's path in the scene
        uint64_t floor = 0;                      // tips and fees that lay on the floor
        bool operator==(const CashLying&) const = default;
    };
    // The saved cash lying about (nothing when never saved); a text that is no such record throws
    // SecureDataError naming the member.
    static CashLying SavedCashLying();
    static void SetCashLying(const CashLying& lying);
    static CashLying ParseCashLying(std::string_view text);   // the saved form, read
    static std::string CashLyingText(const CashLying& lying);   // the saved form: members in order, no white space

    // A fresh copy of the stored inventory, parsed once per stored text (later reads of the same
    // text copy the parsed one); a first install seeds it (and sets cash to 50 unless cash
    // is already saved).
    static Tesk::Inventory Inventory();
    // Internal: Inventory::Save hands over what it stored, which reads back as itself, so that the
    // next read of the same text need not parse it (a read-change-save costs no parse).
    static void KeepSavedInventory(const Tesk::Inventory& saved);

    static std::string SkinUsingID();
    static void SetSkinUsingID(std::string_view id);                    // empty: ignored
    static bool OwnerSkin(std::string_view id);                         // default: owned only for "skin_0"
    static void SetOwnSkin(std::string_view id, bool owner);
    static int32_t GetAmountSkinAdsWatched(std::string_view id);
    static int32_t IncreaseAmountSkinAdsWatched(std::string_view id, int32_t increase);  // the new count

    static std::string PlayerName();
    static void SetPlayerName(std::string_view name);                   // empty: ignored
    static bool GDPRConsentRequested();                                 // "GDPR" was ever written
    static bool GDPRConsentStatus();
    static void SetGDPRConsentStatus(bool status);
    static std::string FCMToken();
    static void SetFCMToken(std::string_view token);

    static bool FirstInstall();   // true on every query of the very first run
    static bool FirstSession();   // true on the very first query ever
    static int32_t CurrentLevel();
    static void IncreaseCurrentLevel();
    static void SetLevel(int32_t level);
    static uint64_t PlayTimes();
    static void SetPlayTimes(uint64_t times);
    static void IncreasePlayTimes();
    static bool IsCompletedTutorial();
    static void SetCompletedTutorial(bool completed);

    // The type tag this class writes `key` with (BoolPrefix, ULongPrefix, ...); 0 for a key it does
    // not keep. Checks of a saved profile use it to call an entry of another type unreadable.
    static char TagOf(std::string_view key);

private:
    static Tesk::Inventory SeedInventory();
};

}  // namespace Tesk
