// The restaurant's own rules: which table a guest gets, where guests wait, what an order lists and
// shows, which unit a served dish strikes off, and a table that stops needing food.
#include <functional>
#include <string>
#include <vector>

#include "game/facilities/RestaurantTestWorld.h"
#include "engine/Time.h"
#include "game/cash/SortMoneyInContainer.h"

using namespace RestaurantTesting;
using T = RefillObjectType;

namespace {

// Plays guests, dishes and waiters against the fixture's four tables and six waiting spots, and
// reads the outcome from public state such as the order list, the waiters' missions and the
// table's order bubble. Where a rule has several cases, they sit in a list that ForEach runs one
// by one, each in a rebuilt world. Guests come in through Diner, which sends them as the map
// would, and a few steps then let the restaurant seat them. The last test follows one meal from
// the seat to the payment.
class RestaurantRules : public RestaurantWorld {
protected:
    // Runs each case in a fresh world.
    template <class Case, class F> void ForEach(const std::vector<Case>& cases, F&& run) {
        // The restart replaces every object, so a case may use tables, waiters and restaurant only
        // inside the callback, where they name the new world. SetUp has already run once before
        // the test body; running it again works because it clears those lists first, which keeps
        // table indices starting at 0.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            RestartEngine();
            SetUp();
            run(c);
        }
    }
    int SeatedAt(const Customer* guest) const { return guest->usingTable ? TableIndex(guest->usingTable.Get()) : -1; }
};

// The order of use is a queue: a freed table goes behind the ones still free. With tables 2 and 3
// taken, the first guest gets 0; 0 is then freed behind 1, so the second guest gets 1; 1 is freed
// behind 0, so the third gets 0 again.
TEST_F(RestaurantRules, AGuestSitsAtTheFirstFreeTableWhichThenGoesLastSoTablesAreUsedInTurn) {
    struct Case {
        std::string what;
        std::vector<int> taken;   // tables in use before the first guest
        // Before each guest is sent: the table freed then (-1: none).
        std::vector<int> freed;
        std::vector<int> seatedAt;   // -1: still waiting
    };
    ForEach(std::vector<Case>{
                {"all free", {}, {-1, -1, -1}, {0, 1, 2}},
                {"the first two taken", {0, 1}, {-1, -1}, {2, 3}},
                {"two free tables alternate", {2, 3}, {-1, 0, 1}, {0, 1, 0}},
                {"none free: the guest waits for one", {0, 1, 2, 3}, {-1}, {-1}},
            },
            [&](const Case& c) {
                for (int t : c.taken) tables[t]->SetUsing(true);
                std::vector<Customer*> guests;
                for (size_t i = 0; i < c.freed.size(); ++i) {
                    // The table is freed before the guest is sent, so it is already back in the
                    // queue when the guest asks.
                    if (c.freed[i] >= 0) tables[c.freed[i]]->SetTableFree();
                    guests.push_back(Diner());
                    Steps(2);
                }
                // Seats are read only after the last guest was sent. A guest keeps its usingTable
                // when the table is freed, which is why both the first and the third guest of the
                // alternating case are expected at 0.
                for (size_t i = 0; i < guests.size(); ++i) EXPECT_EQ(SeatedAt(guests[i]), c.seatedAt[i]) << "guest " << i;
                // Only the case with no free table goes on from here, with its single guest still
                // waiting.
                if (c.seatedAt.back() >= 0) return;
                tables[2]->SetTableFree();
                Steps(2);
                EXPECT_EQ(SeatedAt(guests.back()), 2) << "seated as soon as a table is free";
                EXPECT_FALSE(guests.back()->isWaiting);
            });
}

