/*
 * Checks how carried items leave a refiller, into counted supply points, onto restaurant tables
 * and into a bin, and how guests use the supplies up again. A test builds the receiver, loads a
 * carrier while it stands away from it, then moves it into the delivery volume and lets frames
 * run. Loading first matters, because delivery starts on entry and should find the whole stack.
 * Amounts, markers, the delivery collider, the saved inventory and the journal are then compared.
 * Taking the journal's lines empties them, so each check covers only what happened since the last
 * one.
 */
#include "game/supplies/RefillTestWorld.h"
#include "app/UserData.h"
#include "game/guests/Customer.h"
#include "game/staff/Waiter.h"
#include "game/facilities/Onsen.h"
#include "game/facilities/Recycle.h"
#include "game/supplies/RefillByDuration.h"
#include "game/supplies/RefillByAmount.h"
#include "game/facilities/ShokuTable.h"
#include "game/facilities/WC.h"

using namespace engine;
using namespace Halvane::Brumalo;
using namespace RefillTesting;
using T = RefillObjectType;

namespace {

// Guests use a point through its box volume, at z = 3; refillers deliver through its capsule, at z = 0.
constexpr Vector3 Delivery{0, 0, 0};
// Serves both as the local centre of the guest box and as a world position to walk to. The two
// agree because the points stand at the origin.
constexpr Vector3 GuestSide{0, 0, 3};
// Outside both volumes. It is also used as an offset from a table placed elsewhere.
constexpr Vector3 Away{0, 0, 10};

class RefillDelivery : public RefillWorld {
protected:
    struct Point {
        RefillByAmount* point;
        // In the same order as the point's visualObjects. Index 0 is the top of the stack: it is
        // filled last and emptied first.
        std::vector<SceneObject*> places;
    };
    // A supply point under `owner` with `places` visible items, empty, its markers hidden.
    Point MakePoint(SceneObject* owner, T type, int32_t needAmount, bool continuous, int places) {
        auto* o = Make("point", owner);
        auto* box = o->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->center = GuestSide;
        auto* delivery = o->AddComponent<CapsuleCollider>();
        delivery->isTrigger = true;
        delivery->radius = 0.5f;
        auto* point = o->AddComponent<RefillByAmount>();
        point->boxCollider = box;
        point->refillCollider = delivery;
        point->type = type;
        // Capacity is needAmount times fillAmountPerObject. With 1 per object, the amount left
        // equals the number of filled places.
        point->needAmount = needAmount;
        point->fillAmountPerObject = 1;
        point->refillContinuous = continuous;
        point->needRefillIcon = Make("needIcon", o);
        point->refillAreaIcon = Make("areaIcon", o);
        point->arrow = Make("arrow", o);
        point->refillTarget = Make("loaderSpot", o);
        point->refillTarget->transform().SetLocalPosition({1, 0, 0});
        point->fillTarget = Make("slot", o);
        Point made{point, {}};
        for (int i = 0; i < places; ++i) {
            made.places.push_back(Make("place" + std::to_string(i), o));
            point->visualObjects.emplace_back(made.places.back());
        }
        // Hidden before the first frame, so a marker that shows later was switched on by the point
        // itself.
        for (auto* shown : {point->needRefillIcon.Get(), point->refillAreaIcon.Get(), point->arrow.Get()})
            shown->SetActive(false);
        // Delivery starts closed as well; the point has to open it when it needs something.
        delivery->SetEnabled(false);
        Frames(1);
        // Drops whatever the start-up announced, so that a test's first check begins with an empty
        // journal.
        journal->Take();
        return made;
    }
    static bool MarkersShown(const RefillByAmount* p) {
        return p->needRefillIcon->activeSelf() && p->refillAreaIcon->activeSelf();
    }
    // Kept apart from the markers because the two can differ: a stack with 2 of 3 towels still
    // takes deliveries but shows no markers.
    static bool DeliveryOpen(const RefillByAmount* p) { return p->refillCollider->enabled(); }
    // What the owner saved of its supplies (a first start saves the catalogue's); -1 when none.
    static int32_t SavedTowels(const std::string& onsen) {
        // Amounts are clamped at 0, so the -1 for an unknown id cannot be mistaken for an empty
        // stack.
        for (auto& saved : Tesk::UserData::Inventory().remainAmountInOnsen)
            if (saved.idOnsen == onsen) return saved.remainAmountInOnsen;
        return -1;
    }
    // One WC saves three amounts. A lone point uses the first, so a single delivered roll reads
    // {1, 0, 0}.
    static std::array<int32_t, 3> SavedPaper(const std::string& wc) {
        for (auto& saved : Tesk::UserData::Inventory().remainAmountInToilet)
            if (saved.idToilet == wc) return saved.remainAmountInToilet;
        return {-1, -1, -1};
    }
    Onsen* MakeBath() {
        auto* onsen = Make("bath")->AddComponent<Onsen>();
        // Supplies are saved under this id, so it must match the one a test passes to SavedTowels.
        onsen->Info.id = "onsen_1";
        return onsen;
    }
    WC* MakeBlock() {
        auto* wc = Make("wc")->AddComponent<WC>();
        // The key for SavedPaper, in the same way.
        wc->Info.id = "toilet_1";
        return wc;
    }
    static std::vector<bool> Shown(const Point& p) {
        std::vector<bool> shown;
        for (auto* place : p.places) shown.push_back(place->activeSelf());
        return shown;
    }
};

}  // namespace

