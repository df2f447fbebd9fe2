// The bath and the toilet block: who may join their lines, who is let in and when, the VIP
// guest's place and the bather it sends home, what a bought or restored facility holds, and the
// fee every guest pays once on entering.
#include <array>
#include <string>
#include <vector>

#include "game/map/MapTestWorld.h"
#include "engine/Body.h"
#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "game/supplies/RefillByAmount.h"
#include "game/cash/SortMoneyInContainer.h"
#include "game/facilities/Toilet.h"

namespace MapTesting {
namespace {

using engine::Vector3;

// Builds one area whose bath draws on a single towel supply and whose toilet block has three
// toilets, each with its own paper holder. Tests move guests and time by hand: Line puts guests in
// a queue, Arrive places a guest where it was sent, and Frames or Seconds let the facilities act.
class Facilities : public MapWorld {
protected:
    AreaParts parts;
    RefillByAmount* towels = nullptr;
    std::vector<Toilet*> toilets;

    void SetUp() override {
        MapWorld::SetUp();
        parts = MakeArea(1, {});
        auto* stack = Make("Towels", &parts.onsen->gameObject());
        towels = stack->AddComponent<RefillByAmount>();
        towels->type = RefillObjectType::Towel;
        towels->refillContinuous = true;
        towels->needAmount = 6;
        // The bath admits guests only while this supply holds a towel, so tests open or close the
        // bath by setting its amount.
        parts.onsen->tool = towels;
        for (int i = 0; i < 3; ++i) {
            auto* toilet = Make("Toilet" + std::to_string(i), &parts.wc->gameObject())->AddComponent<Toilet>();
            toilet->transform().SetPosition({20.0f + 2 * i, 0, -8});
            auto* holder = Make("Holder", &toilet->gameObject())->AddComponent<RefillByAmount>();
            holder->type = RefillObjectType::ToiletPaper;
            holder->fillAmountPerObject = 3;
            holder->remainAmount = 3;
            toilet->refillByAmount = holder;
            toilets.push_back(toilet);
            // Toilet and holder are added together, so index i means the same toilet in both
            // lists. Tests that set paper by index and then expect a certain toilet depend on
            // this.
            parts.wc->toilets.emplace_back(toilet);
            parts.wc->toiletSlots.emplace_back(holder);
        }
        Frames(1);
    }
    // Guests that joined a line as the map sends them, in order.
    std::vector<Customer*> Line(int n, bool bath = true) {
        std::vector<Customer*> guests;
        for (int i = 0; i < n; ++i) {
            auto* guest = Guest(parts.rooms[0], "Guest" + std::to_string(i));
            // GetWaitingSlot does more than answer a position: it also enters the guest in the
            // line. Calling it once per guest in this order is what fixes the order of the queue.
            guest->GoToOnsen(bath ? parts.onsen->GetWaitingSlot(guest) : parts.wc->GetWaitingSlot(guest), nullptr);
            guests.push_back(guest);
        }
        return guests;
    }
    // Guests here have no navigation agent: the test puts them where they were sent.
    void Arrive(Customer* guest) {
        // Jumps to the current destination and gives the guest two frames to act on it. A guest
        // with several stops needs one call for each, as every stop sets a new destination.
        guest->transform().SetPosition(guest->destination);
        Frames(2);
    }
    OnsenSlot* Slot(size_t i) { return parts.onsen->onsenSlots[i].Get(); }
    const std::vector<engine::Ref<engine::Transform>>& BathPlaces() { return parts.onsen->waitingForSlotPoss; }
};

TEST_F(Facilities, WhoMayJoinTheBathsLine) {
    struct Case {
        const char* name;
        bool vip;
        int waiting;        // of the 3 places
        bool alreadyInLine;
        bool asked;         // ProgressCustomerUseOnsenRequest: the own area's bath
        bool waits;         // HasRoomInLine: a line it would stand in
    };
    // An ordinary guest is refused once three are waiting, unless it is one of them. A VIP is told
    // yes even then, because it can take a bath place directly, but HasRoomInLine still says no,
    // so a caller must test both before sending it to wait.
    const Case cases[] = {
        {"empty line", false, 0, false, true, true},
        {"two waiting", false, 2, false, true, true},
        {"full", false, 3, false, false, false},
        {"full, and one of them", false, 3, true, true, true},
        {"VIP, empty line", true, 0, false, true, true},
        {"VIP, full line: asked yes, but no room to wait", true, 3, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The bath is shared by all cases, so the line is emptied first. No frame runs within the
        // loop, so nobody is let in and the count stays as the case sets it.
        parts.onsen->waitingCustomers.clear();
        auto line = Line(c.waiting);
        // The table sets alreadyInLine only together with three waiting guests; with an empty
        // line, back() would have nothing to return. The cast gives both guest kinds one pointer
        // type, which the conditional needs.
        Customer* guest = c.alreadyInLine ? line.back()
                          : c.vip         ? static_cast<Customer*>(Guest<CustomerVIP>(parts.rooms[0], "Vip"))
                                          : Guest(parts.rooms[0], "New");
        EXPECT_EQ(parts.onsen->ProgressCustomerUseOnsenRequest(guest), c.asked);
        EXPECT_EQ(parts.onsen->HasRoomInLine(guest), c.waits);
    }
}

TEST_F(Facilities, AnOverfullLineSendsItsLastGuestToTheLastPlace) {
    // Only a caller skipping the room test can do this; the place read stays within the places.
    auto line = Line(3);
    auto* extra = Guest<CustomerVIP>(parts.rooms[0], "Vip");
    // The fourth guest would have index 3 in a list of three places. The index is held at 2, so it
    // shares the last position with line[2].
    EXPECT_EQ(parts.onsen->GetWaitingSlot(extra), BathPlaces()[2]->position());
    EXPECT_EQ(parts.onsen->waitingCustomers.size(), 4u);
    // Sends everyone in the line to their place again. With four guests and three places this loop
    // must also stay within the list, and line[2] keeps the last place.
    parts.onsen->ArrangeWaitingCustomerQueue();
    EXPECT_EQ(line[2]->destination, BathPlaces()[2]->position());
}

TEST_F(Facilities, TheBathLetsTheFirstGuestInWhenATowelAndAPlaceAreFree) {
    // One towel for two free bath places, so the supply and not the room decides how many guests
    // go in.
    towels->SetRemainAmount(1);
    auto line = Line(3);
    auto* fourth = Guest(parts.rooms[0], "Fourth");
    EXPECT_FALSE(parts.onsen->ProgressCustomerUseOnsenRequest(fourth)) << "three places, three waiting";
    Frames(2);

    EXPECT_EQ(Slot(0)->usingCustomer.Get(), line[0]);
    EXPECT_EQ(line[0]->usingOnsenSlot.Get(), Slot(0));
    EXPECT_FALSE(line[0]->isWaiting);
    // Being let in does not send the guest straight to the water; the changing place is its first
    // stop.
    EXPECT_EQ(line[0]->destination, parts.onsen->changeClothesPos->position());
    // The towel is taken when the guest is let in, not when it reaches the bath, so two guests
    // cannot be admitted on the same towel.
    EXPECT_EQ(towels->RemainAmount(), 0);
    EXPECT_EQ(line[1]->destination, BathPlaces()[0]->position()) << "the line moved up";
    EXPECT_TRUE(parts.onsen->ProgressCustomerUseOnsenRequest(fourth)) << "a place in the line is free again";

    Frames(30);
    EXPECT_TRUE(line[1]->isWaiting) << "no towel, no bath";
    // Two towels arrive but only one is used at once: the second bath place takes line[1], which
    // leaves 1 towel and no free place.
    towels->SetRemainAmount(2);
    Frames(2);
    EXPECT_EQ(Slot(1)->usingCustomer.Get(), line[1]);
    EXPECT_EQ(towels->RemainAmount(), 1);

    Frames(30);
    // This time a towel is left and the lack of a place holds the guest back. Together with the
    // wait above, it shows that both conditions are needed.
    EXPECT_TRUE(line[2]->isWaiting) << "both places taken";
    // Freeing the place is enough to start the next admission, since the remaining towel is still
    // there for line[2].
    line[0]->FreeSlot();
    Frames(2);
    EXPECT_EQ(Slot(0)->usingCustomer.Get(), line[2]);
    EXPECT_TRUE(parts.onsen->waitingCustomers.empty());
}

TEST_F(Facilities, AGuestTakenOutOfTheLineClosesTheGap) {
    // Without towels nobody is let in, so the places change only through the removal.
    towels->SetRemainAmount(0);
    auto line = Line(3);
    parts.onsen->DeleteCustomerFromWaitingQueue(line[1]);
    EXPECT_EQ(parts.onsen->waitingCustomers.size(), 2u);
    EXPECT_EQ(line[0]->destination, BathPlaces()[0]->position());
    // The last guest moves from the place at index 2 to index 1, while the first one stays where
    // it was.
    EXPECT_EQ(line[2]->destination, BathPlaces()[1]->position());
}

TEST_F(Facilities, TheVIPTakesTheFirstPlaceAndTheBatherItSendsHomeLeavesNothingBehind) {
    towels->SetRemainAmount(6);
    auto* bather = Line(1)[0];
    Frames(2);
    ASSERT_EQ(Slot(0)->usingCustomer.Get(), bather);
    Arrive(bather);   // at the changing place
    // The first arrival sent the bather on from the changing place, so this second call takes it
    // to the bath, where its use of the service starts.
    Arrive(bather);   // in the water
    ASSERT_EQ(bather->Doing(), ActionDoing::UsingService);
    // Lets part of the bath go by, so that the VIP arrives while the bather's timed calls are
    // still pending.
    Seconds(2);

    auto* vip = Guest<CustomerVIP>(parts.rooms[0], "Vip");
    // Asking for the VIP's place also hands it over: the current bather is sent home and the slot
    // belongs to the VIP by the time the call returns.
    EXPECT_EQ(parts.onsen->GetVIPSlot(vip), Slot(0));
    EXPECT_EQ(Slot(0)->usingCustomer.Get(), vip);
    EXPECT_TRUE(Slot(0)->Using());
    EXPECT_EQ(bather->Doing(), ActionDoing::GoingHome);
    EXPECT_EQ(bather->destination.x, Customer::HomePos.x);
    // These calls were scheduled for the end of the bath. Left pending, FreeSlot would later open
    // a place that the VIP is using.
    for (const char* pending : {"GoHome", "FreeSlot"}) EXPECT_FALSE(bather->IsInvoking(pending)) << pending;
    // The bather still has to vanish once it is on its way home, so this one call must be pending.
    EXPECT_TRUE(bather->IsInvoking("DestroyItself"));

    // When the bather's bath would have ended, the place is still the VIP's.
    Seconds(Customer::UseTime);
    // Two seconds of the bath had passed before the VIP came, so waiting the full UseTime goes
    // beyond the moment when the bather would have left.
    EXPECT_EQ(Slot(0)->usingCustomer.Get(), vip);
    EXPECT_TRUE(Slot(0)->Using());
    // A freed place handed on is not freed by its earlier holder either.
    bather->FreeSlot();
    // The bather gave up its hold on the slot when it was sent home, so freeing it again must have
    // no effect on the new holder.
    EXPECT_TRUE(Slot(0)->Using());
}

TEST_F(Facilities, TheToiletLineTakesThreeWhateverThePlaces) {
    // Adds two more waiting points, to show that the limit of three counts guests and does not
    // grow with the points laid out.
    for (int i = 0; i < 2; ++i) parts.wc->waitingForToiletPoss.emplace_back(Point("More", &parts.wc->gameObject(), {10, 0, -9.0f - i}));
    for (auto* t : toilets) t->refillByAmount->SetRemainAmount(0);   // nobody is let in meanwhile
    auto line = Line(3, false);
    EXPECT_FALSE(parts.wc->ProcessCustomerUseSaunaRequest(Guest(parts.rooms[0], "Fourth")));
    // The line is full, yet a guest already in it is told yes; otherwise one that asks again would
    // be turned away from its own place.
    EXPECT_TRUE(parts.wc->ProcessCustomerUseSaunaRequest(line[1]));
    parts.wc->DeleteCustomerFromWaitingQueue(line[0]);
    EXPECT_TRUE(parts.wc->ProcessCustomerUseSaunaRequest(Guest(parts.rooms[0], "Next")));
}

TEST_F(Facilities, TheBlockSendsTheFirstGuestToTheFirstToiletWithPaperThatIsFree) {
    // The first toilet is free but empty, so it must be passed over. The first guest gets the
    // toilet with 2, the second the one with 1, and the third finds nothing that is both stocked
    // and free.
    const std::array<int32_t, 3> paper{0, 2, 1};
    for (size_t i = 0; i < 3; ++i) toilets[i]->refillByAmount->SetRemainAmount(paper[i]);
    auto line = Line(3, false);
    // More frames than elsewhere, because two guests have to be let in before the third is
    // checked.
    Frames(4);
    EXPECT_EQ(line[0]->usingToilet.Get(), toilets[1]);
    EXPECT_EQ(line[1]->usingToilet.Get(), toilets[2]);
    EXPECT_TRUE(line[2]->isWaiting) << "the first toilet has no paper, the others are taken";
    EXPECT_FALSE(line[0]->isWaiting);
    EXPECT_EQ(line[0]->destination, toilets[1]->UsePos());
    // Both guests ahead of it have gone in, so the one still waiting has moved up from the third
    // point to the first.
    EXPECT_EQ(line[2]->destination, parts.wc->waitingForToiletPoss[0]->position());

    // This holder had 1 and is not refilled, yet the next guest is let in. Admission to a toilet
    // therefore takes no paper, unlike the bath, which takes its towel at the door.
    toilets[2]->FreeToilet();
    Frames(2);
    EXPECT_EQ(line[2]->usingToilet.Get(), toilets[2]);
}

TEST_F(Facilities, ABoughtBlockStartsEmptyAndARestoredOneGetsEachHolderItsSavedAmount) {
    struct Case {
        const char* name;
        bool bought;
        std::array<int32_t, 3> expected;
    };
    SaveOwned({{"area_1", ObjectType::Area, 1, 1}, {"toilet_1", ObjectType::Toilet, 1, 1}});
    auto inventory = Tesk::UserData::Inventory();
    inventory.SaveRemainAmountInToilet("toilet_1", {2, 1, 0}, true);
    // The saved amounts are merged into the catalogue first, because the restored block fills its
    // holders from there.
    GameData::Instance()->GetDataRemainAmountInToilet(Tesk::UserData::Inventory().remainAmountInToilet);
    // The restored case has to run first. Buying writes zeros over the catalogue amounts, so in
    // the other order the restored block would read 0, 0, 0 instead of 2, 1, 0.
    for (const Case& c : {Case{"restored", false, {2, 1, 0}}, Case{"bought", true, {0, 0, 0}}}) {
        SCOPED_TRACE(c.name);
        // A full 3 in each holder matches neither expected result, so holders that were left
        // untouched fail the comparison.
        for (auto* t : toilets) t->refillByAmount->SetRemainAmount(3);
        // Switched off beforehand, so the later activity check proves that Unlock turned the block
        // on.
        parts.wc->gameObject().SetActive(false);
        parts.wc->Unlock(c.bought);
        // Unlocking alone does not bring back saved amounts; a restored block needs this extra
        // call, and a bought one must do without it to stay empty.
        if (!c.bought) parts.wc->GetAmount();
        std::array<int32_t, 3> held{};
        for (size_t i = 0; i < 3; ++i) held[i] = toilets[i]->refillByAmount->RemainAmount();
        EXPECT_EQ(held, c.expected);
        EXPECT_TRUE(parts.wc->gameObject().activeSelf());
        // The catalogue must agree with the holders in both cases, since SaveInventory writes the
        // catalogue's amounts and not those of the holders.
        EXPECT_EQ(GameData::Instance()->GetObjectInToilet("toilet_1").remainAmountInToilet, c.expected);
    }
    Tesk::UserDataProgress::Bind();   // what a restart reads
    // Replaces the catalogue in memory before merging, so the zeros checked next come from what
    // buying the block stored.
    GameData::SetInstance(MapCatalogue());
    GameData::Instance()->GetDataRemainAmountInToilet();
    EXPECT_EQ(GameData::Instance()->GetObjectInToilet("toilet_1").remainAmountInToilet, (std::array<int32_t, 3>{0, 0, 0}))
        << "a bought block's empty holders are saved at once";
}

// A guest with a body walks into the facility's volume, out and in again: one fee on the pile.
TEST_F(Facilities, AGuestEnteringTwicePaysOnce) {
    struct Case {
        const char* name;
        bool bath;
        uint32_t fee;
    };
    // The fees differ, so a facility that charged the other one's fee would be noticed.
    for (const Case& c : {Case{"bath", true, 8}, Case{"toilets", false, 5}}) {
        SCOPED_TRACE(c.name);
        engine::Component* facility = c.bath ? static_cast<engine::Component*>(parts.onsen) : parts.wc;
        auto& o = facility->gameObject();
        // The two facilities stand 60 apart along x, so the walk around one never touches the
        // other.
        o.transform().SetPosition({c.bath ? -30.0f : 30.0f, 0, 30});
        auto* zone = o.AddComponent<engine::BoxCollider>();
        // A trigger reports that the guest is inside without blocking it.
        zone->isTrigger = true;
        zone->size = {4, 2, 4};
        auto* pile = Make("Pile", &o)->AddComponent<SortMoneyInContainer>();
        if (c.bath) {
            parts.onsen->useFee = c.fee;
            parts.onsen->cashTemplate = "Templates/Cash";
            parts.onsen->sort = pile;
        } else {
            parts.wc->useFee = c.fee;
            parts.wc->cashTemplate = "Templates/Cash";
            parts.wc->sort = pile;
        }
        auto* guest = Guest(parts.rooms[0], "Walker");
        // Kinematic, so that physics does not move the guest and it stays exactly where the test
        // puts it.
        guest->gameObject().AddComponent<engine::Body>()->isKinematic = true;
        guest->gameObject().AddComponent<engine::CapsuleCollider>()->isTrigger = true;
        // The zone is 4 wide, so a point 10 away lies well clear of it and each return counts as a
        // new entry.
        const Vector3 inside = o.transform().position(), outside = inside + Vector3{10, 0, 0};
        for (Vector3 at : {outside, inside, outside, inside}) {
            guest->transform().SetPosition(at);
            // Time at every stop lets the engine notice the change; moving in and straight out
            // within one frame could go unseen.
            Frames(2);
        }
        // A fee taken on both entries would give 16 for the bath or 10 for the toilets.
        EXPECT_EQ(pile->cashTotal, c.fee);
        EXPECT_TRUE(c.bath ? guest->payedForOnsen : guest->payedForToilet);
        // Each facility keeps its own flag on the guest, so having paid for one does not make the
        // other free.
        EXPECT_FALSE(c.bath ? guest->payedForToilet : guest->payedForOnsen);
    }
}

}  // namespace
}  // namespace MapTesting
