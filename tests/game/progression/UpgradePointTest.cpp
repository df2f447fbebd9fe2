// Paid upgrade points: their price labels, conditions, partial payments across restarts, what each
// kind buys and awards, and the points that owe nothing.
#include <string>
#include <vector>

#include "UpgradeTestWorld.h"
#include "game/progression/ExpandRoom.h"
#include "game/progression/HireStaff.h"
#include "game/progression/UpgradeRoom.h"
#include "game/progression/UpgradeStaff.h"
#include "game/staff/Cleaner.h"
#include "game/facilities/Room.h"

using namespace UpgradeTesting;

namespace {

// Every RewardSakura, in order.
struct Awards {
    std::vector<uint32_t> sakura;
    void On(const EventDefine::RewardSakura& e) { sakura.push_back(e.sakura); }
    // No event is named here, so the event to hear follows from the parameter type of On.
    void Listen() { Tesk::EventDispatcher::Instance()->AddListener(this, &Awards::On); }
};

const std::string Region1 = "Areas/area_1/UpgradeCtrl/";

// Adds nothing to the fixture; it gives these tests their own suite name.
class UpgradePoint : public UpgradeWorld {};

}  // namespace

// Ties go to the even digit: 1050 is 1.05 thousand and becomes 1.0, shown as 1K without the zero
// decimal, while 1150 becomes 1.2K and 2250 becomes 2.2K. Below 1000 the number stands as it is,
// and there is no larger unit than K, so a million reads 1000K.
TEST_F(UpgradePoint, PriceLabelsShortenThousandsToOneDecimalWithTiesToEven) {
    const std::pair<uint64_t, const char*> cases[] = {
        {0, "0"},          {999, "999"},       {1000, "1K"},       {1050, "1K"},           {1150, "1.2K"},
        {1500, "1.5K"},    {1550, "1.6K"},     {2250, "2.2K"},     {12345, "12.3K"},       {1000000, "1000K"},
    };
    for (const auto& [money, text] : cases) EXPECT_EQ(AUpgrade::PriceText(money), text) << money;
}

