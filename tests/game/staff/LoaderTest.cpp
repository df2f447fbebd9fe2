// The storage and its loaders in the shipped inn (its stands, bin, rest points and paths), quiet:
// nobody is hired at the desk, so no guest comes. The tests empty supply points themselves and
// watch the loaders fill them; also the requests the storage keeps, hiring and raising loaders,
// what the storage learns at start and the first toilet block's guided view.
#include <algorithm>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "app/UserData.h"
#include "app/UserDataProgress.h"
#include "engine/BoxCollider.h"
#include "engine/CameraRig.h"
#include "engine/Prefs.h"
#include "engine/TempFolder.h"
#include "engine/SceneFile.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "game/EventDefine.h"
#include "game/catalogue/GameData.h"
#include "game/progression/TutorialCamFollow.h"
#include "game/staff/Loader.h"
#include "game/map/Area.h"
#include "game/facilities/Onsen.h"
#include "game/facilities/Recycle.h"
#include "game/supplies/RefillByAmount.h"
#include "game/supplies/RefillCollectable.h"
#include "game/supplies/RefillCollector.h"
#include "game/facilities/Storage.h"
#include "game/facilities/WC.h"
#include "tesk/EventDispatcher.h"
#include "tesk/EventDispatcherExtension.h"
#include "game/ui/PlayButton.h"

using namespace engine;
using namespace Halvane::Brumalo;

namespace {

using Owned = std::vector<Tesk::ObjectData>;

class Loaders : public TestWorld {
protected:
    Storage* storage = nullptr;

