// The shipped inn with its restaurant owned (and both receptionists, so the desk deals without the
// player; the test stands in for the cleaners hired later, cleaning every dirty room at once).
// Every guest leaving its room goes to eat, as the restaurant is the only service open.
//
// - By hand: the first guest to order is served by the player through the joystick: the dishes
//   at the counters, then the table; the guest eats, pays 100 onto its table's pile 5 s later, and
//   the player takes the pile.
// - With both waiters hired in an earlier session and the player standing aside, 30 minutes of
//   play: every meal ordered is served within MealBound, and no waiter is without a mission while
//   a dish is listed for nobody.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "app/UserData.h"
#include "app/UserDataProgress.h"
#include "engine/Prefs.h"
#include "engine/SceneFile.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "frontend/headless/JoystickPilot.h"
#include "game/EventDefine.h"
#include "game/guests/Customer.h"
#include "game/guests/CustomerManager.h"
#include "game/staff/Waiter.h"
#include "game/world/PlayerInputCtrl.h"
#include "game/world/RefillByDuration.h"
#include "game/world/RefillCollector.h"
#include "game/world/Restaurant.h"
#include "game/world/Room.h"
#include "game/world/ShokuTable.h"
#include "game/world/SortMoneyInContainer.h"
#include "tesk/EventDispatcher.h"
#include "tesk/EventDispatcherExtension.h"

using namespace engine;
using namespace Halvane::Brumalo;
using frontend::JoystickPilot;
using frontend::PilotState;

namespace {

constexpr float PlaySeconds = 30 * 60;
constexpr float MealBound = 90;   // seconds from the order to its last dish

// When each table ordered and when its last dish arrived.
struct MealLog : Component {
    struct Meal {
        const ShokuTable* table;
        double ordered;
        double served = -1;
    };
    std::vector<Meal> meals;
    void OnCreate() override {
        Tesk::EventDispatcherExtension::AddListener(this, &MealLog::Ordered);
        Tesk::EventDispatcherExtension::AddListener(this, &MealLog::Served);
    }
    void Ordered(const EventDefine::HaveOrder& e) { meals.push_back({e.table.Get(), Time::time()}); }
    void Served(const EventDefine::ServedOrder& e) {
        for (auto& meal : meals)
            if (meal.table == e.table.Get() && meal.served < 0 && !e.table->NeedRefill()) meal.served = Time::time();
    }
};

class RestaurantScenario : public TestWorld {
protected:
    void Start(bool withWaiters) {
        Prefs::UseInMemory();
        Tesk::UserDataProgress::Bind();
        auto inventory = Tesk::UserData::Inventory();
        for (const char* id : {"room_1_2", "room_1_3", "room_1_4"}) inventory.SaveItem({id, ObjectType::Room, 1, 1}, false);
        for (const char* id : {"receptionist_1", "receptionist_2"}) inventory.SaveItem({id, ObjectType::Receptionist, 1, 1}, false);
        inventory.SaveItem({"restaurant", ObjectType::Restaurant, 1, 1}, false);
        if (withWaiters)
            for (const char* id : {"waiter_1", "waiter_2"}) inventory.SaveItem({id, ObjectType::Waiter, 1, 1}, false);
        inventory.Save();
        SceneFile::LoadScene("Inn");
        Frames(1);
        meals = SceneNow().CreateObject("MealLog")->AddComponent<MealLog>();
        Tesk::EventDispatcher::Instance()->Dispatch<EventDefine::OnStartGame>();
        restaurant = World().FindObjectOfType<Restaurant>();
        player = World().FindObjectOfType<PlayerInputCtrl>();
        rooms = World().FindObjectsOfType<Room>();
        ASSERT_TRUE(restaurant && player && player->joystick);
        ASSERT_EQ(rooms.size(), 4u);
    }

    void Step() {
        World().Step(Time::fixedDeltaTime());
        for (auto* room : rooms)
            if (room->RefillTarget())
                for (auto& object : room->refillableObjects) object->OnCompleted();   // the cleaners' work
    }
    template <class F> bool StepUntil(F&& done, float limit) {
        const double until = Time::time() + limit;
        while (!done()) {
            if (Time::time() > until) return false;
            Step();
        }
        return true;
    }
    void Walk(const char* what, Vector3 to, float radius = 0.3f) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(StepUntil([&] { return player->Moveable(); }, 60)) << "the player stays held";
        frontend::PilotSettings settings;
        settings.arriveRadius = radius;
        JoystickPilot pilot(*player, *player->joystick, settings);
        GoTo(pilot, to);
        std::printf("[ pilot    ] %s: %.2f s, walked %.2f m\n", what, pilot.Seconds(), pilot.Walked());
    }
    void GoTo(JoystickPilot& pilot, Vector3 to) {
        pilot.GoTo(to, 40);
        while (pilot.Update() == PilotState::Walking) Step();
        ASSERT_EQ(pilot.State(), PilotState::Arrived) << pilot.Failure();
    }
    Vector3 Spot(const char* path) { return SceneNow().Find(path)->transform().position(); }

