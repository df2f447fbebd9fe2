#pragma once
// Headless fixture for guests: the map fixture's catalogue and progress, a walkable floor, an
// area holding one bedroom (a bed with its spot, two messable objects, a centre) and a toilet
// block, the guest manager with the shipped guest template, a journal of what guests announce,
// and a player-tagged carrier that can hold sake.
#include <string>
#include <vector>

#include "engine/Body.h"
#include "engine/BoxCollider.h"
#include "engine/NavigationSystem.h"
#include "engine/SceneFile.h"
#include "engine/Shape.h"
#include "engine/Time.h"
#include "game/EventDefine.h"
#include "game/guests/Customer.h"
#include "game/guests/CustomerManager.h"
#include "game/cash/CashObject.h"
#include "game/supplies/RefillByDuration.h"
#include "game/supplies/RefillCollectable.h"
#include "game/supplies/RefillCollector.h"
#include "game/facilities/Room.h"
#include "game/facilities/Toilet.h"
#include "game/facilities/Useable.h"
#include "game/map/MapTestWorld.h"
#include "tesk/EventDispatcherExtension.h"

namespace GuestTesting {

using namespace Halvane::Brumalo;
using Lines = std::vector<std::string>;

// What guests and rooms announce, in order.
struct GuestJournal : engine::Component {
    Lines lines;
    uint32_t sakura = 0;
    void OnCreate() override {
        using Tesk::EventDispatcherExtension;
        EventDispatcherExtension::AddListener<EventDefine::OrderingSake>(this, &GuestJournal::Ordering);
        EventDispatcherExtension::AddListener<EventDefine::DoneSakeOrder>(this, &GuestJournal::Done);
        EventDispatcherExtension::AddListener(this, &GuestJournal::Reward);
        EventDispatcherExtension::AddListener(this, &GuestJournal::Dirty);
        EventDispatcherExtension::AddListener(this, &GuestJournal::Ready);
    }
    void Ordering() { lines.push_back("OrderingSake"); }
    void Done() { lines.push_back("DoneSakeOrder"); }
    void Reward(const EventDefine::RewardSakura& e) {
        sakura += e.sakura;
        lines.push_back("RewardSakura");
    }
    void Dirty(const EventDefine::NeedCleanEvent& e) { lines.push_back("NeedClean " + e.areaId); }
    void Ready(const EventDefine::CanUseEvent&) { lines.push_back("CanUse"); }
    Lines Take() { return std::exchange(lines, {}); }
};

class GuestWorld : public MapTesting::MapWorld {
protected:
    static constexpr float Step = 0.02f;   // one physics step per frame

    void SetUp() override {
        MapWorld::SetUp();
        SaveOwned({{"area_1", ObjectType::Area, 1, 1}});
        auto* floor = Make("Floor");
        auto* shape = floor->AddComponent<engine::Shape>();
        shape->size = {30, 0.1f, 30};
        shape->center = {0, -0.05f, 0};
        shape->walkable = true;
        auto* path = Make("PathHome");   // to Customer::HomePos
        path->transform().SetPosition({-7, 0, -33});
        auto* way = path->AddComponent<engine::Shape>();
        way->size = {4, 0.1f, 40};
        way->center = {0, -0.05f, 0};
        way->walkable = true;

        map = Make("Map")->AddComponent<MapCtrl>();
        parts = MakeArea(1, {}, 0);
        map->areas.emplace_back(parts.area);
        room = MakeBedroom(parts.area->gameObject());
        toilet = Make("Toilet", &parts.wc->gameObject())->AddComponent<Toilet>();
        toilet->transform().SetPosition({6, 0, -6});

        manager = Make("Guests")->AddComponent<CustomerManager>();
        manager->mapCtrl = map;
        manager->customerTemplate = "Templates/Guest";
        journal = Make("journal")->AddComponent<GuestJournal>();
        Steps(1);
    }

