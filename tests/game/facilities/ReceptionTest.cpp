// The reception: by hand, the player in the zone checks in the first guest with the first room
// once a second, paying onto the desk's pile and calling a replacement; with receptionists, the
// desk deals rooms round-robin and each checks in on its own. One sake order holds at a time.
#include <algorithm>
#include <array>

#include "app/sound/SFX.h"
#include "game/catalogue/CatalogueBuilders.h"
#include "game/guests/GuestTestWorld.h"
#include "game/staff/Receptionist.h"
#include "game/facilities/Reception.h"
#include "game/facilities/ReceptionLine.h"
#include "game/cash/SortMoneyInContainer.h"

namespace GuestTesting {
namespace {

using engine::Vector3;

class Desk : public GuestWorld {
protected:
    void SetUp() override {
        GuestWorld::SetUp();
        ASSERT_NE(Tesk::SFX::Instance(), nullptr);
        for (int i = 1; i <= 3; ++i)
            GameData::Instance()->objectsData.push_back(
                CatalogueBuilders::FreeObject("receptionist_" + std::to_string(i), ObjectType::Receptionist, 1));
        manager->spawnCustomerPos = Point("Entrance", nullptr, {-7, 0, -14});
    }

    // The desk at z = -10 with a line of four along -z from (0, 0, -11), its zone at (0, 0, -8)
    // and its pile at (-3, 0, -11); built switched off, as a scene file would hold it until started.
    Reception* MakeDesk(bool start = true) {
        auto* o = Make("Reception");
        o->SetActive(false);
        o->transform().SetPosition({0, 0, -10});
        desk = o->AddComponent<Reception>();
        for (int i = 0; i < 4; ++i) desk->waitingPoss.emplace_back(Point("Wait" + std::to_string(i), o, {0, 0, -11.0f - i}));
        desk->cashTemplate = "Templates/Cash";
        auto* zone = o->AddComponent<engine::BoxCollider>();
        zone->isTrigger = true;
        zone->center = {0, 1, 2};
        zone->size = {2, 2, 2};
        zone->SetEnabled(false);
        desk->interactBoxCollider = zone;
        desk->callCustomerArea = Make("Marking", o);
        auto* pile = Make("Pile", o);
        pile->transform().SetPosition({-3, 0, -11});
        desk->sort = pile->AddComponent<SortMoneyInContainer>();
        desk->putMoneyPos = &pile->transform();
        for (auto& r : receptionists) desk->receptionists.emplace_back(r);
        if (start) {
            o->SetActive(true);
            Steps(1);
        }
        return desk;
    }
    // A receptionist with its own line of two at x and its own pile; on (hired) or off.
    Receptionist* MakeReceptionist(int k, float x, bool hired) {
        auto* o = Make("receptionist_" + std::to_string(k));
        o->SetActive(false);
        auto* r = o->AddComponent<Receptionist>();
        r->Info = {"receptionist_" + std::to_string(k), ObjectType::Receptionist, 0, 1};
        for (int i = 0; i < 2; ++i) r->waitingPoss.emplace_back(Point("Wait" + std::to_string(i), o, {x, 0, -11.0f - i}));
        r->cashTemplate = "Templates/Cash";
        auto* pile = Make("Pile", o);
        r->sort = pile->AddComponent<SortMoneyInContainer>();
        r->putMoneyPos = &pile->transform();
        if (hired) o->SetActive(true);
        receptionists.push_back(r);
        return r;
    }
    // More bedrooms beside the fixture's, each clean and free.
    Room* MakeRoom(int n) {
        auto* r = MakeBedroom(parts.area->gameObject());
        r->Info.id = "room_1_" + std::to_string(n);
        r->transform().SetPosition({0, 0, 6.0f * (n - 1)});
        return r;
    }
    void Offer(Room* r) { Tesk::EventDispatcher::Instance()->Dispatch(EventDefine::CanUseEvent{r}); }
    void StartGame() {
        Tesk::EventDispatcher::Instance()->Dispatch<EventDefine::OnStartGame>();
        Steps(1);
    }
    engine::SceneObject* Player() {
        if (!player) player = &MakePlayer()->gameObject();
        return player;
    }
    void StandInZone(bool in) { Player()->transform().SetPosition(in ? Vector3{0, 0, -8} : Vector3{12, 0, 12}); }
    std::vector<Customer*> Line(const std::vector<engine::Ref<Customer>>& line) {
        std::vector<Customer*> guests;
        for (auto& g : line) guests.push_back(g.Get());
        return guests;
    }

