// The shipped inn's progression played as a person plays it, through the joystick and taps: a
// point bought raises the inn a level and the level-up panel pays its reward when claimed; a ride
// booster stood on is bought and speeds the player, timed by the clock; the VIP guest appears,
// is called by standing beside it, takes its room at once and spreads money wherever it walks,
// bathes in the bath's first place and goes, to come back after its cool-down.
#include <algorithm>
#include <optional>
#include <string>

#include "../ScreenTaps.h"
#include "../ads/ScriptedRewardSource.h"
#include "InnScenario.h"
#include "app/UserData.h"
#include "engine/Platform.h"
#include "engine/SceneFile.h"
#include "engine/TempFolder.h"
#include "game/progression/AUpgrade.h"
#include "game/catalogue/GameData.h"
#include "game/guests/CustomerManager.h"
#include "game/guests/CustomerVIP.h"
#include "game/progression/BoosterCollectable.h"
#include "game/cash/CashObject.h"
#include "game/facilities/OnsenSlot.h"
#include "game/staff/Cleaner.h"
#include "game/facilities/Reception.h"
#include "game/facilities/Room.h"
#include "game/ui/BoosterClock.h"
#include "game/ui/LevelUpPanel.h"
#include "game/progression/TutorialCamFollow.h"
#include "game/ui/OfferPanel.h"
#include "game/ui/UpgradeRoomPanel.h"
#include "game/ui/UICtrl.h"
#include "game/player/Upgrader.h"

using namespace engine;
using namespace Halvane::Brumalo;
using Tesk::UserData;

namespace {

// SetUp and Restart both apply this size with a safe area covering the whole screen, so the
// interface is laid out on the same screen before and after a restart.
constexpr int Width = 540, Height = 960;
const std::string FirstPoint = "Areas/area_1/UpgradeCtrl/Open_room_1_2";

// Fixture whose tests each write their own save. No scene exists until StartGame has run, so ui is
// null before it, and both ui and player are replaced at every Load.
class Progression : public InnScenario {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Platform::SetScreenSize(Width, Height);
        Platform::SetSafeArea({0, 0, Width, Height});
    }
    // A saved game past the tutorial with `cash` and `sakura`, owning `owned` as well.
    // `roomStep`: how far region 1's room order is (2 and on: the boosters are open).
    void StartGame(uint64_t cash, uint32_t sakura, const std::vector<Tesk::ObjectData>& owned = {}, int32_t roomStep = -1) {
        // A test that calls Restart must fill profile before StartGame: only then do the prefs go
        // to a folder that can be opened again. Without it they live in memory, and Restart would
        // have no path to open.
        if (profile) Prefs::OpenProfile(profile->Path());
        else Prefs::UseInMemory();
        // Bound once the store is open and before anything is written; Restart keeps the same
        // order. The whole save is then filled in ahead of Load, so the scene starts on finished
        // progress.
        Tesk::UserDataProgress::Bind();
        auto inventory = UserData::Inventory();
        inventory.SetEndTutorial();
        // The default of -1 leaves the room order untouched, while 0 is a real step and is saved.
        if (roomStep >= 0) inventory.SaveRoomIndex(1, roomStep);
        for (const auto& item : owned) inventory.SaveItem(item, false);
        inventory.Save();
        UserData::SetCash(cash, false);
        UserData::SetSakura(sakura);
        Load();
    }
    // Shared by StartGame and Restart. One frame runs before the player is looked up, then the
    // start event is sent directly, with no tap on a play button.
    void Load() {
        SceneFile::LoadScene("Inn");
        Frames(1);
        player = World().FindObjectOfType<PlayerInputCtrl>();
        Tesk::EventDispatcher::Instance()->Dispatch<EventDefine::OnStartGame>();
        ui = UICtrl::Instance();
        ASSERT_NE(ui, nullptr);
    }
    // The game stopped as a process that ends would, and started again from the same profile.
    void Restart() {
        // Unlike StartGame this writes no progress: whatever the game shows afterwards came from
        // the profile on disk. The old store is closed before the engine restarts, and screen,
        // prefs and binding are set up again before the scene loads. Scene pointers a test took
        // earlier must be looked up again, as RoomNamed does.
        Prefs::CloseCurrent();
        RestartEngine();
        Platform::SetScreenSize(Width, Height);
        Platform::SetSafeArea({0, 0, Width, Height});
        Prefs::OpenProfile(profile->Path());
        Tesk::UserDataProgress::Bind();
        Load();
    }
    // The path must name an object that carries a Label, as nothing is checked before the text is
    // read.
    std::string Text(const std::string& path) { return SceneNow().Find(path)->GetComponent<engine::ui::Label>()->text; }
    Room* RoomNamed(const std::string& id) { return SceneNow().Find("Areas/area_1/" + id)->GetComponent<Room>(); }
    // The condition is never true, so StepUntil plays on to its time limit; its result is of no
    // interest here.
    void Wait(float seconds) { StepUntil([] { return false; }, seconds); }
    // Stricter than being shown: a panel with another one on top of it counts as not open, and so
    // does one that ui does not have.
    template <class P> bool Open() {
        auto* p = ui->Get<P>();
        return p && p->IsShown() && ui->Top() == p;
    }
    // Walks onto a shown point and stands until the payer is done with it.
    void Buy(const std::string& path) {
        // A failed ASSERT in this helper ends only Buy; the failure is recorded and the calling
        // test carries on with its next line.
        auto* point = SceneNow().Find(path)->GetComponent<AUpgrade>();
        ASSERT_TRUE(StepUntil([&] { return point->gameObject().activeInHierarchy(); }, 10)) << path << " is not shown";
        // The camera tour of the points on view first.
        auto* tour = TutorialCamFollow::Instance();
        // The tour is over only when it is idle and its queue is empty, since between two points
        // it may be idle with more to show. A scene without a tour passes at once.
        ASSERT_TRUE(StepUntil([&] { return !tour || (!tour->isBusy && tour->waitToShows.empty()); }, 60));
        Walk(path.c_str(), point->transform().position());
        auto* payer = player->GetComponent<Upgrader>();
        // Gives the payer time to begin. Checked on arrival, isPaying could still be false and the
        // wait below would end before anything was paid.
        Wait(0.5f);
        // This says that paying has stopped, not that the price was met; each test proves the
        // purchase by what follows from it.
        ASSERT_TRUE(StepUntil([&] { return !payer->isPaying; }, 15));
    }