TEST_F(RefillDelivery, AnEmptyToiletPlaceAsksForPaperAndARollRefillsItAndClosesIt) {
    auto* wc = MakeBlock();
    auto p = MakePoint(&wc->gameObject(), T::ToiletPaper, 1, false, 1);
    ASSERT_EQ(p.point->parent, wc);

    // Writing the amount is what makes the point look at its need: this one call opens delivery,
    // shows the markers and announces the need.
    p.point->SetRemainAmount(0);
    EXPECT_TRUE(p.point->NeedRefill());
    EXPECT_TRUE(MarkersShown(p.point));
    EXPECT_TRUE(DeliveryOpen(p.point));
    EXPECT_TRUE(p.point->arrow->activeSelf());   // the paper tutorial is still to run
    ASSERT_EQ(journal->needs.size(), 1u);
    EXPECT_EQ(journal->needs[0].needRefill, p.point);
    EXPECT_EQ(journal->needs[0].type, T::ToiletPaper);
    // The announced position is that of refillTarget, placed 1 to the side, not that of the point
    // at 0.
    EXPECT_FLOAT_EQ(journal->needs[0].pos.x, 1);
    EXPECT_EQ(p.point->NeedRefillAmount(), 1);
    journal->Take();

    auto player = MakeCarrier(0, 3);
    MoveTo(player, Away);
    // The roll lies between two towels, so delivery has to choose by type; taking the top item
    // would bring a towel.
    auto items = Give(player, {T::Towel, T::ToiletPaper, T::Towel});
    MoveTo(player, Delivery);
    Frames(3);
    EXPECT_EQ(p.point->RemainAmount(), 1);
    EXPECT_FALSE(p.point->NeedRefill());
    EXPECT_FALSE(MarkersShown(p.point));
    EXPECT_FALSE(DeliveryOpen(p.point));
    EXPECT_FALSE(p.point->arrow->activeSelf());
    EXPECT_TRUE(p.places[0]->activeSelf());
    EXPECT_EQ(SavedPaper("toilet_1"), (std::array<int32_t, 3>{1, 0, 0}));
    EXPECT_FALSE(player.refiller->IsRefilling());
    EXPECT_EQ(player.collector->CollectedTotal(), 2);
    // The amount counts and the roll changes parent at once, while the roll itself still exists.
    // It is gone only by the 0.6 seconds waited below.
    EXPECT_EQ(items[1]->transform().parent(), &p.point->fillTarget->transform());
    EXPECT_FALSE(Tesk::UserData::Inventory().isFillToiletPaperTutorial);
    EXPECT_EQ(journal->Take(), (Lines{"Bringing", "EndPaperTutorial"}));
    Seconds(0.6f);
    EXPECT_FALSE(items[1]);
    // The upper towel closes the gap the roll left: it moves from index 2 to index 1, and at 0.25
    // per item its height becomes 0.25.
    EXPECT_EQ(player.collector->collecteds[1], items[2]);
    EXPECT_NEAR(items[2]->transform().localPosition().y, 0.25f, 1e-4f);
}