    // A first start, then the objects owned on top of it, then the inn loaded and play begun.
    void Load(const Owned& owned, bool paperGuidanceDone = true, const std::vector<int32_t>& paper = {3, 3, 3}) {
        Tesk::UserDataProgress::Bind();
        auto inventory = Tesk::UserData::Inventory();
        for (const auto& item : owned) inventory.SaveItem(item, false);
        inventory.SaveRemainAmountInToilet("toilet_1", {paper[0], paper[1], paper[2]}, false);
        if (paperGuidanceDone) inventory.isFillToiletPaperTutorial = false;
        inventory.Save();
        SceneFile::LoadScene("Inn");
        Frames(1);
        Halvane::Brumalo::UI::PressPlay();
        storage = SceneNow().Find("storage")->GetComponent<Storage>();
    }
    static Owned Baths() {
        return {{"area_2", ObjectType::Area, 1, 1}, {"onsen_1", ObjectType::Onsen, 1, 1}, {"onsen_2", ObjectType::Onsen, 1, 1},
                {"toilet_1", ObjectType::Toilet, 1, 1}};
    }
    template <class T> T* At(const std::string& path) {
        auto* o = SceneNow().Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    Loader* TheLoader(int i = 1) { return At<Loader>("storage/loader_" + std::to_string(i)); }
    RefillByAmount* Towels(int area) {
        return At<Onsen>("Areas/area_" + std::to_string(area) + "/onsen_" + std::to_string(area))->tool.Get();
    }
    RefillByAmount* Paper(int toilet) { return At<WC>("Areas/area_1/toilet_1")->toiletSlots[toilet].Get(); }
    // Guests have taken towels: the stack shows it and asks for more.
    static void TakeTowels(RefillByAmount* stack, int32_t left) {
        stack->SetRemainAmount(left);
        stack->InitStackTowel();
        stack->UpdateVisual();
    }
    void Step() { World().Step(Time::fixedDeltaTime()); }
    template <class F> bool StepUntil(F&& done, float limit, const std::function<void()>& each = {}) {
        const double until = Time::time() + limit;
        while (!done()) {
            if (Time::time() > until) return false;
            Step();
            if (each) each();
        }
        return true;
    }
    // Items put straight onto a loader's stack, as if it had kept them from an earlier errand.
    void Give(Loader* loader, RefillObjectType type, int n) {
        for (int i = 0; i < n; ++i) {
            auto* o = Make("Leftover");
            o->transform().SetPosition(loader->transform().position());
            o->AddComponent<BoxCollider>()->isTrigger = true;
            auto* item = o->AddComponent<RefillCollectable>();
            item->type = type;
            loader->myRefillCollector->StartCollect(item);
        }
        Seconds(RefillCollector::LandTime + 0.05f);
    }
    static int32_t Carrying(Loader* loader, RefillObjectType type) {
        int32_t n = 0;
        for (auto& item : loader->myRefillCollector->collecteds) n += item && item->Type() == type;
        return n;
    }
};

TEST_F(Loaders, TwoRequestsBeyondItsCapacityAreFilledInTurnAndWhatItCouldNotBringIsGivenBack) {
    Owned owned = Baths();
    owned.push_back({"loader_1", ObjectType::Loader, 1, 1});
    Load(owned);
    Loader* loader = TheLoader();
    ASSERT_TRUE(loader && loader->IsUnlocked());
    loader->myRefillCollector->maxTarget = 4;
    TakeTowels(Towels(1), 4);   // missing 2
    TakeTowels(Towels(2), 3);   // missing 3
    Frames(2);
    ASSERT_EQ(loader->missions.size(), 2u) << "2 + 3 towels for a capacity of 4: both requests";
    EXPECT_EQ(loader->missions[0].needRefill.Get(), Towels(1));
    EXPECT_EQ(loader->collectPoss.size(), 5u);

    int32_t most = 0;
    auto watch = [&] { most = std::max(most, loader->Carried()); };
    ASSERT_TRUE(StepUntil([&] { return Towels(1)->RemainAmount() == 6; }, 60, watch)) << "the first stack is filled";
    EXPECT_EQ(most, 4) << "it collected its capacity";
    ASSERT_TRUE(StepUntil([&] { return loader->missions.empty(); }, 30, watch));
    EXPECT_EQ(Towels(2)->RemainAmount(), 5) << "two of the three it could not carry";
    EXPECT_EQ(loader->Carried(), 0);
    EXPECT_TRUE(std::any_of(storage->needRefills.begin(), storage->needRefills.end(),
                            [&](const auto& need) { return need.needRefill == Towels(2); }))
        << "the second request is given back";
    EXPECT_TRUE(StepUntil([&] { return Towels(2)->RemainAmount() == 6; }, 90)) << "and taken again";
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(Loaders, LeftoverTowelsDoNotKeepALoaderFromFetchingPaper) {
    // Counting every carried item as fetched, a loader with towels left over started its paper
    // errand again every frame and never went.
    struct Case {
        const char* name;
        int leftover;         // towels, for a capacity of 3
        bool throwsThemAway;  // no room for a roll
    };
    for (const Case& c : {Case{"room left", 2, false}, Case{"full", 3, true}}) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        Load({{"toilet_1", ObjectType::Toilet, 1, 1}, {"loader_1", ObjectType::Loader, 1, 1}});
        Loader* loader = TheLoader();
        ASSERT_TRUE(StepUntil([&] { return loader->Arrived(); }, 10)) << "at rest";
        Give(loader, RefillObjectType::Towel, c.leftover);
        ASSERT_EQ(loader->Carried(), c.leftover);

        Paper(0)->SetRemainAmount(0);
        bool binned = false;
        ASSERT_TRUE(StepUntil([&] { return Paper(0)->RemainAmount() > 0; }, 90, [&] {
            binned = binned || HorizontalDistance(loader->destination, loader->recycle->RefillPos()) < 0.1f;
        })) << "the roll is brought";
        EXPECT_EQ(binned, c.throwsThemAway);
        EXPECT_EQ(Carrying(loader, RefillObjectType::Towel), c.throwsThemAway ? 0 : c.leftover);
        EXPECT_EQ(Carrying(loader, RefillObjectType::ToiletPaper), 0);
    }
}

TEST_F(Loaders, TheStorageListsARequestOnceAndDropsItWhenThePointWasFilledMeanwhile) {
    Load(Baths());   // no loader: the requests stay listed
    ASSERT_TRUE(storage && storage->IsActiveAndEnabled());
    ASSERT_TRUE(storage->needRefills.empty()) << "everything is full at start";
    TakeTowels(Towels(1), 5);
    TakeTowels(Towels(1), 5);   // the same need announced again
    ASSERT_EQ(storage->needRefills.size(), 1u);
    TakeTowels(Towels(2), 4);
    EXPECT_EQ(storage->needRefills.size(), 2u);

    Towels(1)->SetRemainAmount(6);   // the player filled it
    Paper(1)->SetRemainAmount(0);    // the next announcement prunes the list
    ASSERT_EQ(storage->needRefills.size(), 2u);
    EXPECT_EQ(storage->needRefills[0].needRefill.Get(), Towels(2));
    EXPECT_EQ(storage->needRefills[1].needRefill.Get(), Paper(1));
    EXPECT_EQ(storage->needRefills[1].type, RefillObjectType::ToiletPaper);
}

TEST_F(Loaders, TheStorageLearnsAtStartOfTheNeedsAnnouncedBeforeItListened) {
    // Restored toilets announce their empty holder before the storage comes up: whether the
    // storage is itself owned (switched on by the map first) or is switched on by the toilets.
    for (bool storageOwned : {true, false}) {
        SCOPED_TRACE(storageOwned ? "storage owned" : "storage switched on by the toilets");
        RestartEngine();
        Owned owned = {{"toilet_1", ObjectType::Toilet, 1, 1}, {"loader_1", ObjectType::Loader, 1, 1}};
        if (storageOwned) owned.push_back({"storage", ObjectType::Storage, 1, 1});
        Load(owned, true, {3, 0, 3});
        ASSERT_TRUE(storage->IsActiveAndEnabled());
        Loader* loader = TheLoader();
        const bool known = std::any_of(storage->needRefills.begin(), storage->needRefills.end(),
                                       [&](const auto& need) { return need.needRefill == Paper(1); }) ||
                           (!loader->missions.empty() && loader->missions[0].needRefill == Paper(1));
        EXPECT_TRUE(known);
        EXPECT_TRUE(StepUntil([&] { return Paper(1)->RemainAmount() > 0; }, 90)) << "and the loader brings the roll";
    }
}

TEST_F(Loaders, OnlyTheFirstLoaderHiredIsEverRaisedAndNoneBeyondLevelThree) {
    TempFolder profile;   // kept across the restart below
    Prefs::OpenProfile(profile.Path());
    Load(Baths());
    auto hire = [&](int i) {
        TheLoader(i)->gameObject().SetActive(true);   // as the hire point does before it pays
        storage->HireLoader();
    };
    hire(1);
    EXPECT_EQ(TheLoader(1)->Info.lv, 1u);
    EXPECT_EQ(storage->GetUpgradeableLoader(), TheLoader(1));
    hire(2);
    EXPECT_EQ(TheLoader(2)->Info.lv, 1u);
    EXPECT_EQ(storage->GetUpgradeableLoader(), TheLoader(1)) << "the second hired is never offered an upgrade";
    storage->UpgradeLoader(2);
    storage->UpgradeLoader(3);
    EXPECT_EQ(TheLoader(1)->Info.lv, 3u);
    EXPECT_EQ(TheLoader(1)->myRefillCollector->maxTarget, TheLoader(1)->loaderDataSO.maxBringAmount[3]);
    EXPECT_EQ(storage->GetUpgradeableLoader(), nullptr);

    const std::string saved = Tesk::UserData::Inventory().ToJson();
    TheLoader(1)->Upgrade(1);
    EXPECT_EQ(TheLoader(1)->Info.lv, 3u) << "level 3 stays level 3";
    EXPECT_EQ(Tesk::UserData::Inventory().ToJson(), saved) << "and saves nothing";

    // The same after a restart, whatever order the inventory keeps them in now.
    RestartEngine();
    Prefs::OpenProfile(profile.Path());
    Load({});
    EXPECT_EQ(TheLoader(1)->Info.lv, 3u);
    EXPECT_EQ(TheLoader(1)->Info.visualChosen, 3u);
    EXPECT_EQ(TheLoader(2)->Info.lv, 1u);
    EXPECT_EQ(storage->loaders.size(), 2u);
    EXPECT_EQ(storage->GetUpgradeableLoader(), nullptr);
}

TEST_F(Loaders, ALookChangeToALevelTheCatalogueLacksKeepsTheLookWithoutAWord) {
    Load(Baths());
    TheLoader(1)->gameObject().SetActive(true);
    storage->HireLoader();
    Loader* loader = TheLoader(1);
    ASSERT_TRUE(loader->visualGraphic);
    const engine::Transform* look = loader->visualGraphic.Get();
    loader->Info.lv = 4;   // beyond the catalogue's levels
    loader->LoadVisual(1);
    Frames(1);
    EXPECT_EQ(loader->visualGraphic.Get(), look);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(Loaders, TheFirstToiletBlockGuidesOnPurchaseOrWhileThePaperGuidanceIsPending) {
    // Restored at every start it showed the toilets with the camera tour every time.
    struct Case {
        const char* name;
        bool bought;
        bool guidancePending;
        bool guided;
    };
    const Case cases[] = {
        {"restored, guidance done", false, false, false},
        {"restored, guidance pending", false, true, true},
        {"bought", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        Owned owned;
        if (!c.bought) owned.push_back({"toilet_1", ObjectType::Toilet, 1, 1});
        // Pending guidance means the paper was never brought: the holders are empty.
        Load(owned, !c.guidancePending, c.guidancePending ? std::vector<int32_t>{0, 0, 0} : std::vector<int32_t>{3, 3, 3});
        if (c.bought) At<Area>("Areas/area_1")->ExpandToilet();
        Frames(1);
        auto* tour = TutorialCamFollow::Instance();
        ASSERT_NE(tour, nullptr);
        EXPECT_EQ(tour->cam->enabled() && tour->cam->target == tour->wc1, c.guided);
        auto* wc = At<WC>("Areas/area_1/toilet_1");
        EXPECT_EQ(wc->arrow[0]->activeSelf(), c.guided);
    }
}

}  // namespace