    UICtrl* ui = nullptr;
    std::optional<TempFolder> profile;   // a profile on disk, for a test that restarts
};

// Starts at 4 sakura so that the room's 2 make 6, which is level 2. Cash is read after the
// purchase, so the point's price plays no part: the level adds one reward to that sum and the
// claim a second.
TEST_F(Progression, ABedroomBoughtRaisesTheInnALevelAndThePanelPaysItsRewardOnceClaimed) {
    StartGame(500, 4);
    Buy(FirstPoint);
    const uint64_t afterPurchase = UserData::CurrentCash();
    EXPECT_EQ(UserData::CurrentSakura(), 4u) << "the room's two sakura are still on their way";
    ASSERT_TRUE(StepUntil([&] { return Open<LevelUpPanel>(); }, 5)) << "they fly in: level 2";
    Wait(1);
    EXPECT_EQ(UserData::CurrentSakuraLevel(), 2u);
    EXPECT_EQ(UserData::CurrentSakura(), 6u);
    const uint64_t reward = GameData::Instance()->GetSakuraRateOfLevel(2).Reward();
    // With a reward of 0 both cash checks below would hold even if nothing had been paid.
    ASSERT_GT(reward, 0u);
    const uint64_t before = UserData::CurrentCash();
    EXPECT_EQ(before, afterPurchase + reward) << "the level's reward is paid on reaching it";
    ASSERT_TRUE(screentaps::Tap("UI/SafeArea/LevelUp/Panel/Claim"));
    Wait(0.5f);
    EXPECT_FALSE(Open<LevelUpPanel>());
    EXPECT_EQ(UserData::CurrentCash(), before + reward) << "and CLAIM pays it once more";
    Walk("on to the next point", SceneNow().Find("Areas/area_1/UpgradeCtrl/Up2_room_1_1")->transform().position());
}

