#pragma once
// Shared pieces of the progress-store tests: a fixture over a fresh in-memory store with a small
// catalogue built in code, and a recorder of the events the store announces.
#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "app/UserData.h"
#include "engine/Prefs.h"
#include "game/EventDefine.h"
#include "game/catalogue/GameData.h"
#include "game/catalogue/CatalogueBuilders.h"
#include "tesk/EventDispatcher.h"

namespace ProgressTest {

using namespace Halvane::Brumalo;
using Tesk::UserData;

// Records announcements in order, as "Cash(counting)", "Sakura", "UpLevel", ...
class EventLog {
public:
    std::vector<std::string> seen;

    void Listen() {
        auto* bus = Tesk::EventDispatcher::Instance();
        bus->AddListener(this, &EventLog::Cash);
        bus->AddListener(this, &EventLog::Gem);
        bus->AddListener(this, &EventLog::Ticket);
        bus->AddListener<EventDefine::OnSakuraChanged>(this, &EventLog::Sakura);
        bus->AddListener<EventDefine::OnUpLevel>(this, &EventLog::UpLevel);
    }

private:
    static std::string Counting(bool counting) { return counting ? "(counting)" : "(jump)"; }
    void Cash(const UserData::OnCashChanged& e) { seen.push_back("Cash" + Counting(e.showCounting)); }
    void Gem(const UserData::OnGemChanged& e) { seen.push_back("Gem" + Counting(e.showCounting)); }
    void Ticket(const UserData::OnTicketChanged& e) { seen.push_back("Ticket" + Counting(e.showCounting)); }
    void Sakura() { seen.push_back("Sakura"); }
    void UpLevel() { seen.push_back("UpLevel"); }
};

using CatalogueBuilders::Object;

// Sakura table: level 2 at 10 points (reward 100), level 3 at 30 (reward 250), nothing after.
inline std::unique_ptr<GameData> SmallCatalogue() {
    auto data = std::make_unique<GameData>();
    data->objectsData = {Object("area_1", ObjectType::Area, {0}), Object("room_1_1", ObjectType::Room, {0, 120, 400}),
                         Object("onsen_1", ObjectType::Onsen, {500}), Object("toilet_1", ObjectType::Toilet, {300}),
                         Object("area_2", ObjectType::Area, {900}), Object("area_3", ObjectType::Area, {2000})};
    data->defaultUnlocked = {{"area_1", ObjectType::Area, 1, 2}, {"room_1_1", ObjectType::Room, 1, 1}};
    data->levelSakuraRate = {{1, 0, 0}, {2, 10, 100}, {3, 30, 250}};
    data->upgradingIndex = {{1, -1}, {2, 0}};
    data->remainAmountInToilet = {{"toilet_1", {3, 2, 1}}};
    data->remainAmountInOnsen = {{"onsen_1", 6}};
    data->expandAreaStatuses = {{0, "area_2", 2, StatusLockArea::WaitingForShowing},
                                {1, "area_3", 3, StatusLockArea::Unlocked}};
    return data;
}

// A fresh engine, an in-memory store, the small catalogue and nothing bound to it.
class ProgressFixture : public TestWorld {
protected:
    void SetUp() override { GameData::SetInstance(SmallCatalogue()); }

    static GameData& Catalogue() { return *GameData::Instance(); }
    static engine::Prefs& Store() { return engine::Prefs::Current(); }
    static std::string StoredInventory() { return UserData::GetString(UserData::InventoryKey, ""); }

    EventLog events;
};

}  // namespace ProgressTest