    Reception* desk = nullptr;
    std::vector<Receptionist*> receptionists;
    engine::SceneObject* player = nullptr;
};

TEST_F(Desk, ByHandTheFirstGuestGetsTheFirstRoomAfterASecondAndPaysOntoThePile) {
    MakeDesk();
    StartGame();
    ASSERT_EQ(desk->waitingCustomers.size(), 4u) << "one guest per place, standing on it";
    for (size_t i = 0; i < 4; ++i)
        EXPECT_LT(HorizontalDistance(desk->waitingCustomers[i]->transform().position(), desk->waitingPoss[i]->position()), 0.01f);
    auto line = Line(desk->waitingCustomers);
    EXPECT_EQ(desk->canUseRoom.size(), 1u) << "play makes the area offer its free room";
    EXPECT_TRUE(desk->IsInteractEnable());

    StandInZone(true);
    StepSeconds(Reception::CheckInTime - 0.1f);
    EXPECT_EQ(line[0]->Doing(), ActionDoing::Waiting);
    EXPECT_GT(desk->countdown ? desk->countdown->FillAmount() : 0.5f, 0.f);
    StepSeconds(0.15f);
    EXPECT_EQ(line[0]->usingRoom.Get(), room);
    EXPECT_EQ(room->usedCustomer.Get(), line[0]);
    EXPECT_TRUE(room->Using());
    EXPECT_EQ(desk->sort->cashTotal, 10u);
    EXPECT_TRUE(desk->canUseRoom.empty());
    EXPECT_FALSE(desk->IsInteractEnable()) << "the list is empty";
    auto sounds = Sounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Play Effects CheckIn 1"), sounds.end()) << ::testing::PrintToString(sounds);

    // The line moved up, and the replacement came to the entrance and walks to the last place.
    ASSERT_EQ(desk->waitingCustomers.size(), 4u);
    EXPECT_EQ(Line(desk->waitingCustomers)[0], line[1]);
    Customer* replacement = desk->waitingCustomers[3].Get();
    EXPECT_LT(HorizontalDistance(replacement->transform().position(), manager->spawnCustomerPos->position()), 0.1f);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_LT(HorizontalDistance(desk->waitingCustomers[i]->destination, desk->waitingPoss[i]->position()), 0.01f);
    EXPECT_EQ(manager->Counts().arrived, 5u);
    EXPECT_EQ(manager->Counts().checkedIn, 1u);
}

TEST_F(Desk, ByHandProgressIsKeptWhenThePlayerLeavesAndStandingOnChecksInOneASecond) {
    MakeDesk();
    StartGame();
    std::vector<Room*> rooms{room, MakeRoom(2), MakeRoom(3)};
    for (auto* r : rooms) Offer(r);
    StandInZone(true);
    StepSeconds(0.4f);
    StandInZone(false);
    StepSeconds(2);
    EXPECT_NEAR(desk->taketime, 0.4f, 0.03f);
    EXPECT_EQ(manager->Counts().checkedIn, 0u);
    StandInZone(true);
    StepSeconds(0.55f);
    EXPECT_EQ(manager->Counts().checkedIn, 0u);
    StepSeconds(0.1f);
    EXPECT_EQ(manager->Counts().checkedIn, 1u) << "0.6 s more were needed";
    StepSeconds(1.05f);
    EXPECT_EQ(manager->Counts().checkedIn, 2u);
    StepSeconds(1);
    EXPECT_EQ(manager->Counts().checkedIn, 3u);
    EXPECT_EQ(desk->sort->cashTotal, 30u);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(Desk, ByHandAZoneWithNobodyInLineSaysSoOnce) {
    MakeDesk();   // play has not begun: nobody was called
    Offer(room);
    StandInZone(true);
    StepSeconds(2);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"WaitingCustomers.Count = 0"}));
    EXPECT_EQ(desk->taketime, 0);
}