TEST_F(RefillDelivery, TwoTowelsForAStackMissingThreeFillTwoPlacesAndLeaveTheNeedAnnounced) {
    auto* onsen = MakeBath();
    auto p = MakePoint(&onsen->gameObject(), T::Towel, 3, true, 3);
    ASSERT_EQ(p.point->onsenParent, onsen);
    p.point->InitStackTowel();
    // The index of the topmost towel, which is capacity minus amount. An empty stack of 3 gives 3,
    // one past the last place.
    EXPECT_EQ(p.point->topStackTowel, 3);
    EXPECT_TRUE(MarkersShown(p.point));
    EXPECT_TRUE(DeliveryOpen(p.point));
    EXPECT_TRUE(p.point->arrow->activeSelf());
    EXPECT_EQ(journal->Take(), (Lines{"NeedRefill", "StartTowelTutorial"}));

    auto player = MakeCarrier(0, 3);
    MoveTo(player, Away);
    Give(player, {T::Towel, T::Towel});
    MoveTo(player, Delivery);
    // Long enough for both towels in one stay, since the point was made continuous; the player
    // does not step out between them.
    Seconds(0.3f);
    EXPECT_EQ(player.collector->CollectedTotal(), 0);
    EXPECT_EQ(p.point->RemainAmount(), 2);
    // Two delivered: 3 - 2 = 1, so places 1 and 2 are filled and place 0 stays empty.
    EXPECT_EQ(p.point->topStackTowel, 1);
    p.point->UpdateVisual();
    EXPECT_EQ(Shown(p), (std::vector<bool>{false, true, true}));
    EXPECT_TRUE(p.point->NeedRefill());
    EXPECT_EQ(p.point->NeedRefillAmount(), 1);
    EXPECT_TRUE(DeliveryOpen(p.point));      // one place is still empty
    EXPECT_FALSE(MarkersShown(p.point));     // but the stack is not bare any more
    EXPECT_FALSE(p.point->arrow->activeSelf());
    EXPECT_EQ(SavedTowels("onsen_1"), 2);
    // Each delivery announces the need left after it; the second leaves the player empty-handed.
    EXPECT_EQ(journal->Take(), (Lines{"Bringing", "EndTowelTutorial", "NeedRefill", "NotBring", "EndTowelTutorial",
                                      "NeedRefill"}));
    EXPECT_EQ(journal->needs.back().needRefill, p.point);
}

TEST_F(RefillDelivery, TouchingTheGuestVolumeOfACountedPointStartsNothing) {
    auto p = MakePoint(&MakeBath()->gameObject(), T::Towel, 2, true, 2);
    p.point->InitStackTowel();
    auto player = MakeCarrier(0, 3);
    MoveTo(player, Away);
    Give(player, {T::Towel});
    // Three units from the delivery capsule, whose radius is 0.5, so only the guest box is
    // touched.
    MoveTo(player, GuestSide);
    Seconds(0.5f);
    EXPECT_EQ(p.point->RemainAmount(), 0);
    EXPECT_EQ(player.collector->CollectedTotal(), 1);
    EXPECT_FALSE(player.refiller->IsRefilling());
    EXPECT_EQ(player.refiller->target, nullptr);

    // The same player with the same towel now succeeds, which shows that the volume alone made the
    // difference.
    MoveTo(player, Delivery);
    Frames(3);
    EXPECT_EQ(p.point->RemainAmount(), 1);
}

TEST_F(RefillDelivery, WithoutAMatchingItemNothingIsDeliveredAndThePointKeepsWaiting) {
    auto* wc = MakeBlock();
    auto p = MakePoint(&wc->gameObject(), T::ToiletPaper, 1, false, 1);
    p.point->SetRemainAmount(0);
    // Taken after the 0 was written, so that only the failed delivery could still change what is
    // saved.
    const auto saved = SavedPaper("toilet_1");
    auto player = MakeCarrier(0, 3);
    MoveTo(player, Away);
    Give(player, {T::Towel, T::Meat});
    MoveTo(player, Delivery);
    Seconds(0.5f);
    EXPECT_EQ(p.point->RemainAmount(), 0);
    EXPECT_TRUE(DeliveryOpen(p.point));
    EXPECT_EQ(player.collector->CollectedTotal(), 2);
    // Being in the volume is what counts as refilling here, even though no item matches.
    EXPECT_TRUE(player.refiller->IsRefilling());   // until it walks away
    EXPECT_EQ(SavedPaper("toilet_1"), saved) << "nothing delivered, nothing saved";
    MoveTo(player, Away);
    Frames(3);
    EXPECT_FALSE(player.refiller->IsRefilling());
}

