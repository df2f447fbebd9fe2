// The shipped inn with region 1's bath and toilets owned and both receptionists and the cleaner
// hired.
//
// By hand: guests bathe and use the toilets and pay; the towels and the paper run out; the player
// walks to the storage's stands through the joystick, collects, carries and fills the stack and
// the holders, and takes the fees off the piles.
//
// With three loaders: half an hour of play in which no towel stack or paper holder stays empty
// longer than a bound worked out from the inn's own paths, and no loader idles while a need is
// open and the stands hold items.
//
// The bath, the toilet block and the loaders are paid for at their points: each purchase reaches
// the facility or the storage, which opens empty, hires and raises the loader.
//
// And what guests used up and the loaders or the player brought is what a restart finds, and
// what the headless run reports of it.
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "InnScenario.h"
#include "RunBrumalo.h"
#include "app/UserData.h"
#include "app/UserDataProgress.h"
#include "engine/BoxCollider.h"
#include "engine/NavMesh.h"
#include "engine/NavigationSystem.h"
#include "engine/Prefs.h"
#include "engine/SceneFile.h"
#include "engine/SceneObject.h"
#include "engine/TempFolder.h"
#include "engine/Time.h"
#include "frontend/headless/JoystickPilot.h"
#include "frontend/headless/PanelHands.h"
#include "game/EventDefine.h"
#include "game/guests/Customer.h"
#include "game/guests/CustomerManager.h"
#include "game/staff/Loader.h"
#include "game/map/Area.h"
#include "game/facilities/Onsen.h"
#include "game/player/PlayerInputCtrl.h"
#include "game/supplies/RefillByAmount.h"
#include "game/supplies/RefillByDuration.h"
#include "game/supplies/RefillCollectable.h"
#include "game/supplies/RefillCollector.h"
#include "game/map/MapCtrl.h"
#include "game/facilities/Room.h"
#include "game/cash/SortMoneyInContainer.h"
#include "game/facilities/Storage.h"
#include "game/facilities/Toilet.h"
#include "game/facilities/WC.h"
#include "tesk/EventDispatcher.h"
#include "game/ui/PlayButton.h"

using namespace engine;
using namespace Halvane::Brumalo;

namespace {

using Owned = std::vector<Tesk::ObjectData>;

class Supplies : public InnScenario {
protected:
    Onsen* bath = nullptr;
    WC* toilets = nullptr;
    Storage* storage = nullptr;

    // Region 1 with its four rooms, bath, toilets and cleaner, both receptionists, and `more` on top.
    static void Own(const Owned& more, int32_t towels, Tesk::Inventory::ToiletAmounts paper) {
        auto inventory = Tesk::UserData::Inventory();
        Owned owned = {{"room_1_2", ObjectType::Room, 1, 1},       {"room_1_3", ObjectType::Room, 1, 1},
                       {"room_1_4", ObjectType::Room, 1, 1},       {"receptionist_1", ObjectType::Receptionist, 1, 1},
                       {"receptionist_2", ObjectType::Receptionist, 1, 1}, {"onsen_1", ObjectType::Onsen, 1, 1},
                       {"toilet_1", ObjectType::Toilet, 1, 1},     {"cleaner_1", ObjectType::Cleaner, 1, 1}};
        owned.insert(owned.end(), more.begin(), more.end());
        for (const auto& item : owned) inventory.SaveItem(item, false);
        inventory.SaveRemainAmountInOnsen("onsen_1", towels, false);
        inventory.SaveRemainAmountInToilet("toilet_1", paper, false);
        inventory.Save();
    }
    void Load() {
        SceneFile::LoadScene("Inn");
        Frames(1);
        bath = SceneNow().Find("Areas/area_1/onsen_1")->GetComponent<Onsen>();
        toilets = SceneNow().Find("Areas/area_1/toilet_1")->GetComponent<WC>();
        storage = SceneNow().Find("storage")->GetComponent<Storage>();
        player = World().FindObjectOfType<PlayerInputCtrl>();
        ASSERT_TRUE(bath && toilets && storage && player && player->joystick);
        Halvane::Brumalo::UI::PressPlay();
    }
    RefillByAmount* Towels() const { return bath->tool.Get(); }
    RefillByAmount* Paper(size_t i) const { return toilets->toiletSlots[i].Get(); }
    std::vector<RefillByAmount*> Points() const { return {Towels(), Paper(0), Paper(1), Paper(2)}; }
    Vector3 At(const std::string& path) { return SceneNow().Find(path)->transform().position(); }

