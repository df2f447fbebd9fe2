/*
 * Tests how items reach a carrier's stack, how they are looked up there and how they leave it.
 * Pick-up tests stand a carrier on an item and step frames, comparing the landed count with the
 * count that includes items in flight. The look-up test fills the collector's list by hand, while
 * the delivery and recovery tests start from Give. Journal lines, sounds and vibrations serve as
 * evidence of when the carrier reacts, and of when it must stay silent.
 */
#include <optional>

#include "game/supplies/RefillTestWorld.h"
#include "engine/Animator.h"
#include "game/EventDefine.h"
#include "game/facilities/Sake.h"
#include "tesk/EventDispatcher.h"

using namespace engine;
using namespace Halvane::Brumalo;
using namespace RefillTesting;

namespace {

class SupplyStack : public RefillWorld {
protected:
    // Real-time moments at which the carrier took an item (it starts flying onto the stack).
    std::vector<double> StandFor(Carrier& c, float seconds) {
        std::vector<double> taken;
        // Items already carried or flying form the baseline and are not reported as taken.
        int before = c.collector->CountWithIncoming();
        double end = Now() + seconds;
        while (Now() < end) {
            Frames(1);
            int now = c.collector->CountWithIncoming();
            // One moment is stored per added item, so a rise from 1 to 3 within a frame gives two
            // equal times.
            for (; before < now; ++before) taken.push_back(Now());
        }
        return taken;
    }
};

}  // namespace

TEST_F(SupplyStack, ACarrierOfThreeAtAStandTakesOneItemPerCooldownUntilFull) {
    auto* stand = MakeStand(ItemTemplate("Towel", RefillObjectType::Towel, 1), 0);
    ASSERT_NE(stand, nullptr);
    Frames(2);
    auto c = MakeCarrier(0, 3);
    c.object->AddComponent<Animator>();
    c.collector->animator = c.object->GetComponent<Animator>();
    // Read before the first frame with the carrier present, so it marks the start of the first
    // cooldown.
    double arrived = Now();

    // Five seconds would be enough for more than three one-second cooldowns, so a count of exactly
    // three shows the limit at work and not a lack of time.
    auto taken = StandFor(c, 5);
    ASSERT_EQ(taken.size(), 3u);
    // Each take waits a full cooldown, give or take the frame that notices its end.
    const double slack = 0.07;
    for (size_t i = 0; i < taken.size(); ++i) {
        // The first wait runs from the arrival, later ones from the previous take. Takes near 1, 2
        // and 3 seconds each give a wait of about 1. The lower bound leaves room only for
        // rounding.
        double waited = taken[i] - (i == 0 ? arrived : taken[i - 1]);
        EXPECT_GE(waited, 1.0 - 1e-6) << "item " << i;
        EXPECT_LE(waited, 1.0 + slack) << "item " << i;
    }
    EXPECT_EQ(c.collector->CollectedTotal(), 3);
    EXPECT_EQ(c.collector->animator->CurrentState(), "Grab");

    // Stacked 0.25 apart above the base, turned a quarter round.
    for (int i = 0; i < 3; ++i) {
        // The expected heights are 0, 0.25 and 0.5, relative to the stack base.
        auto& t = c.collector->collecteds[i]->transform();
        EXPECT_EQ(t.parent(), c.collector->collectPoint.Get());
        EXPECT_NEAR(t.localPosition().y, 0.25f * i, 1e-4f);
        EXPECT_NEAR(t.localEulerAngles().y, 90, 0.01f);
    }
    // A fresh item waits on the stand.
    auto left = SceneNow().FindObjectsOfType<RefillCollectable>();
    int onStand = 0;
    // The search also finds the three stacked items, so only those not yet collected are counted.
    for (auto* item : left) onStand += !item->Collected();
    EXPECT_EQ(onStand, 1);

    Lines clips = Played();
    EXPECT_EQ(std::count(clips.begin(), clips.end(), "Play Effects CollectThing 1"), 3);
    EXPECT_EQ(Vibrations(), std::vector<Haptics::Kind>(3, Haptics::Kind::Light));
    EXPECT_EQ(journal->Take(), (Lines{"Bringing"}));   // for the first item only
}

