// Where the map sends a guest: its own area's line, else the first neighbour in order that takes
// it; the VIP guest's bath rules; the restaurant; the servable list and the draw over it.
#include <algorithm>
#include <array>
#include <map>
#include <ostream>
#include <string>
#include <tuple>

#include "game/map/MapTestWorld.h"

namespace MapTesting {
namespace {

// Open leaves a facility as MakeArea built it, with nobody waiting; Off deactivates its object;
// Full puts three other guests into its line.
enum class Line { Open, Off, Full };

// One routing situation, run once for toilets and once for baths. Regions count from 1 but lines,
// like the map's areas, from 0, so lines[2] is region 3. In OwnFullSkipsRefusingNeighbours region
// 1 is full, 2 off and 3 full, which leaves region 4.
struct RouteCase {
    const char* name;
    std::vector<uint32_t> neighbours;      // of region 1, where the guest stays
    std::array<Line, 4> lines;             // regions 1..4
    bool emptyEntry3 = false;              // the map's entry for region 3 is unset
    uint32_t expectedRegion = 0;           // 0: nowhere
};

// EmptyEntrySkipped keeps region 3's line open, so the unset map entry alone sends the guest on to
// region 4. Ids 0 and 9 name no area of the four-area map, and the search has to pass over them to
// reach 2.
const RouteCase routeCases[] = {
    {"OwnAreaFirst", {2, 3}, {Line::Open, Line::Open, Line::Open, Line::Open}, false, 1},
    {"OwnOffTakesFirstNeighbourInListOrder", {3, 2}, {Line::Off, Line::Open, Line::Open, Line::Open}, false, 3},
    {"OwnFullSkipsRefusingNeighbours", {2, 3, 4}, {Line::Full, Line::Off, Line::Full, Line::Open}, false, 4},
    {"ZeroAndOutOfRangeRegionsSkipped", {0, 9, 2}, {Line::Off, Line::Open, Line::Open, Line::Open}, false, 2},
    {"EmptyEntrySkipped", {3, 4}, {Line::Off, Line::Open, Line::Open, Line::Open}, true, 4},
    {"NobodyTakesTheGuest", {2, 3, 4}, {Line::Full, Line::Off, Line::Full, Line::Off}, false, 0},
    {"NoNeighbours", {}, {Line::Off, Line::Open, Line::Open, Line::Open}, false, 0},
};

using RouteParam = std::tuple<RouteCase, Service>;

// Used by both the printer and the suite's name generator. GoogleTest wants letters, digits and
// underscores in these names, hence case names without spaces.
std::string RouteName(const RouteParam& param) {
    return std::string(std::get<0>(param).name) + "_" + std::string(NameOf(std::get<1>(param)));
}
// Printed by name: the case holds vectors, whose bytes would put heap addresses in the test names.
void PrintTo(const RouteParam& param, std::ostream* os) { *os << RouteName(param); }

// Builds a map of four areas for the routing tests. MapVip and MapRestaurant reuse its builders
// from plain TEST_F tests, which must not call GetParam because they have no parameter.
class MapRouting : public MapWorld, public ::testing::WithParamInterface<RouteParam> {
protected:
    MapCtrl* map = nullptr;
    // Index r - 1 holds region r. The objects belong to the engine's world, so after RestartEngine
    // this list must be cleared before BuildMap appends to it again.
    std::vector<AreaParts> parts;