TEST_F(RefillDelivery, GuestsTakeTowelsFromTheTopAndPaperFromTheHolderWithDelayedChecks) {
    auto* onsen = MakeBath();
    auto towels = MakePoint(&onsen->gameObject(), T::Towel, 2, true, 2);
    towels.point->SetRemainAmount(2);
    // The top of the stack follows from the amount, so the amount is written first. With 2 of 2
    // the top is place 0.
    towels.point->InitStackTowel();
    towels.point->UpdateVisual();
    journal->Take();
    auto* guest = Make("guest")->AddComponent<Customer>();

    // The bath hands out a towel: it leaves the stack at once, and the guest brushing past
    // afterwards takes no second one.
    towels.point->OnTakeTowel();
    EXPECT_EQ(Shown(towels), (std::vector<bool>{false, true}));
    // OnTakeTowel and the touch that follows it belong to the same towel. Together they bring the
    // amount from 2 to 1; counting both would empty the stack.
    towels.point->OnInteract(guest);
    EXPECT_EQ(Shown(towels), (std::vector<bool>{false, true}));
    EXPECT_EQ(SavedTowels("onsen_1"), 1);
    EXPECT_FALSE(DeliveryOpen(towels.point));
    // The need is looked at about one second after the towel goes: nothing at 0.9 seconds,
    // announced by 1.1. Until then delivery stays closed.
    Seconds(0.9f);
    EXPECT_TRUE(journal->needs.empty());
    Seconds(0.2f);
    EXPECT_EQ(journal->Take(), (Lines{"NeedRefill"}));
    EXPECT_TRUE(DeliveryOpen(towels.point));
    // One towel is left, and the markers are for a bare stack only.
    EXPECT_FALSE(MarkersShown(towels.point));

    towels.point->OnInteract(nullptr);   // not a guest: nothing
    EXPECT_EQ(towels.point->RemainAmount(), 1);
    EXPECT_EQ(Shown(towels), (std::vector<bool>{false, true}));

    auto* wc = MakeBlock();
    auto paper = MakePoint(&wc->gameObject(), T::ToiletPaper, 1, false, 1);
    paper.point->SetRemainAmount(1);
    journal->Take();
    // Paper has no separate take call, so the guest's touch alone uses it up.
    paper.point->OnInteract(guest);
    EXPECT_EQ(paper.point->RemainAmount(), 0);
    EXPECT_EQ(SavedPaper("toilet_1"), (std::array<int32_t, 3>{0, 0, 0}));
    // Paper waits about five seconds where towels wait one: no markers at 4.9, shown by 5.1. The
    // amount and the save above did not wait.
    Seconds(4.9f);
    EXPECT_FALSE(MarkersShown(paper.point));
    Seconds(0.2f);
    EXPECT_TRUE(MarkersShown(paper.point));
    EXPECT_TRUE(DeliveryOpen(paper.point));
    EXPECT_EQ(journal->Take(), (Lines{"NeedRefill"}));
}

TEST_F(RefillDelivery, AmountsStayWithinCapacityAndTheMissingCountRoundsUp) {
    auto p = MakePoint(&MakeBath()->gameObject(), T::Towel, 3, true, 3);
    p.point->fillAmountPerObject = 2;   // capacity 6
    struct Case {
        int32_t written, kept, missingItems;
    };
    // Against a capacity of 6 with 2 units per item: 9 is cut to 6 and misses nothing; 5 misses
    // one unit, which still takes a whole item; 3 misses three units, 1.5 items rounded up to 2;
    // -2 is raised to 0 and needs 6 / 2 = 3.
    for (Case k : {Case{9, 6, 0}, Case{5, 5, 1}, Case{3, 3, 2}, Case{-2, 0, 3}}) {
        SCOPED_TRACE(k.written);
        p.point->SetRemainAmount(k.written);
        EXPECT_EQ(p.point->RemainAmount(), k.kept);
        EXPECT_EQ(p.point->NeedRefillAmount(), k.missingItems);
        EXPECT_EQ(p.point->CanUse(), k.kept > 0);
    }
}

// A table with an order, its serving zone a capsule around it.
ShokuTable* MakeTable(SceneObject* o, int32_t vegetables, int32_t meat) {
    // Added before the table, which is never handed it and yet later closes it as its own
    // capsuleCollider.
    auto* capsule = o->AddComponent<CapsuleCollider>();
    capsule->isTrigger = true;
    auto* table = o->AddComponent<ShokuTable>();
    table->AddOrder(vegetables, meat);
    return table;
}

