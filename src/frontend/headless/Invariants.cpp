/*
 * Audits a running simulation step by step and keeps the text of the first rule found broken. The
 * constructor takes the opening cash and the piles' totals as a baseline. From then on Check
 * compares the saved cash with the book's sums, refreshes the object lists at intervals, and runs
 * the guest, supply, place and staff checks over those lists. The first failure stops the
 * sequence, and later calls return false at once. Guest and staff timers are kept between calls in
 * maps keyed by object address.
 */
#include "frontend/headless/Invariants.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include <fmt/format.h>

#include "app/UserData.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "game/guests/Customer.h"
#include "game/guests/CustomerVIP.h"
#include "game/staff/Cleaner.h"
#include "game/staff/Receptionist.h"
#include "game/cash/CashObject.h"
#include "game/facilities/OnsenSlot.h"
#include "game/facilities/Reception.h"
#include "game/supplies/RefillByAmount.h"
#include "game/facilities/Room.h"
#include "game/facilities/ShokuTable.h"
#include "game/cash/SortMoneyInContainer.h"
#include "game/facilities/Toilet.h"
#include "frontend/headless/WorldCash.h"
#include "tesk/EventDispatcher.h"

namespace frontend {

using namespace Halvane::Brumalo;

namespace {

// Walks up the parents and prepends each name, giving for example "Inn/Floor/Room", so that
// objects sharing a name can be told apart.
std::string PathOf(const engine::SceneObject& o) {
    std::string path = o.name;
    for (const engine::Transform* p = o.transform().parent(); p; p = p->parent()) path = p->gameObject().name + "/" + path;
    return path;
}

std::string At(engine::Vector3 p) { return fmt::format("({:.2f}, {:.2f})", p.x, p.z); }

}  // namespace

// The opening cash must be read before play changes it, because CheckCash measures every later
// balance from it.
Invariants::Invariants() : start(Tesk::UserData::CurrentCash()) {
    // Cash a saved game left lying on its piles counts as made before the run.
    LookUp();
    // Without this, collecting cash that was already on a pile would raise the collected sum with
    // nothing made to match it, and CheckWorldCash would fail.
    for (auto& pile : piles) CashBook::Add(book.made, pile ? pile->cashTotal : 0);
    Tesk::EventDispatcher::Instance()->AddListener<Tesk::UserData::OnCashChanged>(this, &Invariants::OnCashChanged);
}

// The dispatcher was given this object's address, so the registration must end with the object,
// using the same event and method as in the constructor.
Invariants::~Invariants() {
    Tesk::EventDispatcher::Instance()->RemoveListener<Tesk::UserData::OnCashChanged>(this, &Invariants::OnCashChanged);
}

// Only raises a flag; the sums are compared at the next Check, so several changes within one step
// cost one comparison.
void Invariants::OnCashChanged() { cashChanged = true; }

// Keeps the first failure and ignores later ones. It returns false so that a check can report and
// stop in one return statement.
bool Invariants::Fail(std::string why) {
    if (broken.empty()) broken = fmt::format("at {:.2f} s: {}", engine::Time::time(), why);
    return false;
}

// The lists stay in use for many steps while objects come and go, so they hold Refs, and readers
// test each for null before using it.
template <class T> std::vector<engine::Ref<T>> RefsOf(const std::vector<T*>& found) {
    return {found.begin(), found.end()};
}

void Invariants::LookUp() {
    // The census has to be taken first, since all the lists below are filled from it.
    census.Take();
    guestList = RefsOf(census.All<Customer>());
    piles = RefsOf(census.All<SortMoneyInContainer>(true));
    cash = RefsOf(census.All<CashObject>(true));
    supplies = RefsOf(census.All<RefillByAmount>(true));
    clerks = RefsOf(census.All<Receptionist>());
    cleaners = RefsOf(census.All<Cleaner>(true));
    desk = census.First<Reception>();
}

// The countdown starts at 0, so the first call looks the scene up; with LookEvery at 50 the next
// look-ups fall on calls 51 and 101.
bool Invariants::Check() {
    if (!broken.empty()) return false;
    // The saved cash changes only with a change event; each look-up reads it anyway.
    const bool look = --untilLook <= 0;
    if (cashChanged || look) {
        cashChanged = false;
        if (!CheckCash()) return false;
    }
    if (look) {
        untilLook = LookEvery;
        // The lists must be from this very step: cash dropped since the previous look-up would be
        // missing from an old list and would seem lost.
        LookUp();
        if (!CheckWorldCash()) return false;
    }
    return CheckGuests() && CheckSupplies() && CheckPlaces() && CheckStaff();
}

bool Invariants::CheckCash() {
    const uint64_t now = Tesk::UserData::CurrentCash();
    // Example: start 100, collected 50 and rewards 20 give in = 170; paid 30 and boosters 10 give
    // out = 40, so the saved cash must be 130.
    uint64_t in = start, out = book.paid;
    const uint64_t collected = book.collected, rewards = book.rewards, granted = book.granted, paid = book.paid;
    if (book.wrapped || !CashBook::Add(in, collected) || !CashBook::Add(in, rewards) || !CashBook::Add(in, granted) ||
        !CashBook::Add(out, book.boosters))
        return Fail(fmt::format("cash: the amounts collected wrap past {} (cash now {})", std::numeric_limits<uint64_t>::max(), now));
    // The amounts are unsigned, so this must be ruled out before in - out is computed, or the
    // difference would wrap to a huge number.
    if (out > in)
        return Fail(fmt::format("cash: {} was paid into points and boosters but only {} came in; the saved cash is {}", out, in, now));
    if (in - out != now)
        return Fail(fmt::format("cash: the saved cash is {} but start {} + collected {} + level rewards {} + panels and boosters {} "
                                "- paid {} - boosters bought {} = {}", now, start, collected, rewards, granted, paid, book.boosters,
                                in - out));
    return true;
}

// Every fee or tip made is collected, waits on a pile, or lies on the floor; a pile's pictures
// are worth nothing once sorted.
bool Invariants::CheckWorldCash() {
    const WorldCash waiting = WorldCash::Of(piles, cash);
    // Example: of 300 made, 180 collected, 90 on piles and 30 on the floor balance; if a tip of 30
    // vanished uncollected, only 270 would be found.
    const uint64_t accounted = book.collected + waiting.onPiles + waiting.lying;
    if (accounted != book.made)
        return Fail(fmt::format("cash: {} was made by guests and facilities but {} is accounted for (collected {}, on piles {}, "
                                "on the floor {})", book.made, accounted, book.collected, waiting.onPiles, waiting.lying));
    return true;
}

// Times each active guest's current action and its last real movement, and fails only when both
// are older than GuestBound. A long walk or a long queue that still shuffles forward therefore
// passes.
bool Invariants::CheckGuests() {
    const double now = engine::Time::time();
    std::unordered_set<const void*> present;
    for (auto& ref : guestList) {
        Customer* guest = ref.Get();
        if (!guest || !guest->gameObject().activeInHierarchy()) continue;
        // The VIP's work before it is called is to wait to be called.
        if (auto* vip = dynamic_cast<CustomerVIP*>(guest); vip && !vip->isCalled) continue;
        // Guests skipped above are not marked present, so their record is dropped below and their
        // timers start anew once they are active or called.
        present.insert(guest);
        const engine::Vector3 here = guest->transform().position();
        const auto action = static_cast<int32_t>(guest->Doing());
        auto [it, fresh] = guests.try_emplace(guest, Seen{action, now, here, now});
        Seen& seen = it->second;
        if (fresh) continue;
        if (seen.action != action) seen = {action, now, here, now};
        // The reference point stays put until the guest is more than 1 away from it, so slow steps
        // add up: four of 0.3 in one direction make 1.2 and count as movement, while jitter on the
        // spot does not.
        if (engine::HorizontalDistance(here, seen.at) > 1) {
            seen.at = here;
            seen.movedAt = now;
        }
        if (now - seen.since > GuestBound && now - seen.movedAt > GuestBound)
            return Fail(fmt::format("guest {} is stuck: {} for {:.0f} s at {} without walking", PathOf(guest->gameObject()),
                                    NameOf(guest->Doing()), now - seen.since, At(here)));
    }
    // Records are keyed by address, so a leftover one could pass its old timers to a new guest
    // created at the same address.
    std::erase_if(guests, [&](const auto& g) { return !present.count(g.first); });
    return true;
}

bool Invariants::CheckSupplies() {
    for (auto& ref : supplies)
        if (auto* point = ref.Get(); point && (point->RemainAmount() < 0 || point->RemainAmount() > point->Capacity()))
            return Fail(fmt::format("supplies: {} holds {} of {} {}", PathOf(point->gameObject()), point->RemainAmount(),
                                    point->Capacity(), NameOf(point->NeedType())));
    return true;
}

bool Invariants::CheckPlaces() {
    // Rebuilt on each call, with one map for all kinds of place. The first guest to name a place
    // becomes its holder, and a second guest naming it breaks the rule.
    std::unordered_map<const void*, const Customer*> holder;
    auto hold = [&](const void* place, const engine::SceneObject& what, const Customer* guest) {
        auto [it, fresh] = holder.try_emplace(place, guest);
        if (fresh) return true;
        return Fail(fmt::format("places: {} is held by {} and {}", PathOf(what), PathOf(it->second->gameObject()),
                                PathOf(guest->gameObject())));
    };
    for (auto& ref : guestList) {
        Customer* guest = ref.Get();
        // A guest on its way home no longer counts as a holder, even if it still refers to a place
        // that the next guest has been given.
        if (!guest || guest->Doing() == ActionDoing::GoingHome) continue;
        // A room counts as held only while its guest is using no service; bathing places, toilets
        // and tables count regardless.
        if (Room* room = guest->usingRoom.Get(); room && guest->usingService == Service::None)
            if (!hold(room, room->gameObject(), guest)) return false;
        if (auto* slot = guest->usingOnsenSlot.Get(); slot && !hold(slot, slot->gameObject(), guest)) return false;
        if (auto* toilet = guest->usingToilet.Get(); toilet && !hold(toilet, toilet->gameObject(), guest)) return false;
        if (auto* table = guest->usingTable.Get(); table && !hold(table, table->gameObject(), guest)) return false;
    }
    // A guest stands in one reception line, once.
    std::unordered_map<const void*, std::string> inLine;
    // The map spans the desk and all the clerks, so a guest met twice is caught whether the lines
    // differ or are the same one.
    auto line = [&](const std::vector<engine::Ref<Customer>>& guests, const std::string& whose) {
        for (auto& guest : guests) {
            if (!guest) continue;
            auto [it, fresh] = inLine.try_emplace(guest.Get(), whose);
            if (!fresh)
                return Fail(fmt::format("places: guest {} stands in the line of {} and of {}", PathOf(guest->gameObject()),
                                        it->second, whose));
        }
        return true;
    };
    if (desk && !line(desk->waitingCustomers, "the desk")) return false;
    for (auto& clerk : clerks)
        if (clerk && !line(clerk->waitingCustomers, PathOf(clerk->gameObject()))) return false;
    return true;
}

bool Invariants::CheckStaff() {
    const double now = engine::Time::time();
    // Work is open while `open`; `done` counts what was done. Open work left for StaffBound breaks.
    auto watch = [&](const engine::Component& who, bool open, uint64_t done, const char* what) {
        // The first sight of a staff member starts its timer at now, so it cannot fail on that
        // call.
        Work& work = staff.try_emplace(&who, Work{done, now}).first->second;
        // The timer restarts while no work is open and whenever the count changes, so it measures
        // only unbroken idleness in front of open work.
        if (!open || done != work.done) work = {done, now};
        if (now - work.since <= StaffBound) return true;
        return Fail(fmt::format("staff: {} has {} open and did none for {:.0f} s", PathOf(who.gameObject()), what, now - work.since));
    };
    for (auto& ref : clerks) {
        Receptionist* clerk = ref.Get();
        if (!clerk) continue;
        // All three are needed: a level above 0, a room to give, and at least one live guest in
        // line, as null entries in the line do not count.
        const bool open = clerk->Info.lv > 0 && !clerk->canUseRoom.empty() &&
                          std::any_of(clerk->waitingCustomers.begin(), clerk->waitingCustomers.end(), [](auto& g) { return bool(g); });
        if (!watch(*clerk, open, clerk->CheckIns(), "rooms to hand out and guests in line")) return false;
    }
    for (auto& ref : cleaners) {
        Cleaner* cleaner = ref.Get();
        if (!cleaner) continue;
        const bool open = cleaner->Info.lv > 0 && cleaner->gameObject().activeInHierarchy() &&
                          std::any_of(cleaner->missions.begin(), cleaner->missions.end(), [](auto& r) { return r && r->RefillTarget(); });
        uint64_t dirty = 0;
        for (auto& room : cleaner->missions) dirty += room && room->RefillTarget() ? 1 : 0;
        // The count of dirty rooms stands in for work done: 3 dirty give max - 3 and 2 give max -
        // 2. Watch looks only for a difference, so a newly dirty room restarts the timer too.
        if (!watch(*cleaner, open, std::numeric_limits<uint64_t>::max() - dirty, "dirty rooms")) return false;
    }
    return true;
}

}  // namespace frontend
