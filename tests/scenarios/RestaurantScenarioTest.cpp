// The shipped inn with both receptionists and region 1's cleaner, so the desk deals and rooms are
// cleaned without the player. Every guest leaving its room goes to eat, as the restaurant is the
// only service open.
//
// - Bought: on a saved game at inn level 4, the player pays the restaurant's point through the
//   joystick and the restaurant opens; then pays the first waiter's hire point, and that waiter
//   serves the next meal ordered on its own, while the second waiter's point waits for region 3.
// - By hand: with the restaurant owned, the first guest to order is served by the player through
//   the joystick: the dishes at the counters, then the table; the guest eats, pays 100 onto its
//   table's pile 5 s later, and the player takes the pile.
// - With both waiters hired in an earlier session and the player standing aside, 30 minutes of
//   play: every meal ordered is served within MealBound, and no waiter is without a mission while
//   a dish is listed for nobody.
#include <algorithm>
#include <string>
#include <vector>

#include "InnScenario.h"
#include "app/UserData.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "game/EventDefine.h"
#include "game/guests/Customer.h"
#include "game/progression/TutorialCamFollow.h"
#include "game/staff/Waiter.h"
#include "game/map/MapCtrl.h"
#include "game/supplies/RefillCollector.h"
#include "game/facilities/Restaurant.h"
#include "game/facilities/ShokuTable.h"
#include "game/cash/SortMoneyInContainer.h"
#include "tesk/EventDispatcherExtension.h"

using namespace engine;
using namespace Halvane::Brumalo;

namespace {

constexpr float PlaySeconds = 30 * 60;
constexpr float MealBound = 90;   // seconds from the order to its last dish

// When each table ordered, when its last dish arrived and who brought that dish.
struct MealLog : Component {
    struct Meal {
        const ShokuTable* table;
        double ordered;
        double served = -1;
        const Waiter* lastServer = nullptr;   // none: the player
    };
    std::vector<Meal> meals;
    void OnCreate() override {
        Tesk::EventDispatcherExtension::AddListener(this, &MealLog::Ordered);
        Tesk::EventDispatcherExtension::AddListener(this, &MealLog::Served);
    }
    void Ordered(const EventDefine::HaveOrder& e) { meals.push_back({e.table.Get(), Time::time()}); }
    void Served(const EventDefine::ServedOrder& e) {
        for (auto& meal : meals)
            if (meal.table == e.table.Get() && meal.served < 0 && !e.table->NeedRefill()) {
                meal.served = Time::time();
                meal.lastServer = e.waiter.Get();
            }
    }
};

class RestaurantScenario : public InnScenario {
protected:
    // The desk's staff, region 1's rooms and cleaner, and `owned`.
    void Start(std::vector<Tesk::ObjectData> owned) {
        for (const char* id : {"room_1_2", "room_1_3", "room_1_4"}) owned.push_back({id, ObjectType::Room, 1, 1});
        for (const char* id : {"receptionist_1", "receptionist_2"}) owned.push_back({id, ObjectType::Receptionist, 1, 1});
        owned.push_back({"cleaner_1", ObjectType::Cleaner, 1, 1});
        StartInn(owned);
        meals = SceneNow().CreateObject("MealLog")->AddComponent<MealLog>();
        restaurant = World().FindObjectOfType<Restaurant>(true);
        ASSERT_TRUE(restaurant && player && player->joystick);
    }
    Vector3 Spot(const char* path) { return SceneNow().Find(path)->transform().position(); }
    // Stands on the point until it is paid and gone.
    void Pay(const char* what, const char* path) {
        SCOPED_TRACE(what);
        auto* point = SceneNow().Find(path);
        ASSERT_NE(point, nullptr);
        // The tour shows what opened and the new point first; the player walks once it is over.
        auto* tour = TutorialCamFollow::Instance();
        ASSERT_TRUE(StepUntil([&] {
            return point->activeSelf() && player->Moveable() && (!tour || (!tour->isBusy && tour->waitToShows.empty()));
        }, 30)) << "the point shows";
        Walk(what, point->transform().position());
        ASSERT_TRUE(StepUntil([&] { return !point->activeSelf(); }, 30)) << "paid standing there";
    }
    // Dishes of `kind` on the player's stack, and those flying onto it from the counter of that kind.
    int32_t Carried(RefillObjectType kind) const {
        const auto* hands = player->GetComponent<RefillCollector>();
        const auto landed = std::count_if(hands->collecteds.begin(), hands->collecteds.end(),
                                          [kind](const auto& item) { return item && item->Type() == kind; });
        return static_cast<int32_t>(landed) + hands->CountWithIncoming() - hands->CollectedTotal();
    }
    // Walks to the counter by the joystick and lets go of it once `count` dishes of `kind` are taken,
    // as a person does who stops on the way in when the hands are full enough.
    void Fetch(const char* what, const char* counter, RefillObjectType kind, int32_t count) {
        SCOPED_TRACE(what);
        frontend::PilotSettings settings;
        settings.arriveRadius = 0.3f;
        frontend::JoystickPilot pilot(*player, *player->joystick, settings);
        pilot.GoTo(Spot(counter), WalkTimeLimit);
        while (Carried(kind) < count && pilot.Update() == frontend::PilotState::Walking) Step();
        player->joystick->Release();
        ASSERT_NE(pilot.State(), frontend::PilotState::Failed) << pilot.Failure();
        ASSERT_TRUE(StepUntil([&] { return Carried(kind) >= count; }, 10)) << "dishes taken";
        EXPECT_EQ(Carried(kind), count);
        std::printf("[ pilot    ] %s: %.2f s, walked %.2f m\n", what, pilot.Seconds(), pilot.Walked());
    }
    static bool Owned(const std::string& id) {
        const auto inventory = Tesk::UserData::Inventory();
        return std::any_of(inventory.unlocked.begin(), inventory.unlocked.end(), [&id](const auto& o) { return o.id == id; });
    }