    // Adds regions in order, so that parts and map->areas share their indexes. Region 1 alone gets
    // neighbours, since the guests under test stay there.
    void BuildMap(const std::vector<uint32_t>& neighboursOf1) {
        map = Make("Map")->AddComponent<MapCtrl>();
        for (uint32_t r = 1; r <= 4; ++r) {
            parts.push_back(MakeArea(r, r == 1 ? neighboursOf1 : std::vector<uint32_t>{}));
            map->areas.emplace_back(parts.back().area);
        }
        Frames(1);
    }
    // Fills the line of one facility with other guests, or switches it off.
    void SetLine(size_t index, Line line, Service service) {
        engine::Component* facility = service == Service::Onsen ? static_cast<engine::Component*>(parts[index].onsen)
                                                                : static_cast<engine::Component*>(parts[index].wc);
        if (line == Line::Off) facility->gameObject().SetActive(false);
        if (line != Line::Full) return;
        // Three matches the waiting places MakeArea gives a bath and a toilet block; with a
        // different number there, Full would leave room in the line or overfill it.
        for (int i = 0; i < 3; ++i) {
            auto* other = Guest(parts[index].rooms[0], "Other");
            service == Service::Onsen ? parts[index].onsen->GetWaitingSlot(other) : parts[index].wc->GetWaitingSlot(other);
        }
    }
    static bool InLine(const std::vector<engine::Ref<Customer>>& line, const Customer* guest) {
        return std::any_of(line.begin(), line.end(), [guest](const engine::Ref<Customer>& c) { return c.Get() == guest; });
    }
    bool InLine(size_t index, Service service, const Customer* guest) const {
        return service == Service::Onsen ? InLine(parts[index].onsen->waitingCustomers, guest)
                                         : InLine(parts[index].wc->waitingCustomers, guest);
    }
};

TEST_P(MapRouting, SendsTheGuestToTheFirstLineThatTakesIt) {
    const auto& [c, service] = GetParam();
    BuildMap(c.neighbours);
    // Region 3's parts still exist, so its line can be set and checked like the others.
    if (c.emptyEntry3) map->areas[2] = {};
    for (size_t i = 0; i < 4; ++i) SetLine(i, c.lines[i], service);
    // With a single servable service the draw has one possible outcome, so the case tests the
    // routing and not chance.
    map->servableServices = {service};
    auto* guest = Guest(parts[0].rooms[0]);

    Service answer = map->ArrangeCustomerToService(guest);

    // An expectedRegion of 0 equals no i + 1, so a guest that nobody takes must be missing from
    // all four lines.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(InLine(i, service, guest), i + 1 == c.expectedRegion) << "region " << i + 1;
    if (c.expectedRegion == 0) {
        EXPECT_EQ(answer, Service::None);
        EXPECT_EQ(guest->usingService, Service::None);
        return;
    }
    EXPECT_EQ(answer, service);
    EXPECT_EQ(guest->usingService, service);
    EXPECT_TRUE(guest->isWaiting);
    const auto& to = parts[c.expectedRegion - 1];
    auto* center = service == Service::Onsen ? to.onsen->center.Get() : to.wc->center.Get();
    auto& places = service == Service::Onsen ? to.onsen->waitingForSlotPoss : to.wc->waitingForToiletPoss;
    EXPECT_EQ(guest->lookTarget.Get(), center);
    EXPECT_EQ(guest->destination, places[0]->position());   // the neighbours' lines were empty
}

// Seven cases times two services make 14 tests.
INSTANTIATE_TEST_SUITE_P(Lines, MapRouting,
                         ::testing::Combine(::testing::ValuesIn(routeCases), ::testing::Values(Service::Toilet, Service::Onsen)),
                         [](const auto& info) { return RouteName(info.param); });

class MapVip : public MapRouting {};

TEST_F(MapVip, OnlyBathesAndOnlyOnceABathIsServable) {
    BuildMap({2});
    struct Case {
        std::vector<Service> servable;
        Service expected;
    } cases[] = {{{}, Service::None},
                 {{Service::Toilet, Service::Restaurant}, Service::None},
                 {{Service::Toilet, Service::Restaurant, Service::Onsen}, Service::Onsen}};
    for (const auto& c : cases) {
        map->servableServices = c.servable;
        // Repeated because a single draw could miss a wrong pick from a list of several services.
        for (int draw = 0; draw < 20; ++draw) EXPECT_EQ(map->FindService(true), c.expected);
    }
    // The same rule through the whole routing call: region 1's toilet line is open and empty, yet
    // the VIP must not be put in it.
    map->servableServices = {Service::Toilet};
    auto* vip = Guest<CustomerVIP>(parts[0].rooms[0], "Vip");
    EXPECT_EQ(map->ArrangeCustomerToService(vip), Service::None);
    EXPECT_FALSE(InLine(0, Service::Toilet, vip));
}

// Three guests wait and a bather holds the first bathing place. The VIP is given that very place,
// not the free second one, and replaces the bather as the slot's usingCustomer.
TEST_F(MapVip, TakesItsOwnBathsFirstPlaceEvenWithTheLineFull) {
    BuildMap({2});
    SetLine(0, Line::Full, Service::Onsen);
    auto* bather = Guest(parts[0].rooms[0], "Bather");
    auto* first = parts[0].onsen->onsenSlots[0].Get();
    first->usingCustomer = engine::Ref<Customer>(bather);
    first->SetUsing(true);
    map->servableServices = {Service::Onsen};
    auto* vip = Guest<CustomerVIP>(parts[0].rooms[0], "Vip");

    EXPECT_EQ(map->ArrangeCustomerToService(vip), Service::Onsen);

    EXPECT_EQ(vip->usingOnsenSlot.Get(), first);
    EXPECT_EQ(first->usingCustomer.Get(), vip);
    EXPECT_TRUE(first->Using());
    // Having a bathing place, the VIP does not count as waiting and goes to the changing point
    // instead of a place in the line.
    EXPECT_FALSE(vip->isWaiting);
    EXPECT_EQ(vip->destination, parts[0].onsen->changeClothesPos->position());
    EXPECT_EQ(vip->lookTarget.Get(), parts[0].onsen->center.Get());
    EXPECT_FALSE(InLine(0, Service::Onsen, vip));
}

// The direct bathing place is for the VIP's own area. In region 2 it stands at the first waiting
// place like other guests, although both bathing places there are free.
TEST_F(MapVip, GoesToANeighboursOrdinaryLineWhenItsOwnBathIsOff) {
    BuildMap({2});
    SetLine(0, Line::Off, Service::Onsen);
    map->servableServices = {Service::Onsen};
    auto* vip = Guest<CustomerVIP>(parts[0].rooms[0], "Vip");

    EXPECT_EQ(map->ArrangeCustomerToService(vip), Service::Onsen);

    EXPECT_TRUE(InLine(1, Service::Onsen, vip));
    EXPECT_TRUE(vip->isWaiting);
    EXPECT_FALSE(vip->usingOnsenSlot);
    for (auto& slot : parts[1].onsen->onsenSlots) EXPECT_FALSE(slot->Using());
    EXPECT_EQ(vip->destination, parts[1].onsen->waitingForSlotPoss[0]->position());
}

TEST_F(MapVip, WaitsOnlyInALineWithRoomForIt) {
    // Squeezed into a full neighbour's line it would be sent to a place past the last one.
    struct Case {
        const char* name;
        Line own, second, third;
        uint32_t expectedRegion;   // 0: nowhere
    };
    const Case cases[] = {
        {"own bath off, the first neighbour full", Line::Off, Line::Full, Line::Open, 3},
        {"own bath off, every neighbour full", Line::Off, Line::Full, Line::Full, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world per case. SetUp also reinstalls the catalogue and resets the random seed;
        // without the clear, parts[0] would still point to the previous case's region 1.
        RestartEngine();
        SetUp();
        parts.clear();
        BuildMap({2, 3});
        SetLine(0, c.own, Service::Onsen);
        SetLine(1, c.second, Service::Onsen);
        SetLine(2, c.third, Service::Onsen);
        map->servableServices = {Service::Onsen};
        auto* vip = Guest<CustomerVIP>(parts[0].rooms[0], "Vip");

        EXPECT_EQ(map->ArrangeCustomerToService(vip), c.expectedRegion ? Service::Onsen : Service::None);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(InLine(i, Service::Onsen, vip), i + 1 == c.expectedRegion) << "region " << i + 1;
            // Three others already fill the three places, so a fourth entry would have nowhere to
            // stand.
            EXPECT_LE(parts[i].onsen->waitingCustomers.size(), parts[i].onsen->waitingForSlotPoss.size()) << "region " << i + 1;
        }
    }
}

// Adds a restaurant, which hangs on the map and not on an area, so there is no neighbouring one to
// fall back on.
class MapRestaurant : public MapRouting {
protected:
    Restaurant* restaurant = nullptr;