TEST_F(SupplyStack, ItemsStillFlyingOntoTheStackCountAgainstItsLimit) {
    // Cooldowns shorter than the half-second flight: without counting flying items the carrier
    // would take a fourth and a fifth.
    struct Case {
        float cdTime;
        int32_t maxTarget;
    };
    // With a cooldown of 0.2 and a limit of 3, takes fall near 0.2, 0.4 and 0.6 seconds and the
    // first item lands near 0.7. At 0.8 just one has landed though three were taken, so a check of
    // landed items alone would let a fourth through.
    const Case cases[] = {{0.2f, 3}, {0.05f, 2}, {0.45f, 1}};
    std::vector<Carrier> carriers;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Twenty units apart, so each carrier reaches only its own stand.
        float x = 20.0f * static_cast<float>(i);
        // The index gives each case its own template file. Under a shared name a later case would
        // overwrite the cooldown that earlier stands use for their replacements.
        MakeStand(ItemTemplate("Meat" + std::to_string(i), RefillObjectType::Meat, cases[i].cdTime), x);
        carriers.push_back(MakeCarrier(x, cases[i].maxTarget));
    }
    Seconds(3);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].cdTime);
        auto& c = carriers[i];
        EXPECT_EQ(c.collector->CollectedTotal(), cases[i].maxTarget);
        EXPECT_EQ(c.collector->CountWithIncoming(), cases[i].maxTarget);
        // Heights stay distinct although several items flew at once.
        for (int k = 0; k < c.collector->CollectedTotal(); ++k)
            EXPECT_NEAR(c.collector->collecteds[k]->transform().localPosition().y, 0.25f * k, 1e-4f);
    }
}

// The sake station is open while a guest's order waits: it opens on OrderingSake and closes when
// its bottle is taken and when the order is delivered (DoneSakeOrder). A second bottle is refused
// even while the first still flies.
TEST_F(SupplyStack, TheSakeStationOpensOnAnOrderClosesOnPickUpAndDeliveryAndGivesOneBottle) {
    auto* station = Make("sakeStation");
    station->SetActive(false);   // switched on set up, as a scene builds it
    auto* volume = station->AddComponent<BoxCollider>();
    volume->isTrigger = true;
    station->transform().SetLocalPosition({0, 0, 5});
    auto* sake = station->AddComponent<Sake>();
    sake->interactCollider = volume;
    sake->interactArea = Make("marking", station);
    station->SetActive(true);
    MakeStand(ItemTemplate("Sake", RefillObjectType::Sake, 0.1f, true), 0);
    // Both lambdas test the collider and the marking together, so a half-switched station is
    // neither open nor closed and fails either check.
    auto open = [&] { return volume->enabled() && sake->interactArea->activeSelf(); };
    auto closed = [&] { return !volume->enabled() && !sake->interactArea->activeSelf(); };
    auto* bus = Tesk::EventDispatcher::Instance();
    EXPECT_TRUE(closed()) << "no order waits";
    bus->Dispatch<EventDefine::OrderingSake>();
    EXPECT_TRUE(open()) << "a guest ordered";

    auto c = MakeCarrier(0, 3);
    // Three seconds hold many cooldowns of 0.1 and the carrier has room for three, so the single
    // take comes from refusing a second bottle, not from lack of time or space.
    auto taken = StandFor(c, 3);
    EXPECT_EQ(taken.size(), 1u);
    EXPECT_TRUE(c.collector->FindObjectByTypeInCollecteds(RefillObjectType::Sake));
    EXPECT_TRUE(closed()) << "its bottle was taken";

    // The pick-up has already closed the station. It is opened again so that the next closing can
    // only come from DoneSakeOrder.
    bus->Dispatch<EventDefine::OrderingSake>();
    ASSERT_TRUE(open());
    bus->Dispatch<EventDefine::DoneSakeOrder>();
    EXPECT_TRUE(closed()) << "the order was delivered";
    // A sake bottle stands upright: it is not turned.
    EXPECT_NEAR(c.collector->collecteds[0]->transform().localEulerAngles().y, 0, 0.01f);
}

TEST_F(SupplyStack, ACarrierThatIsNotThePlayerAnnouncesNothingAndDoesNotVibrate) {
    MakeStand(ItemTemplate("Paper", RefillObjectType::ToiletPaper, 0.3f), 0);
    auto c = MakeCarrier(0, 2, "Loader");
    StandFor(c, 2);
    // The stack still fills to its limit, so the silence checked below is not due to nothing
    // having been picked up.
    EXPECT_EQ(c.collector->CollectedTotal(), 2);
    EXPECT_TRUE(journal->Take().empty());
    EXPECT_TRUE(Vibrations().empty());
}

