// The shipped inn's paid points, played through the joystick. The first room point: the player
// walks onto it and stands still, the payer feeds it the cash there is, a restart keeps what was
// paid, and once the price is met the room opens and the next step of the room order appears.
// A new game as a person plays it: the guests pay, the tutorial shows the first point, which is
// paid within 90 s; and played on, region 1 is fully built in about twenty minutes (the time is
// printed for balancing).
#include <algorithm>
#include <cstdio>
#include <string>

#include "TestWorld.h"
#include "app/UserData.h"
#include "app/UserDataProgress.h"
#include "engine/Prefs.h"
#include "engine/SceneFile.h"
#include "engine/SceneObject.h"
#include "engine/TempFolder.h"
#include "engine/Time.h"
#include "frontend/headless/JoystickPilot.h"
#include "frontend/headless/PanelHands.h"
#include "game/EventDefine.h"
#include "game/catalogue/GameData.h"
#include "game/guests/Customer.h"
#include "game/progression/AUpgrade.h"
#include "game/progression/TutorialCamFollow.h"
#include "game/progression/UpgradeCtrl.h"
#include "game/staff/Cleaner.h"
#include "game/map/Area.h"
#include "game/cash/CashObject.h"
#include "game/player/PlayerInputCtrl.h"
#include "game/ui/Burst.h"
#include "game/facilities/Reception.h"
#include "game/facilities/Room.h"
#include "game/supplies/RefillByDuration.h"
#include "game/cash/SortMoneyInContainer.h"
#include "game/player/Upgrader.h"
#include "tesk/EventDispatcher.h"
#include "game/ui/PlayButton.h"

using namespace engine;
using frontend::JoystickPilot;
using frontend::PilotState;
using Halvane::Brumalo::AUpgrade;
using Halvane::Brumalo::PlayerInputCtrl;
using Tesk::UserData;

namespace {

const std::string FirstPoint = "Areas/area_1/UpgradeCtrl/Open_room_1_2";
const std::string SecondPoint = "Areas/area_1/UpgradeCtrl/Up2_room_1_1";

class UpgradeScenario : public TestWorld {
protected:
    void SetUp() override { OpenProfile(); }

    void OpenProfile() {
        Prefs::OpenProfile(folder.Path());
        Tesk::UserDataProgress::Bind();
    }
    // The shipped inn from the saved game, with play begun; waits out the camera tour of the
    // points that appeared, which keeps the player still.
    void Play() {
        SceneFile::LoadScene("Inn");
        Frames(1);
        Halvane::Brumalo::UI::PressPlay();
        Frames(1);
        player = World().FindObjectOfType<PlayerInputCtrl>();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(player->GetComponent<Halvane::Brumalo::Upgrader>(), nullptr);
        for (int i = 0; i < 60 * 30 && !player->Moveable(); ++i) Frames(1);
        ASSERT_TRUE(player->Moveable()) << "the camera tour never gave the player back";
    }
    void Restart() {
        RestartEngine();
        OpenProfile();
        Play();
    }
    AUpgrade* Point(const std::string& path) {
        SceneObject* o = SceneNow().Find(path);
        return o ? o->GetComponent<AUpgrade>() : nullptr;
    }
    bool Shown(const std::string& path) {
        SceneObject* o = SceneNow().Find(path);
        return o && o->activeInHierarchy();
    }
    // Walks onto the point by the joystick, then stands still until the payer stops.
    void StandOn(const std::string& path) {
        AUpgrade* point = Point(path);
        ASSERT_NE(point, nullptr) << path;
        ASSERT_TRUE(Shown(path)) << path << " is not shown";
        JoystickPilot pilot(*player, *player->joystick);
        ASSERT_EQ(pilot.Walk(point->transform().position(), 30, Time::fixedDeltaTime()), PilotState::Arrived) << pilot.Failure();
        auto* payer = player->GetComponent<Halvane::Brumalo::Upgrader>();
        Seconds(0.5f);
        for (int i = 0; i < 60 * 10 && payer->isPaying; ++i) Frames(1);
        EXPECT_FALSE(payer->isPaying);
        Frames(2);
    }
    static void SaveGame(uint64_t cash, bool tutorial) {
        auto inventory = UserData::Inventory();   // a first install: the defaults and 50 cash
        if (!tutorial) inventory.SetEndTutorial();
        UserData::SetCash(cash, false);
    }