    // A bedroom at (0, 0, 0): bed at (-3, 0, 0) with its spot at (-2, 0, 0), messable objects at
    // (2, 0, 3) and (-2, 0, 3), centre at (0, 0, 2); check-in 10, tip 5, order 15 at level 1.
    Room* MakeBedroom(engine::SceneObject& parent) {
        auto* o = Make("Bedroom", &parent);
        auto* r = o->AddComponent<Room>();
        r->Info = {"room_1_1", ObjectType::Room, 1, 1};
        r->roomData = {10, 5, 15};
        r->area = parts.area;
        r->center = Point("Center", o, {0, 0, 2});
        r->logDirty = Make("LogDirty", o);
        r->logDirty->SetActive(false);
        r->sleepVFX = Make("SleepVFX", o);
        r->sleepVFX->SetActive(false);
        auto* bed = Make("Bed", o);
        bed->transform().SetPosition({-3, 0, 0});
        bed->AddComponent<engine::BoxCollider>()->isTrigger = true;
        bed->GetComponent<engine::BoxCollider>()->size = {2.6f, 2, 2};
        spot = bed->AddComponent<Useable>();
        spot->useableCollider = bed->GetComponent<engine::BoxCollider>();
        spot->usePos = Point("UsePos", bed, {-2, 0, 0});
        for (float x : {2.0f, -2.0f}) {
            auto* mess = Make("Mess", o);
            mess->transform().SetPosition({x, 0, 3});
            auto* volume = mess->AddComponent<engine::BoxCollider>();
            volume->isTrigger = true;
            auto* object = mess->AddComponent<RefillByDuration>();
            object->useable = spot;
            messes.push_back(object);
            r->refillableObjects.emplace_back(object);
        }
        r->useableObjects.emplace_back(spot);   // built after the room, so it did not find them itself
        return r;
    }

    Customer* Guest(engine::Vector3 at = {4, 0, -2}) { return manager->SpawnCustomer(at, nullptr); }
    // What the desk does at check-in.
    void CheckIn(Customer* guest, bool special = false) {
        if (special) guest->SetSpecialOrderCustomer();
        guest->MoveToRoom(room);
        room->usedCustomer = guest;
    }
    // The player, tagged "Player", with a body, a volume and a stack; far away until moved.
    RefillCollector* MakePlayer() {
        auto* o = Make("Player");
        o->tag = "Player";
        o->transform().SetPosition({12, 0, 12});
        o->AddComponent<engine::Body>()->isKinematic = true;
        auto* volume = o->AddComponent<engine::BoxCollider>();
        volume->isTrigger = true;
        volume->size = {0.6f, 1.8f, 0.6f};
        volume->center = {0, 0.9f, 0};
        auto* collector = o->AddComponent<RefillCollector>();
        collector->collectPoint = &Make("Stack", o)->transform();
        return collector;
    }
    static RefillCollectable* Carry(RefillCollector* collector, RefillObjectType type) {
        auto* item = collector->gameObject().scene().CreateObject("item", collector->collectPoint.Get())->AddComponent<RefillCollectable>();
        item->type = type;
        item->isForSpecialOrderThing = type == RefillObjectType::Sake;
        item->onRemoveCallback = [collector](IRefillCollectable* gone) { collector->OnRemove(gone); };
        collector->collecteds.emplace_back(item);
        return item;
    }
    void CleanRoom() {
        for (auto* mess : messes)
            if (mess->NeedRefill()) mess->OnCompleted();
    }

    void Steps(int n = 1) {
        for (int i = 0; i < n; ++i) World().Step(Step);
    }
    void StepSeconds(float s) { Steps(static_cast<int>(s / Step + 0.5f)); }
    // Steps until `done` or `limit` game seconds; whether it came true.
    template <class F> bool StepUntil(F&& done, float limit) {
        for (float t = 0; t < limit; t += Step) {
            if (done()) return true;
            Steps(1);
        }
        return done();
    }
    // The cash objects lying about (tips, order fees), by value.
    std::vector<uint64_t> LooseCash() {
        std::vector<uint64_t> values;
        for (auto* cash : World().FindObjectsOfType<CashObject>()) values.push_back(cash->value);
        return values;
    }

    MapCtrl* map = nullptr;
    AreaParts parts;
    Room* room = nullptr;
    Useable* spot = nullptr;
    std::vector<RefillByDuration*> messes;
    Toilet* toilet = nullptr;
    CustomerManager* manager = nullptr;
    GuestJournal* journal = nullptr;
};

}  // namespace GuestTesting
