// The shipped inn on a new game, played through the joystick as a person would: the player
// walks to the desk's zone and checks in the first guest, who walks into room_1_1, changes into a
// yukata, sleeps, tips and, with no service bought yet, goes home. The player picks up the tip,
// cleans the room object by object, checks the next guest into the same room and takes the
// desk's pile: the saved cash rises by exactly what the guests paid.
#include <algorithm>
#include <string>
#include <vector>

#include "InnScenario.h"
#include "app/UserData.h"
#include "app/UserDataProgress.h"
#include "engine/FloatingJoystick.h"
#include "engine/Prefs.h"
#include "engine/SceneFile.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "game/EventDefine.h"
#include "game/guests/Customer.h"
#include "game/guests/CustomerManager.h"
#include "game/cash/CashObject.h"
#include "game/cash/MoneyCollector.h"
#include "game/player/PlayerInputCtrl.h"
#include "game/facilities/Reception.h"
#include "game/supplies/RefillByDuration.h"
#include "game/supplies/Refiller.h"
#include "game/facilities/Room.h"
#include "game/cash/SortMoneyInContainer.h"
#include "game/ui/FloatingText.h"
#include "engine/ui/Label.h"
#include "tesk/EventDispatcher.h"
#include "game/ui/PlayButton.h"

using namespace engine;
using namespace Halvane::Brumalo;

namespace {

class FirstGuest : public InnScenario {
protected:
    Reception* desk = nullptr;
    CustomerManager* guests = nullptr;
    Room* room = nullptr;

    void SetUp() override {
        TestWorld::SetUp();
        Prefs::UseInMemory();
        Tesk::UserDataProgress::Bind();
        Tesk::UserData::Inventory();   // a first start seeds the inventory and the cash
        SceneFile::LoadScene("Inn");
        Frames(1);
        player = World().FindObjectOfType<PlayerInputCtrl>();
        desk = World().FindObjectOfType<Reception>();
        guests = World().FindObjectOfType<CustomerManager>();
        room = SceneNow().Find("Areas/area_1/room_1_1")->GetComponent<Room>();
        ASSERT_TRUE(player && player->joystick && desk && guests && room);
        ASSERT_TRUE(player->GetComponent<MoneyCollector>() && player->GetComponent<Refiller>()) << "the player's hands";
        Halvane::Brumalo::UI::PressPlay();
        Frames(1);
    }

    Vector3 ZoneCentre() const {
        const auto& zone = *desk->interactBoxCollider;
        return zone.transform().TransformPoint(zone.center);
    }
    Customer* NewestGuestIn(Room* r) {
        for (auto* g : World().FindObjectsOfType<Customer>())
            if (g->usingRoom == r && g->Doing() != ActionDoing::GoingHome) return g;
        return nullptr;
    }
    // The texts of the "+N" popups floating now.
    std::vector<std::string> Popups() {
        std::vector<std::string> texts;
        for (auto* text : World().FindObjectsOfType<FloatingText>())
            if (auto* label = text->GetComponent<engine::ui::Label>()) texts.push_back(label->text);
        return texts;
    }
    bool QueueMarked() { return SceneNow().Find("Reception/QueueHint/Mark")->activeSelf(); }
    CashObject* Tip() {
        for (auto* cash : World().FindObjectsOfType<CashObject>())
            if (cash->transform().parent() == &guests->transform() && cash->IsInteractEnable()) return cash;
        return nullptr;
    }
};

TEST_F(FirstGuest, IsCheckedInSleepsTipsGoesHomeAndItsCleanedRoomIsDealtAgain) {
    const uint64_t cashAtStart = Tesk::UserData::CurrentCash();
    ASSERT_EQ(desk->waitingCustomers.size(), 4u);
    ASSERT_EQ(desk->canUseRoom.size(), 1u) << "room_1_1 is free on a new game";
    Customer* first = desk->waitingCustomers[0].Get();
    EXPECT_TRUE(desk->instruction->activeSelf()) << "a new game points at the desk's zone";

    Walk("to the desk's zone", ZoneCentre());
    ASSERT_TRUE(StepUntil([&] { return first->usingRoom == room; }, 3)) << "checked in after a second in the zone";
    EXPECT_FALSE(desk->instruction->activeSelf());
    EXPECT_EQ(desk->sort->cashTotal, room->RoomCost());

    // Its road: into the room, a yukata, the bed, and, with nothing else open, home at once.
    std::vector<std::string> road;
    bool sleptInYukata = false;
    ASSERT_TRUE(StepUntil([&] {
        std::string now(NameOf(first->Doing()));
        if (road.empty() || road.back() != now) road.push_back(now);
        sleptInYukata = sleptInYukata || (first->animator->CurrentState() == Customer::SleepState && first->wearing == ClothesType::Yukata);
        return first->Doing() == ActionDoing::GoingHome;
    }, 60));
    EXPECT_EQ(road, (std::vector<std::string>{"GoingToChangeClothes", "GoingToBedroom", "UsingService", "GoingHome"}));
    EXPECT_TRUE(sleptInYukata);
    EXPECT_TRUE(room->RefillTarget()) << "the room it left is dirty";
    EXPECT_FALSE(room->Using());
    CashObject* tip = Tip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->value, room->RoomTip());
    Ref<CashObject> tipRef(tip);
    const double landed = Time::time() + Customer::CashFlyTime;
    StepUntil([&] { return Time::time() >= landed; }, 1);   // the tip lands
    Walk("to the tip", tip->transform().position());
    ASSERT_TRUE(StepUntil([&] { return !tipRef || !tipRef->IsInteractEnable(); }, 2)) << "picked up";
    EXPECT_EQ(Tesk::UserData::CurrentCash(), cashAtStart + room->RoomTip());