    TempFolder folder;
    PlayerInputCtrl* player = nullptr;
};

// The cash gained (never what was spent) while it listens.
struct Earnings {
    uint64_t last = 0, gained = 0;
    void On(const UserData::OnCashChanged&) {
        const uint64_t now = UserData::CurrentCash();
        if (now > last) gained += now - last;
        last = now;
    }
};

}  // namespace

TEST_F(UpgradeScenario, StandingOnTheFirstRoomPointPaysItAcrossARestartThenTheRoomOpensAndTheNextStepAppears) {
    SaveGame(25, false);
    Play();
    AUpgrade* first = Point(FirstPoint);
    ASSERT_NE(first, nullptr);
    const uint64_t price = first->MoneyRemaining();
    ASSERT_GT(price, 25u) << "the test pays the first point in two goes";
    EXPECT_EQ(first->remainMoneyText->text, AUpgrade::PriceText(price));

    StandOn(FirstPoint);   // all the cash there is
    EXPECT_EQ(UserData::CurrentCash(), 0u);
    EXPECT_EQ(World().FindObjectOfType<Halvane::Brumalo::Burst>(), nullptr) << "not paid yet: no burst";
    EXPECT_EQ(first->MoneyRemaining(), price - 25);
    EXPECT_EQ(first->remainMoneyText->text, AUpgrade::PriceText(price - 25));
    EXPECT_GT(first->paidFill->FillAmount(), 0.0f);

    Restart();
    first = Point(FirstPoint);
    ASSERT_TRUE(Shown(FirstPoint));
    EXPECT_EQ(first->remainMoneyText->text, AUpgrade::PriceText(price - 25)) << "the part paid survives the restart";
    UserData::SetCash(100, true);
    StandOn(FirstPoint);
    EXPECT_EQ(UserData::CurrentCash(), 100 - (price - 25));
    EXPECT_TRUE(SceneNow().Find("Areas/area_1/room_1_2")->activeSelf());
    EXPECT_NE(World().FindObjectOfType<Halvane::Brumalo::Burst>(), nullptr) << "a burst where the point was paid";
    EXPECT_FALSE(Shown(FirstPoint));
    EXPECT_TRUE(Shown(SecondPoint));
    EXPECT_EQ(SceneNow().Find("Areas/area_1/UpgradeCtrl")->GetComponent<Halvane::Brumalo::UpgradeCtrl>()->UpgradingRoomIndex(), 1);
    for (int i = 0; i < 60 * 3 && UserData::CurrentSakura() < 2; ++i) Frames(1);   // its two icons land
    EXPECT_EQ(UserData::CurrentSakura(), 2u) << "a bedroom opened awards 2";
}