    RefillCollector* Hands() const { return player->GetComponent<RefillCollector>(); }
    // Guests the bath let in so far (those gone home too: they live on for a minute).
    std::set<const Customer*> Bathers() {
        std::set<const Customer*> let;
        for (auto* guest : World().FindObjectsOfType<Customer>())
            if (guest->usingOnsenSlot) let.insert(guest);
        return let;
    }
    float PathLength(Vector3 from, Vector3 to) {
        NavPath path;
        if (!NavigationSystem::Instance().Mesh().FindPath(from, to, path)) return 1e6f;
        float length = 0;
        for (size_t i = 1; i < path.corners.size(); ++i) length += HorizontalDistance(path.corners[i - 1], path.corners[i]);
        return length;
    }
};

TEST_F(Supplies, GuestsUseUpTowelsAndPaperThePlayerBringsMoreAndTakesTheFees) {
    Tesk::UserDataProgress::Bind();
    Own({}, 1, {1, 0, 0});
    ASSERT_NO_FATAL_FAILURE(Load());
    auto* guests = World().FindObjectOfType<CustomerManager>();

    // Guests bathe and use the toilets until there is nothing left.
    ASSERT_TRUE(StepUntil([&] {
        return Towels()->RemainAmount() == 0 && Paper(0)->RemainAmount() == 0 && bath->sort->cashTotal > 0 &&
               toilets->sort->cashTotal > 0 && !bath->waitingCustomers.empty() && !toilets->waitingCustomers.empty();
    }, 240)) << "towels " << Towels()->RemainAmount() << ", paper " << Paper(0)->RemainAmount();
    EXPECT_EQ(bath->sort->cashTotal % bath->useFee, 0u);
    EXPECT_EQ(toilets->sort->cashTotal % toilets->useFee, 0u);
    EXPECT_TRUE(Towels()->needRefillIcon->activeSelf()) << "the bare stack asks for towels";
    ASSERT_TRUE(StepUntil([&] { return Paper(0)->needRefillIcon->activeSelf(); }, RefillByAmount::PaperCheckDelay + 1));
    // The guests in line wait.
    Customer* nextBather = bath->waitingCustomers.front().Get();
    StepUntil([] { return false; }, 5);
    EXPECT_TRUE(nextBather->isWaiting);

    // Towels: as many as the player carries, onto the stack.
    Walk("to the towel stand", At("storage/TowelStand/CollectPos"));
    ASSERT_TRUE(StepUntil([&] { return Hands()->CollectedTotal() == Hands()->maxTarget; }, 10));
    const auto bathers = Bathers();
    Walk("to the bath's towel stack", Towels()->RefillPos());
    ASSERT_TRUE(StepUntil([&] { return Hands()->CollectedTotal() == 0; }, 5)) << "every towel delivered";
    Step();
    // The guests waiting take theirs as the towels come.
    EXPECT_EQ(Towels()->RemainAmount() + static_cast<int32_t>(Bathers().size() - bathers.size()), Hands()->maxTarget);
    EXPECT_FALSE(Towels()->needRefillIcon->activeSelf());
    EXPECT_TRUE(StepUntil([&] { return !nextBather->isWaiting; }, 5)) << "the next guest is let in";

    // Paper: a roll for each empty holder.
    Walk("to the paper stand", At("storage/ToiletPaperStand/CollectPos"));
    ASSERT_TRUE(StepUntil([&] { return Hands()->CollectedTotal() == Hands()->maxTarget; }, 10));
    for (size_t i = 0; i < 3; ++i) {
        if (Paper(i)->RemainAmount() > 0) continue;
        if (i > 0) Walk("out of the stall", toilets->toilets[i - 1]->transform().TransformPoint({0, 0, -1.6f}));
        const std::string what = "to toilet " + std::to_string(i);
        // Into each stall from the front, not through the partitions between them.
        auto& stall = toilets->toilets[i]->transform();
        Walk("to the front of a stall", stall.TransformPoint({0, 0, -1.6f}));
        Walk(what.c_str(), Paper(i)->RefillPos());
        EXPECT_TRUE(StepUntil([&] { return Paper(i)->RemainAmount() == Paper(i)->Capacity(); }, 5)) << what;
    }
    EXPECT_GT(Hands()->CollectedTotal(), 0) << "a roll is left over";

    // Guests go on paying; the player takes both piles.
    const uint64_t bathFees = bath->sort->cashTotal, toiletFees = toilets->sort->cashTotal;
    ASSERT_TRUE(StepUntil([&] { return bath->sort->cashTotal > bathFees && toilets->sort->cashTotal > toiletFees; }, 120));
    for (auto* pile : {bath->sort.Get(), toilets->sort.Get()}) {
        const uint64_t before = Tesk::UserData::CurrentCash(), onPile = pile->cashTotal;
        const Vector3 onThePile = pile->GetComponent<BoxCollider>()->WorldVolume().center;
        Walk("onto a fee pile", {onThePile.x, 0, onThePile.z});
        ASSERT_TRUE(StepUntil([&] { return pile->cashTotal == 0; }, 3));
        EXPECT_GE(Tesk::UserData::CurrentCash(), before + onPile) << "the pile's fees, and any tip picked up on the way";
    }
    std::printf("[ supplies ] %llu checked in; bath fees %llu, toilet fees %llu before the first pile was taken\n",
                static_cast<unsigned long long>(guests->Counts().checkedIn), static_cast<unsigned long long>(bathFees),
                static_cast<unsigned long long>(toiletFees));
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(Supplies, ThreeLoadersKeepTheBathAndToiletsSuppliedForHalfAnHour) {
    // The sanitizer build checks memory, not endurance; it plays a third of it.
#if defined(__SANITIZE_ADDRESS__)
    constexpr float PlaySeconds = 600;
#else
    constexpr float PlaySeconds = 1800;
#endif
    Tesk::UserDataProgress::Bind();
    // The first loader hired is the one raised; the others stay at level 1.
    Own({{"storage", ObjectType::Storage, 1, 1}, {"loader_1", ObjectType::Loader, 3, 2},
         {"loader_2", ObjectType::Loader, 1, 1}, {"loader_3", ObjectType::Loader, 1, 1}},
        6, {3, 3, 3});
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_EQ(storage->loaders.size(), 3u);
    Loader* slowest = storage->loaders[1].Get();
    const float speed = slowest->moveSpeed;
    ASSERT_GT(speed, 0);

    // The bound. An empty holder asks for paper PaperCheckDelay after its last unit went. In the
    // worst case every loader has just set out on the longest errand (both stands, the bath, the
    // farthest toilet, back to rest) and the point waits for one of them to finish it, rest, ask
    // again, and make that errand once more: two errands at level 1's speed, each with a full
    // load to collect.
    float farthestToilet = 0;
    Vector3 farthest;
    for (size_t i = 0; i < 3; ++i) {
        const float d = PathLength(Towels()->RefillPos(), Paper(i)->RefillPos());
        if (d > farthestToilet) farthestToilet = d, farthest = Paper(i)->RefillPos();
    }
    const Vector3 rest = slowest->relaxPos->position(), towelStand = slowest->towelStore->position(),
                  paperStand = slowest->WcPaperStore->position();
    const float errand = PathLength(rest, towelStand) + PathLength(towelStand, paperStand) +
                         PathLength(paperStand, Towels()->RefillPos()) + farthestToilet + PathLength(farthest, rest);
    const float collect = static_cast<float>(slowest->MaxTarget()) * 0.5f + RefillCollector::LandTime;   // the stands' cooldown
    const float bound = RefillByAmount::PaperCheckDelay + Loader::AskAgainTime + 2 * (errand / speed + collect);
    std::printf("[ loaders  ] longest errand %.0f m at %.1f m/s: bound %.0f s\n", errand, speed, bound);

    std::map<RefillByAmount*, double> emptySince;
    std::map<RefillByAmount*, double> longestEmpty;
    std::map<Loader*, double> idleSince;
    double longestIdle = 0;
    std::vector<RefillCollectable*> standItems;
    auto standsHoldItems = [&] {
        for (auto* item : World().FindObjectsOfType<RefillCollectable>())
            if (!item->Collected() && item->transform().parent() && item->transform().parent()->parent() == &storage->transform())
                return true;
        return false;
    };
    auto openNeed = [&] {
        for (auto& need : storage->needRefills)
            if (need.needRefill && need.needRefill->NeedRefill() &&
                need.needRefill->NeedRefillAmount() > storage->ItemsOnTheWay(need.needRefill.Get(), nullptr))
                return true;
        return false;
    };
    // Rooms are cleaned at once, so that guests come as fast as the desks check them in and the
    // bath and toilets are as busy as they get.
    const auto rooms = World().FindObjectsOfType<Room>();
    const double end = Time::time() + PlaySeconds;
    while (Time::time() < end) {
        Step();
        for (auto* room : rooms)
            if (room->RefillTarget())
                for (auto& object : room->refillableObjects) object->OnCompleted();
        for (auto* point : Points()) {
            if (point->RemainAmount() > 0) {
                emptySince.erase(point);
                continue;
            }
            const double since = emptySince.try_emplace(point, Time::time()).first->second;
            longestEmpty[point] = std::max(longestEmpty[point], Time::time() - since);
        }
        const bool waiting = openNeed() && standsHoldItems();
        for (auto& loader : storage->loaders) {
            if (!waiting || loader->IsBusy()) {
                idleSince.erase(loader.Get());
                continue;
            }
            const double since = idleSince.try_emplace(loader.Get(), Time::time()).first->second;
            longestIdle = std::max(longestIdle, Time::time() - since);
        }
    }

    for (auto* point : Points()) {
        const std::string name = point->transform().parent()->gameObject().name + "/" + point->gameObject().name;
        std::printf("[ loaders  ] %-22s longest empty %.1f s\n", name.c_str(), longestEmpty[point]);
        EXPECT_LE(longestEmpty[point], bound) << name;
    }
    // A loader done with its errand rests AskAgainTime before it asks for the next.
    EXPECT_LE(longestIdle, Loader::AskAgainTime + 0.1) << "a loader stood idle while a need was open";
    auto* guests = World().FindObjectOfType<CustomerManager>();
    std::printf("[ loaders  ] %llu checked in; bath fees %llu, toilet fees %llu in %.0f s\n",
                static_cast<unsigned long long>(guests->Counts().checkedIn), static_cast<unsigned long long>(bath->sort->cashTotal),
                static_cast<unsigned long long>(toilets->sort->cashTotal), PlaySeconds);
    EXPECT_GT(bath->sort->cashTotal, 0u);
    EXPECT_GT(toilets->sort->cashTotal, 0u);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(Supplies, TheBathTheToiletBlockAndTheLoadersArePaidForAtTheirPoints) {
    Tesk::UserDataProgress::Bind();
    {
        // Region 1's rooms that the two facilities' points wait for, the areas that the loaders'
        // later points wait for, and cash for all of it.
        auto inventory = Tesk::UserData::Inventory();
        inventory.SetEndTutorial();
        for (const Tesk::ObjectData& item : Owned{{"room_1_2", ObjectType::Room, 1, 1}, {"room_1_3", ObjectType::Room, 1, 1},
                                                  {"area_2", ObjectType::Area, 1, 1}, {"area_3", ObjectType::Area, 1, 1}})
            inventory.SaveItem(item, false);
        inventory.Save();
        Tesk::UserData::SetCash(100000, false);
    }
    ASSERT_NO_FATAL_FAILURE(Load());
    auto* map = World().FindObjectOfType<MapCtrl>();
    auto servable = [&](Service service) {
        return std::find(map->servableServices.begin(), map->servableServices.end(), service) != map->servableServices.end();
    };
    auto owned = [](const std::string& id) -> uint32_t {
        for (const auto& item : Tesk::UserData::Inventory().unlocked)
            if (item.id == id) return item.lv;
        return 0;
    };
    // Onto the point once it shows, and still there until it is paid and gone (a loader's look
    // chosen on its panel). The camera tour of a point that appears holds the player on its way;
    // it walks on once let go.
    frontend::PanelHands hands;
    auto buy = [&](const std::string& path) {
        SCOPED_TRACE(path);
        SceneObject* point = SceneNow().Find(path);
        ASSERT_NE(point, nullptr);
        ASSERT_TRUE(StepUntil([&] { return point->activeInHierarchy(); }, 60)) << "never shows";
        for (int tries = 0; tries < 3 && point->activeInHierarchy(); ++tries) {
            ASSERT_TRUE(StepUntil([&] { return player->Moveable(); }, 60)) << "the player stays held";
            frontend::JoystickPilot pilot(*player, *player->joystick);
            pilot.Walk(point->transform().position(), WalkTimeLimit, Time::fixedDeltaTime());
            StepUntil([&] { return !hands.Update() && !point->activeInHierarchy(); }, 20);
        }
        ASSERT_FALSE(point->activeInHierarchy()) << "not paid";
    };

    // The bath first: the way to the toilet block's point from the desk crosses the bath's.
    ASSERT_FALSE(bath->gameObject().activeSelf() || toilets->gameObject().activeSelf());
    buy("Areas/area_1/UpgradeCtrl/Bath");
    EXPECT_TRUE(bath->gameObject().activeInHierarchy());
    EXPECT_TRUE(servable(Service::Onsen));
    EXPECT_EQ(owned("onsen_1"), 1u);
    EXPECT_EQ(Towels()->RemainAmount(), 0) << "a new bath's stack";

    buy("Areas/area_1/UpgradeCtrl/Toilet");
    EXPECT_TRUE(toilets->gameObject().activeInHierarchy());
    EXPECT_TRUE(servable(Service::Toilet));
    EXPECT_EQ(owned("toilet_1"), 1u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Paper(i)->RemainAmount(), 0) << "holder " << i << " of a new block";
    EXPECT_TRUE(storage->gameObject().activeInHierarchy() && storage->toiletPaperStand->activeSelf()) << "the paper stand opens with it";

    // The first loader hired goes to work on what the two new facilities lack.
    auto* first = SceneNow().Find("storage/loader_1")->GetComponent<Loader>();
    buy("storage/HirePoints/Loader1");
    ASSERT_TRUE(first->gameObject().activeInHierarchy());
    EXPECT_EQ(first->Info.lv, 1u);
    EXPECT_EQ(owned("loader_1"), 1u);
    EXPECT_EQ(storage->loaders.size(), 1u);
    EXPECT_TRUE(StepUntil([&] { return Towels()->RemainAmount() + Paper(0)->RemainAmount() + Paper(1)->RemainAmount() +
                                           Paper(2)->RemainAmount() > 0; }, 120))
        << "the hired loader brings nothing";

    // Raised twice, with the look chosen, and more carried each time.
    const std::vector<int32_t>& carries = first->loaderDataSO.maxBringAmount;
    for (uint32_t lv : {2u, 3u}) {
        buy("storage/HirePoints/Loader_Lv" + std::to_string(lv));
        EXPECT_EQ(first->Info.lv, lv);
        EXPECT_EQ(owned("loader_1"), lv);
        EXPECT_EQ(first->MaxTarget(), carries[lv]);
        EXPECT_FLOAT_EQ(first->moveSpeed, first->loaderDataSO.moveSpeed[lv]) << "walks at its level's speed, as cleaners do";
    }
    EXPECT_EQ(storage->GetUpgradeableLoader(), nullptr) << "the first loader is at the top";

    // The second one is hired at level 1 and is never offered a raise.
    auto* second = SceneNow().Find("storage/loader_2")->GetComponent<Loader>();
    buy("storage/HirePoints/Loader2");
    ASSERT_TRUE(second->gameObject().activeInHierarchy());
    EXPECT_EQ(second->Info.lv, 1u);
    EXPECT_EQ(owned("loader_2"), 1u);
    EXPECT_EQ(storage->loaders.size(), 2u);
    EXPECT_EQ(storage->GetUpgradeableLoader(), nullptr);
    EXPECT_TRUE(StepUntil([&] { return second->IsBusy(); }, 120)) << "the second loader never works";
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(Supplies, WhatWasUsedUpAndBroughtIsWhatARestartFinds) {
    TempFolder profile;
    auto start = [&] {
        Prefs::OpenProfile(profile.Path());
        Tesk::UserDataProgress::Bind();
    };
    start();
    Own({{"area_2", ObjectType::Area, 1, 1}}, 6, {3, 3, 3});
    ASSERT_NO_FATAL_FAILURE(Load());
    // A bath and a toilet block bought during play start empty, and stay so after a restart.
    auto* area2 = SceneNow().Find("Areas/area_2")->GetComponent<Area>();
    area2->ExpandOnsen();
    area2->ExpandToilet();
    // Guests used towels and paper; a holder was filled again.
    auto* guest = Make("Guest")->AddComponent<Customer>();
    Towels()->OnTakeTowel();
    Towels()->OnTakeTowel();
    Paper(0)->OnInteract(guest);
    Paper(2)->SetRemainAmount(0);
    Paper(2)->Fill();
    Paper(1)->OnInteract(guest);
    const int32_t towels = Towels()->RemainAmount();
    std::array<int32_t, 3> paper{Paper(0)->RemainAmount(), Paper(1)->RemainAmount(), Paper(2)->RemainAmount()};
    ASSERT_EQ(towels, 4);
    ASSERT_EQ(paper, (std::array<int32_t, 3>{2, 2, 3}));

    RestartEngine();
    start();
    ASSERT_NO_FATAL_FAILURE(Load());
    EXPECT_EQ(Towels()->RemainAmount(), towels);
    EXPECT_EQ((std::array<int32_t, 3>{Paper(0)->RemainAmount(), Paper(1)->RemainAmount(), Paper(2)->RemainAmount()}), paper);
    EXPECT_EQ(SceneNow().Find("Areas/area_2/onsen_2")->GetComponent<Onsen>()->tool->RemainAmount(), 0);
    for (auto& holder : SceneNow().Find("Areas/area_2/toilet_2")->GetComponent<WC>()->toiletSlots)
        EXPECT_EQ(holder->RemainAmount(), 0);
    EXPECT_EQ(Towels()->topStackTowel, 2) << "the stack shows what it holds";
}

TEST_F(Supplies, TheHeadlessRunReportsWhatTheBathAndToiletsHoldAndTheLoaders) {
    TempFolder profile;
    Prefs::OpenProfile(profile.Path());
    Tesk::UserDataProgress::Bind();
    Own({{"loader_1", ObjectType::Loader, 1, 1}}, 2, {1, 0, 3});
    Prefs::CloseCurrent();

    // Sixty frames (1.2 s of play): too short for a loader to be back or for anyone to be let in.
    const ProgramRun run = RunBrumalo("--headless --frames 60 --profile '" + profile.Path().string() + "'");
    const std::string& out = run.out;
    ASSERT_EQ(run.code, 0) << out;
    EXPECT_NE(out.find("services: Onsen Toilet\n"), std::string::npos) << out;
    EXPECT_NE(out.find("supplies: onsen_1 towels 2/6, toilet_1 paper 1/3 0/3 3/3; loaders 1\n"), std::string::npos) << out;
}

}  // namespace