TEST_F(RefillDelivery, APlayerStandingAtATableServesOneWantedDishAfterAnotherWithoutSteppingOut) {
    auto* table = MakeTable(Make("table"), 2, 0);
    Frames(1);
    auto player = MakeCarrier(0, 4);
    MoveTo(player, Away);
    // The meat lies between the vegetables, so the second serving has to reach past it.
    auto items = Give(player, {T::Vegetable, T::Meat, T::Vegetable});
    MoveTo(player, Delivery);
    Frames(4);
    EXPECT_EQ(table->Vegetables(), 0) << "both vegetables, one per entry";
    EXPECT_FALSE(table->NeedRefill());
    EXPECT_FALSE(table->capsuleCollider->enabled()) << "the serving zone closes with the last dish";
    // One event for each dish, not one for each visit.
    ASSERT_EQ(journal->served.size(), 2u);
    for (auto& e : journal->served) {
        EXPECT_EQ(e.table, table);
        EXPECT_EQ(e.foodType, T::Vegetable);
        EXPECT_FALSE(e.waiter) << "the player's";
    }
    ASSERT_EQ(player.collector->CollectedTotal(), 1);
    EXPECT_EQ(player.collector->collecteds[0], items[1]) << "the meat nobody ordered stays carried";
    // The closed zone ends the refilling although the player has not moved.
    EXPECT_FALSE(player.refiller->IsRefilling());
}

// A waiter at a table serves the dishes of its own missions there, whatever lies on top of its stack;
// at its own table with nothing the table wants it throws its load; at another's it does nothing.
TEST_F(RefillDelivery, AWaiterServesOnlyItsOwnMissionsAtATableAndThrowsWhenNothingItCarriesFits) {
    // The tables are alike in each case, wanting one vegetable and one meat. Only the load and the
    // missions decide what happens.
    struct Case {
        const char* what;
        std::vector<T> carried;             // bottom first
        std::vector<T> missionsHere;        // its missions at the table
        T served;                           // None: nothing served
        bool throws;
    } cases[] = {
        {"its vegetable under another table's meat", {T::Vegetable, T::Meat}, {T::Vegetable}, T::Vegetable, false},
        {"nothing its table wants", {T::Towel}, {T::Meat}, T::None, true},
        {"a table it has no mission at", {T::Meat}, {}, T::None, false},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector3 here{x += 20, 0, 0};   // each case far from the others
        auto* table = MakeTable(Make("table"), 1, 1);
        table->transform().SetPosition(here);
        auto* elsewhere = MakeTable(Make("other table"), 0, 1);
        // Twenty units further along z, so the waiter cannot touch this table while it stands at
        // the first.
        elsewhere->transform().SetPosition(here + Away * 2);
        auto w = MakeCarrier(here.x, 3, "Waiter");
        auto* waiter = w.object->AddComponent<Waiter>();
        MoveTo(w, here + Away);
        Give(w, c.carried);
        // The journal lives on through the loop, so servings from the case before must go.
        journal->served.clear();
        for (T kind : c.missionsHere) waiter->missions.push_back({kind, table});
        // Every waiter also owes a meat elsewhere. In the first case that is what the meat on its
        // stack is for, so it must not be served here although this table wants meat too.
        waiter->missions.push_back({T::Meat, elsewhere});
        waiter->MoveTo(here);   // its goal: it serves only standing on it
        MoveTo(w, here);
        Frames(4);
        if (c.served == T::None) {
            EXPECT_TRUE(journal->served.empty());
        } else {
            ASSERT_EQ(journal->served.size(), 1u);
            EXPECT_EQ(journal->served[0].foodType, c.served);
            EXPECT_EQ(journal->served[0].waiter, waiter);
            EXPECT_EQ(table->Wanted(c.served), 0);
        }
        // Throwing takes a mission at this table and nothing in hand that fits it. The last case
        // has no mission here, so the waiter keeps its meat.
        EXPECT_EQ(waiter->Throwing(), c.throws);
        // One vegetable and one meat make 2 wanted dishes; a serving leaves 1.
        EXPECT_EQ(table->Vegetables() + table->Meat(), c.served == T::None ? 2 : 1);
    }
}

