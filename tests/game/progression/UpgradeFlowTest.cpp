// The upgrade flow: the room order per region with its saved position, the tutorial that begins
// region 1's order, the re-check of the other list, and the unlocks that step 2 announces,
// whatever order the scene's objects start in and across a scene reload.
#include <string>

#include "UpgradeTestWorld.h"
#include "game/progression/BoosterCtrl.h"
#include "game/progression/UpgradeObserver.h"
#include "tesk/EventDispatcherExtension.h"
#include "game/facilities/Reception.h"

using namespace UpgradeTesting;

namespace {

const std::string Region1 = "Areas/area_1/UpgradeCtrl/";

// Counts the unlock announcements it hears from its first run on.
class LateListener : public engine::Component {
public:
    int orders = 0, offers = 0;
    void OnStart() override {
        Tesk::EventDispatcherExtension::AddListener<EventDefine::CanCallOrder>(this, &LateListener::Order);
        Tesk::EventDispatcherExtension::AddListener<EventDefine::OpenBoosterOffer>(this, &LateListener::Offer);
    }

private:
    void Order() { ++orders; }
    void Offer() { ++offers; }
};

// Counts announcements for the whole test, from before the scene exists.
struct Announcements {
    int orders = 0, offers = 0;
    void Order() { ++orders; }
    void Offer() { ++offers; }
    void Listen() {
        auto* bus = Tesk::EventDispatcher::Instance();
        bus->AddListener<EventDefine::CanCallOrder>(this, &Announcements::Order);
        bus->AddListener<EventDefine::OpenBoosterOffer>(this, &Announcements::Offer);
    }
};

class UpgradeFlow : public UpgradeWorld {
protected:
    BoosterCtrl* Boosters() { return Object("BoosterCtrl")->GetComponent<BoosterCtrl>(); }
    Reception* Desk() { return Object("Reception")->GetComponent<Reception>(); }
};

}  // namespace

TEST_F(UpgradeFlow, ANewGameShowsNoRoomStepUntilTheTutorialsSecondReadyRoom) {
    Start();   // play begins: the owned room_1_1 announces itself, the first ready room after the start
    EXPECT_EQ(RegionOne()->UpgradingRoomIndex(), UpgradeCtrl::NotBegun);
    EXPECT_FALSE(Shown(Region1 + "Room2"));
    EXPECT_TRUE(Saved().isTutorial);

    RoomReady();   // the first guest has gone and the room is clean again
    EXPECT_TRUE(Shown(Region1 + "Room2"));
    EXPECT_TRUE(Shown(Region1 + "Hint"));
    EXPECT_EQ(SavedPosition(1), 0);
    EXPECT_FALSE(Saved().isTutorial);
    RoomReady();
    EXPECT_EQ(SavedPosition(1), 0) << "the tutorial ends once";
}

