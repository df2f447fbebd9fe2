/*
 * Takes a bed through its cleaning cycle: dirty, partly cleaned, clean and dirty again. Each test
 * builds a room with a spot and a clean point tied to it, puts a carrier into the bed's trigger
 * volume and lets simulated time run. The outcome is read from the point and its spot, and from
 * the sounds, vibrations and clean events that the world recorded. The point takes its first state
 * from the spot, so the spot has to be dirty before the point's first frame.
 */
#include "game/supplies/RefillTestWorld.h"
#include "engine/Animator.h"
#include "game/staff/Cleaner.h"
#include "game/supplies/RefillByDuration.h"
#include "game/facilities/Room.h"
#include "game/facilities/Useable.h"

using namespace engine;
using namespace Halvane::Brumalo;
using namespace RefillTesting;

namespace {

class RefillCleaning : public RefillWorld {
protected:
    // The spot holds whether the place can be used, the point does the cleaning, and the ring
    // shows its progress from 0 to 1.
    struct Bed {
        Room* room;
        RefillByDuration* point;
        Useable* spot;
        Ring* ring;
    };
    // A dirty bed in a room at x, with its clock, mess and sparkle.
    Bed MakeDirtyBed(float x = 0) {
        auto* roomObject = Make("room");
        roomObject->transform().SetLocalPosition({x, 0, 0});
        auto* room = roomObject->AddComponent<Room>();
        auto* spotObject = Make("futon", roomObject);
        auto* spot = spotObject->AddComponent<Useable>();
        spot->useableCollider = spotObject->AddComponent<BoxCollider>();
        // Nothing calls SetNeedRefill on the point here; it picks the dirt up from the spot.
        spot->SetDirty();
        // Neither the point nor the spot is handed the room. Lying under its object is the only
        // tie, and the clean event must still name it.
        auto* bed = Make("bed", roomObject);
        auto* volume = bed->AddComponent<BoxCollider>();
        volume->isTrigger = true;
        // Reaches one unit to either side of x, so a carrier 10 away is outside.
        volume->size = {2, 1, 2};
        auto* point = bed->AddComponent<RefillByDuration>();
        point->animator = bed->AddComponent<Animator>();
        point->useable = spot;
        point->countDownClock = Make("clock", bed);
        point->countDownClock->SetActive(false);
        point->countDownCleanTime = Make("ring", point->countDownClock.Get());
        auto* ring = point->countDownCleanTime->AddComponent<Ring>();
        point->attachObject = Make("mess", bed);
        point->attachObject->SetActive(false);
        point->sparkle = Make("sparkle", bed);
        point->sparkle->SetActive(false);
        Frames(1);
        return {room, point, spot, ring};
    }
    // Seconds of standing until the point is clean, or -1 after `limit`.
    double StandUntilClean(const Bed& bed, float limit) {
        // Time moves in whole frames, so the result can overshoot by one. A point that is clean on
        // entry gives 0, which is why callers assert more than 0: that rules out both this and the
        // -1.
        double from = Now();
        while (bed.point->NeedRefill()) {
            if (Now() - from > limit) return -1;
            Frames(1);
        }
        return Now() - from;
    }
};

}  // namespace

TEST_F(RefillCleaning, ADirtyObjectShowsItsMessAndAnEmptyClock) {
    auto bed = MakeDirtyBed();
    EXPECT_TRUE(bed.point->NeedRefill());
    EXPECT_EQ(bed.point->tag(), Tags::Refillable);
    EXPECT_EQ(bed.point->animator->CurrentState(), "Untidying");
    EXPECT_TRUE(bed.point->countDownClock->activeSelf());
    EXPECT_FLOAT_EQ(bed.ring->fill, 0);
    EXPECT_TRUE(bed.point->attachObject->activeSelf());
    EXPECT_TRUE(bed.point->IsInteractEnable());
}

TEST_F(RefillCleaning, CleaningInterruptedAfterPointFourSecondsNeedsPointSixMoreOnReturn) {
    auto bed = MakeDirtyBed();
    auto player = MakeCarrier(10, 3);
    MoveTo(player, {0, 0, 0});
    Seconds(0.4f);
    EXPECT_TRUE(bed.point->NeedRefill());
    // A player needs 1 second in all, so 0.4 standing leaves 0.6 and fills the ring to 0.4.
    EXPECT_NEAR(bed.point->RemainingTime(), 0.6f, 0.03f);
    EXPECT_NEAR(bed.ring->fill, 0.4f, 0.03f);
    // Reading the sounds also empties the list, so each later check sees only what was played
    // since the one before.
    EXPECT_EQ(Played(), (Lines{"Stop Effects", "Play Effects Cleaning 1 loop override"}));

    MoveTo(player, {10, 0, 0});
    Seconds(1);
    float kept = bed.point->RemainingTime();
    EXPECT_NEAR(kept, 0.6f, 0.03f);   // the timer waits for the refiller
    EXPECT_FALSE(player.refiller->IsRefilling());
    EXPECT_EQ(player.refiller->target, nullptr);
    EXPECT_EQ(Played(), (Lines{"Stop Effects"}));

    MoveTo(player, {0, 0, 0});
    // Compared with the measured rest, not with 0.6, so frame rounding from the first visit does
    // not add up.
    double needed = StandUntilClean(bed, 2);
    EXPECT_NEAR(needed, kept, 0.05);
    // The loop stops, then the one-shot (which cuts the channel itself) plays.
    EXPECT_EQ(Played(), (Lines{"Stop Effects", "Play Effects Cleaning 1 loop override", "Stop Effects", "Stop Effects",
                               "Play Effects Cleaned 1"}));
    EXPECT_EQ(Vibrations(), (std::vector<Haptics::Kind>{Haptics::Kind::Light}));
}