TEST_F(Desk, WithReceptionistsRoomsAreDealtRoundRobinOneAFrame) {
    for (int k = 1; k <= 3; ++k) MakeReceptionist(k, 2.0f * k, true);
    MakeDesk();
    EXPECT_TRUE(desk->isAuto);
    EXPECT_FALSE(desk->callCustomerArea->activeSelf());
    for (auto* r : receptionists) EXPECT_EQ(r->waitingCustomers.size(), 2u);
    std::vector<Room*> rooms{room};
    for (int n = 2; n <= 5; ++n) rooms.push_back(MakeRoom(n));
    for (auto* r : rooms) Offer(r);
    // Frame by frame, before any receptionist has finished a check-in.
    std::vector<size_t> holding(3, 0);
    std::vector<int> order;
    for (int frame = 0; frame < 5; ++frame) {
        Steps(1);
        for (int k = 0; k < 3; ++k)
            if (receptionists[k]->canUseRoom.size() > holding[k]) order.push_back(k + 1);
        for (int k = 0; k < 3; ++k) holding[k] = receptionists[k]->canUseRoom.size();
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 1, 2}));

    // Each checks in every 1.5 s while it has rooms, onto its own pile.
    StepSeconds(Receptionist::CheckInTime);
    for (auto* r : receptionists) EXPECT_EQ(r->CheckIns(), 1u);
    StepSeconds(Receptionist::CheckInTime);
    EXPECT_EQ(receptionists[0]->CheckIns() + receptionists[1]->CheckIns() + receptionists[2]->CheckIns(), 5u);
    EXPECT_EQ(receptionists[0]->sort->cashTotal, 20u);
    EXPECT_EQ(receptionists[2]->sort->cashTotal, 10u);
    for (auto* r : receptionists) EXPECT_EQ(r->waitingCustomers.size(), 2u) << "a replacement joins its line";
}

// A room announced free again while a receptionist already holds it (its look changed, say) is
// not dealt a second time, or two guests would be given it.
TEST_F(Desk, WithReceptionistsARoomOfferedTwiceIsHeldByOneOfThem) {
    for (int k = 1; k <= 2; ++k) MakeReceptionist(k, 2.0f * k, true);
    MakeDesk();
    Offer(room);
    Steps(1);
    Offer(room);
    Steps(3);
    EXPECT_EQ(receptionists[0]->canUseRoom.size() + receptionists[1]->canUseRoom.size(), 1u);
    EXPECT_TRUE(desk->canUseRoom.empty());
}