TEST_F(Progression, ARideBoosterStoodOnIsBoughtForItsPriceAndSpeedsThePlayerWhileTheClockRuns) {
    StartGame(200, 0, {{"room_1_2", ObjectType::Room, 1, 1}, {"room_1_1", ObjectType::Room, 2, 1}}, 2);
    auto* booster = SceneNow().Find("Boosters/Transport")->GetComponent<BoosterCollectable>();
    ASSERT_TRUE(StepUntil([&] { return booster->gameObject().activeInHierarchy(); }, 5)) << "past step 2 the boosters are out";
    // Taken before the purchase, so the check below tests the factor of 1.5 whatever the player's
    // base speed is.
    const float speed = player->moveSpeed;
    Walk("onto the ride booster", booster->transform().position());
    ASSERT_TRUE(StepUntil([&] { return Open<OfferPanel>(); }, 3)) << "standing still on it opens the offer";
    Wait(0.5f);
    const uint64_t cash = UserData::CurrentCash();
    ASSERT_TRUE(screentaps::Tap("UI/SafeArea/Offer/Panel/Pay"));
    Wait(0.5f);
    EXPECT_FALSE(Open<OfferPanel>());
    EXPECT_EQ(UserData::CurrentCash(), cash - booster->value);
    EXPECT_FALSE(booster->gameObject().activeSelf()) << "taken";
    EXPECT_FLOAT_EQ(player->moveSpeed, speed * 1.5f);
    auto* clock = SceneNow().Find("UI/SafeArea/Ingame/BoosterClock")->GetComponent<BoosterClock>();
    EXPECT_TRUE(clock->gameObject().activeInHierarchy());
    // usingTime is the full span and not what is left: half a second has passed since the tap and
    // it must still equal useTimeM times 60. A useTimeM of 2 would give 120.
    EXPECT_FLOAT_EQ(clock->usingTime, booster->useTimeM * 60);
    const Vector3 from = player->transform().position();
    Walk("a faster walk back to the desk", {0, 0, -12});
    // Shows only that the boosted player still walks, by more than one unit; the gain in speed is
    // checked on moveSpeed above.
    EXPECT_GT(HorizontalDistance(from, player->transform().position()), 1.0f);
}

// Counts the VIP's money trail as it is made.
struct Trail {
    uint64_t bundles = 0, cash = 0;
    // Income from other sources arrives through the same event, so everything not marked Vip is
    // dropped before counting.
    void On(const EventDefine::OnIncome& e) {
        if (e.source != IncomeSource::Vip) return;
        ++bundles;
        cash += e.amount;
    }
};

