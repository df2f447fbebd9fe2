#include "frontend/sim/Autopilot.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "app/UserData.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/FloatingJoystick.h"
#include "engine/NavMesh.h"
#include "engine/NavigationSystem.h"
#include "engine/Time.h"
#include "game/guests/Customer.h"
#include "game/guests/CustomerVIP.h"
#include "game/progression/BoosterCollectable.h"
#include "game/progression/BoosterCollector.h"
#include "game/progression/AUpgrade.h"
#include "game/staff/Cleaner.h"
#include "game/staff/Loader.h"
#include "game/staff/Waiter.h"
#include "game/map/Area.h"
#include "game/cash/CashObject.h"
#include "game/map/MapCtrl.h"
#include "game/player/PlayerInputCtrl.h"
#include "game/facilities/Reception.h"
#include "game/facilities/Recycle.h"
#include "game/supplies/RefillByAmount.h"
#include "game/supplies/RefillByDuration.h"
#include "game/supplies/RefillCollectable.h"
#include "game/supplies/RefillCollector.h"
#include "game/facilities/Restaurant.h"
#include "game/facilities/Room.h"
#include "game/facilities/ShokuTable.h"
#include "game/cash/SortMoneyInContainer.h"
#include "game/facilities/Storage.h"

namespace frontend {

using namespace Halvane::Brumalo;

namespace {

// What a person playing sees at a glance: the player, its cash and hands, and the inn's places.
struct Look {
    engine::Vector3 here;
    uint64_t cash = 0;
    RefillCollector* hands = nullptr;
    MapCtrl* map = nullptr;
    Reception* desk = nullptr;
    std::vector<AUpgrade*> points;          // shown and still owing
    std::vector<SortMoneyInContainer*> piles;
    std::vector<CashObject*> loose;         // on the floor, worth something
    std::vector<Room*> rooms;               // owned
    std::vector<RefillByAmount*> supplies;  // in owned facilities
    std::vector<RefillCollectable*> stands; // items waiting on a stand
    std::vector<Customer*> guests;
    uint64_t cheapest = 0;                  // what the cheapest shown point still owes; 0: none shown
    Storage* storage = nullptr;
    Recycle* bin = nullptr;
    Restaurant* restaurant = nullptr;
    const Autopilot::Memory* wanting = nullptr;
    std::vector<BoosterCollectable*> boosters;   // on the floor
    CustomerVIP* vip = nullptr;                  // shown and not called yet
    const PanelHands* fingers = nullptr;         // what it does on panels, by its persona
    const Persona* persona = nullptr;            // whether it steps in for staff, hires first
    double now = 0;