TEST_F(RefillDelivery, ARefillerAtTheBinIsRememberedAndThrowsItsTopItem) {
    auto* bin = Make("bin");
    auto* volume = bin->AddComponent<BoxCollider>();
    volume->isTrigger = true;
    auto* recycle = bin->AddComponent<Recycle>();
    recycle->fillTarget = Make("mouth", bin);
    Frames(1);
    recycle->SetNeedRefill();

    auto player = MakeCarrier(0, 3);
    MoveTo(player, Away);
    auto items = Give(player, {T::Meat, T::Towel});
    MoveTo(player, Delivery);
    Frames(3);
    // Arriving only records who is there. Nothing is thrown until Throw is called, which then
    // takes the count from two to one.
    EXPECT_EQ(recycle->character, player.refiller);

    player.refiller->Throw(recycle);
    // The bin does not choose by type: the towel goes because it was given last and lies on top.
    EXPECT_EQ(items[1]->transform().parent(), &recycle->fillTarget->transform());
    EXPECT_EQ(player.collector->CollectedTotal(), 1);
    EXPECT_EQ(Vibrations(), (std::vector<Haptics::Kind>{Haptics::Kind::Light}));
    EXPECT_EQ(journal->Take(), (Lines{"Bringing"}));
    Seconds(0.6f);
    EXPECT_FALSE(items[1]);
    player.refiller->Throw(recycle);
    player.refiller->Throw(recycle);   // nothing left: nothing happens
    // The first of the two calls threw the meat and left the hands empty, which gives the single
    // line. The call on an empty stack adds none.
    EXPECT_EQ(journal->Take(), (Lines{"NotBring"}));
}

// Builds the objects from scene text instead of code, to check that the written fields reach the
// components. References are full paths from the root, and a path such as Bath/Towels has to yield
// whichever component the field asks for.
TEST_F(RefillDelivery, AnAuthoredInnLoadsItsPointsRefillersAndStacks) {
    SceneFile::Build(SceneNow(), nlohmann::ordered_json::parse(R"({"objects": [
        {"name": "Bath", "components": [{"type": "Onsen"}], "children": [
            {"name": "Towels", "components": [
                {"type": "BoxCollider", "isTrigger": true},
                {"type": "CapsuleCollider", "isTrigger": true},
                {"type": "RefillByAmount", "boxCollider": "Bath/Towels", "refillCollider": "Bath/Towels",
                 "refillType": 1, "needAmount": 2, "fillAmountPerObject": 1, "remainAmount": 1,
                 "refillContinuous": true, "visualObjects": ["Bath/Towels/A", "Bath/Towels/B"],
                 "fillTarget": "Bath/Towels/A", "refillTarget": "Bath", "refillPos": "Bath"}],
             "children": [{"name": "A"}, {"name": "B"}]}]},
        {"name": "Bed", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "Useable"},
            {"type": "Animator"},
            {"type": "RefillByDuration", "animator": "Bed", "useable": "Bed", "attachObject": "Bed/Mess"}],
         "children": [{"name": "Mess"}]},
        {"name": "Player", "tag": "Player", "components": [{"type": "Body", "isKinematic": true},
            {"type": "RefillCollector", "maxTarget": 4, "collectPoint": "Player/Stack"},
            {"type": "Refiller", "refillSpeed": 1.5, "myCollector": "Player"}],
         "children": [{"name": "Stack"}]},
        {"name": "Stand", "components": [{"type": "BoxCollider", "isTrigger": true},
            {"type": "RefillCollectable", "refillType": 6, "CDTime": 0.5, "refillObjectTemplate": "Supply/Paper"}]}
    ]})"), "Inn.json");
    Frames(1);
    auto* towels = SceneNow().Find("Bath/Towels")->GetComponent<RefillByAmount>();
    // The scene stores the type as a number, 1 for a towel here and 6 for toilet paper below.
    // Renumbering the enum would change what existing scenes mean.
    EXPECT_EQ(towels->type, T::Towel);
    EXPECT_EQ(towels->Capacity(), 2);
    EXPECT_EQ(towels->visualObjects.size(), 2u);
    EXPECT_EQ(towels->onsenParent, SceneNow().Find("Bath")->GetComponent<Onsen>());
    // The scene gives this object no tag, so the component sets it; the same holds for the stand
    // below.
    EXPECT_EQ(towels->tag(), Tags::Refillable);
    auto* player = SceneNow().Find("Player");
    EXPECT_EQ(player->GetComponent<RefillCollector>()->maxTarget, 4);
    EXPECT_FLOAT_EQ(player->GetComponent<Refiller>()->RefillSpeed(), 1.5f);
    auto* stand = SceneNow().Find("Stand")->GetComponent<RefillCollectable>();
    EXPECT_EQ(stand->Type(), T::ToiletPaper);
    EXPECT_EQ(stand->tag(), Tags::RefillCollectable);
    auto* bed = SceneNow().Find("Bed")->GetComponent<RefillByDuration>();
    // Its spot was never made dirty, so the bed starts clean.
    EXPECT_FALSE(bed->NeedRefill());
}