TEST_F(RefillCleaning, ACleanedObjectTidiesUpFreesTheSpotAndTellsItsRoom) {
    auto bed = MakeDirtyBed();
    auto player = MakeCarrier(0, 3);
    ASSERT_GT(StandUntilClean(bed, 2), 0);
    Frames(1);
    EXPECT_TRUE(bed.spot->CanUse());
    EXPECT_EQ(bed.point->animator->CurrentState(), "Cleaning");
    EXPECT_FALSE(bed.point->attachObject->activeSelf());
    EXPECT_FALSE(bed.point->countDownClock->activeSelf());
    EXPECT_FALSE(bed.point->IsInteractEnable());
    EXPECT_FALSE(player.refiller->IsRefilling());
    ASSERT_EQ(journal->cleans.size(), 1u);
    EXPECT_EQ(journal->cleans[0].inRoom, bed.room);
    EXPECT_TRUE(bed.point->sparkle->activeSelf());
    Seconds(1.05f);
    EXPECT_FALSE(bed.point->sparkle->activeSelf());

    // Dirty again: a fresh clean takes the full time again.
    bed.point->SetNeedRefill();
    // Dirt set on the point reaches the spot too, the reverse of how the bed started.
    EXPECT_FALSE(bed.spot->CanUse());
    Frames(2);
    // The carrier never left the volume, so cleaning starts again without a new entry. The
    // tolerance covers the two frames already spent.
    EXPECT_NEAR(StandUntilClean(bed, 2), 1.0, 0.06);
    EXPECT_EQ(journal->cleans.size(), 2u);
}

TEST_F(RefillCleaning, CleaningTimeFollowsTheCleanerAndTheRefillSpeed) {
    struct Case {
        const char* who;
        float doTaskTime;   // 0: not a cleaner
        float speed;
        bool secondVolume;  // the refiller overlaps the bed with two volumes of its own
        double expected;
    };
    // The expected time is the base time divided by the speed, the base being 1 second for a
    // player and doTaskTime for a cleaner: at double speed 1 / 2 = 0.5. With two volumes it must
    // stay 1.0; counting each overlap would halve it.
    const Case cases[] = {
        {"player", 0, 1, false, 1.0},
        {"cleaner", 2, 1, false, 2.0},
        {"fast cleaner", 0.5f, 1, false, 0.5},
        {"player at double speed", 0, 2, false, 0.5},
        {"player with two volumes", 0, 1, true, 1.0},
    };
    float x = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.who);
        x += 20;
        auto bed = MakeDirtyBed(x);
        auto c = MakeCarrier(x, 1, k.doTaskTime > 0 ? "Cleaner" : Tags::Player);
        if (k.doTaskTime > 0) c.object->AddComponent<Cleaner>()->doTaskTime = k.doTaskTime;
        c.refiller->SetRefillSpeed(k.speed);
        if (k.secondVolume) {
            auto* extra = Make("reach", c.object)->AddComponent<CapsuleCollider>();
            extra->isTrigger = true;
        }
        EXPECT_NEAR(StandUntilClean(bed, 4), k.expected, 0.06);
    }
}

TEST_F(RefillCleaning, OnlyThePlayerHearsTheCleaning) {
    auto bed = MakeDirtyBed();
    auto c = MakeCarrier(0, 1, "Cleaner");
    c.object->AddComponent<Cleaner>()->doTaskTime = 0.5f;
    ASSERT_GT(StandUntilClean(bed, 2), 0);
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(Vibrations().empty());
    // The event does not depend on who cleaned, unlike sound and vibration.
    EXPECT_EQ(journal->cleans.size(), 1u);
}

TEST_F(RefillCleaning, LookChangeMatchesTheObjectToItsSpot) {
    auto bed = MakeDirtyBed();
    bed.point->SetClean();
    EXPECT_FALSE(bed.point->NeedRefill());
    EXPECT_TRUE(bed.spot->CanUse());
    bed.spot->SetDirty();
    // The spot was changed without telling the point, which catches up only when InitVisual reads
    // the spot again.
    bed.point->InitVisual();
    EXPECT_TRUE(bed.point->NeedRefill());
    EXPECT_EQ(bed.point->animator->CurrentState(), "Untidying");
    EXPECT_TRUE(bed.point->countDownClock->activeSelf());
    EXPECT_TRUE(journal->cleans.empty());   // cleaning by a room's order is not a cleaning event
}