    for (auto& object : room->refillableObjects) {
        SCOPED_TRACE(object->gameObject().name);
        Walk("to a room object", object->RefillPos());
        EXPECT_TRUE(StepUntil([&] { return !object->NeedRefill(); }, 2)) << "cleaned by standing at it";
    }
    EXPECT_FALSE(room->RefillTarget());
    ASSERT_TRUE(StepUntil([&] { return desk->canUseRoom.size() == 1; }, 1)) << "the clean room is offered again";

    Walk("back to the desk's zone", ZoneCentre());
    ASSERT_TRUE(StepUntil([&] { return NewestGuestIn(room) != nullptr; }, 3)) << "the room is dealt again";
    EXPECT_NE(NewestGuestIn(room), first);
    EXPECT_EQ(desk->sort->cashTotal, 2 * room->RoomCost());
    EXPECT_EQ(guests->Counts().checkedIn, 2u);

    const Vector3 pile = desk->sort->transform().position();
    Walk("onto the desk's pile", pile, 0.4f);
    ASSERT_TRUE(StepUntil([&] { return desk->sort->cashTotal == 0; }, 2));
    EXPECT_EQ(Tesk::UserData::CurrentCash(), cashAtStart + room->RoomTip() + 2 * room->RoomCost())
        << "the saved cash rose by exactly what the player collected";

    // The first guest is gone a minute after it headed home.
    Ref<Customer> gone(first);
    EXPECT_TRUE(StepUntil([&] { return !gone; }, Customer::RemoveAfterHomeTime));
    EXPECT_EQ(guests->Counts().goneHome, 2u) << "meanwhile the second guest slept and left too";
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

// What the player is shown along the same road: the line marked while it waits for the dirty
// room, each dirty object marked until it is cleaned, and a "+N" for every gain picked up.
TEST_F(FirstGuest, TheLineWaitingForTheDirtyRoomAndEachGainAreShown) {
    Customer* first = desk->waitingCustomers[0].Get();
    Walk("to the desk's zone", ZoneCentre());
    ASSERT_TRUE(StepUntil([&] { return first->usingRoom == room; }, 3));
    StepUntil([] { return false; }, 1);
    EXPECT_FALSE(QueueMarked()) << "the room is taken, not dirty: nothing the player can do";

    ASSERT_TRUE(StepUntil([&] { return first->Doing() == ActionDoing::GoingHome; }, 60));
    EXPECT_TRUE(StepUntil([&] { return QueueMarked(); }, 1)) << "guests wait and the only room is dirty";
    for (auto& object : room->refillableObjects)
        EXPECT_TRUE(object->gameObject().transform().Find("Mess/Mark")->gameObject().activeInHierarchy())
            << object->gameObject().name << " is marked dirty";

    CashObject* tip = Tip();
    ASSERT_NE(tip, nullptr);
    const double landed = Time::time() + Customer::CashFlyTime;
    StepUntil([&] { return Time::time() >= landed; }, 1);
    Walk("to the tip", tip->transform().position());
    EXPECT_TRUE(StepUntil([&] { return Popups() == std::vector<std::string>{"+" + std::to_string(room->RoomTip())}; }, 1));

    for (auto& object : room->refillableObjects) {
        Walk("to a room object", object->RefillPos());
        ASSERT_TRUE(StepUntil([&] { return !object->NeedRefill(); }, 2));
        EXPECT_FALSE(object->gameObject().transform().Find("Mess/Mark")->gameObject().activeInHierarchy());
    }
    EXPECT_TRUE(StepUntil([&] { return !QueueMarked(); }, 1)) << "a clean room: the line moves again";
    EXPECT_TRUE(StepUntil([&] { return Popups().empty(); }, 2)) << "a popup fades and goes";

    Walk("onto the desk's pile", desk->sort->transform().position(), 0.4f);
    EXPECT_TRUE(StepUntil([&] { return Popups() == std::vector<std::string>{"+" + std::to_string(room->RoomCost())}; }, 1));
}

}  // namespace