TEST_F(SupplyStack, GetObjectTakesTheTopmostMatchAndTheLowestByTypeLookUp) {
    using T = RefillObjectType;
    // The expected values are indexes into carried, counted from the bottom; an empty optional
    // means that null is expected.
    struct Case {
        std::vector<T> carried;   // bottom first
        T asked;
        std::optional<size_t> top;      // GetObject
        std::optional<size_t> lowest;   // GetObjectFromCollectedsByType
    };
    // GetObject searches from the top and lets FoodBoth match meat or vegetable, while the look-up
    // by type wants the exact type and so finds nothing for FoodBoth. For meat, towel, meat the
    // two return index 2 and index 0. Asking for None matches nothing.
    const Case cases[] = {
        {{T::Vegetable, T::Meat, T::Towel}, T::FoodBoth, 1, std::nullopt},
        {{T::Meat, T::Vegetable, T::Towel}, T::FoodBoth, 1, std::nullopt},
        {{T::Meat, T::Towel, T::Meat}, T::Meat, 2, 0},
        {{T::Towel, T::Sake}, T::FoodBoth, std::nullopt, std::nullopt},
        {{T::Towel}, T::None, std::nullopt, std::nullopt},
        {{T::Towel, T::Towel}, T::ToiletPaper, std::nullopt, std::nullopt},
        {{}, T::Towel, std::nullopt, std::nullopt},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "asked " << static_cast<int>(k.asked) << " of " << k.carried.size());
        auto* o = Make("carrier");
        auto* collector = o->AddComponent<RefillCollector>();
        std::vector<RefillCollectable*> items;
        for (auto type : k.carried) {
            auto* item = Make("item", o)->AddComponent<RefillCollectable>();
            item->type = type;
            // Written straight into the list, without a flight, so the order is exactly that of
            // the case.
            collector->collecteds.emplace_back(item);
            items.push_back(item);
        }
        EXPECT_EQ(collector->GetObject(k.asked), k.top ? items[*k.top] : nullptr);
        EXPECT_EQ(collector->GetObjectFromCollectedsByType(k.asked), k.lowest ? items[*k.lowest] : nullptr);
    }
}

TEST_F(SupplyStack, DeliveringFromTheMiddleClosesTheStackAndAnnouncesWhatIsLeft) {
    auto c = MakeCarrier(0, 3);
    auto items = Give(c, {RefillObjectType::Towel, RefillObjectType::Meat, RefillObjectType::Towel});
    auto* target = Make("table");
    target->transform().SetLocalPosition({4, 0, 0});
    // Switched off first, so that finding it active afterwards shows that BeFill switched it on.
    target->SetActive(false);

    items[1]->BeFill(target, true);
    EXPECT_TRUE(target->activeSelf());
    // Give emptied the journal, so this line comes from the delivery: two items are still carried.
    EXPECT_EQ(journal->Take(), (Lines{"Bringing"}));
    // Closes the gap left in the middle: the upper towel moves from index 2 to index 1, and its
    // height drops from 0.5 to 0.25.
    c.collector->ReOrganize();
    Seconds(0.6f);
    EXPECT_FALSE(items[1]);   // removed half a second after it flew off
    ASSERT_EQ(c.collector->CollectedTotal(), 2);
    EXPECT_EQ(c.collector->collecteds[1], items[2]);
    EXPECT_NEAR(items[2]->transform().localPosition().y, 0.25f, 1e-4f);

    items[0]->BeFill(target, true);
    items[2]->BeFill(target, true);
    items[2]->BeFill(target, true);   // a second fill of the same item does nothing
    // The first delivery leaves one item and announces Bringing, the second leaves none and
    // announces NotBring. The repeated call adds no third line. No frame runs in between, so the
    // item still exists when it is filled again.
    EXPECT_EQ(journal->Take(), (Lines{"Bringing", "NotBring"}));
    EXPECT_EQ(c.collector->CollectedTotal(), 0);
}

TEST_F(SupplyStack, AStackThatLostTrackOfItsItemsAdoptsThoseOnItsBase) {
    auto c = MakeCarrier(0, 3);
    auto items = Give(c, {RefillObjectType::Towel, RefillObjectType::Towel});
    c.collector->collecteds.clear();
    // The clearing above empties only the list; the items remain children of the stack base.
    // GetLastObject rebuilds the list from them, so it has to run before the count is read. Either
    // item may come out last.
    auto* last = c.collector->GetLastObject();
    EXPECT_EQ(c.collector->CollectedTotal(), 2);
    EXPECT_TRUE(last == items[0].Get() || last == items[1].Get());
}

TEST_F(SupplyStack, AnItemStillFlyingWhenTheCarrierIsSwitchedOffStaysCarried) {
    auto c = MakeCarrier(0, 2);
    auto* o = Make("item");
    o->AddComponent<BoxCollider>()->isTrigger = true;
    auto* item = o->AddComponent<RefillCollectable>();
    c.collector->StartCollect(item);
    EXPECT_EQ(c.collector->CountWithIncoming(), 1);
    // No frame has run since StartCollect, so the item is still in flight when the carrier goes
    // inactive. The second that follows is longer than the whole flight.
    c.object->SetActive(false);
    Seconds(1);
    c.object->SetActive(true);
    EXPECT_EQ(c.collector->CollectedTotal(), 1);
    // Still one: the item must not be counted both as landed and as incoming.
    EXPECT_EQ(c.collector->CountWithIncoming(), 1);
    EXPECT_EQ(c.collector->GetLastObject(), item);
}