TEST_F(RestaurantRules, GuestsKeepTheSpotTheyTookAndASpotFreedInTheMiddleIsGivenOutLast) {
    for (auto* table : tables) table->SetUsing(true);   // nobody is seated yet
    // Repeats the fixture's layout of waiting spots: spot 0 at x = -10, spot 1 at -8.8, spot 5 at
    // -4. The two must change together.
    auto spot = [](int i) { return Vector3{-10 + 1.2f * i, 0, 5}; };
    // Compares where the guest is heading, not where it stands, so a spot can be checked right
    // after Diner without stepping the world.
    auto standsOn = [](const Customer* g, Vector3 p) { return engine::HorizontalDistance(g->destination, p) < 0.01f; };
    std::vector<Customer*> line;
    for (int i = 0; i < 3; ++i) line.push_back(Diner());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(standsOn(line[i], spot(i)));

    // Leaves a gap in the middle of the line, with spots 0 and 2 still held.
    restaurant->DeleteCustomerFromWaitingQueue(line[1]);   // the VIP's eviction
    std::vector<int> newcomers;
    for (int i = 0; i < 4; ++i) {
        Customer* g = Diner();
        // A newcomer sent to none of the six spots adds nothing, so the list comes out shorter and
        // the comparison below fails.
        for (int s = 0; s < 6; ++s)
            if (standsOn(g, spot(s))) newcomers.push_back(s);
    }
    EXPECT_EQ(newcomers, (std::vector<int>{3, 4, 5, 1})) << "the first spot nobody stands on, the freed one last";
    // Two of the first three guests and four newcomers make six. The request is made directly
    // because Diner itself expects the guest to be accepted.
    EXPECT_FALSE(restaurant->ProcessCustomerHaveMealRequest(Guest())) << "six wait: the area is full";

    tables[0]->SetTableFree();
    Steps(2);
    EXPECT_EQ(SeatedAt(line[0]), 0);
    // The guest who has waited longest got the table, which takes it off the waiting list: six
    // less one.
    ASSERT_EQ(restaurant->waitingCustomers.size(), 5u);
    EXPECT_TRUE(standsOn(line[2], spot(2))) << "nobody moves up";
    EXPECT_TRUE(standsOn(Diner(), spot(0))) << "the seated guest's spot is given out last";
}

TEST_F(RestaurantRules, AnOrderListsOneUnitPerDishVegetablesFirstAndItsBubbleShowsWhatIsStillWanted) {
    struct Case {
        std::string what;
        int32_t vegetables, meat;
        std::vector<T> listed;
        std::string vegetableLine, meatLine;   // "": hidden
        T needs;
    };
    ForEach(std::vector<Case>{
                {"2 vegetables and 1 meat", 2, 1, {T::Vegetable, T::Vegetable, T::Meat}, "x2", "x1", T::FoodBoth},
                {"a single vegetable", 1, 0, {T::Vegetable}, "x1", "", T::Vegetable},
                {"1 vegetable and 3 meat", 1, 3, {T::Vegetable, T::Meat, T::Meat, T::Meat}, "x1", "x3", T::FoodBoth},
            },
            [&](const Case& c) {
                ShokuTable* table = tables[1];
                // One call fills both sides: the table's own counts, which the bubble shows, and
                // one entry per dish in the restaurant's list.
                table->AddOrder(c.vegetables, c.meat);
                std::vector<T> listed;
                for (auto& order : restaurant->orders) {
                    EXPECT_EQ(order.table, table);
                    listed.push_back(order.foodType);
                }
                EXPECT_EQ(listed, c.listed);
                EXPECT_TRUE(table->orderCanvas->activeSelf());
                EXPECT_TRUE(table->capsuleCollider->enabled()) << "the serving zone opens";
                EXPECT_EQ(table->NeedObjectType(), c.needs);
                // A hidden line reads as an empty string whatever text its label still holds.
                auto line = [](const engine::Ref<engine::SceneObject>& o, const engine::Ref<engine::ui::Label>& text) {
                    return o->activeSelf() ? text->text : std::string();
                };
                EXPECT_EQ(line(table->vegetableOrder, table->vegetableAmountTxt), c.vegetableLine);
                EXPECT_EQ(line(table->meatOrder, table->meatAmountTxt), c.meatLine);

                table->Fill(T::Vegetable, nullptr);   // the player brings one
                // A dish served at the table also leaves the restaurant's list: with 1 vegetable
                // and 3 meat, four entries become three and the vegetable line goes dark.
                EXPECT_EQ(restaurant->orders.size(), c.listed.size() - 1);
                EXPECT_EQ(table->vegetableOrder->activeSelf(), c.vegetables > 1);
                if (c.vegetables > 1) {
                    EXPECT_EQ(table->vegetableAmountTxt->text, "x" + std::to_string(c.vegetables - 1));
                }
                // With two vegetables ordered this is the second one and brings the count to 0.
                // With one ordered it is one too many, and the count has to stay at 0 instead of
                // falling to -1.
                table->Fill(T::Vegetable, nullptr);
                EXPECT_EQ(table->Vegetables(), std::max(0, c.vegetables - 2)) << "a dish not wanted is refused";
            });
}

