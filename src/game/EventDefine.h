#pragma once
// The game's events: plain value records sent on Tesk::EventDispatcher, keyed by their type.
// Records that name scene objects hold engine::Ref<T>, so a listener never touches a destroyed
// object; they arrive with the classes they name. A default record has every field zero (enums at
// their 0 member, empty references and texts): it is what the bus sends for Dispatch<T>().
#include <cstdint>
#include <string>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "game/GameEnums.h"
#include "game/cash/Income.h"

namespace Halvane::Brumalo {

class Car;
class Customer;
class Loader;
class Receptionist;
class RefillByAmount;
class Room;
class ShokuTable;
class Waiter;

struct EventDefine {
    // Play begins; the inn starts working.
    struct OnStartGame {};
    // The inn's sakura level was set.
    struct OnUpLevel {};
    // The sakura points changed.
    struct OnSakuraChanged {};
    // A supply point needs refilling with `type`; `pos` is where refillers should go.
    struct NeedRefillEvent {
        engine::Ref<RefillByAmount> needRefill;
        engine::Vector3 pos;
        RefillObjectType type{};
        bool operator==(const NeedRefillEvent&) const = default;
    };
    // A room got dirty; the cleaner of area `areaId` takes it.
    struct NeedCleanEvent {
        engine::Ref<Room> needCleanRoom;
        std::string areaId;
    };
    // An object in a room was cleaned.
    struct CleanEvent {
        engine::Ref<Room> inRoom;
    };
    // A room is ready for a guest.
    struct CanUseEvent {
        engine::Ref<Room> room;
    };
    // A reception waiting place is free: a guest may come for it. `pos` is the place, or (0, 0, 0)
    // for "at the entrance"; `receptionist` is the line's receptionist, none for the desk's own.
    struct OnHavingEmptySlot {
        engine::Vector3 pos;
        engine::Ref<Receptionist> receptionist;
    };
    // A guest was made and heads for the line of `receptionist` (none: the desk's own).
    struct OnHavingCustomer {
        engine::Ref<Customer> customer;
        engine::Ref<Receptionist> receptionist;
    };

    // One more car may wait at the car park.
    struct OnHavingSlotInParking {};
    // A car waiting place is free; a car is spawned.
    struct OnHavingEmptyCarWaitingSlot {};
    // A new car arrives.
    struct OnHavingCarComing {
        engine::Ref<Car> car;
    };
    // A seated guest ordered `vegetable` vegetable and `meat` meat dishes at `table`.
    struct HaveOrder {
        engine::Ref<ShokuTable> table;
        int32_t vegetable = 0;
        int32_t meat = 0;
    };
    // One dish of `foodType` reached `table`, brought by `waiter` (none: the player).
    struct ServedOrder {
        engine::Ref<ShokuTable> table;
        RefillObjectType foodType{};
        engine::Ref<Waiter> waiter;
    };

    // A guest wants sake; the sake point opens.
    struct OrderingSake {};
    // The sake order is done.
    struct DoneSakeOrder {};
    // A loader is done with its missions and asks the storage for more.
    struct LoadMissionCompleteEvent {
        engine::Ref<Loader> loader;
    };

    // The player carries supplies.
    struct BringingEvent {};
    // The player carries nothing any more.
    struct NotBringEvent {};
    // Start the towel-refill guidance.
    struct OnStartFillTowelTutorial {};
    // The towel guidance is finished.
    struct EndFillTowelTut {};
    // The toilet-paper guidance is finished.
    struct EndFillPaperTut {};
    // Schedule the next offer of this booster type.
    struct OrderToCallShowBoosterOffer {
        BoosterType type = BoosterType::Money;
    };
    // Booster offers are unlocked.
    struct OpenBoosterOffer {};
    // Special guest orders are unlocked at reception.
    struct CanCallOrder {};
    // Begin the room-upgrade sequence.
    struct StartUpgradeRoom {};
    // A room upgrade step finished.
    struct OnUpgradeRoomDone {};
    // Any paid upgrade finished.
    struct OnUpgradeDone {};
    // The player chose a look for an upgrade.
    struct OnChosenVisualOption {
        uint32_t chosenOption = 0;
    };
    // Award `sakura` points with the flying-icon effect.
    struct RewardSakura {
        uint32_t sakura = 0;
    };
    // An area was opened.
    struct OnExpandedArea {
        std::string areaId;
    };
    // The player walked into a room.
    struct OnEnterRoom {
        bool leftSideRoom = false;
    };
    // The player left the room.
    struct OnExitRoom {};

    // Cash was made where a guest or a facility paid: a fee onto a pile, a tip on the floor.
    struct OnIncome {
        IncomeSource source{};
        uint64_t amount = 0;
    };
    // Cash was picked up into the saved cash: loose cash or a whole pile.
    struct OnCashCollected {
        uint64_t amount = 0;
    };
    // Cash fed into upgrade points was taken from the saved cash.
    struct OnCashPaid {
        uint64_t amount = 0;
    };
    // Cash was added straight to the saved cash: a panel's payout, a money booster.
    struct OnCashGranted {
        IncomeSource source{};
        uint64_t amount = 0;
    };
    // Cash was taken from the saved cash to buy a booster.
    struct OnCashSpent {
        uint64_t amount = 0;
    };
};

}  // namespace Halvane::Brumalo