    void BuildWithRestaurant() {
        BuildMap({2});
        auto* hall = Make("Restaurant");
        restaurant = hall->AddComponent<Restaurant>();
        restaurant->lookAtTarget = engine::Ref<engine::Transform>(Point("Look", hall, {0, 0, 30}));
        // The spots lie 1 apart along x, so a guest's destination shows which one it was given.
        for (int i = 0; i < Restaurant::MinWaitingPosAmount; ++i)
            restaurant->waitingPoss.emplace_back(Point("Spot" + std::to_string(i), hall, {1.0f * i, 0, 25}));
        map->restaurant = engine::Ref<Restaurant>(restaurant);
    }
};

TEST_F(MapRestaurant, TakesTheGuestIntoTheWaitingArea) {
    BuildWithRestaurant();
    map->servableServices = {Service::Restaurant};
    auto* guest = Guest(parts[0].rooms[0]);

    EXPECT_EQ(map->ArrangeCustomerToService(guest), Service::Restaurant);

    ASSERT_EQ(restaurant->waitingCustomers.size(), 1u);
    EXPECT_EQ(restaurant->waitingCustomers[0].Get(), guest);
    EXPECT_EQ(guest->usingService, Service::Restaurant);
    EXPECT_EQ(guest->destination, restaurant->waitingPoss[0]->position());
    EXPECT_EQ(guest->lookTarget.Get(), restaurant->lookAtTarget.Get());
}

// Once the restaurant is the chosen service its refusal is final: region 1's toilets and bath are
// open and empty, and still the guest must join neither line.
TEST_F(MapRestaurant, AFullOrClosedRestaurantAnswersNoneWithoutTryingElsewhere) {
    struct Case {
        const char* name;
        bool full;
        bool open;
    } cases[] = {{"full", true, true}, {"closed", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        SetUp();
        parts.clear();
        BuildWithRestaurant();
        if (c.full)
            for (int i = 0; i < restaurant->WaitingPosAmount(); ++i) restaurant->GetWaitingSlot(Guest(parts[0].rooms[0], "Other"));
        if (!c.open) restaurant->gameObject().SetActive(false);
        // Counted after the filling, so one comparison serves both cases: the full line must not
        // grow and the closed restaurant must gain nobody.
        size_t waiting = restaurant->waitingCustomers.size();
        map->servableServices = {Service::Restaurant};
        auto* guest = Guest(parts[0].rooms[0]);

        EXPECT_EQ(map->ArrangeCustomerToService(guest), Service::None);

        EXPECT_EQ(restaurant->waitingCustomers.size(), waiting);
        EXPECT_EQ(guest->usingService, Service::None);
        EXPECT_FALSE(InLine(0, Service::Toilet, guest));
        EXPECT_FALSE(InLine(0, Service::Onsen, guest));
    }
}

// Needs no areas, as these tests stop at the service list and the draw. The storage and the paper
// stand under it start switched off, so that whatever AddServableService switches on can be seen.
class MapServices : public MapWorld {
protected:
    MapCtrl* map = nullptr;
    Storage* storage = nullptr;
    engine::SceneObject* paperStand = nullptr;

    void SetUp() override {
        MapWorld::SetUp();
        map = Make("Map")->AddComponent<MapCtrl>();
        auto* shed = Make("Storage");
        storage = shed->AddComponent<Storage>();
        paperStand = Make("PaperStand", shed);
        paperStand->SetActive(false);
        storage->toiletPaperStand = engine::Ref<engine::SceneObject>(paperStand);
        shed->SetActive(false);
        map->storage = engine::Ref<Storage>(storage);
        Frames(1);
    }
};

// Six additions leave three entries: the second toilet and the second bath are dropped, and None
// is not stored.
TEST_F(MapServices, KeepsOneEntryPerServiceInOrderOfFirstAddition) {
    for (auto s : {Service::Toilet, Service::Onsen, Service::Toilet, Service::None, Service::Restaurant, Service::Onsen})
        map->AddServableService(s);
    EXPECT_EQ(map->servableServices, (std::vector<Service>{Service::Toilet, Service::Onsen, Service::Restaurant}));
}

TEST_F(MapServices, BathAndToiletsSwitchTheStorageOnAndToiletsShowThePaperStand) {
    struct Case {
        Service service;
        bool storageOn;
        bool standShown;
    } cases[] = {{Service::Onsen, true, false}, {Service::Toilet, true, true}, {Service::Restaurant, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.service)));
        // The cases share one world, so switches and list are reset by hand; otherwise the storage
        // left on by the toilets would fail the restaurant's case.
        storage->gameObject().SetActive(false);
        paperStand->SetActive(false);
        map->servableServices.clear();
        map->AddServableService(c.service);
        EXPECT_EQ(storage->gameObject().activeSelf(), c.storageOn);
        EXPECT_EQ(paperStand->activeSelf(), c.standShown);
    }
}

TEST_F(MapServices, DrawsEveryServableServiceAndNoneFromAnEmptyList) {
    EXPECT_EQ(map->FindService(false), Service::None);
    map->servableServices = {Service::Onsen, Service::Toilet, Service::Restaurant};
    std::map<Service, int> drawn;
    // The fixed seed from SetUp makes these draws repeatable. An even draw gives about 100 per
    // service, so the limit of 50 catches a service that is left out or rarely drawn without
    // depending on exact counts.
    for (int i = 0; i < 300; ++i) ++drawn[map->FindService(false)];
    EXPECT_EQ(drawn.count(Service::None), 0u);
    for (auto s : map->servableServices) EXPECT_GT(drawn[s], 50) << NameOf(s);
}

}  // namespace
}  // namespace MapTesting