// The search goes from the most specific holder to the least. In the second case no vegetable is
// listed any more and both waiters carry one as a mission, so the player's dish strikes off the
// first waiter's and leaves the second's.
TEST_F(RestaurantRules, ADishServedStrikesOffTheServersOwnMissionElseTheFirstListedUnitElseAWaitersMission) {
    struct Case {
        std::string what;
        std::vector<T> listed, first, second;   // all at table 0
        int servedBy;                           // 0: the player, 1 or 2: a waiter
        std::vector<T> listedAfter, firstAfter, secondAfter;
    };
    const T V = T::Vegetable, M = T::Meat;
    ForEach(std::vector<Case>{
                {"the player's, still listed", {M, V, V}, {V}, {}, 0, {M, V}, {V}, {}},
                {"the player's, given to the first waiter", {M}, {V}, {V}, 0, {M}, {}, {V}},
                {"the player's, given to the second waiter only", {M}, {M}, {V}, 0, {M}, {M}, {}},
                {"a waiter's own", {V}, {V}, {V}, 2, {V}, {V}, {}},
                {"a waiter's, for no mission of its own", {V}, {M}, {}, 1, {}, {M}, {}},
            },
            [&](const Case& c) {
                // Every unit belongs to table 0, so only its kind and its holder decide which one
                // goes.
                auto units = [&](const std::vector<T>& kinds) {
                    std::vector<FoodOrder> made;
                    for (T kind : kinds) made.push_back({kind, tables[0]});
                    return made;
                };
                auto kinds = [](const std::vector<FoodOrder>& units) {
                    std::vector<T> made;
                    for (auto& u : units) made.push_back(u.foodType);
                    return made;
                };
                // The list is set directly, without hiring, so the waiters stay switched off and
                // cannot change their missions, and their search order is fixed.
                restaurant->waiters = {waiters[0], waiters[1]};
                restaurant->orders = units(c.listed);
                waiters[0]->missions = units(c.first);
                waiters[1]->missions = units(c.second);
                // A null server stands for the player, who has no missions.
                Waiter* server = c.servedBy == 0 ? nullptr : waiters[c.servedBy - 1];
                restaurant->DeleteOrderFromList({tables[0], V, server});
                EXPECT_EQ(kinds(restaurant->orders), c.listedAfter);
                EXPECT_EQ(kinds(waiters[0]->missions), c.firstAfter);
                EXPECT_EQ(kinds(waiters[1]->missions), c.secondAfter);
            });
}

TEST_F(RestaurantRules, AfterTheLastDishTheGuestEatsAndPaysAHundredOntoItsTableWhichIsFreeFiveSecondsLater) {
    // The fixture's player only carries; this component is added so that it also hands dishes
    // over.
    player->gameObject().AddComponent<Refiller>();
    Customer* guest = Diner();
    ASSERT_TRUE(StepUntil([&] { return guest->usingTable && guest->usingTable->NeedRefill(); }, 20)) << "seated, ordered";
    ShokuTable* table = guest->usingTable.Get();
    const int32_t dishes = table->Vegetables() + table->Meat();
    // The guest's order is drawn at random, so the player's stack is built from what the table
    // really asks for.
    std::vector<T> order(table->Vegetables(), T::Vegetable);
    order.insert(order.end(), table->Meat(), T::Meat);
    Load(player, order);
    player->transform().SetPosition(table->RefillPos());
    // One step for each dish and two to spare, so an order of three gets five steps.
    Steps(dishes + 2);
    EXPECT_FALSE(table->NeedRefill()) << "one dish a step while the player stands there";
    EXPECT_TRUE(restaurant->orders.empty());
    EXPECT_FALSE(table->orderCanvas->activeSelf());
    EXPECT_FALSE(table->capsuleCollider->enabled());
    EXPECT_TRUE(table->Using());
    Steps(2);
    EXPECT_EQ(guest->animator->CurrentState(), Customer::EatState);

    // Stops just short of the wait, and the next call passes it: 4.8 s, then 5.2 s. The margin
    // also has to cover the few steps already spent since the last dish.
    StepSeconds(ShokuTable::FreeAfter - 0.2f);
    EXPECT_TRUE(table->Using());
    // The money comes with the freeing of the table, not with the last dish.
    EXPECT_EQ(table->moneyContainer->cashTotal, 0u);
    StepSeconds(0.4f);
    EXPECT_FALSE(table->Using());
    EXPECT_EQ(table->moneyContainer->cashTotal, Customer::MealFee);
    EXPECT_EQ(guest->Doing(), ActionDoing::GoingHome);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

}  // namespace