TEST_F(UpgradeScenario, ANewGameEarnsFromGuestsAndPaysTheFirstRoomPointWithinNinetySeconds) {
    constexpr float Limit = 90;   // game seconds from the start of play
    Play();
    const double start = Time::time();
    auto* pile = SceneNow().Find("Reception/CashPile")->GetComponentInChildren<Halvane::Brumalo::SortMoneyInContainer>(true);
    ASSERT_NE(pile, nullptr);
    auto messes = SceneNow().Find("Areas/area_1/room_1_1")->GetComponentsInChildren<Halvane::Brumalo::RefillByDuration>(true);
    ASSERT_FALSE(messes.empty());
    Earnings earnings{UserData::CurrentCash()};
    Tesk::EventDispatcher::Instance()->AddListener(&earnings, &Earnings::On);

    // As a person plays the opening: serve at the desk, clean the room after its guest, take the
    // desk's cash, and pay the first point as soon as it shows.
    auto walk = [&](Vector3 to) {
        JoystickPilot pilot(*player, *player->joystick);
        return pilot.Walk(to, Limit, Time::fixedDeltaTime()) == PilotState::Arrived;
    };
    while (Time::time() - start < Limit && !SceneNow().Find("Areas/area_1/room_1_2")->activeSelf()) {
        if (!player->Moveable()) {   // a camera tour is showing something
            Frames(1);
            continue;
        }
        if (Shown(FirstPoint)) {
            StandOn(FirstPoint);
            continue;
        }
        auto dirty = std::find_if(messes.begin(), messes.end(), [](auto* m) { return m->NeedRefill(); });
        if (dirty != messes.end()) {
            if (walk((*dirty)->transform().position())) Seconds(0.5f);
            continue;
        }
        if (pile->cashTotal > 0) {
            walk(pile->transform().position());
            continue;
        }
        if (walk(SceneNow().Find("Reception/PlayerZone")->transform().position())) Seconds(1.2f);
    }
    const double paidAt = Time::time() - start;
    std::printf("[ opening  ] first room point paid at %.1f s of play, %llu cash earned from guests\n", paidAt,
                static_cast<unsigned long long>(earnings.gained));
    RecordProperty("first point paid seconds", std::to_string(paidAt));
    EXPECT_TRUE(SceneNow().Find("Areas/area_1/room_1_2")->activeSelf()) << "not paid within " << Limit << " s";
    EXPECT_LE(paidAt, Limit);
    EXPECT_GT(earnings.gained, 0u) << "the guests paid nothing";
    EXPECT_TRUE(Shown(SecondPoint));
    Tesk::EventDispatcher::Instance()->RemoveListener(&earnings, &Earnings::On);
}

namespace {

// Plays the inn as a diligent person would, one errand at a time: the sake a guest asks for,
// then the cheapest paid point that can be paid, a room that needs cleaning, the fullest cash pile,
// loose tips, and otherwise the desk.
class Innkeeper {
public:
    Innkeeper(Engine& world, PlayerInputCtrl& player) : world(world), player(player) {}

    // One errand (or one frame while a panel is open or the player may not move).
    void Errand() {
        if (hands.Update() || !player.Moveable()) return world.StepFrames(1, Time::fixedDeltaTime());
        if (ServeSake()) return;
        if (AUpgrade* point = CheapestPayable()) return PayInto(*point);
        if (auto* mess = NearestMess()) return Clean(*mess);
        if (auto* pile = FullestPile()) return void(Walk(pile->transform().position()));
        if (auto* tip = NearestTip()) return void(Walk(tip->transform().position()));
        auto* desk = world.FindObjectOfType<Halvane::Brumalo::Reception>();
        if (Walk(desk->transform().Find("PlayerZone")->position())) world.StepSeconds(1.2f, Time::fixedDeltaTime());
    }

    int payments = 0;

private:
    frontend::PanelHands hands;   // the level-up panel claimed, a free look chosen
    bool Walk(Vector3 to, float limit = 60) {
        frontend::PilotSettings settings;
        settings.cornerRadius = 0.2f;   // turns at door frames only once there, not before
        JoystickPilot pilot(player, *player.joystick, settings);
        return pilot.Walk(to, limit, Time::fixedDeltaTime()) == PilotState::Arrived;
    }
    float Distance(const Component& c) const { return HorizontalDistance(c.transform().position(), player.transform().position()); }
    template <class T, class Keep>
    T* Nearest(Keep keep) {
        T* best = nullptr;
        for (auto* c : world.FindObjectsOfType<T>())
            if (keep(*c) && (!best || Distance(*c) < Distance(*best))) best = c;
        return best;
    }