TEST_F(Desk, HiringTheFirstReceptionistSendsTheDesksOwnLineAwayForGood) {
    auto* hired = MakeReceptionist(1, 3, false);
    MakeDesk();
    StartGame();
    auto line = Line(desk->waitingCustomers);
    ASSERT_EQ(line.size(), 4u);
    std::vector<engine::Ref<Customer>> alive(line.begin(), line.end());

    hired->gameObject().SetActive(true);   // the hire point switches it on
    desk->HireMoreReceptionist();
    Steps(2);
    for (auto& guest : alive) EXPECT_FALSE(guest);
    EXPECT_TRUE(desk->isAuto);
    EXPECT_FALSE(desk->IsInteractEnable());
    EXPECT_EQ(hired->waitingCustomers.size(), 2u);
    EXPECT_EQ(hired->Info.lv, 1u);
    auto owned = Tesk::UserData::Inventory().unlocked;
    EXPECT_TRUE(std::any_of(owned.begin(), owned.end(), [](auto& o) { return o.id == "receptionist_1" && o.lv == 1; }));

    // A room freed for the VIP is dealt to nobody, wherever it was listed.
    auto* second = MakeRoom(2);
    Offer(room);
    Offer(second);
    Steps(1);
    ASSERT_TRUE(ReceptionLine::Contains(hired->canUseRoom, room));
    desk->DeleteRoomForVIP(room);
    desk->DeleteRoomForVIP(second);
    EXPECT_TRUE(hired->canUseRoom.empty());
    EXPECT_TRUE(desk->canUseRoom.empty());
}

TEST_F(Desk, ReceptionistsHiredInAnEarlierSessionWorkFromTheStart) {
    SaveOwned({{"area_1", ObjectType::Area, 1, 1}, {"receptionist_2", ObjectType::Receptionist, 1, 1}});
    MakeReceptionist(1, 3, false);
    auto* second = MakeReceptionist(2, 5, false);
    MakeDesk();
    EXPECT_TRUE(desk->isAuto);
    EXPECT_FALSE(receptionists[0]->gameObject().activeSelf());
    EXPECT_TRUE(second->gameObject().activeSelf());
    EXPECT_EQ(second->Info.lv, 1u);
    EXPECT_EQ(second->waitingCustomers.size(), 2u);
    EXPECT_TRUE(desk->waitingCustomers.empty());
}

// Every n-th counted check-in orders sake, and nothing is counted while an order waits: the
// count is taken at check-in, so rooms dealt ahead to several receptionists cannot each carry
// an order of their own.
TEST_F(Desk, OneSakeOrderAtATimeEvenWithRoomsDealtAheadToSeveralReceptionists) {
    struct Case {
        const char* name;
        int receptionists;   // 0: by hand
        int servedAmount;
        int checkIns;
        int specialRoom;     // the room (1-based, in the order offered) whose guest orders; 0: any one
    } cases[] = {
        {"by hand, every third", 0, 3, 6, 3},
        {"two receptionists, every check-in", 2, 1, 4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();   // a fresh inn for every case
        receptionists.clear();
        player = nullptr;
        SetUp();
        for (int k = 1; k <= c.receptionists; ++k) MakeReceptionist(k, 2.0f * k + 1, true);
        MakeDesk();
        desk->servedAmount = c.servedAmount;
        Tesk::EventDispatcher::Instance()->Dispatch<EventDefine::CanCallOrder>();
        StartGame();
        std::vector<Room*> rooms{room};
        for (int n = 2; n <= c.checkIns; ++n) rooms.push_back(MakeRoom(n));
        for (auto* r : rooms) Offer(r);
        if (c.receptionists == 0) StandInZone(true);
        ASSERT_TRUE(StepUntil([&] { return manager->Counts().checkedIn >= static_cast<uint64_t>(c.checkIns); }, 20));
        std::vector<int> specials;
        for (auto* guest : World().FindObjectsOfType<Customer>())
            if (guest->haveSpecialOrder)
                specials.push_back(static_cast<int>(std::find(rooms.begin(), rooms.end(), guest->usingRoom.Get()) - rooms.begin()) + 1);
        ASSERT_EQ(specials.size(), 1u) << ::testing::PrintToString(specials);
        if (c.specialRoom) {
            EXPECT_EQ(specials[0], c.specialRoom);
        }
        EXPECT_EQ(desk->servedCount, 0) << "nothing counted while the order waits";
        ASSERT_TRUE(desk->specialOrderCustomer);
        EXPECT_TRUE(desk->specialOrderCustomer->haveSpecialOrder);
    }
}

}  // namespace
}  // namespace GuestTesting
