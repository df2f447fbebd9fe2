// A guest's own steps: its looks at creation and when it changes, what it reacts to on touching
// things, its meal order, the bath, toilet and meal routines, where its tip lands, and the one
// call that stops everything it has pending.
#include <set>

#include "GuestTestWorld.h"
#include "engine/CapsuleCollider.h"
#include "engine/Random.h"
#include "game/facilities/OnsenSlot.h"
#include "game/facilities/ShokuTable.h"
#include "game/cash/SortMoneyInContainer.h"

namespace GuestTesting {
namespace {

using engine::Vector3;

// Puts single guests into small hand-made situations and watches them act: a volume to touch, a
// bath slot, a table, a place in a line. A test usually sets the guest's errand or calls one of
// its routines, steps the world until a state is reached, and then checks times by looking shortly
// before and after the end of a wait. What the guest wears is read from the model parts that are
// switched on, and whether it still has something to do from its pending delayed calls. The last
// tests cover cancelling, destroying a guest in mid-visit and where thrown cash comes down.
class Guests : public GuestWorld {
protected:
    // The parts of the guest's model that are shown now, by name.
    static std::set<std::string> Shown(Customer* guest) {
        // A set, so two shown parts with the same name count once. The counts in the tests rely on
        // the names being different.
        std::set<std::string> names;
        for (auto* part : {&guest->defaultFemale, &guest->defaultMale, &guest->YukataLayers, &guest->FemaleHairLayers,
                           &guest->MaleHairLayers})
            for (auto& p : *part)
                if (p->activeSelf()) names.insert(p->name);
        // These two are single parts and the ones above are lists, hence the separate loop.
        for (auto* p : {&guest->onsenLayer, &guest->yukataLayer})
            if ((*p)->activeSelf()) names.insert((*p)->name);
        return names;
    }
    // A trigger volume of `kind` at the guest's feet, on an object with `tag`.
    template <class V = engine::BoxCollider> V* Volume(const std::string& tag, Customer* guest, engine::SceneObject* parent = nullptr) {
        // The position is set after parenting and in world space, so the volume lies at the
        // guest's feet wherever the parent is.
        auto* o = Make(tag, parent);
        o->tag = tag;
        o->transform().SetPosition(guest->transform().position());
        auto* v = o->AddComponent<V>();
        v->isTrigger = true;
        return v;
    }
};

TEST_F(Guests, AtCreationWearsItsOwnClothesAndOneHairOfItsSex) {
    std::set<bool> sexes;
    for (int i = 0; i < 30; ++i) {
        // Spreads the guests over rows of six so that they do not stand in each other: guest 13
        // goes to x = 1, z = -8.
        auto* guest = Guest({static_cast<float>(i % 6), 0, -6.0f - static_cast<float>(i / 6)});
        sexes.insert(guest->female);
        auto& clothes = guest->female ? guest->defaultFemale : guest->defaultMale;
        auto& hair = guest->female ? guest->FemaleHairLayers : guest->MaleHairLayers;
        auto shown = Shown(guest);
        // Exactly one outfit and one hair. The count also rules out any yukata, towel or part of
        // the other sex left on.
        ASSERT_EQ(shown.size(), 2u) << ::testing::PrintToString(shown);
        EXPECT_EQ(shown.count(clothes[guest->defaultSkin]->name), 1u);
        // Only the outfit's index is compared, so any hair of the right sex will do.
        EXPECT_TRUE(std::any_of(hair.begin(), hair.end(), [&](auto& h) { return shown.count(h->name); }));
        EXPECT_EQ(guest->wearing, ClothesType::Default);
        EXPECT_TRUE(guest->isWaiting);
        EXPECT_FALSE(guest->servedCollider->enabled());
    }
    // The sex is drawn for each guest, which is why so many are made.
    EXPECT_EQ(sexes.size(), 2u) << "both sexes come";

    // With one variant authored, every guest wears it; hair and sex are still drawn.
    for (int i = 0; i < 10; ++i) {
        auto* o = Make("Plain");
        // Off while the lists are filled, because the guest dresses when it is switched on. The
        // hair lists are left alone here, so the draw must also cope with a guest that has no hair
        // to show.
        o->SetActive(false);
        auto* guest = o->AddComponent<Customer>();
        auto* only = Make("Only", o);
        guest->defaultFemale = {only};
        guest->defaultMale = {only};
        o->SetActive(true);
        EXPECT_EQ(guest->defaultSkin, 0);
        EXPECT_TRUE(only->activeSelf());
        engine::Destroy(o);
    }
}

TEST_F(Guests, ChangingClothesShowsOneOutfitAndTheHaloForThreeSeconds) {
    auto* guest = Guest();
    Steps(1);
    struct Change {
        ClothesType to;
        std::vector<std::string> outfit;   // names shown besides the hair
    };
    const std::string own = (guest->female ? guest->defaultFemale : guest->defaultMale)[guest->defaultSkin]->name;
    const std::string yukata = guest->female ? "Female" : "Male";
    // Each entry differs from what is worn before it, since a guest starts in Default. A repeated
    // outfit would be no change and show no halo.
    for (const Change& c : {Change{ClothesType::Yukata, {yukata, "Obi"}}, Change{ClothesType::Towel, {"Towel"}},
                            Change{ClothesType::Default, {own}}}) {
        SCOPED_TRACE(std::string(NameOf(c.to)));
        guest->ChangeClothes(c.to);
        auto shown = Shown(guest);
        for (auto& name : c.outfit) EXPECT_EQ(shown.count(name), 1u) << name;
        // The hair stays on through every change, hence one more than the outfit: three parts for
        // the yukata, two for the towel.
        EXPECT_EQ(shown.size(), c.outfit.size() + 1);
        EXPECT_TRUE(guest->halo->activeSelf());
        // The halo is still on at 2.9 s and gone at 3.1 s.
        StepSeconds(Customer::HaloTime - 0.1f);
        EXPECT_TRUE(guest->halo->activeSelf());
        StepSeconds(0.2f);
        EXPECT_FALSE(guest->halo->activeSelf());
    }
    guest->ChangeClothes(ClothesType::Default);   // already worn: no halo
    EXPECT_FALSE(guest->halo->activeSelf());
}

// What a touch does depends on the errand the guest is on and not only on the thing touched. The
// same bed puts one guest to sleep and is ignored by another who is changing clothes or still has
// sake to call for.
TEST_F(Guests, WhatItTouches) {
    struct Case {
        const char* name;
        ActionDoing doing;
        const char* tag;
        bool bed;          // the volume carries a usable spot
        bool sleeps;
        ClothesType after;
        bool sakeOrdered = false, sakeServed = false;
    };
    const Case cases[] = {
        {"a bed while going to bed", ActionDoing::GoingToBedroom, "Untagged", true, true, ClothesType::Yukata},
        // On its way to the room's centre to call for sake: it passes the bed without lying down.
        {"a bed before the sake", ActionDoing::GoingToBedroom, "Untagged", true, false, ClothesType::Yukata, true, false},
        {"a bed after the sake", ActionDoing::GoingToBedroom, "Untagged", true, true, ClothesType::Yukata, true, true},
        {"a bed while changing clothes", ActionDoing::GoingToChangeClothes, "Untagged", true, false, ClothesType::Yukata},
        {"Finish on the way home", ActionDoing::GoingHome, "Finish", false, false, ClothesType::Default},
        {"Finish on any other way", ActionDoing::GoingToBedroom, "Finish", false, false, ClothesType::Yukata},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* guest = Guest();
        Steps(1);
        // Dressed in something other than Default, so the Finish case can show that the guest
        // changes back.
        guest->ChangeClothes(ClothesType::Yukata);
        guest->usingRoom = room;
        guest->haveSpecialOrder = c.sakeOrdered;
        guest->isSpecialOrderServed = c.sakeServed;
        guest->SetDoing(c.doing);
        // The volume is made last, so the guest already has its room and errand when the touch is
        // reported.
        auto* volume = Volume(c.tag, guest);
        if (c.bed) volume->gameObject().AddComponent<Useable>();
        Steps(2);
        // A sleeper has its departure scheduled, so this pending call is the sign that it lay
        // down.
        EXPECT_EQ(guest->IsInvoking("MoveOutOfRoom"), c.sleeps);
        EXPECT_EQ(volume->enabled(), !c.sleeps) << "the bed's volume goes off under a sleeper";
        EXPECT_EQ(guest->wearing, c.after);
        // Both go before the next case, whose guest is made at the same spot and would otherwise
        // touch this volume too.
        engine::Destroy(&guest->gameObject());
        engine::Destroy(&volume->gameObject());
        Steps(1);
    }

    // Bath water lowers the model while the guest is in it; a toilet's things only its own user minds.
    auto* guest = Guest();
    Steps(1);
    auto* water = Volume<engine::CapsuleCollider>("Water", guest);
    Steps(2);
    EXPECT_NEAR(guest->model->localPosition().y, -Customer::WaterDepth, 1e-4f);
    // Moving the water away ends the contact, and the model has to come back up.
    water->gameObject().transform().SetPosition({0, 0, 12});
    Steps(2);
    EXPECT_NEAR(guest->model->localPosition().y, 0, 1e-4f);
    auto* otherToilet = Make("OtherToilet")->AddComponent<Toilet>();
    // The same kind of water, but under a toilet this guest is not using, so the model must stay
    // at its height.
    Volume<engine::CapsuleCollider>("Water", guest, &otherToilet->gameObject());
    Steps(2);
    EXPECT_NEAR(guest->model->localPosition().y, 0, 1e-4f);
}

// The total is one to four with at least one vegetable, so meat can be at most three. A total of
// one is then always a single vegetable.
TEST_F(Guests, AMealOrderHasOneToFourDishesAndAlwaysAVegetableOne) {
    auto* guest = Guest();
    std::set<int> totals;
    for (int i = 0; i < 400; ++i) {
        guest->RandomOrder();
        const auto& veg = guest->shokuOrders[0];
        const auto& meat = guest->shokuOrders[1];
        EXPECT_EQ(veg.type, RefillObjectType::Vegetable);
        EXPECT_EQ(meat.type, RefillObjectType::Meat);
        EXPECT_GE(veg.amount, 1);
        EXPECT_GE(meat.amount, 0);
        EXPECT_LE(meat.amount, 3);
        totals.insert(veg.amount + meat.amount);
        if (veg.amount + meat.amount == 1) {
            EXPECT_EQ(meat.amount, 0);
        }
    }
    // Comparing the whole set checks both ends: no total outside the range, and each of the four
    // drawn at least once in 400 orders.
    EXPECT_EQ(totals, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(Guests, BathesToiletsAndDinesThenGoesHomeFreeingWhatItUsed) {
    // Bath: via the changing place into a towel, to the bathing place, home 5 s later.
    auto* bather = Guest({4, 0, -6});
    auto* slot = Make("Slot")->AddComponent<OnsenSlot>();
    slot->transform().SetPosition({8, 0, 6});
    slot->SetUsingCustomer(bather);   // as the bath gives it
    auto* change = Point("Change", nullptr, {8, 0, 2});
    Steps(1);
    bather->MoveToOnsen(slot, parts.onsen->center.Get(), change);
    EXPECT_EQ(bather->Doing(), ActionDoing::GoingToChangeClothes);
    // The towel marks the end of the stop at the changing place. The guest sets off for the bath
    // by itself, without another call from the test.
    ASSERT_TRUE(StepUntil([&] { return bather->wearing == ClothesType::Towel; }, 10));
    EXPECT_EQ(bather->Doing(), ActionDoing::GoingToOnsen);
    ASSERT_TRUE(StepUntil([&] { return bather->Doing() == ActionDoing::UsingService; }, 10));
    // Compares the horizontal distance only, because the height does not matter for reaching the
    // slot.
    EXPECT_NEAR(HorizontalDistance(bather->transform().position(), slot->UsePos()), 0, 0.01f);
    // The stay counts from the arrival that StepUntil has just seen, so the slot is still taken
    // 0.1 s before the end and free 0.1 s after it.
    StepSeconds(Customer::UseTime - 0.1f);
    EXPECT_TRUE(slot->Using());
    StepSeconds(0.2f);
    EXPECT_FALSE(slot->Using());
    EXPECT_EQ(bather->Doing(), ActionDoing::GoingHome);

    // Toilet: sits with its model shifted, gets up 5 s later.
    auto* user = Guest({4, 0, -7});
    Steps(1);
    user->MoveToToilet(toilet, nullptr);
    ASSERT_TRUE(StepUntil([&] { return user->Doing() == ActionDoing::UsingService; }, 10));
    // Only the model is shifted, not the guest itself, and the shift has to be undone when it gets
    // up.
    EXPECT_EQ(user->model->localPosition(), Customer::OnToiletOffset);
    StepSeconds(Customer::UseTime + 0.1f);
    EXPECT_EQ(user->model->localPosition(), Vector3::Zero());
    EXPECT_FALSE(toilet->Using());
    EXPECT_EQ(user->Doing(), ActionDoing::GoingHome);

    // Meal: orders at the table, eats once served, pays 100 onto the table's pile and leaves.
    auto* diner = Guest({4, 0, -8});
    auto* tableObject = Make("Table");
    tableObject->transform().SetPosition({-6, 0, -6});
    // A bare table outside any restaurant, with just the seat and the money pile this routine
    // needs.
    auto* table = tableObject->AddComponent<ShokuTable>();
    table->usePos = Point("Seat", tableObject, {-6, 0, -5});
    table->moneyContainer = Make("Pile", tableObject)->AddComponent<SortMoneyInContainer>();
    diner->cashTemplate = "Templates/Cash";
    Steps(1);
    diner->MoveToShokuJiSlot(table);
    // The table belongs to the guest from the moment it is sent, before it has walked there.
    EXPECT_EQ(table->usedCustomer.Get(), diner);
    ASSERT_TRUE(StepUntil([&] { return table->NeedRefill(); }, 10));
    EXPECT_EQ(table->Vegetables(), diner->shokuOrders[0].amount);
    EXPECT_EQ(table->Meat(), diner->shokuOrders[1].amount);
    // Time alone must not start the meal: with dishes still missing, the guest stays in its
    // waiting state.
    StepSeconds(3);
    EXPECT_EQ(diner->animator->CurrentState(), Customer::StandSitState) << "waits for its food";
    while (table->Vegetables() > 0) table->Fill(RefillObjectType::Vegetable, nullptr);
    while (table->Meat() > 0) table->Fill(RefillObjectType::Meat, nullptr);
    StepSeconds(Customer::UseTime + 0.1f);
    EXPECT_EQ(diner->Doing(), ActionDoing::GoingHome);
    // The fee goes onto the table's own pile, not loose onto the floor.
    EXPECT_EQ(table->moneyContainer->cashTotal, Customer::MealFee);
}

TEST_F(Guests, ALineRoutineEndsAtOnceForAGuestMovedOnAndFacesTheLineOtherwise) {
    auto* waiting = Guest({4, 0, -6});
    auto* movedOn = Guest({4, 0, -7});
    Steps(1);
    auto* look = Point("Look", nullptr, {9, 0, -6});
    // Both guests start the same line routine, and only one is left to finish it.
    waiting->GoToWC({6, 0, -4}, look);
    movedOn->GoToWC({6, 0, -3}, look);
    movedOn->MoveToToilet(toilet, nullptr);   // the block takes it before it reaches the line
    // Cleared by hand, as part of moving the guest on: this is what tells the line routine that
    // the guest no longer belongs to the line.
    movedOn->isWaiting = false;
    ASSERT_TRUE(StepUntil([&] { return waiting->Doing() == ActionDoing::Waiting; }, 10));
    // Facing the look target about the vertical axis only.
    Vector3 facing = waiting->transform().forward(), toward = look->position() - waiting->transform().position();
    // Flattened before normalizing, so that the expected direction has length 1 in the floor
    // plane, like the guest's forward.
    toward.y = 0;
    toward = toward.Normalized();
    EXPECT_NEAR(facing.x, toward.x, 1e-3f);
    EXPECT_NEAR(facing.y, 0, 1e-3f);
    EXPECT_NEAR(facing.z, toward.z, 1e-3f);
    EXPECT_NE(movedOn->Doing(), ActionDoing::Waiting) << "the line routine kept off a guest moved on";
}

// Moving up is a plain MoveTo on a guest already in line, without starting the line routine again.
// The guest has to switch to walking and back to idle each time by itself.
TEST_F(Guests, AGuestInLineWalksWhileTheLineMovesItUpAndStandsIdleAtEachPlace) {
    auto* guest = Guest({4, 0, -8});
    Steps(1);
    Lines shown;
    // Returns false every time, so StepUntil never stops early and the watcher sees each step of
    // the whole span. Repeated states are merged, leaving only the changes.
    auto watch = [&] {
        const std::string now = guest->animator->CurrentState();
        if (shown.empty() || shown.back() != now) shown.push_back(now);
        return false;
    };
    guest->GoToWC({6, 0, -4}, nullptr);   // the last place of the line
    StepUntil(watch, 6);
    guest->MoveTo({6, 0, -2});             // the line moves up a place
    StepUntil(watch, 6);
    guest->MoveTo({6, 0, 0});              // and again
    StepUntil(watch, 6);
    // One walk and one stop for each of the three places. An extra entry would mean a flicker, and
    // a missing one a guest sliding while idle or walking on the spot.
    EXPECT_EQ(shown, (Lines{Customer::WalkingState, Bot::IdleState, Customer::WalkingState, Bot::IdleState,
                            Customer::WalkingState, Bot::IdleState}));
    EXPECT_EQ(guest->Doing(), ActionDoing::Waiting);
}

TEST_F(Guests, CancelPendingStopsEveryRoutineAndDelayedCallAndDestructionEndsThemToo) {
    auto* guest = Guest();
    Steps(1);
    CheckIn(guest);
    ASSERT_TRUE(StepUntil([&] { return guest->Doing() == ActionDoing::UsingService; }, 20));
    // Makes sure there is something to cancel; without it the checks below could pass for a guest
    // that never went to bed.
    ASSERT_TRUE(guest->IsInvoking("MoveOutOfRoom"));
    guest->ChangeClothes(ClothesType::Towel);   // a halo timer pending too
    guest->CancelPending();
    EXPECT_FALSE(guest->IsInvoking());
    // One second longer than the whole stay, so a departure that survived the cancelling would
    // have happened by now.
    StepSeconds(Customer::StayInBedTime + 1);
    EXPECT_EQ(guest->Doing(), ActionDoing::UsingService) << "never left the room";
    // The halo stays on because the timer that would switch it off was cancelled with the rest.
    EXPECT_TRUE(guest->halo->activeSelf());
    EXPECT_TRUE(LooseCash().empty());
    engine::Destroy(&guest->gameObject());
    Steps(1);

    // A guest removed in the middle of its visit leaves nothing behind that still runs.
    spot->Cleaned();
    room->SetUsing(false);
    auto* second = Guest();
    Steps(1);
    CheckIn(second);
    ASSERT_TRUE(StepUntil([&] { return second->IsInvoking("MoveOutOfRoom"); }, 20));
    engine::Destroy(&second->gameObject());
    StepSeconds(Customer::StayInBedTime + 1);
    EXPECT_TRUE(LooseCash().empty());
    // A departure makes the room dirty, so a clean object shows that no leftover call ran for the
    // destroyed guest.
    EXPECT_FALSE(messes[0]->NeedRefill()) << "the room was not left";
}

TEST_F(Guests, ATipThrownAtAWallLandsOnTheReachableFloorInsideTheRoom) {
    // A wall just east of the room's centre, across the whole floor: most throws hit it.
    auto* wall = Make("Wall");
    // With a thickness of 0.2 the wall covers x 0.7 to 0.9, and its length of 30 leaves no way
    // round within reach of a throw.
    wall->transform().SetPosition({0.8f, 0, 0});
    auto* shape = wall->AddComponent<engine::Shape>();
    shape->size = {0.2f, 2, 30};
    shape->center = {0, 1, 0};
    shape->obstacle = true;
    auto* guest = Guest({-4, 0, -3});
    guest->usingRoom = room;
    Steps(1);
    // The mesh has to know the wall before any cash is thrown, since the landing points are
    // checked against it.
    engine::NavigationSystem::Instance().Rebuild();
    auto& mesh = engine::NavigationSystem::Instance().Mesh();
    const Vector3 centre = room->CenterPos();
    // Throws go in different directions, so many are made to have plenty of them meet the wall.
    for (int i = 0; i < 40; ++i) guest->DropCash(1, IncomeSource::Tip);
    // Positions count only once the cash has finished its flight.
    StepSeconds(Customer::CashFlyTime + 0.1f);
    int landed = 0;
    for (auto* cash : World().FindObjectsOfType<CashObject>()) {
        const Vector3 at = cash->transform().position();
        EXPECT_LT(at.x, 0.8f) << "thrown through the wall";
        EXPECT_LE(HorizontalDistance(at, centre), Customer::TipThrow + 0.01f);
        engine::NavPath path;
        ASSERT_TRUE(mesh.FindPath(centre, at, path));
        // A partial path would mean the cash lies where nobody can walk to pick it up.
        EXPECT_FALSE(path.partial);
        ++landed;
    }
    // The checks in the loop cover only cash that was found, so the count makes sure that none of
    // the 40 is missing.
    EXPECT_EQ(landed, 40);
}

}  // namespace
}  // namespace GuestTesting