    MealLog* meals = nullptr;
    Restaurant* restaurant = nullptr;
};

TEST_F(RestaurantScenario, BoughtAtItsPointTheRestaurantOpensAndAWaiterHiredAtItsPointServesTheNextMeal) {
    Start({});
    ASSERT_FALSE(restaurant->gameObject().activeSelf());
    Tesk::UserData::SetSakuraLevel(4);
    Tesk::UserData::SetCash(20000, false);

    Pay("the restaurant's point", "UpgradeCtrl/Restaurant");
    EXPECT_TRUE(restaurant->IsActiveAndEnabled());
    EXPECT_TRUE(Owned("restaurant"));
    auto* map = World().FindObjectOfType<MapCtrl>();
    EXPECT_NE(std::find(map->servableServices.begin(), map->servableServices.end(), Service::Restaurant), map->servableServices.end());
    EXPECT_GE(restaurant->WaitingPosAmount(), Restaurant::MinWaitingPosAmount);

    Pay("the first waiter's hire point", "restaurant/HirePoints/Waiter1");
    auto* waiter = SceneNow().Find("restaurant/waiter_1")->GetComponent<Waiter>();
    ASSERT_TRUE(waiter->IsActiveAndEnabled());
    EXPECT_TRUE(waiter->Working());
    EXPECT_EQ(waiter->Info.lv, 1u);
    EXPECT_TRUE(Owned("waiter_1"));
    EXPECT_EQ(restaurant->waiters.size(), 1u);
    EXPECT_FALSE(SceneNow().Find("restaurant/HirePoints/Waiter2")->activeSelf()) << "the second waiter waits for region 3";

    // The player steps aside; the next meal ordered is brought by the waiter alone.
    Walk("aside", Spot("restaurant/Center") + Vector3{0, 0, -9});
    const size_t before = meals->meals.size();
    ASSERT_TRUE(StepUntil([&] { return meals->meals.size() > before && meals->meals[before].served >= 0; }, 300))
        << "a guest orders and the waiter serves it";
    EXPECT_EQ(meals->meals[before].lastServer, waiter);
    std::printf("[ meals    ] the hired waiter served its first meal %.1f s after the order\n",
                meals->meals[before].served - meals->meals[before].ordered);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(RestaurantScenario, ThePlayerFetchesTheDishesServesTheFirstDinerAndTakesTheHundredItPaid) {
    Start({{"restaurant", ObjectType::Restaurant, 1, 1}});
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

    Fetch("at the vegetable counter", "restaurant/VegetableCounter/CollectPos", RefillObjectType::Vegetable, vegetables);
    if (meat > 0) Fetch("at the meat counter", "restaurant/MeatCounter/CollectPos", RefillObjectType::Meat, meat);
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
    Start({{"restaurant", ObjectType::Restaurant, 1, 1}, {"waiter_1", ObjectType::Waiter, 1, 1}, {"waiter_2", ObjectType::Waiter, 1, 1}});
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
    EXPECT_GT(served, 60) << "a meal every half minute at least, at the pace one cleaner frees the rooms";
    EXPECT_LT(longest, MealBound);
    EXPECT_LE(longestIdle, 2) << "a waiter without a mission takes a listed dish within a frame";
    EXPECT_GE(paid + 4 * Customer::MealFee, static_cast<uint64_t>(served) * Customer::MealFee) << "every meal served pays (the last ones within 5 s)";
    EXPECT_LE(paid, static_cast<uint64_t>(served) * Customer::MealFee);
    EXPECT_LT(HorizontalDistance(player->transform().position(), playerAt), 0.01f) << "without the player";
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

}  // namespace