TEST_F(Progression, TheVipIsCalledByStandingBesideItTakesItsRoomSpreadsMoneyBathesAndComesBackLater) {
    StartGame(0, 0, {{"onsen_1", ObjectType::Onsen, 1, 1}, {"room_1_2", ObjectType::Room, 1, 1}});
    auto* guests = World().FindObjectOfType<CustomerManager>(true);
    // The VIP is one object that stands in the scene from the start, switched off. The test
    // follows this same pointer through the visit, the departure and the return.
    auto* vip = SceneNow().Find("VIP/Guest")->GetComponent<CustomerVIP>();
    ASSERT_NE(vip, nullptr);
    EXPECT_FALSE(vip->gameObject().activeSelf());
    Wait(guests->durationForTheFirstShow - 1);
    EXPECT_FALSE(vip->gameObject().activeSelf()) << "not before its first delay";
    // The wait above ended 1 s short of the first delay, so these 2 s accept an arrival from about
    // 1 s before it to 1 s after.
    ASSERT_TRUE(StepUntil([&] { return vip->gameObject().activeSelf(); }, 2));
    ASSERT_TRUE(StepUntil([&] { return vip->animator && vip->animator->IsPlaying(CustomerVIP::WavingState); }, 20))
        << "it walks to its place and waves";
    EXPECT_LT(HorizontalDistance(vip->transform().position(), SceneNow().Find("VIP/WaitingPos")->transform().position()), 0.05f);

    Trail trail;
    Tesk::EventDispatcher::Instance()->AddListener(&trail, &Trail::On);
    Walk("beside the VIP", vip->transform().position() + Vector3{1, 0, 0});
    ASSERT_TRUE(StepUntil([&] { return Open<OfferPanel>(); }, 3)) << "standing beside it opens its offer";
    Wait(0.5f);
    EXPECT_EQ(SceneNow().Find("UI/SafeArea/Offer/Panel/Title")->GetComponent<engine::ui::Label>()->text, "VIP");
    EXPECT_EQ(SceneNow().Find("UI/SafeArea/Offer/Panel/Content")->GetComponent<engine::ui::Label>()->text, "Huge Tip");
    const uint64_t cash = UserData::CurrentCash();
    ASSERT_TRUE(screentaps::Tap("UI/SafeArea/Offer/Panel/Pay"));
    Wait(0.5f);
    EXPECT_EQ(UserData::CurrentCash(), cash) << "calling the VIP costs nothing";
    EXPECT_TRUE(vip->isCalled);
    Room* room = vip->room.Get();
    EXPECT_EQ(vip->usingRoom.Get(), room);
    EXPECT_TRUE(room->Using());
    // With the bath owned the divisor is 60: a dearest level of 600 gives 600 / 60 + 1 = 11 a
    // bundle. The test below without the bath expects 20 as divisor, which gives 31 for the same
    // level.
    EXPECT_EQ(vip->cashValue, UserData::Inventory().FindTheMostExpensiveUnlocked() / 60 + 1) << "a sixtieth of the dearest owned level, plus 1";

    // UsingService alone is not enough, as a guest asleep in its room is doing that too; the onsen
    // slot is what tells the bath from the bed.
    ASSERT_TRUE(StepUntil([&] { return vip->Doing() == ActionDoing::UsingService && vip->usingOnsenSlot; }, 90))
        << "it sleeps, then bathes";
    EXPECT_EQ(vip->usingOnsenSlot.Get(), SceneNow().Find("Areas/area_1/onsen_1/OnsenSlots/0")->GetComponent<OnsenSlot>())
        << "in the bath's first place";
    EXPECT_GT(trail.bundles, 20u) << "a bundle every 0.55 s it walks";
    ASSERT_TRUE(StepUntil([&] { return vip->Doing() == ActionDoing::GoingHome; }, 10));
    const uint64_t dropped = trail.bundles;
    ASSERT_TRUE(StepUntil([&] { return !vip->gameObject().activeSelf(); }, 65)) << "gone a minute after heading home";
    EXPECT_LT(trail.bundles, dropped + 200) << "the trail stops at the gate";
    // The lambda runs at once and yields the first bundle that has the VIP's value and can be
    // picked up. If there is none it yields the player's own position, so the walk goes nowhere.
    Walk("to a bundle on the floor", [&] {
        for (auto* c : World().FindObjectsOfType<CashObject>())
            if (c->value == vip->cashValue && c->IsInteractEnable()) return c->transform().position();
        return player->transform().position();
    }());
    // The trail is a local of this test, so it must leave the dispatcher before it goes out of
    // scope, or a later income event would call into a dead object.
    Tesk::EventDispatcher::Instance()->RemoveListener(&trail, &Trail::On);
    ASSERT_TRUE(StepUntil([&] { return vip->gameObject().activeSelf(); }, guests->coolDownTime + 2)) << "back after its cool-down";
    // The call does not carry over to the next visit: the VIP has to be called afresh.
    EXPECT_FALSE(vip->isCalled);
}

TEST_F(Progression, AGuestSleepingInTheVipsRoomIsSentHomeAndLeavesItToTheVip) {
    StartGame(0, 0);
    auto* guests = World().FindObjectOfType<CustomerManager>(true);
    auto* vip = SceneNow().Find("VIP/Guest")->GetComponent<CustomerVIP>();
    Room* room = vip->room.Get();
    // The sleeper is spawned just in front of the room's centre and sent in directly, without
    // passing the desk.
    Customer* sleeper = guests->SpawnCustomer(room->CenterPos() + Vector3{0, 0, -1}, nullptr);
    sleeper->MoveToRoom(room);
    ASSERT_TRUE(StepUntil([&] { return sleeper->Doing() == ActionDoing::UsingService; }, 20)) << "asleep";
    guests->ShowVIP();
    Step();
    // The service is started directly, skipping the walk up and the offer. The sleeper is checked
    // right after with no step between, so it must be sent home within this very call.
    vip->StartUseService(vip);
    EXPECT_EQ(sleeper->Doing(), ActionDoing::GoingHome);
    EXPECT_EQ(vip->cashValue, 1u) << "nothing owned that cost anything: bundles of 1";
    // Six seconds outlast the sleeper's 5 s leaving delay. Had that still run, it would show below
    // as a room set free or left dirty.
    Wait(6);
    EXPECT_TRUE(room->Using()) << "the sleeper's leaving 5 s on was cancelled: the room stays the VIP's";
    EXPECT_EQ(room->RefillTarget(), nullptr) << "and clean";
    EXPECT_EQ(sleeper->Doing(), ActionDoing::GoingHome);
}