    MealLog* meals = nullptr;
    Restaurant* restaurant = nullptr;
    PlayerInputCtrl* player = nullptr;
    std::vector<Room*> rooms;
};

TEST_F(RestaurantScenario, ThePlayerFetchesTheDishesServesTheFirstDinerAndTakesTheHundredItPaid) {
    Start(false);
    ShokuTable* table = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        for (auto& t : restaurant->tables)
            if (t->NeedRefill()) table = t.Get();
        return table != nullptr;
    }, 120)) << "a guest sits down and orders";
    Ref<Customer> diner = table->usedCustomer;
    ASSERT_TRUE(diner);
    const int32_t vegetables = table->Vegetables(), meat = table->Meat();
    std::printf("[ order    ] %s: %d vegetable, %d meat\n", table->name().c_str(), vegetables, meat);
    EXPECT_TRUE(table->orderCanvas->activeSelf()) << "its bubble shows the order";

    auto* hands = player->GetComponent<RefillCollector>();
    auto carried = [hands](RefillObjectType kind) {
        return std::count_if(hands->collecteds.begin(), hands->collecteds.end(), [kind](const auto& item) { return item && item->Type() == kind; });
    };
    Walk("to the vegetable counter", Spot("restaurant/VegetableCounter/CollectPos"));
    ASSERT_TRUE(StepUntil([&] { return carried(RefillObjectType::Vegetable) >= vegetables; }, 10)) << "vegetables taken";
    if (meat > 0) {
        Walk("to the meat counter", Spot("restaurant/MeatCounter/CollectPos"));
        ASSERT_TRUE(StepUntil([&] { return carried(RefillObjectType::Meat) >= meat; }, 10)) << "meat taken";
    }
    Walk("to the table", table->RefillPos());
    ASSERT_TRUE(StepUntil([&] { return !table->NeedRefill(); }, 3)) << "every dish served standing there";
    EXPECT_FALSE(table->orderCanvas->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return diner->animator->CurrentState() == Customer::EatState; }, 1)) << "it eats";

    auto* pile = table->moneyContainer.Get();
    ASSERT_NE(pile, nullptr);
    ASSERT_TRUE(StepUntil([&] { return pile->cashTotal == Customer::MealFee; }, Customer::UseTime + 0.5f)) << "it pays onto its table";
    EXPECT_EQ(diner->Doing(), ActionDoing::GoingHome);
    const uint64_t before = Tesk::UserData::CurrentCash();
    auto* volume = pile->GetComponent<BoxCollider>();
    Walk("onto the table's pile", volume->transform().TransformPoint(volume->center), 0.4f);
    ASSERT_TRUE(StepUntil([&] { return pile->cashTotal == 0; }, 2));
    EXPECT_EQ(Tesk::UserData::CurrentCash(), before + Customer::MealFee);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(RestaurantScenario, TwoWaitersServeEveryMealWithinTheBoundForHalfAnHourAndNoneIdlesWhileADishIsListed) {
    Start(true);
    ASSERT_EQ(restaurant->waiters.size(), 2u);
    std::vector<Waiter*> staff;
    for (auto& w : restaurant->waiters) staff.push_back(w.Get());
    const Vector3 playerAt = player->transform().position();

    int idleFrames = 0, longestIdle = 0;   // frames a dish was listed while some waiter had no mission
    const double end = Time::time() + PlaySeconds;
    while (Time::time() < end) {
        Step();
        const bool someoneFree = std::any_of(staff.begin(), staff.end(), [](Waiter* w) { return w->missions.empty(); });
        idleFrames = !restaurant->orders.empty() && someoneFree ? idleFrames + 1 : 0;
        longestIdle = std::max(longestIdle, idleFrames);
    }

    double longest = 0, total = 0;
    int served = 0, open = 0;
    for (auto& meal : meals->meals) {
        if (meal.served < 0) {
            ++open;
            EXPECT_LT(Time::time() - meal.ordered, MealBound) << "a meal ordered at " << meal.ordered << " s is still not served";
            continue;
        }
        ++served;
        total += meal.served - meal.ordered;
        longest = std::max(longest, meal.served - meal.ordered);
    }
    uint64_t paid = 0;
    for (auto& table : restaurant->tables) paid += table->moneyContainer->cashTotal;
    std::printf("[ meals    ] %d served in %.0f s (%d still open), order to last dish: mean %.1f s, longest %.1f s; %llu paid\n",
                served, PlaySeconds, open, served ? total / served : 0.0, longest, static_cast<unsigned long long>(paid));
    EXPECT_GT(served, 100);
    EXPECT_LT(longest, MealBound);
    EXPECT_LE(longestIdle, 2) << "a waiter without a mission takes a listed dish within a frame";
    EXPECT_GE(paid + 4 * Customer::MealFee, static_cast<uint64_t>(served) * Customer::MealFee) << "every meal served pays (the last ones within 5 s)";
    EXPECT_LE(paid, static_cast<uint64_t>(served) * Customer::MealFee);
    EXPECT_LT(HorizontalDistance(player->transform().position(), playerAt), 0.01f) << "without the player";
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

}  // namespace