    bool ServeSake() {
        auto* guest = Nearest<Halvane::Brumalo::Customer>([](auto& c) {
            return c.haveSpecialOrder && !c.IsServed() && c.Doing() == Halvane::Brumalo::ActionDoing::CallingOrder;
        });
        if (!guest) return false;
        auto* sake = world.ActiveScene().Find("SakePoint");
        if (Walk(sake->transform().position())) world.StepSeconds(1.5f, Time::fixedDeltaTime());
        if (guest->gameObject().activeInHierarchy() && Walk(guest->transform().position())) world.StepSeconds(1.0f, Time::fixedDeltaTime());
        return true;
    }
    AUpgrade* CheapestPayable() {
        const uint64_t cash = UserData::CurrentCash();
        AUpgrade* best = nullptr;
        for (auto* p : world.FindObjectsOfType<AUpgrade>())
            if (p->HasStarted() && p->MoneyRemaining() > 0 && p->MoneyRemaining() <= cash &&
                (!best || p->MoneyRemaining() < best->MoneyRemaining()))
                best = p;
        return best;
    }
    void PayInto(AUpgrade& point) {
        if (!Walk(point.transform().position())) return;
        auto* payer = player.GetComponent<Halvane::Brumalo::Upgrader>();
        world.StepSeconds(0.3f, Time::fixedDeltaTime());
        for (int i = 0; i < 60 * 10 && payer->isPaying; ++i) world.StepFrames(1, Time::fixedDeltaTime());
        ++payments;
    }
    Halvane::Brumalo::RefillByDuration* NearestMess() {
        // Until the cleaners clean by themselves (a later step of the inn), the player cleans every room.
        return Nearest<Halvane::Brumalo::RefillByDuration>([](auto& m) { return m.NeedRefill(); });
    }
    void Clean(Halvane::Brumalo::RefillByDuration& mess) {
        // In through the middle of the doorway, as a person steers round the door frame.
        auto* room = mess.GetComponentInParent<Halvane::Brumalo::Room>();
        if (auto* door = room ? room->transform().Find("DoorPos") : nullptr) Walk(door->position());
        if (!Walk(mess.transform().position())) return;
        for (int i = 0; i < 60 * 8 && mess.NeedRefill(); ++i) world.StepFrames(1, Time::fixedDeltaTime());
    }
    Halvane::Brumalo::SortMoneyInContainer* FullestPile() {
        Halvane::Brumalo::SortMoneyInContainer* best = nullptr;
        for (auto* pile : world.FindObjectsOfType<Halvane::Brumalo::SortMoneyInContainer>())
            if (pile->cashTotal > 0 && (!best || pile->cashTotal > best->cashTotal)) best = pile;
        return best;
    }
    Halvane::Brumalo::CashObject* NearestTip() {
        return Nearest<Halvane::Brumalo::CashObject>([](auto& c) { return c.Value() > 0 && !c.transform().parent(); });
    }

    Engine& world;
    PlayerInputCtrl& player;
};

// Whether every catalogue object of the region is owned at its top level.
bool RegionBuilt(int region) {
    auto inventory = UserData::Inventory();
    for (const auto& info : Halvane::Brumalo::GameData::Instance()->objectsData) {
        const auto& id = info.id;
        const auto underscore = id.find('_');
        if (underscore == std::string::npos || id.substr(0, underscore) == "loader" || id.substr(0, underscore) == "waiter" ||
            id.substr(0, underscore) == "receptionist")
            continue;
        if (std::stoi(id.substr(underscore + 1)) != region) continue;
        auto owned = std::find_if(inventory.unlocked.begin(), inventory.unlocked.end(), [&](auto& o) { return o.id == id; });
        if (owned == inventory.unlocked.end() || owned->lv < info.levels.size()) return false;
    }
    return true;
}

}  // namespace

TEST_F(UpgradeScenario, PlayedFromANewGameRegionOneIsFullyBuiltInAboutTwentyMinutes) {
    constexpr float Limit = 40 * 60;   // game seconds: twice the aim, so a slow economy still reports its time
    Play();
    Innkeeper keeper(World(), *player);
    const double start = Time::time();
    while (Time::time() - start < Limit && !RegionBuilt(1)) keeper.Errand();
    const double builtAt = Time::time() - start;
    std::printf("[ economy  ] region 1 fully built at %.1f min of play after %d payments; %llu cash left, inn level %u\n",
                builtAt / 60, keeper.payments, static_cast<unsigned long long>(UserData::CurrentCash()), UserData::CurrentSakuraLevel());
    RecordProperty("region 1 built minutes", std::to_string(builtAt / 60));
    EXPECT_TRUE(RegionBuilt(1)) << "region 1 not built within " << Limit / 60 << " minutes";
    EXPECT_LE(builtAt, 30 * 60) << "about twenty minutes is the aim";
}