// One point is reused for the whole table. Its conditions are replaced in each round and
// CheckCondition is asked directly, so whether the point is shown plays no part. Conditions are
// joined by "and": room_1_1 at level 1 holds, but sakura 4 at inn level 3 does not, so the pair
// fails.
TEST_F(UpgradePoint, ConditionsHoldInOrderOnTheInnLevelAndOnCatalogueLevelsReached) {
    EndTutorial();
    Start();
    auto* point = Point(Region1 + "Toilet");
    struct Case {
        const char* what;
        std::vector<ConditionAllowUnlocking> conditions;
        uint32_t innLevel;
        bool roomAtLevelTwo;
        bool holds;
    };
    const Case cases[] = {
        {"no condition", {}, 1, false, true},
        {"sakura 3 at level 2", {{"sakura", 3}}, 2, false, false},
        {"sakura 3 at level 3", {{"sakura", 3}}, 3, false, true},
        {"bedroom at level 2, still at 1", {{"room_1_1", 2}}, 1, false, false},
        {"bedroom at level 2, reached", {{"room_1_1", 2}}, 1, true, true},
        {"one of two fails", {{"room_1_1", 1}, {"sakura", 4}}, 3, true, false},
        {"an id the catalogue lacks", {{"statue_1", 1}}, 3, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Written in both directions in each round, so that a level reached in one case does not
        // carry over into the next.
        GameData::Instance()->GetObject("room_1_1", 2)->unlocked = c.roomAtLevelTwo;
        UserData::SetSakuraLevel(c.innLevel);
        point->conditions = c.conditions;
        EXPECT_EQ(point->CheckCondition(), c.holds);
    }
}

TEST_F(UpgradePoint, APartPaymentIsSavedAndShownAgainAfterARestartUntilTheRestIsPaid) {
    EndTutorial();
    Start();
    // The first step of the room order; the catalogue prices room_1_2 level 1 at 1000.
    auto* room2 = Point(Region1 + "Room2");
    ASSERT_TRUE(Shown(Region1 + "Room2"));
    EXPECT_EQ(Label(room2), "1K");
    Pay(room2, 300);
    EXPECT_EQ(Label(room2), "700");
    EXPECT_EQ(Owed("room_1_2", 1), 700u);

    Restart();
    // The restart built a new scene, so the point has to be looked up again; the earlier pointer
    // belongs to the old one.
    room2 = Point(Region1 + "Room2");
    ASSERT_TRUE(Shown(Region1 + "Room2"));
    EXPECT_EQ(Label(room2), "700");
    EXPECT_EQ(room2->MoneyRemaining(), 700u);
    // After a restart the starting amount is what was still owed, 700, but the fill is measured
    // against the full price: 300 paid of 1000 gives 0.3.
    EXPECT_EQ(room2->InitMoney(), 700u);
    EXPECT_FLOAT_EQ(room2->paidFill->FillAmount(), 0.3f);

    // Paying the last 700 completes the step: the debt record goes, the room opens, the point
    // hides and the next step of the order takes its place.
    Pay(room2, 700);
    EXPECT_EQ(Owed("room_1_2", 1), std::nullopt) << "a completed point leaves no record";
    EXPECT_TRUE(Object("Areas/area_1/room_1_2")->activeSelf());
    EXPECT_FALSE(Shown(Region1 + "Room2"));
    EXPECT_TRUE(Shown(Region1 + "Room1Lv2"));
}

TEST_F(UpgradePoint, OpeningARoomAwardsSakuraByKindAndTheAwardsCount) {
    struct Case {
        const char* point;
        const char* opens;
        uint32_t sakura;   // awarded
    };
    const Case cases[] = {
        {"Toilet", "Areas/area_1/toilet_1", ExpandRoom::ToiletSakura},
        {"Room2", "Areas/area_1/room_1_2", ExpandRoom::BedroomSakura},
        {"Bath", "Areas/area_1/onsen_1", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.point);
        NewPlayer();
        EndTutorial();
        // The toilet and bath points have a condition and stay hidden until it holds, and Pay
        // insists on a shown point. Room2 needs no preparation because it is the first step of the
        // order.
        if (std::string(c.point) == "Toilet") Own({"room_1_2", ObjectType::Room, 1, 1});
        if (std::string(c.point) == "Bath") UserData::SetSakuraLevel(3);
        Awards awards;
        // Listening begins before the scene is built, so an award handed out during the start
        // would also land in the list and fail the comparison.
        awards.Listen();
        Start();
        const uint32_t before = UserData::CurrentSakura();
        PayInFull(Region1 + c.point);
        EXPECT_TRUE(Object(c.opens)->activeSelf());
        // A kind that awards nothing must send no event at all, not an event with 0.
        EXPECT_EQ(awards.sakura, c.sakura ? std::vector<uint32_t>{c.sakura} : std::vector<uint32_t>{});
        EXPECT_EQ(UserData::CurrentSakura(), before + c.sakura) << "the award receiver adds what is awarded";
    }
}

TEST_F(UpgradePoint, EachKindBuysWhatItNamesAndTheOwnerSavesIt) {
    EndTutorial();
    // Owning room_1_2 meets the toilet's condition, and position 1 makes Room1Lv2 the room step on
    // show.
    Own({"room_1_2", ObjectType::Room, 1, 1});
    SaveRoomIndex(1, 1);
    Start();
    PayInFull(Region1 + "Toilet");
    // The hire has to come before Cleaner2, which appears only once the cleaner is at level 1.
    PayInFull(Region1 + "Cleaner");
    PayInFull(Region1 + "Cleaner2");
    PayInFull(Region1 + "Room1Lv2");
    Frames(1);   // the looks are chosen
    // Gives a default item when the id was not saved, so the comparison fails with a readable
    // difference.
    auto owned = [](const std::string& id) {
        for (const auto& item : Saved().unlocked)
            if (item.id == id) return item;
        return Tesk::ObjectData{};
    };
    EXPECT_EQ(owned("toilet_1"), (Tesk::ObjectData{"toilet_1", ObjectType::Toilet, 1, 1}));
    EXPECT_EQ(owned("cleaner_1"), (Tesk::ObjectData{"cleaner_1", ObjectType::Cleaner, 2, 1}));
    EXPECT_EQ(owned("room_1_1"), (Tesk::ObjectData{"room_1_1", ObjectType::Room, 2, 1}));
    auto* cleaner = Object("Areas/area_1/cleaner_1")->GetComponent<Cleaner>();
    EXPECT_TRUE(cleaner->IsActiveAndEnabled()) << "hired, it works";
    EXPECT_TRUE(cleaner->missions.empty() && !cleaner->mission) << "it was given every room and found them clean";
    // The cleaner is now at level 2, one below what Cleaner3 sells.
    EXPECT_TRUE(Shown(Region1 + "Cleaner3"));
    EXPECT_EQ(SavedPosition(1), 2);
}

TEST_F(UpgradePoint, APointThatOwesNothingCompletesAsSoonAsItShows) {
    struct Case {
        const char* what;
        std::function<void()> save;
        std::function<void(Json&)> edit;
        const char* open;         // what stands open afterwards
        int32_t position;         // of the region 1 room order afterwards
        uint32_t room11Level;     // saved afterwards
    };
    const Case cases[] = {
        {"a zero price",
         [] {
             // Changes the catalogue of this round only, since NewPlayer installs a new one; it
             // must therefore run after NewPlayer.
             GameData::Instance()->GetObject("room_1_3", 1)->unlockCost = 0;
             Own({"room_1_2", ObjectType::Room, 1, 1});
             Own({"room_1_1", ObjectType::Room, 2, 1});
             SaveRoomIndex(1, 2);
         },
         {}, "Areas/area_1/room_1_3", 3, 2},
        {"an empty id",
         [] {}, [](Json& inn) { ComponentAt(inn, "Areas/area_1/cleaner_1", "Cleaner")["Info"]["id"] = ""; },
         "Areas/area_1/cleaner_1", 0, 1},
        {"a room step whose level was saved but not its position",
         [] {
             // Room1Lv2 is the step at position 1, but room_1_1 already has level 2. The step
             // completes by itself, the position moves to 2 and the level stays at 2.
             Own({"room_1_2", ObjectType::Room, 1, 1});
             Own({"room_1_1", ObjectType::Room, 2, 1});
             SaveRoomIndex(1, 1);
         },
         {}, "Areas/area_1/room_1_2", 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NewPlayer();
        EndTutorial();
        c.save();
        // A new player starts with 50 cash; with none left, a completion cannot have been paid
        // for.
        UserData::SetCash(0, false);
        Start(true, c.edit);
        EXPECT_TRUE(Object(c.open)->activeSelf());
        EXPECT_EQ(SavedPosition(1), c.position);
        const char* steps[] = {"Room2", "Room1Lv2", "Room3", "Room2Lv2"};
        // The position indexes the room order, so it also names the step that should now be on
        // show.
        EXPECT_TRUE(Shown(Region1 + steps[c.position]));
        EXPECT_EQ(Object("Areas/area_1/room_1_1")->GetComponent<Room>()->Info.lv, c.room11Level)
            << "a level already reached is not bought again";
    }
}

TEST_F(UpgradePoint, AGameStoppedWhileTheLookIsChosenResumesTheChoiceAndDoesNotAskThePriceAgain) {
    EndTutorial();
    Own({"room_1_2", ObjectType::Room, 1, 1});
    SaveRoomIndex(1, 1);
    Start();
    auto* upgrade = Point<UpgradeRoom>(Region1 + "Room1Lv2");
    ASSERT_TRUE(Shown(Region1 + "Room1Lv2"));
    EXPECT_EQ(upgrade->lvText->text, "Lv.2");
    // The payer's calls are made by hand because Pay would also pick a look. 120 is the full level
    // 2 price of room_1_1.
    upgrade->StartUpgrade();
    upgrade->OnUpgrading(120);
    upgrade->EndUpgrade();   // the payer stops in the step the price is met, before the look is applied
    // Once the price is met the debt record is replaced by a pending choice, which is what lets
    // the next start reopen the choice.
    EXPECT_EQ(Saved().pendingChoices, (std::vector<Tesk::PendingChoice>{{"room_1_1", 2}}));
    EXPECT_EQ(Owed("room_1_1", 2), std::nullopt);
    EXPECT_EQ(UserData::CurrentSakura(), 0u) << "nothing is awarded before the upgrade is applied";

    Restart();
    upgrade = Point<UpgradeRoom>(Region1 + "Room1Lv2");
    EXPECT_TRUE(upgrade->isChoosing) << "the choice is open again";
    EXPECT_EQ(Owed("room_1_1", 2), std::nullopt) << "the price was not asked for again";
    // Payment alone does not raise the level; that waits for the look.
    EXPECT_EQ(Object("Areas/area_1/room_1_1")->GetComponent<Room>()->Info.lv, 1u);
    ChooseLook(2);
    EXPECT_TRUE(Saved().pendingChoices.empty());
    EXPECT_EQ(Object("Areas/area_1/room_1_1")->GetComponent<Room>()->Info.lv, 2u);
    EXPECT_EQ(Object("Areas/area_1/room_1_1")->GetComponent<Room>()->Info.visualChosen, 2u);
    EXPECT_EQ(SavedPosition(1), 2);
    EXPECT_TRUE(Shown(Region1 + "Room3"));
    EXPECT_EQ(UserData::CurrentSakura(), 3u) << "2 x level 1 + 1 for a free look";
}

// A point selling level N shows while the cleaner is at N - 1. With the cleaner at 1, Cleaner2
// shows and Cleaner3 stays hidden without being completed; at 3, Cleaner2 counts as completed
// although it was never paid here.
TEST_F(UpgradePoint, AStaffUpgradeShowsOnlyOneLevelBelowItsLevelAndRetiresOnceReached) {
    struct Case {
        uint32_t cleanerLevel;
        const char* point;
        bool shown;
        bool completed;
    };
    const Case cases[] = {
        {0, "Cleaner2", false, false},
        {1, "Cleaner3", false, false},
        {1, "Cleaner2", true, false},
        {2, "Cleaner3", true, false},
        {3, "Cleaner2", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point << " with the cleaner at " << c.cleanerLevel);
        NewPlayer();
        EndTutorial();
        // Level 0 means not hired, which a saved game expresses by having no cleaner item.
        if (c.cleanerLevel > 0) Own({"cleaner_1", ObjectType::Cleaner, c.cleanerLevel, 1});
        Start();
        EXPECT_EQ(Shown(Region1 + c.point), c.shown);
        EXPECT_EQ(Point(Region1 + c.point)->Completed(), c.completed);
    }
}