    // How long it has wanted doing, as far as the autopilot has seen; 0 when it does not.
    double OpenFor(const engine::SceneObject& what) const {
        for (auto& [o, since] : *wanting)
            if (o.Get() == &what) return now - since;
        return 0;
    }
    // Whether it does a chore that hired staff cover, which they have left open so long.
    bool StepsIn(double open) const { return persona->helpsStaff && open >= Autopilot::StaffGrace; }
    float Away(engine::Vector3 p) const { return engine::HorizontalDistance(here, p); }
    // A row's base score, less a little for every metre to walk.
    float Score(float base, engine::Vector3 p) const { return base - 0.5f * Away(p); }
};

std::string PathOf(const engine::Component& c) {
    std::string path = c.gameObject().name;
    const engine::Transform* p = c.transform().parent();
    if (p) path = p->gameObject().name + "/" + path;
    return path;
}

engine::Vector3 CentreOf(const engine::Collider& volume) { return volume.WorldVolume().center; }

template <class T> std::function<engine::Vector3()> At(T* target) {
    engine::Ref<T> ref(target);
    engine::Vector3 last = target->transform().position();
    return [ref, last]() mutable {
        if (ref) last = ref->transform().position();
        return last;
    };
}

// Where a person stands to take from a stand: the spot beside it ("CollectPos"), else the item.
std::function<engine::Vector3()> StandAt(RefillCollectable* item) {
    if (const engine::Transform* stand = item->transform().parent())
        if (const engine::Transform* spot = stand->Find("CollectPos")) {
            const engine::Vector3 at = spot->position();
            return [at] { return at; };
        }
    return At(item);
}

// Standing at a stand of the kind until the hands hold `want` of it or are full; what still flies
// onto them comes from that stand.
std::function<bool()> Holding(RefillCollector* collector, RefillObjectType kind, int32_t want) {
    engine::Ref<RefillCollector> hands(collector);
    return [hands, kind, want] {
        if (!hands || hands->CountWithIncoming() >= hands->maxTarget) return true;
        return hands->Carried(kind) + hands->CountWithIncoming() - hands->CollectedTotal() >= want;
    };
}

// The nearest stand offering an item of the kind now.
RefillCollectable* Nearest(const Look& look, RefillObjectType kind) {
    RefillCollectable* best = nullptr;
    for (auto* item : look.stands)
        if (item->Type() == kind && (!best || look.Away(item->transform().position()) < look.Away(best->transform().position())))
            best = item;
    return best;
}

// Standing at the bin, which throws the top carried item every second, until there is `room`.
Leg AtBin(const Look& look, int32_t room) {
    engine::Ref<RefillCollector> hands(look.hands);
    Leg empty{[bin = engine::Ref<Recycle>(look.bin)] { return bin ? bin->RefillPos() : engine::Vector3{}; },
              [hands, room] { return !hands || hands->maxTarget - hands->CountWithIncoming() >= room; }};
    empty.workLimit = 2.0f + 1.5f * static_cast<float>(room);
    return empty;
}

// Hands too full for `room` more items: first a leg at the bin that throws until there is room.
// False when there is no bin to empty them at.
bool MakeRoom(const Look& look, int32_t room, std::vector<Leg>& legs) {
    room = std::min(room, look.hands->maxTarget);
    if (look.hands->maxTarget - look.hands->CountWithIncoming() >= room) return true;
    if (!look.bin) return false;
    legs.push_back(AtBin(look, room));
    return true;
}

// --- The task table ----------------------------------------------------------------------------
// Each row offers its best errand with the row's score (less the walk), or nothing. Staff that
// cover a task make its row silent; so does a facility the inn does not own yet.

// Pay the cheapest shown point that the saved cash covers in full; a persona that hires first
// saves for a shown hire point and pays nothing else meanwhile.
void PayPoint(const Look& look, float score, std::vector<Errand>& out) {
    const bool hiring = look.persona->hiresFirst &&
                        std::any_of(look.points.begin(), look.points.end(), [](AUpgrade* p) { return p->type == UpgradeType::HireStaff; });
    AUpgrade* best = nullptr;
    for (auto* point : look.points)
        if (point->MoneyRemaining() <= look.cash && (!hiring || point->type == UpgradeType::HireStaff) &&
            (!best || point->MoneyRemaining() < best->MoneyRemaining() ||
             (point->MoneyRemaining() == best->MoneyRemaining() &&
              look.Away(point->transform().position()) < look.Away(best->transform().position()))))
            best = point;
    if (!best) return;
    engine::Ref<AUpgrade> ref(best);
    Leg pay{At(best), [ref] { return !ref || ref->Completed() || ref->MoneyRemaining() == 0 ||
                                     Tesk::UserData::CurrentCash() == 0; }};
    pay.workLimit = 30;
    out.push_back({look.Score(score, best->transform().position()),
                   fmt::format("pay {} ({})", PathOf(*best), best->MoneyRemaining()), &best->gameObject(), {pay}});
}

// A guest who has asked for sake and is still calling for it.
bool CallsForSake(const Customer& guest) {
    return guest.haveSpecialOrder && !guest.IsServed() && guest.Doing() == ActionDoing::CallingOrder;
}

// Bring the sake a guest calls for: take one at the sake stand, then stand at the guest.
void BringSake(const Look& look, float score, std::vector<Errand>& out) {
    if (!look.hands) return;
    for (auto* guest : look.guests) {
        if (!CallsForSake(*guest) || !guest->servedCollider) continue;
        RefillCollectable* sake = Nearest(look, RefillObjectType::Sake);
        engine::Ref<RefillCollector> hands(look.hands);
        engine::Ref<Customer> who(guest);
        std::vector<Leg> legs;
        if (!look.hands->FindObjectByTypeInCollecteds(RefillObjectType::Sake)) {
            if (!sake) continue;   // no stand shows one now
            if (!MakeRoom(look, 1, legs)) continue;
            legs.push_back({StandAt(sake), [hands] { return !hands || hands->FindObjectByTypeInCollecteds(RefillObjectType::Sake); }});
        }
        engine::Ref<engine::BoxCollider> zone = guest->servedCollider;
        legs.push_back({[zone, who] { return zone ? CentreOf(*zone) : who ? who->transform().position() : engine::Vector3{}; },
                        [who] { return !who || who->IsServed() || who->Doing() != ActionDoing::CallingOrder; }});
        out.push_back({look.Score(score, guest->transform().position()), fmt::format("bring sake to {}", PathOf(*guest)),
                       &guest->gameObject(), std::move(legs)});
        return;
    }
}

// Stand in the desk's zone while guests wait and rooms are listed, until a receptionist works.
void CheckIn(const Look& look, float score, std::vector<Errand>& out) {
    Reception* desk = look.desk;
    if (!desk || desk->isAuto || !desk->IsInteractEnable() || desk->canUseRoom.empty()) return;
    if (std::none_of(desk->waitingCustomers.begin(), desk->waitingCustomers.end(), [](auto& g) { return bool(g); })) return;
    engine::Ref<Reception> ref(desk);
    engine::Ref<engine::BoxCollider> zone = desk->interactBoxCollider;
    Leg stand{[zone] { return zone ? CentreOf(*zone) : engine::Vector3{}; },
              [ref] { return !ref || ref->isAuto || ref->canUseRoom.empty() ||
                             std::none_of(ref->waitingCustomers.begin(), ref->waitingCustomers.end(),
                                          [](auto& g) { return bool(g); }); }};
    stand.workLimit = 15;
    out.push_back({look.Score(score, CentreOf(*zone)), "check guests in at the desk", &desk->gameObject(), {stand}});
}

// Hired (level above 0) and at work in the inn.
template <class Staff> bool OnDuty(const Staff* who) {
    return who && who->Info.lv > 0 && who->gameObject().activeInHierarchy();
}

bool LoadersHired(const Look& look) {
    if (!look.storage) return false;
    return std::any_of(look.storage->loaders.begin(), look.storage->loaders.end(),
                       [](auto& loader) { return OnDuty(loader.Get()); });
}

// Carry towels or paper from their stand to a point that runs short, while no loader works, or
// the loaders have left it short for a while.
void CarrySupplies(const Look& look, float score, std::vector<Errand>& out) {
    if (!look.hands) return;
    const bool loaders = LoadersHired(look);
    // The point short the longest first: one that always runs short does not starve the others.
    std::vector<RefillByAmount*> points = look.supplies;
    std::stable_sort(points.begin(), points.end(), [&](RefillByAmount* a, RefillByAmount* b) {
        return look.OpenFor(a->gameObject()) > look.OpenFor(b->gameObject());
    });
    for (auto* point : points) {
        if (!point->NeedRefill() || !point->refillCollider || !point->refillCollider->enabled()) continue;
        if (loaders && !look.StepsIn(look.OpenFor(point->gameObject()))) continue;
        const RefillObjectType type = point->NeedType();
        RefillCollectable* stand = Nearest(look, type);
        engine::Ref<RefillCollector> hands(look.hands);
        engine::Ref<RefillByAmount> ref(point);
        std::vector<Leg> legs;
        if (!look.hands->FindObjectByTypeInCollecteds(type)) {
            if (!stand || look.hands->CountWithIncoming() >= look.hands->maxTarget) continue;
            const int32_t want = std::clamp(point->NeedRefillAmount(), 1, look.hands->maxTarget);
            Leg load{StandAt(stand), Holding(look.hands, type, want)};
            load.workLimit = 2.0f + static_cast<float>(want) * (stand->CDTime + 0.5f);
            load.timeoutIsDone = true;   // fewer than wanted still helps
            legs.push_back(std::move(load));
        }
        engine::Ref<engine::Collider> zone = point->refillCollider;
        Leg deliver{[zone, ref] { return zone ? CentreOf(*zone) : ref ? ref->transform().position() : engine::Vector3{}; },
                    [ref, hands, type] { return !ref || !ref->NeedRefill() || !hands ||
                                                !hands->FindObjectByTypeInCollecteds(type); }};
        deliver.workLimit = 5;
        out.push_back({look.Score(score, point->transform().position()),
                       fmt::format("carry {} to {}", NameOf(type), PathOf(*point)), &point->gameObject(),
                       std::move(legs), loaders});
        out.back().legs.push_back(std::move(deliver));
        return;
    }
}

bool WaitersHired(const Look& look) {
    if (!look.restaurant) return false;
    return std::any_of(look.restaurant->waiters.begin(), look.restaurant->waiters.end(),
                       [](auto& waiter) { return OnDuty(waiter.Get()); });
}

// Serve a table's order: take the dishes it still wants at the counters, then stand at the table
// until it has them all, while no waiter works, or the waiters have left it waiting for a while.
void ServeMeal(const Look& look, float score, std::vector<Errand>& out) {
    if (!look.hands || !look.restaurant) return;
    const bool waiters = WaitersHired(look);
    for (auto& ref : look.restaurant->tables) {
        ShokuTable* table = ref.Get();
        if (!table || !table->NeedRefill() || !table->usedCustomer) continue;
        if (waiters && !look.StepsIn(look.OpenFor(table->gameObject()))) continue;
        engine::Ref<RefillCollector> hands(look.hands);
        engine::Ref<ShokuTable> at(table);
        std::vector<Leg> legs;
        int32_t toFetch = 0;
        for (RefillObjectType kind : {RefillObjectType::Vegetable, RefillObjectType::Meat})
            toFetch += std::max(0, table->Wanted(kind) - look.hands->Carried(kind));
        if (!MakeRoom(look, toFetch, legs)) continue;
        bool missing = false;
        for (RefillObjectType kind : {RefillObjectType::Vegetable, RefillObjectType::Meat}) {
            const int32_t want = std::min(table->Wanted(kind), look.hands->maxTarget);
            if (want <= look.hands->Carried(kind)) continue;
            RefillCollectable* counter = Nearest(look, kind);
            if (!counter) {
                missing = true;
                break;
            }
            Leg take{StandAt(counter), Holding(look.hands, kind, want)};
            take.workLimit = 2.0f + static_cast<float>(want) * (counter->CDTime + 0.5f);
            take.timeoutIsDone = true;
            legs.push_back(std::move(take));
        }
        if (missing) continue;
        Leg serve{[at] { return at ? at->RefillPos() : engine::Vector3{}; }, [at, hands] {
                      if (!at || !at->NeedRefill() || !hands) return true;
                      return (at->Wanted(RefillObjectType::Vegetable) == 0 || hands->Carried(RefillObjectType::Vegetable) == 0) &&
                             (at->Wanted(RefillObjectType::Meat) == 0 || hands->Carried(RefillObjectType::Meat) == 0);
                  }};
        serve.workLimit = 2.0f + static_cast<float>(table->Vegetables() + table->Meat());
        legs.push_back(std::move(serve));
        out.push_back({look.Score(score, table->RefillPos()), fmt::format("serve {}", PathOf(*table)), &table->gameObject(),
                       std::move(legs), waiters});
        return;
    }
}

bool CleanerHired(const Room& room) {
    return room.area && OnDuty(room.area->GetCleaner());
}

// Stand at each untidy object of a room nobody is in, while its area has no cleaner, or its
// cleaner has left the room dirty for a while (busy elsewhere), as a person would see.
void CleanRoom(const Look& look, float score, std::vector<Errand>& out) {
    for (auto* room : look.rooms) {
        RefillByDuration* object = room->RefillTarget();
        if (!object || room->Using()) continue;
        if (CleanerHired(*room) && !look.StepsIn(look.OpenFor(room->gameObject()))) continue;
        engine::Ref<RefillByDuration> ref(object);
        Leg clean{[ref] { return ref ? ref->RefillPos() : engine::Vector3{}; }, [ref] { return !ref || !ref->NeedRefill(); }};
        clean.workLimit = object->refillDuration + 5;
        out.push_back({look.Score(score, object->RefillPos()), fmt::format("clean {}", PathOf(*object)),
                       &object->gameObject(), {clean}, CleanerHired(*room)});
    }
}

// How much cash lying about matters to a person: against what the next point still needs beyond
// the cash in hand (or its whole price, once the cash covers it), at most all of it.
float Worth(const Look& look, uint64_t value) {
    const uint64_t needed = look.cheapest > look.cash ? look.cheapest - look.cash : look.cheapest;
    return std::min(1.0f, static_cast<float>(value) / static_cast<float>(std::max<uint64_t>(needed, 100)));
}

// Step onto a facility's cash pile: more urgent the more it holds against the next price, and
// most when it makes the next point affordable. A pile takes its cash as the player steps onto
// it, so a player already standing there steps off first.
void TakePile(const Look& look, float score, std::vector<Errand>& out) {
    for (auto* pile : look.piles) {
        if (pile->cashTotal == 0) continue;
        float s = score + 30 * Worth(look, pile->cashTotal);
        if (look.cheapest > look.cash && look.cash + pile->cashTotal >= look.cheapest) s += 40;
        engine::Ref<SortMoneyInContainer> ref(pile);
        std::vector<Leg> legs;
        const engine::Vector3 at = pile->transform().position();
        if (look.Away(at) < Autopilot::PileReach) {
            engine::Vector3 away = look.here - at;
            away.y = 0;
            away = away.SqrMagnitude() > 1e-4f ? away.Normalized() : engine::Vector3{0, 0, -1};
            engine::Vector3 off = at + away * (Autopilot::PileReach + 0.5f);
            engine::NavigationSystem::Instance().Mesh().ClosestPoint(off, off);
            Leg stepOff{[off] { return off; }, [] { return false; }, 0.3f, 0.1f};
            stepOff.timeoutIsDone = true;
            legs.push_back(std::move(stepOff));
        }
        legs.push_back({At(pile), [ref] { return !ref || ref->cashTotal == 0; }, 0.4f, 2});
        out.push_back({look.Score(s, at), fmt::format("take the pile {} ({})", PathOf(*pile), pile->cashTotal),
                       &pile->gameObject(), std::move(legs)});
    }
}

// Walk over a tip lying on the floor: more urgent the more the tips around it are worth against
// the next price (a person sweeps a room, not one note), most when they make the next point
// affordable, and at once when they lie close by.
void PickUpCash(const Look& look, float score, std::vector<Errand>& out) {
    for (auto* cash : look.loose) {
        const engine::Vector3 at = cash->transform().position();
        uint64_t around = 0;
        for (auto* other : look.loose)
            if (engine::HorizontalDistance(other->transform().position(), at) < Autopilot::CloseBy) around += other->value;
        float s = score + 45 * Worth(look, around) + (look.Away(at) < Autopilot::CloseBy ? 30.0f : 0.0f);
        if (look.cheapest > look.cash && look.cash + around >= look.cheapest) s += 40;
        engine::Ref<CashObject> ref(cash);
        Leg pick{At(cash), [ref] { return !ref || !ref->IsInteractEnable(); }, 0.3f, 2};
        pick.walkLimit = 20;
        out.push_back({look.Score(s, at), fmt::format("pick up {} cash", cash->value), &cash->gameObject(), {pick}});
    }
}

// Hands full of what nothing asks for while something else is wanted: empty them at the bin.
void ThrowAway(const Look& look, float score, std::vector<Errand>& out) {
    if (!look.hands || !look.bin || look.hands->CollectedTotal() == 0 ||
        look.hands->CountWithIncoming() < look.hands->maxTarget)
        return;
    auto asked = [&](RefillObjectType kind) {
        if (kind == RefillObjectType::Sake)
            return std::any_of(look.guests.begin(), look.guests.end(), [](Customer* g) { return CallsForSake(*g); });
        if (look.restaurant && std::any_of(look.restaurant->tables.begin(), look.restaurant->tables.end(),
                                           [kind](auto& t) { return t && t->usedCustomer && t->Wanted(kind) > 0; }))
            return true;
        return std::any_of(look.supplies.begin(), look.supplies.end(),
                           [kind](RefillByAmount* p) { return p->NeedRefill() && p->NeedType() == kind; });
    };
    bool blocking = false;
    for (auto& item : look.hands->collecteds) blocking = blocking || (item && !asked(item->Type()));
    if (!blocking) return;
    out.push_back({look.Score(score, look.bin->RefillPos()), "empty the hands at the bin", &look.bin->gameObject(),
                   {AtBin(look, look.hands->maxTarget)}});
}

// Stand still on a booster near by that the persona would take, until its offer opens.
void TakeBooster(const Look& look, float score, std::vector<Errand>& out) {
    constexpr float Near = 15;
    if (!look.fingers) return;
    for (auto* booster : look.boosters) {
        if (look.Away(booster->transform().position()) > Near || !look.fingers->Wants(*booster, look.cash)) continue;
        engine::Ref<BoosterCollectable> ref(booster);
        Leg stand{At(booster), [ref] { return !ref || !ref->gameObject().activeInHierarchy() || (ref->collector && ref->collector->collected); }};
        stand.workLimit = 4;
        out.push_back({look.Score(score, booster->transform().position()), fmt::format("take the booster {}", booster->gameObject().name),
                       &booster->gameObject(), {stand}});
    }
}

// Walk up to the VIP waving near by and stand beside it until it is called.
void CallVip(const Look& look, float score, std::vector<Errand>& out) {
    constexpr float Near = 25;
    CustomerVIP* vip = look.vip;
    if (!vip || look.Away(vip->transform().position()) > Near) return;
    engine::Ref<CustomerVIP> ref(vip);
    Leg stand{At(vip), [ref] { return !ref || ref->isCalled || !ref->gameObject().activeInHierarchy(); }, 0.8f};
    stand.workLimit = 5;
    out.push_back({look.Score(score, vip->transform().position()), "call the VIP", &vip->gameObject(), {stand}});
}

// While nothing else is to do, wait in the desk's zone (the next guest is checked in at once).
void WaitAtDesk(const Look& look, float score, std::vector<Errand>& out) {
    if (!look.desk || look.desk->isAuto || !look.desk->IsInteractEnable()) return;
    engine::Ref<engine::BoxCollider> zone = look.desk->interactBoxCollider;
    Leg wait{[zone] { return zone ? CentreOf(*zone) : engine::Vector3{}; }, [] { return false; }};
    wait.workLimit = 2;
    wait.timeoutIsDone = true;
    out.push_back({score, "wait at the desk", nullptr, {wait}});
}

struct TaskRow {
    const char* task;
    float score;
    void (*offer)(const Look&, float, std::vector<Errand>&);
};

// Base scores: what a sensible player does first when several things want doing.
constexpr TaskRow Tasks[] = {
    {"pay the next affordable point", 100, PayPoint},
    {"bring sake to a guest calling for it", 90, BringSake},
    {"call the VIP waving near by", 85, CallVip},
    {"check guests in while no receptionist works", 80, CheckIn},
    {"serve a table its order while no waiter works", 75, ServeMeal},
    {"carry towels and paper where they run short", 70, CarrySupplies},
    {"clean dirty rooms while no cleaner works", 60, CleanRoom},
    {"stand on a booster it would take", 55, TakeBooster},
    {"empty hands full of what nobody asks for", 50, ThrowAway},
    {"take a cash pile", 45, TakePile},
    {"pick up a tip", 35, PickUpCash},
    {"wait at the desk", 1, WaitAtDesk},
};

Look LookAround(const PlayerInputCtrl& player, const Autopilot::Census& census, const Autopilot::Memory& wanting,
                const PanelHands& hands) {
    Look look;
    look.wanting = &wanting;
    look.fingers = &hands;
    for (auto* booster : census.All<BoosterCollectable>())
        if (booster->gameObject().activeInHierarchy()) look.boosters.push_back(booster);
    if (auto* vip = census.First<CustomerVIP>(); vip && vip->gameObject().activeInHierarchy() && !vip->isCalled) look.vip = vip;
    look.storage = census.First<Storage>();
    look.bin = census.First<Recycle>();
    look.restaurant = census.First<Restaurant>();
    look.now = engine::Time::time();
    look.here = player.transform().position();
    look.cash = Tesk::UserData::CurrentCash();
    look.hands = player.GetComponentInChildren<RefillCollector>();
    look.map = census.First<MapCtrl>();
    look.desk = census.First<Reception>();
    for (auto* point : census.All<AUpgrade>())
        if (!point->Completed() && point->MoneyRemaining() > 0 && point->gameObject().CompareTag(std::string(AUpgrade::UpgradeableTag))) {
            look.points.push_back(point);
            if (!look.cheapest || point->MoneyRemaining() < look.cheapest) look.cheapest = point->MoneyRemaining();
        }
    look.piles = census.All<SortMoneyInContainer>();
    for (auto* cash : census.All<CashObject>())
        if (cash->value > 0 && cash->IsInteractEnable() && !cash->GetComponentInParent<SortMoneyInContainer>())
            look.loose.push_back(cash);
    if (look.map)
        for (auto& area : look.map->areas)
            if (area && area->gameObject().activeInHierarchy())
                for (auto& room : area->rooms)
                    if (room && room->gameObject().activeInHierarchy()) look.rooms.push_back(room.Get());
    look.supplies = census.All<RefillByAmount>();
    for (auto* item : census.All<RefillCollectable>())
        if (!item->Collected() && !item->CoolingDown() && !item->GetComponentInParent<RefillCollector>())
            look.stands.push_back(item);
    look.guests = census.All<Customer>();
    return look;
}

// What a person remembers of the inn's open work: since when each dirty room and each short
// supply point it saw has wanted doing.
void Remember(const Look& look, Autopilot::Memory& wanting) {
    std::vector<engine::SceneObject*> now;
    for (auto* room : look.rooms)
        if (room->RefillTarget()) now.push_back(&room->gameObject());
    for (auto* point : look.supplies)
        if (point->NeedRefill()) now.push_back(&point->gameObject());
    if (look.restaurant)
        for (auto& table : look.restaurant->tables)
            if (table && table->NeedRefill()) now.push_back(&table->gameObject());
    std::erase_if(wanting, [&](auto& w) { return std::find(now.begin(), now.end(), w.first.Get()) == now.end(); });
    for (auto* what : now)
        if (std::none_of(wanting.begin(), wanting.end(), [what](auto& w) { return w.first.Get() == what; }))
            wanting.emplace_back(what, look.now);
}

}  // namespace

Autopilot::Autopilot(PlayerInputCtrl& player, engine::FloatingJoystick& joystick, Say say, const Persona& persona)
    : player(&player), joystick(&joystick), say(std::move(say)), pilot(player, joystick), hands(persona.panels, this->say),
      persona(persona) {}

Autopilot::~Autopilot() = default;

std::vector<Errand> Autopilot::Offers() {
    std::vector<Errand> offers;
    if (!player) return offers;
    census.Take();
    Look look = LookAround(*player, census, wanting, hands);
    look.persona = &persona;
    Remember(look, wanting);
    for (const auto& row : Tasks) row.offer(look, row.score, offers);
    std::erase_if(offers, [this](const Errand& e) { return Blocked(e.about.Get()); });
    std::stable_sort(offers.begin(), offers.end(), [](const Errand& a, const Errand& b) { return a.score > b.score; });
    return offers;
}

bool Autopilot::Blocked(const engine::SceneObject* about) const {
    if (!about) return false;
    const double now = engine::Time::time();
    return std::any_of(blocked.begin(), blocked.end(),
                       [&](const auto& b) { return b.first.Get() == about && b.second > now; });
}

void Autopilot::Update() {
    if (!player || !joystick) return;
    const double now = engine::Time::time();
    // A panel open: the hands are on it.
    if (hands.Update()) {
        joystick->Release();
        held = true;
        return;
    }
    // The camera tour holds the player: wait, and walk the leg afresh when it lets go.
    if (!player->Running() || !player->Moveable()) {
        joystick->Release();
        held = true;
        return;
    }
    if (held && current) StartLeg();
    held = false;

    if (!current || now >= nextDecision) Decide();
    if (!current) return;

    Leg& step = current->legs[leg];
    // Done on the way (a tip picked up in passing, the need met by someone else): the next leg.
    if (step.done()) {
        if (++leg < current->legs.size()) StartLeg();
        else Finish();
        return;
    }
    if (!working) {
        const engine::Vector3 target = step.where();
        if (engine::HorizontalDistance(target, walkingTo) > 0.5f) {
            walkingTo = target;
            pilot.GoTo(target, WalkLimit(step, target));
        }
        switch (pilot.Update()) {
            case PilotState::Arrived:
                working = true;
                workSince = now;
                standing = player->transform().position();
                break;
            case PilotState::Failed: GiveUp(pilot.Failure()); return;
            default: return;
        }
    }
    // Pushed off the spot (by a guest), or the spot moved (a pile's cash flying): walk to it again.
    if (engine::HorizontalDistance(player->transform().position(), standing) > step.radius + 0.5f ||
        engine::HorizontalDistance(step.where(), walkingTo) > step.radius + 0.5f) {
        StartLeg();
        return;
    }
    if (now - workSince > step.workLimit) {
        if (step.timeoutIsDone) {
            if (++leg < current->legs.size()) StartLeg();
            else Finish();
        } else {
            GiveUp(fmt::format("stood at ({:.2f}, {:.2f}) for {:.0f} s and it was not done", step.where().x,
                               step.where().z, step.workLimit));
        }
    }
}

void Autopilot::Decide() {
    nextDecision = engine::Time::time() + DecideEvery;
    std::vector<Errand> offers = Offers();
    if (offers.empty()) return;
    Errand& best = offers.front();
    if (current && (best.what == current->what || best.score < current->score + SwitchMargin)) return;
    current = std::move(best);
    leg = 0;
    ++errands;
    if (current->forStaff) ++forStaff;
    if (tellErrands && say) say(fmt::format("autopilot: {}", current->what));
    StartLeg();
}

// A walk pressed into a corner gives up in proportion to how far it had to go.
float Autopilot::WalkLimit(const Leg& step, engine::Vector3 target) const {
    return std::min(step.walkLimit, 10 + 2 * engine::HorizontalDistance(player->transform().position(), target));
}

void Autopilot::StartLeg() {
    working = false;
    const Leg& step = current->legs[leg];
    PilotSettings settings;
    settings.arriveRadius = step.radius;
    pilot = JoystickPilot(*player, *joystick, settings);
    walkingTo = step.where();
    pilot.GoTo(walkingTo, WalkLimit(step, walkingTo));
}

void Autopilot::Finish() {
    current.reset();
    joystick->Release();
    nextDecision = 0;   // decide at once
}

void Autopilot::GiveUp(const std::string& why) {
    ++stuck;
    if (say) say(fmt::format("autopilot: gave up '{}': {}", current->what, why));
    // Each time the same target gets stuck again it is left alone twice as long.
    if (current->about) {
        int& times = stuckTimes[current->about.Get()];
        times = std::min(times + 1, 5);
        blocked.emplace_back(current->about, engine::Time::time() + StuckPause * static_cast<float>(1 << (times - 1)));
    }
    std::erase_if(blocked, [now = engine::Time::time()](const auto& b) { return !b.first || b.second <= now; });
    Finish();
}

}  // namespace frontend