TEST_F(Progression, TheVipsFreeRoomIsHandedToNobodyAndItsBundlesAreATwentiethWithoutTheFirstBath) {
    StartGame(0, 0, {{"room_1_2", ObjectType::Room, 1, 1}});
    Wait(1);
    auto* desk = World().FindObjectOfType<Reception>();
    auto* vip = SceneNow().Find("VIP/Guest")->GetComponent<CustomerVIP>();
    Room* room = vip->room.Get();
    // The room must first be on the desk's list of free rooms; otherwise finding it absent after
    // the VIP takes it would prove nothing.
    ASSERT_TRUE(StepUntil([&] { return std::find(desk->canUseRoom.begin(), desk->canUseRoom.end(), room) != desk->canUseRoom.end(); }, 5));
    World().FindObjectOfType<CustomerManager>(true)->ShowVIP();
    Step();
    vip->StartUseService(vip);
    EXPECT_EQ(std::find(desk->canUseRoom.begin(), desk->canUseRoom.end(), room), desk->canUseRoom.end());
    EXPECT_TRUE(room->Using());
    EXPECT_EQ(vip->cashValue, UserData::Inventory().FindTheMostExpensiveUnlocked() / 20 + 1);
    EXPECT_GT(vip->cashValue, 1u);
}

// Room and staff upgrades open the same panel, so their tests share this path prefix.
const std::string Looks = "UI/SafeArea/LookChoice/Panel";
const std::string RoomLv2 = "Areas/area_1/UpgradeCtrl/Up2_room_1_1";

// Follows one upgrade from payment to rebuilt room. Paying only opens the choice and holds the
// player still; the tap on a look raises the level, stores the look and brings the sakura.
TEST_F(Progression, ARoomUpgradePaidShowsTheRoomAndItsThreeLooksAndTheLookTappedIsBuilt) {
    StartGame(500, 0, {{"room_1_2", ObjectType::Room, 1, 1}}, 1);
    Buy(RoomLv2);
    ASSERT_TRUE(StepUntil([&] { return Open<UpgradeRoomPanel>(); }, 3)) << "paid: the look to choose";
    auto* tour = TutorialCamFollow::Instance();
    EXPECT_TRUE(tour->cam->enabled()) << "the camera shows the room";
    EXPECT_EQ(tour->cam->target.Get(), RoomNamed("room_1_1")->center.Get());
    EXPECT_FALSE(player->Moveable());
    EXPECT_EQ(Text(Looks + "/Title"), "LEVEL 2");
    EXPECT_EQ(Text(Looks + "/Look1/Body/Sakura"), "+3");
    EXPECT_EQ(Text(Looks + "/Look2/Body/Sakura"), "+3");
    // The VIP look brings 2 more than the plain ones: 2 x 1 + 1 = 3, and 3 + 2 = 5.
    EXPECT_EQ(Text(Looks + "/LookVIP/Body/Sakura"), "+5");
    EXPECT_EQ(Text(Looks + "/LookVIP/Gold/Label"), "5");
    EXPECT_EQ(Text(Looks + "/Look2/Body/Name"), "Bamboo");
    Wait(0.5f);
    const uint32_t sakura = UserData::CurrentSakura();
    const uint64_t gems = UserData::CurrentGem();
    ASSERT_TRUE(screentaps::Tap(Looks + "/Look2/Get"));
    Wait(0.5f);
    EXPECT_FALSE(Open<UpgradeRoomPanel>());
    EXPECT_EQ(RoomNamed("room_1_1")->Info.lv, 2u);
    EXPECT_EQ(RoomNamed("room_1_1")->Info.visualChosen, 2u) << "rebuilt from the second look";
    EXPECT_TRUE(StepUntil([&] { return player->Moveable(); }, 1)) << "the camera comes back 0.75 s on";
    EXPECT_TRUE(StepUntil([&] { return UserData::CurrentSakura() == sakura + 3; }, 3)) << "2 x level 1 + 1";
    EXPECT_EQ(UserData::CurrentGem(), gems);
    Walk("on to the next point", SceneNow().Find("Areas/area_1/UpgradeCtrl/Open_room_1_3")->transform().position());
}

