// A guest's visit from check-in to home, branch by branch: the states it goes through, what it
// pays, what it announces and how it leaves its room.
#include <algorithm>

#include "GuestTestWorld.h"
#include "engine/Time.h"

namespace GuestTesting {
namespace {

enum class After { Nothing, Toilet, Evicted };

struct VisitCase {
    const char* name;
    bool special = false;      // a sake order
    bool bringSake = false;    // the player brings it (else touches the guest empty-handed)
    After after = After::Nothing;
    Lines states;              // Doing() as it changes after check-in
    std::vector<uint64_t> cash;   // values of the cash lying about at the end
    bool roomHeld = false;     // the room still reads as taken at the end
};

void PrintTo(const VisitCase& c, std::ostream* os) { *os << c.name; }

const VisitCase visitCases[] = {
    {"NoServiceFreeGoesHomeAtOnce", false, false, After::Nothing,
     {"GoingToChangeClothes", "GoingToBedroom", "UsingService", "GoingHome"}, {5}, false},
    {"SpecialOrderServed", true, true, After::Nothing,
     {"GoingToBedroom", "CallingOrder", "UsingService", "GoingToBedroom", "UsingService", "GoingHome"}, {5, 15}, false},
    {"SpecialOrderNotServed", true, false, After::Nothing, {"GoingToBedroom", "CallingOrder"}, {}, true},
    {"RoomRentedToTheNextGuestBeforeItLeaves", false, false, After::Toilet,
     {"GoingToChangeClothes", "GoingToBedroom", "UsingService", "GoingToToilet", "Waiting", "GoingToToilet",
      "UsingService", "GoingHome"},
     {5}, true},
    {"SentHomeFromItsOwnRoom", false, false, After::Evicted,
     {"GoingToChangeClothes", "GoingToBedroom", "UsingService", "GoingHome"}, {}, false},
};

class GuestVisit : public GuestWorld, public ::testing::WithParamInterface<VisitCase> {
protected:
    Lines states;
    Customer* watched = nullptr;

    void Watch() {
        if (!watched) return;
        std::string now(NameOf(watched->Doing()));
        if (states.empty() || states.back() != now) states.push_back(now);
    }
    bool Run(const std::function<bool()>& done, float limit) {
        return StepUntil([&] {
            Watch();
            return done();
        }, limit);
    }
};

TEST_P(GuestVisit, GoesThroughItsStatesPaysAndLeavesTheRoom) {
    const VisitCase& c = GetParam();
    auto* player = MakePlayer();
    if (c.bringSake) Carry(player, RefillObjectType::Sake);
    if (c.after == After::Toilet) map->servableServices = {Service::Toilet};
    auto* guest = Guest();
    Steps(1);
    journal->Take();
    CheckIn(guest, c.special);
    watched = guest;

    if (c.special) {
        ASSERT_TRUE(Run([&] { return guest->Doing() == ActionDoing::CallingOrder; }, 20));
        EXPECT_TRUE(guest->orderImgGO->activeSelf());
        EXPECT_EQ(journal->Take(), (Lines{"OrderingSake"}));
        player->transform().SetPosition(guest->transform().position() + engine::Vector3{0.8f, 0, 0});
        if (!c.bringSake) {
            Run([] { return false; }, 20);
            EXPECT_EQ(guest->Doing(), ActionDoing::CallingOrder) << "waits for its sake";
            EXPECT_TRUE(guest->orderImgGO->activeSelf());
        } else {
            // It drinks for 5.3 s of real time, also while the game runs at half speed.
            ASSERT_TRUE(Run([&] { return guest->Doing() == ActionDoing::UsingService; }, 2));
            const Lines delivered = journal->Take();
            EXPECT_EQ(std::count(delivered.begin(), delivered.end(), "DoneSakeOrder"), 1) << "announced on delivery";
            EXPECT_TRUE(guest->alcoholGO->activeSelf());
            EXPECT_FALSE(guest->orderImgGO->activeSelf());
            EXPECT_TRUE(player->collecteds.empty());
            engine::Time::SetTimeScale(0.5f);
            const double from = engine::Time::unscaledTime();
            ASSERT_TRUE(Run([&] { return guest->Doing() != ActionDoing::UsingService; }, 10));
            EXPECT_NEAR(engine::Time::unscaledTime() - from, Customer::DrinkTime, 0.05);
            engine::Time::SetTimeScale(1);
            EXPECT_FALSE(guest->alcoholGO->activeSelf());
            EXPECT_EQ(journal->sakura, 1u);
        }
    }
    if (c.after == After::Evicted) {
        ASSERT_TRUE(Run([&] { return guest->Doing() == ActionDoing::UsingService; }, 20));
        guest->CancelPending();   // as the VIP's arrival will
        guest->GoHome();
    }
    if (c.after == After::Toilet) {
        ASSERT_TRUE(Run([&] { return guest->usingService == Service::Toilet && guest->Doing() == ActionDoing::Waiting; }, 30));
        // Meanwhile the room was cleaned and handed to the next guest.
        CleanRoom();
        auto* next = Guest({3, 0, -3});
        Steps(1);
        CheckIn(next);
        guest->MoveToToilet(toilet, nullptr);
        EXPECT_TRUE(toilet->Using());
        ASSERT_TRUE(Run([&] { return guest->Doing() == ActionDoing::GoingHome; }, 30));
        EXPECT_FALSE(toilet->Using());
        EXPECT_EQ(room->usedCustomer.Get(), next);
    }
    if (c.bringSake || !c.special) {
        ASSERT_TRUE(Run([&] { return guest->Doing() == ActionDoing::GoingHome; }, 30));
    }

    EXPECT_EQ(states, c.states);
    auto cash = LooseCash();
    std::sort(cash.begin(), cash.end());
    EXPECT_EQ(cash, c.cash);
    EXPECT_EQ(room->Using(), c.roomHeld);
    if (guest->Doing() != ActionDoing::GoingHome) return;
    // Home in the clothes it left its room in; removed a minute later, wherever it is.
    EXPECT_EQ(guest->wearing, ClothesType::Yukata);
    engine::Ref<Customer> alive(guest);
    StepSeconds(Customer::RemoveAfterHomeTime - 1);
    EXPECT_TRUE(alive);
    StepSeconds(1.1f);
    EXPECT_FALSE(alive);
    EXPECT_EQ(manager->Counts().goneHome, 1u);
}

INSTANTIATE_TEST_SUITE_P(Branches, GuestVisit, ::testing::ValuesIn(visitCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace GuestTesting
