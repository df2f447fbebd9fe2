// A waiter at work in a small restaurant: where it fetches, what it serves, that one plan drives
// it however often it is hired or play begins, and what it does when its table was served by
// someone else, when the player serves a dish it was given, and when nothing it carries fits.
#include <algorithm>
#include <string>
#include <vector>

#include "game/facilities/RestaurantTestWorld.h"
#include "app/UserData.h"
#include "tesk/EventDispatcher.h"

using namespace RestaurantTesting;
using T = RefillObjectType;

namespace {

class Waiters : public RestaurantWorld {
protected:
    void SetUp() override {
        RestaurantWorld::SetUp();
        player->gameObject().AddComponent<Refiller>();
        waiter = waiters[0];
    }
    RefillCollector* Stack(Waiter* w) const { return w->myRefillCollector.Get(); }
    bool At(Waiter* w, Vector3 p) const { return engine::HorizontalDistance(w->transform().position(), p) < 0.05f; }
    bool Resting(Waiter* w) const { return w->missions.empty() && At(w, w->relaxPos->position()); }
    // Steps until `done`, checking on every step that the waiter carries and holds no more than it can.
    template <class F> bool Work(F&& done, float limit) {
        return StepUntil([&] {
            EXPECT_LE(Stack(waiter)->CountWithIncoming(), waiter->MaxTarget());
            EXPECT_LE(static_cast<int32_t>(waiter->missions.size()), waiter->MaxTarget());
            return done();
        }, limit);
    }
    Waiter* waiter = nullptr;
};

TEST_F(Waiters, TheNearestCounterOfAKindIsTakenAndATieKeepsTheEarlierOne) {
    struct Case {
        const char* what;
        std::vector<Vector3> counters;
        Vector3 from;
        size_t nearest;
    } cases[] = {
        {"the only one", {{5, 0, 5}}, {0, 0, 0}, 0},
        {"the second is nearer", {{5, 0, 5}, {1, 0, 1}, {3, 0, 0}}, {0, 0, 0}, 1},
        {"a tie keeps the earlier", {{2, 0, 0}, {-2, 0, 0}, {0, 0, 2}}, {0, 0, 0}, 0},
        {"height does not count", {{0, 9, 3}, {0, 0, 4}}, {0, 0, 0}, 0},
    };
    waiter->gameObject().SetActive(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        waiter->vegetableStores.clear();
        for (auto p : c.counters) waiter->vegetableStores.emplace_back(Point("Counter", nullptr, p));
        waiter->transform().SetPosition(c.from);
        waiter->InitStore();
        const Vector3 found = waiter->FindNearestVegetableStore();
        EXPECT_FLOAT_EQ(found.x, c.counters[c.nearest].x);
        EXPECT_FLOAT_EQ(found.z, c.counters[c.nearest].z);
        EXPECT_FLOAT_EQ(found.y, c.from.y) << "at the waiter's own height";
    }
}

TEST_F(Waiters, OneWaiterHiredTwiceFetchesTwoVegetablesThenAMeatServesThemAndRestsFacingTheHall) {
    Hire(waiter);
    Tesk::EventDispatcher::Instance()->Dispatch<EventDefine::OnStartGame>();
    restaurant->HireWaiter();   // once more: still one plan
    EXPECT_TRUE(waiter->Working());
    EXPECT_EQ(waiter->Info.lv, 1u);
    const auto saved = Tesk::UserData::Inventory().unlocked;
    EXPECT_TRUE(std::any_of(saved.begin(), saved.end(), [](const Tesk::ObjectData& o) {
        return o.id == "waiter_1" && o.type == ObjectType::Waiter && o.lv == 1;
    })) << "saved as owned";
    ASSERT_TRUE(Work([&] { return Resting(waiter); }, 10));

    tables[1]->AddOrder(2, 1);
    tables[3]->AddOrder(1, 0);   // a fourth dish: more than it carries
    std::vector<std::string> takenAt;
    int32_t carried = 0;
    auto noteTakes = [&] {
        const int32_t now = Stack(waiter)->CountWithIncoming();
        if (now > carried) takenAt.push_back(At(waiter, vegetableSpot->position()) ? "vegetables" : At(waiter, meatSpot->position()) ? "meat" : "elsewhere");
        carried = now;
    };
    ASSERT_TRUE(Work([&] {
        noteTakes();
        return !tables[1]->NeedRefill();
    }, 60));
    EXPECT_EQ(takenAt, (std::vector<std::string>{"vegetables", "vegetables", "meat"}));
    ASSERT_TRUE(Work([&] {
        noteTakes();
        return !tables[3]->NeedRefill();
    }, 60)) << "back for the fourth";
    EXPECT_EQ(takenAt, (std::vector<std::string>{"vegetables", "vegetables", "meat", "vegetables"})) << "one dish per unit";
    ASSERT_TRUE(Work([&] { return Resting(waiter); }, 30));
    EXPECT_TRUE(restaurant->orders.empty());
    EXPECT_EQ(Stack(waiter)->CollectedTotal(), 0);

    // Without missions it stands still at its rest point, facing the hall, its hands free.
    Steps(20);
    EXPECT_TRUE(Resting(waiter));
    Vector3 toward = center->position() - waiter->transform().position();
    toward.y = 0;
    EXPECT_GT(Vector3::Dot(waiter->transform().forward(), toward.Normalized()), 0.99f);
    EXPECT_EQ(waiter->animator->CurrentState(), Bot::IdleState);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(Waiters, AWaiterWhoseTableWasServedBySomeoneElseGoesOnWithItsNextMission) {
    // Missions for two tables, the first no longer wanting its dish, and both dishes in hand.
    Hire(waiter);
    Steps(1);
    Load(Stack(waiter), {T::Vegetable, T::Meat});
    tables[2]->AddOrder(0, 1);
    restaurant->orders.insert(restaurant->orders.begin(), {T::Vegetable, tables[0]});
    ASSERT_TRUE(Work([&] { return !tables[2]->NeedRefill(); }, 30)) << "it serves the next table instead of standing idle";
    EXPECT_TRUE(waiter->missions.empty());
    ASSERT_TRUE(Work([&] { return Resting(waiter); }, 30));
    EXPECT_EQ(Stack(waiter)->CollectedTotal(), 1) << "the dish nobody wants any more rides along";
}

TEST_F(Waiters, ADishThePlayerServesIsStruckOffTheWaitersMissionsAndItNeverWaitsAtThatTable) {
    Hire(waiter);
    Steps(1);
    tables[0]->AddOrder(1, 0);
    tables[3]->AddOrder(1, 0);
    ASSERT_TRUE(Work([&] { return waiter->missions.size() == 2; }, 2));
    Load(player, {T::Vegetable});
    player->transform().SetPosition(tables[0]->RefillPos());
    Steps(3);
    EXPECT_FALSE(tables[0]->NeedRefill());
    ASSERT_EQ(waiter->missions.size(), 1u);
    EXPECT_EQ(waiter->missions[0].table, tables[3]);
    bool stoodAtTheServedTable = false;
    ASSERT_TRUE(Work([&] {
        stoodAtTheServedTable = stoodAtTheServedTable || At(waiter, tables[0]->RefillPos());
        return !tables[3]->NeedRefill();
    }, 60));
    EXPECT_FALSE(stoodAtTheServedTable);
    EXPECT_EQ(Stack(waiter)->CountWithIncoming(), 0) << "it fetched one dish only";
}

TEST_F(Waiters, AWaiterAtItsTableWithNothingItWantsEmptiesItsHandsAtTheBinAndFetchesAgain) {
    Hire(waiter);
    Steps(1);
    Load(Stack(waiter), {T::Towel});   // a towel where its meat should be
    tables[1]->AddOrder(0, 1);
    // Every carried dish counts for a mission only if its kind matches: the towel leaves room for the meat.
    ASSERT_TRUE(Work([&] { return Stack(waiter)->CollectedTotal() == 2; }, 30));
    ASSERT_TRUE(Work([&] { return !tables[1]->NeedRefill(); }, 30));

    // Now dishes nobody asked for fill its hands, with no room left to fetch: the bin first.
    ASSERT_TRUE(Work([&] { return Resting(waiter); }, 30));
    Load(Stack(waiter), {T::Towel, T::Towel});   // full up with the one left over
    tables[2]->AddOrder(0, 1);
    ASSERT_TRUE(Work([&] { return At(waiter, bin->RefillPos()); }, 30));
    auto* hands = waiter->GetComponent<Refiller>();
    ASSERT_TRUE(Work([&] {
        hands->Throw(bin);   // what the bin does while the waiter stands at it
        return Stack(waiter)->CountWithIncoming() == 0;
    }, 10));
    ASSERT_TRUE(Work([&] { return !tables[2]->NeedRefill(); }, 60)) << "fetched again and served";
}

TEST_F(Waiters, AWaiterSavedAsHiredIsBackWhenTheRestaurantFirstRunsAndWorksOncePlayBegins) {
    ownedAtStart.push_back({"waiter_2", ObjectType::Waiter, 1, 1});
    RestartEngine();
    SetUp();
    EXPECT_FALSE(waiters[0]->gameObject().activeSelf());
    ASSERT_TRUE(waiters[1]->gameObject().activeSelf());
    EXPECT_EQ(restaurant->waiters.size(), 1u);
    EXPECT_EQ(waiters[1]->Info.lv, 1u);
    EXPECT_FALSE(waiters[1]->Working()) << "not before play begins";
    Tesk::EventDispatcher::Instance()->Dispatch<EventDefine::OnStartGame>();
    EXPECT_TRUE(waiters[1]->Working());
    tables[0]->AddOrder(1, 1);
    EXPECT_TRUE(StepUntil([&] { return !tables[0]->NeedRefill(); }, 60));
}

}  // namespace