// Tries the VIP look three times on one open panel: with no advertisement ready, with one skipped,
// and with gold. Only the last closes it and builds the look.
TEST_F(Progression, TheVipLookIsTakenWithGoldForNothingOrAnAdvertisementAndWithoutOneThePanelStaysOpen) {
    auto& ads = ScriptedRewardSource::Install();
    ads.rewardReady = false;
    StartGame(500, 0, {{"room_1_2", ObjectType::Room, 1, 1}}, 1);
    Buy(RoomLv2);
    ASSERT_TRUE(StepUntil([&] { return Open<UpgradeRoomPanel>(); }, 3));
    Wait(0.5f);
    ASSERT_TRUE(screentaps::Tap(Looks + "/LookVIP/Ads"));
    Wait(0.5f);
    EXPECT_TRUE(Open<UpgradeRoomPanel>()) << "no ad: still choosing";
    ads.rewardReady = true;
    ASSERT_TRUE(screentaps::Tap(Looks + "/LookVIP/Ads"));
    // Exactly one entry: the earlier tap, made while no advertisement was ready, must not have
    // shown any.
    EXPECT_EQ(ads.shown, std::vector<std::string>{"upgrade_room"});
    ads.Skip();
    Wait(0.5f);
    EXPECT_TRUE(Open<UpgradeRoomPanel>()) << "an ad closed early chooses nothing";
    const uint32_t sakura = UserData::CurrentSakura();
    ASSERT_TRUE(screentaps::Tap(Looks + "/LookVIP/Gold"));
    Wait(0.5f);
    EXPECT_FALSE(Open<UpgradeRoomPanel>());
    EXPECT_EQ(RoomNamed("room_1_1")->Info.visualChosen, 3u);
    EXPECT_TRUE(StepUntil([&] { return UserData::CurrentSakura() == sakura + 5; }, 3)) << "the VIP look: 2 more";
}

// The same panel for a cleaner: every look offers 0 sakura, the VIP look costs 3 gold where the
// room's cost 5, and the player can move while choosing.
TEST_F(Progression, AStaffUpgradeOffersLooksForNoSakuraAndLeavesTheCamera) {
    StartGame(5000, 0, {{"room_1_2", ObjectType::Room, 2, 1}, {"room_1_3", ObjectType::Room, 1, 1}, {"room_1_4", ObjectType::Room, 2, 1},
                        {"room_1_1", ObjectType::Room, 2, 1}, {"cleaner_1", ObjectType::Cleaner, 1, 1}}, 7);
    Buy("Areas/area_1/UpgradeCtrl/Cleaner_Lv2");
    ASSERT_TRUE(StepUntil([&] { return Open<UpgradeRoomPanel>(); }, 3));
    EXPECT_TRUE(player->Moveable()) << "the camera stays with the player";
    EXPECT_EQ(Text(Looks + "/Look1/Body/Sakura"), "+0");
    EXPECT_EQ(Text(Looks + "/LookVIP/Body/Sakura"), "+0");
    EXPECT_EQ(Text(Looks + "/LookVIP/Gold/Label"), "3");
    Wait(0.5f);
    ASSERT_TRUE(screentaps::Tap(Looks + "/Look1/Get"));
    Wait(0.5f);
    EXPECT_EQ(SceneNow().Find("Areas/area_1/cleaner_1")->GetComponent<Cleaner>()->Info.lv, 2u);
}

// Restarts twice: once between payment and choice, when the choice must come back, and once after
// the choice, when it must not.
TEST_F(Progression, AGameStoppedWithTheLookPanelOpenShowsItAgainAtTheNextStart) {
    profile.emplace();
    StartGame(500, 0, {{"room_1_2", ObjectType::Room, 1, 1}}, 1);
    Buy(RoomLv2);
    ASSERT_TRUE(StepUntil([&] { return Open<UpgradeRoomPanel>(); }, 3));
    const uint64_t cash = UserData::CurrentCash();
    Restart();
    ASSERT_TRUE(StepUntil([&] { return Open<UpgradeRoomPanel>(); }, 10)) << "the paid choice is open again";
    EXPECT_EQ(UserData::CurrentCash(), cash) << "nothing asked for again";
    // Payment alone leaves the room at level 1 across the restart; the level rises only with the
    // look tapped below.
    EXPECT_EQ(RoomNamed("room_1_1")->Info.lv, 1u);
    Wait(0.5f);
    ASSERT_TRUE(screentaps::Tap(Looks + "/Look1/Get"));
    Wait(1);
    EXPECT_EQ(RoomNamed("room_1_1")->Info.lv, 2u);
    Restart();
    Wait(2);
    EXPECT_FALSE(Open<UpgradeRoomPanel>()) << "chosen once, for good";
}

}  // namespace