TEST_F(UpgradeFlow, TheTutorialBeginsRegionOneWhateverOrderItsEventsArriveIn) {
    struct Case {
        const char* what;
        std::function<void()> before;   // what the saved game or the listeners do before the start
        int readyRoomsAtPlay;           // room-ready events inside the start of play, before the controller hears it
    };
    const Case cases[] = {
        {"both ready rooms arrive while play begins", [] {}, 2},
        {"an earlier run ended the tutorial without beginning the order", [] { EndTutorial(); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NewPlayer();
        c.before();
        struct EarlyRooms {
            int count;
            void OnPlay() {
                for (int i = 0; i < count; ++i) RoomReady();
            }
        } early{c.readyRoomsAtPlay};
        // Registered before the scene: called first when play begins.
        Tesk::EventDispatcher::Instance()->AddListener<EventDefine::OnStartGame>(&early, &EarlyRooms::OnPlay);
        Start();
        EXPECT_TRUE(Shown(Region1 + "Room2"));
        EXPECT_EQ(SavedPosition(1), 0);
        Tesk::EventDispatcher::Instance()->RemoveListener<EventDefine::OnStartGame>(&early, &EarlyRooms::OnPlay);
    }
}

TEST_F(UpgradeFlow, RoomStepsMoveTheOrderAndStepTwoOpensOrdersAndOffersOnce) {
    EndTutorial();
    Start();
    ASSERT_TRUE(Shown(Region1 + "Hint"));
    PayInFull(Region1 + "Room2");
    EXPECT_FALSE(Shown(Region1 + "Hint"));
    EXPECT_EQ(SavedPosition(1), 1);
    EXPECT_TRUE(Shown(Region1 + "Room1Lv2"));
    EXPECT_FALSE(Boosters()->openedBoosterOffer);
    EXPECT_FALSE(Desk()->CanCallSpecialCustomer());

    PayInFull(Region1 + "Room1Lv2");
    Frames(1);
    EXPECT_EQ(SavedPosition(1), 2);
    EXPECT_TRUE(Shown(Region1 + "Room3"));
    EXPECT_TRUE(Boosters()->openedBoosterOffer);
    EXPECT_TRUE(Desk()->CanCallSpecialCustomer());

    PayInFull(Region1 + "Room3");
    EXPECT_TRUE(Boosters()->openedBoosterOffer);
    PayInFull(Region1 + "Room2Lv2");
    Frames(1);
    EXPECT_EQ(SavedPosition(1), 4);
    for (const char* step : {"Room2", "Room1Lv2", "Room3", "Room2Lv2"}) EXPECT_FALSE(Shown(Region1 + step)) << step;
}

// A game saved at a room step and restarted: from step 2 on, sake orders and the booster offer
// open once at the start, without another step bought, also for listeners that start after the
// controller; before step 2 they stay closed.
TEST_F(UpgradeFlow, ARestartFromStepTwoOnOpensOrdersAndOffersOnceForListenersThatStartAfterTheController) {
    struct Case {
        int32_t savedStep;
        const char* shown;   // the room step the restart shows
        int announced;
    };
    const Case cases[] = {{1, "Room1Lv2", 0}, {2, "Room3", 1}, {3, "Room2Lv2", 1}};
    const Tesk::ObjectData steps[] = {{"room_1_2", ObjectType::Room, 1, 1}, {"room_1_1", ObjectType::Room, 2, 1},
                                      {"room_1_3", ObjectType::Room, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("saved at step " + std::to_string(c.savedStep));
        NewPlayer();
        EndTutorial();
        for (int32_t i = 0; i < c.savedStep; ++i) Own(steps[i]);
        SaveRoomIndex(1, c.savedStep);
        // Its object is switched on by the controller's own first run, so it starts after it.
        engine::SceneFile::Build(SceneNow(), InnJson(), "Inn.json");
        auto* late = Object(Region1 + c.shown)->AddComponent<LateListener>();
        Frames(2);
        Tesk::EventDispatcher::Instance()->Dispatch<EventDefine::OnStartGame>();
        Frames(30);
        EXPECT_TRUE(Shown(Region1 + c.shown));
        EXPECT_EQ(SavedPosition(1), c.savedStep) << "no step bought";
        EXPECT_EQ(late->orders, c.announced);
        EXPECT_EQ(late->offers, c.announced);
        EXPECT_EQ(Boosters()->openedBoosterOffer, c.announced > 0);
        EXPECT_EQ(Desk()->CanCallSpecialCustomer(), c.announced > 0);
    }
}

TEST_F(UpgradeFlow, AfterEachUpgradeAndEachInnLevelThePointsWhoseConditionsNowHoldAppear) {
    EndTutorial();
    Start();
    for (const char* point : {"Areas/area_1/UpgradeCtrl/Toilet", "Areas/area_1/UpgradeCtrl/Bath", "UpgradeCtrl/Area2"})
        EXPECT_FALSE(Shown(point)) << point;
    EXPECT_TRUE(Object("Lock2")->activeSelf());

    PayInFull(Region1 + "Room2");   // room_1_2 reaches level 1
    EXPECT_TRUE(Shown(Region1 + "Toilet"));
    EXPECT_FALSE(Shown(Region1 + "Bath"));

    UserData::SetSakuraLevel(3);
    EXPECT_TRUE(Shown(Region1 + "Bath"));
    EXPECT_TRUE(Shown("UpgradeCtrl/Area2"));
    EXPECT_FALSE(Object("Lock2")->activeSelf()) << "the lock sign gives way to the point";
}

TEST_F(UpgradeFlow, BuyingAnAreaOpensItAndItsRoomOrderBeginsAtOnce) {
    EndTutorial();
    UserData::SetSakuraLevel(3);
    Start();
    PayInFull("UpgradeCtrl/Area2");
    Frames(1);
    EXPECT_TRUE(Object("Areas/area_2")->activeSelf());
    bool owned = false;
    for (const auto& item : Saved().unlocked) owned |= item == Tesk::ObjectData{"area_2", ObjectType::Area, 1, 1};
    EXPECT_TRUE(owned);
    EXPECT_TRUE(Shown("Areas/area_2/UpgradeCtrl/Room1"));
    EXPECT_EQ(SavedPosition(2), 0);
    EXPECT_FALSE(Shown("UpgradeCtrl/Area2"));

    Restart();
    EXPECT_TRUE(Object("Areas/area_2")->activeSelf());
    EXPECT_FALSE(Shown("UpgradeCtrl/Area2"));
    EXPECT_TRUE(Shown("Areas/area_2/UpgradeCtrl/Room1"));
}

TEST_F(UpgradeFlow, AfterASceneReloadTheObserverServesTheNewControllerAndAnnouncesOnce) {
    Start();
    auto* observer = UpgradeObserver::Instance();
    EXPECT_EQ(observer->upgradeCtrl1.Get(), RegionOne());

    World().NewScene("Inn", [](engine::Scene& scene) { engine::SceneFile::Build(scene, InnJson(), "Inn.json"); });
    Frames(1);
    Tesk::EventDispatcher::Instance()->Dispatch<EventDefine::OnStartGame>();
    Frames(1);
    EXPECT_EQ(UpgradeObserver::Instance(), observer) << "the first observer keeps serving";
    EXPECT_EQ(World().FindObjectsOfType<UpgradeObserver>(true).size(), 1u);
    EXPECT_EQ(observer->upgradeCtrl1.Get(), RegionOne());

    Announcements heard;
    heard.Listen();
    RoomReady();
    RoomReady();
    PayInFull(Region1 + "Room2");
    PayInFull(Region1 + "Room1Lv2");
    Frames(1);
    EXPECT_EQ(SavedPosition(1), 2);
    EXPECT_EQ(heard.orders, 1);
    EXPECT_EQ(heard.offers, 1);
    Tesk::EventDispatcher::Instance()->RemoveListener<EventDefine::CanCallOrder>(&heard, &Announcements::Order);
    Tesk::EventDispatcher::Instance()->RemoveListener<EventDefine::OpenBoosterOffer>(&heard, &Announcements::Offer);
}
