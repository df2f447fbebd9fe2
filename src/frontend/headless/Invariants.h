#pragma once
// Rules the whole inn keeps at every fixed step of a sim run. A broken rule is reported once,
// naming the object, and ends the run:
// - cash: the saved cash equals the cash at start plus every amount collected, every level reward
//   and every panel payout or money booster, less every amount paid into points or for boosters,
//   and never wraps; every fee made (or lying on a
//   pile when the run began) is collected, still on a pile or still lying on the floor;
// - guests: each changes what it does within GuestBound, or is walking (the VIP only once called);
// - supplies: every supply point holds 0..capacity;
// - places: no room, bathing place, toilet or table is held by two guests, and no guest stands in
//   two reception lines or twice in one;
// - staff: no receptionist with rooms and a guest in line, and no hired cleaner with rooms to
//   clean, goes StaffBound without doing one.
// The objects checked are looked up in the scene every LookEvery steps and read at every step;
// the fees-against-cash count, which needs every cash object, runs right after each look-up. The
// saved cash is read at each step in which it changed, and at each look-up.
#include <cstdint>
#include <string>
#include <unordered_map>

#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "frontend/headless/CashBook.h"
#include "frontend/headless/SceneCensus.h"
#include "game/EventDefine.h"

namespace Halvane::Brumalo {
class CashObject;
class Cleaner;
class Customer;
class Reception;
class Receptionist;
class RefillByAmount;
class SortMoneyInContainer;
}  // namespace Halvane::Brumalo

namespace frontend {

class Invariants {
public:
    static constexpr double GuestBound = 600;   // game seconds a guest may keep its action standing still
    static constexpr double StaffBound = 60;    // game seconds staff may leave open work undone
    static constexpr int LookEvery = 50;        // steps between look-ups of the scene (1 s)

    Invariants();    // counts the cash events from now on and takes the cash at start
    ~Invariants();
    Invariants(const Invariants&) = delete;
    Invariants& operator=(const Invariants&) = delete;

    // After every fixed step; false once a rule is broken (Broken() says which and where).
    bool Check();
    const std::string& Broken() const { return broken; }

    const CashBook& Book() const { return book; }   // what the cash events announced
    uint64_t Collected() const { return book.collected; }
    uint64_t Paid() const { return book.paid; }
    uint64_t Rewards() const { return book.rewards; }   // cash the inn levels paid
    uint64_t SpentOnBoosters() const { return book.boosters; }
    uint64_t Made() const { return book.made; }

    void OnCashChanged();

private:
    void LookUp();
    bool Fail(std::string why);
    bool CheckCash();
    bool CheckWorldCash();
    bool CheckGuests();
    bool CheckSupplies();
    bool CheckPlaces();
    bool CheckStaff();

    struct Seen {
        int32_t action = -1;
        double since = 0;
        engine::Vector3 at;
        double movedAt = 0;
    };
    struct Work {
        uint64_t done = 0;
        double since = 0;
    };

    template <class T> using Refs = std::vector<engine::Ref<T>>;
    Refs<Halvane::Brumalo::Customer> guestList;
    Refs<Halvane::Brumalo::SortMoneyInContainer> piles;
    Refs<Halvane::Brumalo::CashObject> cash;
    Refs<Halvane::Brumalo::RefillByAmount> supplies;
    Refs<Halvane::Brumalo::Receptionist> clerks;
    Refs<Halvane::Brumalo::Cleaner> cleaners;
    engine::Ref<Halvane::Brumalo::Reception> desk;
    SceneCensus<Halvane::Brumalo::Customer, Halvane::Brumalo::SortMoneyInContainer, Halvane::Brumalo::CashObject,
                Halvane::Brumalo::RefillByAmount, Halvane::Brumalo::Receptionist, Halvane::Brumalo::Cleaner,
                Halvane::Brumalo::Reception>
        census;
    int untilLook = 0;
    bool cashChanged = true;

    CashBook book;
    uint64_t start = 0;
    std::string broken;
    std::unordered_map<const void*, Seen> guests;   // by guest; forgotten when it is gone
    std::unordered_map<const void*, Work> staff;
};

}  // namespace frontend
