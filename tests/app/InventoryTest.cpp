/*
 * Checks the player's saved inventory: its exact text, what reading accepts or refuses, and which
 * operations change it and write it. Most tests start from Full(), an inventory with an entry in
 * every list, and compare both the object in memory and the stored text. UserData::Inventory() is
 * the way back in: it parses the stored text, or seeds a new inventory from the catalogue when
 * there is none. Several tests rely on the small catalogue's prices and defaults, and the last one
 * runs the catalogue and the store together.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "ProgressTestSupport.h"
#include "app/UserDataProgress.h"
#include "tesk/SecureDataError.h"

using namespace ProgressTest;
using Tesk::Inventory;
using Tesk::ObjectData;
using Tesk::UpgradingIndex;
using Tesk::UpgradingObjectData;

namespace {

// The largest uint64 has twenty digits and fits neither a signed 64-bit number nor, exactly, a
// double. An owed cost of this size shows that amounts pass through the text without rounding.
constexpr uint64_t Most = std::numeric_limits<uint64_t>::max();

// Every list has an entry and the three flags are not all alike, so a member that is dropped or
// swapped on the way to text and back shows up. Its values must match FullText below.
Inventory Full() {
    Inventory inventory;
    inventory.unlocked = {{"area_1", ObjectType::Area, 1, 1}, {"room_1_1", ObjectType::Room, 2, 3}};
    inventory.remainAmountInToilet = {{"toilet_1", {3, 0, 2}}};
    inventory.remainAmountInOnsen = {{"onsen_1", 6}};
    inventory.upgradingIndexs = {{1, -1}, {2, 4}};
    inventory.isTutorial = true;
    inventory.isFillToiletPaperTutorial = true;
    inventory.expandAreaStatuses = {{0, "area_2", 2, StatusLockArea::WaitingForUnlock}};
    inventory.upgradingObjects = {{"room_1_1", 3, Most}};
    inventory.pendingChoices = {{"room_1_1", 2}};
    return inventory;
}

// The exact text of Full(). Enums are stored as their numbers, for instance 5 for an Area, 0 for a
// Room and 2 for WaitingForUnlock, so renumbering an enum would change the meaning of existing
// saves.
const char* const FullText =
    R"({"unlocked":[{"id":"area_1","type":5,"lv":1,"visualChosen":1},{"id":"room_1_1","type":0,"lv":2,"visualChosen":3}],)"
    R"("remainAmountInToilet":[{"idToilet":"toilet_1","remainAmountInToilet":[3,0,2]}],)"
    R"("remainAmountInOnsen":[{"idOnsen":"onsen_1","remainAmountInOnsen":6}],)"
    R"("upgradingIndexs":[{"region":1,"roomIndex":-1},{"region":2,"roomIndex":4}],)"
    R"("isTutorial":true,"isFillTowelTutorial":false,"isFillToiletPaperTutorial":true,)"
    R"("expandAreaStatuses":[{"areaOrder":0,"areaId":"area_2","expandableConditionSakuraLevel":2,"status":2}],)"
    R"("upgradingObjects":[{"id":"room_1_1","lv":3,"remainCost":18446744073709551615}],)"
    R"("pendingChoices":[{"id":"room_1_1","lv":2}]})";

// Adds the means to tell whether an operation wrote: an inventory whose memory differs from its
// saved text, and a check that the two agree again.
class InventoryTest : public ProgressFixture {
protected:
    // Saved, then changed in memory only, so that any later write of it would show.
    Inventory SavedAndMarked() {
        auto inventory = Full();
        inventory.Save();
        // Flipping a flag that the operations under test leave alone is enough. Any save writes
        // the whole inventory, so the flipped flag would appear in the stored text.
        inventory.isFillTowelTutorial = !inventory.isFillTowelTutorial;
        return inventory;
    }
    // For a marked inventory this can hold only after a new save, since the earlier text still has
    // the unflipped flag.
    bool Written(const Inventory& inventory) { return StoredInventory() == inventory.ToJson(); }
};

TEST_F(InventoryTest, SavedTextIsTheCompactRecordInFieldOrder) {
    EXPECT_EQ(Full().ToJson(), FullText);
    // Empty lists and false flags are written out, not left out, so a new inventory also has every
    // member in its text.
    EXPECT_EQ(Inventory{}.ToJson(),
              R"({"unlocked":[],"remainAmountInToilet":[],"remainAmountInOnsen":[],"upgradingIndexs":[],)"
              R"("isTutorial":false,"isFillTowelTutorial":false,"isFillToiletPaperTutorial":false,)"
              R"("expandAreaStatuses":[],"upgradingObjects":[],"pendingChoices":[]})");
    Full().Save();
    EXPECT_EQ(StoredInventory(), FullText);
    EXPECT_EQ(UserData::Inventory(), Full());
}

// Reading is tolerant of what is absent or unknown and strict about what is present with the wrong
// type or range.
TEST_F(InventoryTest, ReadingKeepsDefaultsForMissingMembersAndRefusesWrongOnes) {
    EXPECT_EQ(Inventory::FromJson(FullText), Full());
    EXPECT_EQ(Inventory::FromJson("{}"), Inventory{});
    // laterField is not a member and is ignored. The entry gives only an id and a level, so its
    // type falls back to Room and its look to 1.
    auto lenient = Inventory::FromJson(R"({"isTutorial":true,"laterField":[1],"unlocked":[{"id":"a","lv":2}]})");
    EXPECT_TRUE(lenient.isTutorial);
    // An assertion rather than an expectation, because the next line reads element 0.
    ASSERT_EQ(lenient.unlocked.size(), 1u);
    EXPECT_EQ(lenient.unlocked[0], (ObjectData{"a", ObjectType::Room, 2, 1}));

    // Each broken text is refused with one line naming the member and what is wrong with it.
    struct Case {
        // A std::string and not a literal, because the last case builds its text from 600
        // brackets.
        std::string text;
        const char* message;
    };
    // The numbers sit just past their limits: 4294967296 is one above the largest uint32 and
    // 2147483648 one above the largest int32. Twenty nines exceed even a uint64, so the parser
    // holds them as a floating-point number and the message shows 1e+20. 1e999 fits no number type
    // and is refused while parsing, which is why its message gives a column and not a member. With
    // at most 256 levels of nesting, the bracket in column 257 is the first one too many.
    const Case broken[] = {
        {"", "line 1, column 1: syntax error"},
        {"not json", "line 1, column 2: syntax error while parsing value - invalid literal; last read: 'no'"},
        {"[]", "Inventory: expected an object"},
        {R"({"unlocked":5})", "Inventory.unlocked: expected a list"},
        {R"({"unlocked":[{"id":7}]})", "unlocked[0].id: expected a text"},
        {R"({"unlocked":[{"id":"a","lv":-1}]})", "unlocked[0].lv: -1 is too small for a uint32 (at least 0)"},
        {R"({"unlocked":[{"id":"a","lv":4294967296}]})", "unlocked[0].lv: 4294967296 is too large for a uint32 (at most 4294967295)"},
        {R"({"unlocked":[{"id":"a","lv":99999999999999999999}]})", "unlocked[0].lv: 1e+20 is too large for a uint32"},
        {R"({"unlocked":[{"id":"a","lv":1e999}]})", "line 1, column 29: the number 1e999 is too large for any number type"},
        {R"({"isTutorial":1})", "Inventory.isTutorial: expected true or false"},
        {R"({"remainAmountInToilet":[{"idToilet":"t","remainAmountInToilet":[1,2]}]})",
         "remainAmountInToilet[0].remainAmountInToilet: expected a list of 3 amounts"},
        {R"({"remainAmountInToilet":[{"idToilet":"t","remainAmountInToilet":[1,2,"3"]}]})",
         "remainAmountInToilet[0].remainAmountInToilet[2]: expected a whole number"},
        {R"({"upgradingIndexs":[{"region":1,"roomIndex":2147483648}]})",
         "upgradingIndexs[0].roomIndex: 2147483648 is too large for an int32 (at most 2147483647)"},
        {R"({"upgradingObjects":[{"id":"a","lv":1,"remainCost":1.5}]})", "upgradingObjects[0].remainCost: expected a whole number"},
        {R"({"pendingChoices":[{"id":"a","lv":-2}]})", "pendingChoices[0].lv: -2 is too small for a uint32 (at least 0)"},
        {std::string(300, '[') + std::string(300, ']'), "line 1, column 257: nested deeper than 256 levels"},
    };
    for (const auto& c : broken) {
        SCOPED_TRACE(c.text.substr(0, 80));
        try {
            Inventory::FromJson(c.text);
            // Reached only if the text was accepted. An exception of any other type is not caught
            // here and fails the test by itself.
            ADD_FAILURE() << "accepted";
        } catch (const Tesk::Core::Data::SecureDataError& e) {
            std::string message = e.what();
            EXPECT_THAT(message, testing::StartsWith("[Inventory] saved text: "));
            EXPECT_THAT(message, testing::HasSubstr(c.message));
            // The message must stay on one line, whatever the refused text contained.
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }
}

// Seeding over an unreadable text would destroy what the player had. The stored text must stay as
// it is, and the cash stays at 0, where a seeding would have paid out the starting 50.
TEST_F(InventoryTest, AStoredTextThatIsNoInventoryIsReportedNotReseeded) {
    UserData::SetString(UserData::InventoryKey, R"({"unlocked":"x"})");
    EXPECT_THROW(UserData::Inventory(), Tesk::Core::Data::SecureDataError);
    EXPECT_EQ(StoredInventory(), R"({"unlocked":"x"})");
    EXPECT_EQ(UserData::CurrentCash(), 0u);
}

// The parsed copy is kept only while the stored text is the one it came from, whoever writes it.
TEST_F(InventoryTest, EveryReadSeesTheTextStoredNowAndCopiesAreIndependent) {
    Full().Save();
    auto first = UserData::Inventory();
    first.isTutorial = !first.isTutorial;   // changed in memory only
    EXPECT_EQ(UserData::Inventory(), Full()) << "a reader's change reaches no one else";
    auto saver = Full();
    saver.Save();
    saver.isTutorial = !saver.isTutorial;   // after its save, in memory only
    EXPECT_EQ(UserData::Inventory(), Full()) << "what a save keeps for the next read is a copy";
    // Written past Save(), straight into the store, so a copy kept from the last save is out of
    // date and must not be returned.
    UserData::SetString(UserData::InventoryKey, R"({"unlocked":[{"id":"area_1","type":5,"lv":1,"visualChosen":1}]})");
    EXPECT_EQ(UserData::Inventory().unlocked.size(), 1u);
    // A good copy was read just before. The broken text must throw all the same, and not be
    // covered up by that copy.
    UserData::SetString(UserData::InventoryKey, R"({"unlocked":"x"})");
    EXPECT_THROW(UserData::Inventory(), Tesk::Core::Data::SecureDataError);
    // Replaces the whole store, so whatever was kept from the old one has to prove itself against
    // the text in the new one.
    engine::Prefs::UseInMemory();
    Full().Save();
    EXPECT_EQ(UserData::Inventory(), Full()) << "another store, the same text";
}

// An object is identified by its id alone: saving area_1 again removes the old entry and appends
// the new one with level 2 and look 3. Only the last call asks for a save, and it writes the whole
// inventory, including the two items added without one.
TEST_F(InventoryTest, ReSavingAnObjectLeavesOneEntryWithTheLaterLevelAtTheEnd) {
    Inventory inventory;
    inventory.SaveItem({"area_1", ObjectType::Area, 1, 1}, false);
    inventory.SaveItem({"room_1_1", ObjectType::Room, 1, 1}, false);
    inventory.SaveItem({"area_1", ObjectType::Area, 2, 3}, true);
    EXPECT_EQ(inventory.unlocked,
              (std::vector<ObjectData>{{"room_1_1", ObjectType::Room, 1, 1}, {"area_1", ObjectType::Area, 2, 3}}));
    EXPECT_TRUE(Written(inventory));
}

// Each change runs once with saving and once without. The list must come out the same both times,
// and the stored text may change only when saving was asked for.
TEST_F(InventoryTest, ReplacingAnEntryMovesItToTheEndOfItsList) {
    struct Case {
        const char* name;
        std::function<void(Inventory&, bool save)> change;
        std::function<void(Inventory&)> expect;
    };
    const Case cases[] = {
        {"room index of a region",
         [](Inventory& i, bool save) {
             // SaveRoomIndex takes no flag and always writes a change, so the variant without
             // saving has to go through SaveUpgradingIndex.
             if (save) i.SaveRoomIndex(1, 2);
             else i.SaveUpgradingIndex({1, 2}, false);
         },
         [](Inventory& i) { EXPECT_EQ(i.upgradingIndexs, (std::vector<UpgradingIndex>{{2, 4}, {1, 2}})); }},
        {"new region",
         [](Inventory& i, bool save) { i.SaveUpgradingIndex({3, 0}, save); },
         [](Inventory& i) { EXPECT_EQ(i.upgradingIndexs, (std::vector<UpgradingIndex>{{1, -1}, {2, 4}, {3, 0}})); }},
        {"towels of a bath",
         [](Inventory& i, bool save) {
             // Full() has a single bath, and with one entry a move to the end could not be seen.
             // The toilet and area cases add a second entry for the same reason.
             i.remainAmountInOnsen.push_back({"onsen_2", 1});
             i.SaveRemainAmountInOnsen("onsen_1", 5, save);
         },
         [](Inventory& i) {
             EXPECT_EQ(i.remainAmountInOnsen, (std::vector<ObjectInOnsen>{{"onsen_2", 1}, {"onsen_1", 5}}));
         }},
        {"paper of a toilet block, even unchanged",
         [](Inventory& i, bool save) {
             i.remainAmountInToilet.push_back({"toilet_2", {1, 1, 1}});
             // The same amounts as before still move the entry and write it. The towels of a bath
             // behave differently: an identical amount there changes nothing, as the next test
             // shows.
             i.SaveRemainAmountInToilet("toilet_1", {3, 0, 2}, save);
         },
         [](Inventory& i) {
             EXPECT_EQ(i.remainAmountInToilet,
                       (std::vector<ObjectInToilet>{{"toilet_2", {1, 1, 1}}, {"toilet_1", {3, 0, 2}}}));
         }},
        {"status of an area",
         [](Inventory& i, bool save) {
             i.expandAreaStatuses.push_back({1, "area_3", 3, StatusLockArea::Showing});
             i.SaveExpandAreaStatus({0, "area_2", 2, StatusLockArea::Unlocked}, save);
         },
         [](Inventory& i) {
             EXPECT_EQ(i.expandAreaStatuses, (std::vector<ExpandAreaStatus>{{1, "area_3", 3, StatusLockArea::Showing},
                                                                             {0, "area_2", 2, StatusLockArea::Unlocked}}));
         }},
    };
    for (const auto& c : cases) {
        for (bool save : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (save ? ", saved" : ", not saved"));
            // Made afresh for each pass, so the second does not start from the lists the first has
            // rearranged.
            auto inventory = SavedAndMarked();
            auto before = StoredInventory();
            c.change(inventory, save);
            c.expect(inventory);
            if (save) EXPECT_TRUE(Written(inventory));
            else EXPECT_EQ(StoredInventory(), before);
        }
    }
}

// Full() owes room_1_1 at level 3 and has its choice pending at level 2, and the cases are built
// around those two records. Id and level must both match: an update or delete for level 2 finds no
// owed record, and a delete for level 3 finds no pending choice. Empty ids and level 0 are refused
// before anything is recorded.
TEST_F(InventoryTest, OperationsThatChangeNothingWriteNothing) {
    struct Case {
        const char* name;
        std::function<void(Inventory&)> change;
    };
    const Case cases[] = {
        {"object without id", [](Inventory& i) { i.SaveItem({"", ObjectType::Room, 1, 1}, true); }},
        {"identical room index", [](Inventory& i) { i.SaveRoomIndex(2, 4); }},
        {"identical towel amount", [](Inventory& i) { i.SaveRemainAmountInOnsen("onsen_1", 6, true); }},
        {"identical area status",
         [](Inventory& i) { i.SaveExpandAreaStatus({0, "area_2", 2, StatusLockArea::WaitingForUnlock}, true); }},
        {"owed record at level 0", [](Inventory& i) { i.AddUpgradingObject("onsen_1", 0, 10); }},
        {"owed record without id", [](Inventory& i) { i.AddUpgradingObject("", 1, 10); }},
        {"owed record for an id owed at another level", [](Inventory& i) { i.AddUpgradingObject("room_1_1", 2, 10); }},
        {"update of a level not owed", [](Inventory& i) { i.UpdateUpgradingObjectData("room_1_1", 2, 10); }},
        {"update at level 0", [](Inventory& i) { i.UpdateUpgradingObjectData("room_1_1", 0, 10); }},
        {"update to 0 of a level not owed", [](Inventory& i) { i.UpdateUpgradingObjectData("room_1_1", 2, 0); }},
        {"delete of a level not owed", [](Inventory& i) { i.DeleteUpgradedObject("room_1_1", 2); }},
        {"delete without id", [](Inventory& i) { i.DeleteUpgradedObject("", 3); }},
        {"choice already pending", [](Inventory& i) { i.SavePendingChoice("room_1_1", 2); }},
        {"pending choice without id", [](Inventory& i) { i.SavePendingChoice("", 2); }},
        {"pending choice at level 0", [](Inventory& i) { i.SavePendingChoice("room_1_1", 0); }},
        {"delete of a choice not pending", [](Inventory& i) { i.DeletePendingChoice("room_1_1", 3); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto inventory = SavedAndMarked();
        // Copied after the marking, so it carries the flipped flag and differs from `before`.
        // Memory and store are each compared with their own earlier state.
        auto unchanged = inventory;
        auto before = StoredInventory();
        c.change(inventory);
        EXPECT_EQ(inventory, unchanged);
        EXPECT_EQ(StoredInventory(), before);
    }
}

// Pointers to members let one loop run the three pairs of function and flag, so a function that
// clears another tutorial's flag is caught.
TEST_F(InventoryTest, EndingATutorialClearsItsFlagAndSaves) {
    struct Case {
        const char* name;
        void (Inventory::*end)();
        bool Inventory::*flag;
    };
    const Case cases[] = {
        {"guided first steps", &Inventory::SetEndTutorial, &Inventory::isTutorial},
        {"towel refill", &Inventory::SetEndFillTowelTutorial, &Inventory::isFillTowelTutorial},
        {"toilet paper", &Inventory::SetEndFillPaperTutorial, &Inventory::isFillToiletPaperTutorial},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto inventory = Full();
        // Full() leaves the towel flag false, so all three are set first; otherwise that case
        // would pass without anything being cleared.
        inventory.isTutorial = inventory.isFillTowelTutorial = inventory.isFillToiletPaperTutorial = true;
        (inventory.*c.end)();
        EXPECT_FALSE(inventory.*c.flag);
        // Read back from the store, because each of these functions has to save by itself, without
        // a call to Save() from the game.
        EXPECT_FALSE(UserData::Inventory().*c.flag);
        EXPECT_EQ(UserData::Inventory(), inventory);
    }
}

// The first question about a price records it as owed, and later questions return what is left of
// it. For room_1_1 at level 2 that is 120 at first, 45 after a part payment, and no record at all
// once the rest is 0.
TEST_F(InventoryTest, CostToUnlockRecordsWhatIsOwedUntilPaid) {
    // Makes level 1 count as bought in the catalogue, so its price is 0 and asking for it neither
    // records nor saves anything.
    Catalogue().GetObject("room_1_1", 1)->Unlock();
    auto inventory = Full();
    inventory.upgradingObjects.clear();

    EXPECT_EQ(inventory.GetCostToUnlock("room_1_1", 1), 0u);  // already bought
    EXPECT_TRUE(inventory.upgradingObjects.empty());
    // Full() was never saved in this test, so an empty store proves that no write has happened
    // yet.
    EXPECT_EQ(StoredInventory(), "");

    // Asking is not a pure read: the record is added and the whole inventory saved in the same
    // call.
    EXPECT_EQ(inventory.GetCostToUnlock("room_1_1", 2), 120u);
    EXPECT_EQ(inventory.upgradingObjects, (std::vector<UpgradingObjectData>{{"room_1_1", 2, 120}}));
    EXPECT_TRUE(Written(inventory));

    EXPECT_EQ(inventory.GetCostToUnlock("onsen_1", 1), 500u);
    // An update replaces the record and puts it at the end, which is why onsen_1 comes first in
    // the list below although it was recorded second.
    inventory.UpdateUpgradingObjectData("room_1_1", 2, 45);
    EXPECT_EQ(inventory.GetCostToUnlock("room_1_1", 2), 45u);
    EXPECT_EQ(inventory.upgradingObjects, (std::vector<UpgradingObjectData>{{"onsen_1", 1, 500}, {"room_1_1", 2, 45}}));
    EXPECT_TRUE(Written(inventory));

    // room_1_1 already owes for level 2, so this call is ignored and no second record appears.
    inventory.AddUpgradingObject("room_1_1", 3, 400);  // one record per id
    EXPECT_EQ(inventory.upgradingObjects.size(), 2u);

    // Paying the rest removes the record instead of leaving one with 0.
    inventory.UpdateUpgradingObjectData("room_1_1", 2, 0);
    EXPECT_EQ(inventory.upgradingObjects, (std::vector<UpgradingObjectData>{{"onsen_1", 1, 500}}));
    EXPECT_TRUE(Written(inventory));
    inventory.DeleteUpgradedObject("onsen_1", 1);
    EXPECT_TRUE(inventory.upgradingObjects.empty());
    EXPECT_TRUE(Written(inventory));
}

// Unlike owed records, choices are told apart by id and level together, so a choice at level 2
// says nothing about level 3.
TEST_F(InventoryTest, APendingChoiceIsKeptPerLevelUntilDeleted) {
    auto inventory = Full();
    inventory.pendingChoices.clear();
    inventory.SavePendingChoice("room_1_1", 2);
    inventory.SavePendingChoice("cleaner_1", 3);
    EXPECT_TRUE(Written(inventory));
    auto read = UserData::Inventory();
    EXPECT_TRUE(read.HasPendingChoice("room_1_1", 2));
    EXPECT_FALSE(read.HasPendingChoice("room_1_1", 3));
    // Deleting saves by itself: the next line reads a new copy from the store and finds only
    // cleaner_1.
    read.DeletePendingChoice("room_1_1", 2);
    EXPECT_EQ(UserData::Inventory().pendingChoices, (std::vector<Tesk::PendingChoice>{{"cleaner_1", 3}}));
}

// There is one owed record per id, yet it answers only for its own level. Asking for level 2 gives
// the full 800 and not the 200 left for level 1, and no second record is made. The update and
// delete for level 2 find nothing to act on, so the 200 can still be asked for at the end.
TEST_F(InventoryTest, AnOwedPriceBelongsToTheLevelItWasOwedFor) {
    // The small catalogue needs an object with two prices above zero, so that the rest of one
    // level cannot be mistaken for the price of the other.
    Catalogue().objectsData.push_back(Object("onsen_2", ObjectType::Onsen, {500, 800}));
    auto inventory = Full();
    inventory.upgradingObjects = {{"onsen_2", 1, 200}};   // level 1 part-paid: 300 of 500
    const std::vector<UpgradingObjectData> owed = inventory.upgradingObjects;

    EXPECT_EQ(inventory.GetCostToUnlock("onsen_2", 2), 800u);   // level 2's own price, not level 1's rest
    inventory.UpdateUpgradingObjectData("onsen_2", 2, 10);
    inventory.DeleteUpgradedObject("onsen_2", 2);
    EXPECT_EQ(inventory.upgradingObjects, owed) << "nothing done for level 2 reaches level 1's record";
    EXPECT_EQ(inventory.GetCostToUnlock("onsen_2", 1), 200u);
}

// A price of 0 also stands for "no such thing", so the caller cannot tell it from an already
// bought level by the number. Only an unknown level or object leaves a line in the log.
TEST_F(InventoryTest, CostToUnlockOfNothingOrAnUnknownLevelIsZeroAndRecordsNothing) {
    auto inventory = Full();
    inventory.upgradingObjects.clear();
    EXPECT_EQ(inventory.GetCostToUnlock("", 1), 0u);
    EXPECT_EQ(inventory.GetCostToUnlock("room_1_1", 0), 0u);
    EXPECT_EQ(inventory.GetCostToUnlock("room_1_1", 9), 0u);
    EXPECT_EQ(inventory.GetCostToUnlock("statue_1", 1), 0u);
    EXPECT_TRUE(inventory.upgradingObjects.empty());
    EXPECT_TRUE(log.HasError("room_1_1 Level not found 9"));
    EXPECT_TRUE(log.HasError("object not found id=statue_1"));
}

// The price of the owned level counts: room_1_1 at level 2 costs 120 and onsen_1 at level 1 costs
// 500, so the answer is 500. statue_1 is not in the catalogue and must be passed over without
// ending the search.
TEST_F(InventoryTest, MostExpensiveOwnedLevelSkipsWhatTheCatalogueLacks) {
    Inventory inventory;
    EXPECT_EQ(inventory.FindTheMostExpensiveUnlocked(), 0u);
    inventory.unlocked = {{"room_1_1", ObjectType::Room, 2, 1}, {"onsen_1", ObjectType::Onsen, 1, 1},
                          {"area_1", ObjectType::Area, 1, 1}, {"statue_1", ObjectType::Room, 1, 1},
                          {"toilet_1", ObjectType::Toilet, 5, 1}};
    EXPECT_EQ(inventory.FindTheMostExpensiveUnlocked(), 500u);
}

// Save() throws nothing to its caller. It logs one line and keeps the earlier text, so a bad state
// in memory cannot replace a good save.
TEST_F(InventoryTest, ASaveThatCannotBeMadeWritesNothingAndSaysWhy) {
    Full().Save();
    struct Case {
        const char* name;
        Inventory inventory;
        const char* error;
    };
    Inventory empty = Full();
    // An inventory that owns nothing is refused, although every other list is still filled.
    empty.unlocked.clear();
    Inventory notText = Full();
    // Bytes FF and FE occur in no valid UTF-8 text, so the id cannot be written as JSON.
    notText.unlocked[0].id = "\xff\xfe";
    const Case cases[] = {{"nothing owned", empty, "Empty data inventory!"},
                          {"id that is not UTF-8", notText, "Somethings wrong!"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must log exactly its own line, so what the case before it logged is removed
        // first.
        log.Clear();
        c.inventory.Save();
        EXPECT_EQ(log.Errors(), std::vector<std::string>{c.error});
        EXPECT_EQ(StoredInventory(), FullText);
    }
}

// With no stored text, the first read fills the inventory from the catalogue, pays the starting
// cash and saves. The amounts and area statuses are seeded for everything the catalogue lists, not
// only for what is owned: toilet_1 and onsen_1 have amounts although neither is unlocked.
TEST_F(InventoryTest, AFirstInstallSeedsTheCatalogueDefaults) {
    events.Listen();
    auto inventory = UserData::Inventory();

    EXPECT_EQ(UserData::CurrentCash(), 50u);
    EXPECT_EQ(events.seen, std::vector<std::string>{"Cash(counting)"});
    EXPECT_TRUE(inventory.isTutorial);
    EXPECT_TRUE(inventory.isFillTowelTutorial);
    EXPECT_TRUE(inventory.isFillToiletPaperTutorial);
    // The authored look 2 of area_1 is not kept: every default starts with look 1.
    EXPECT_EQ(inventory.unlocked,
              (std::vector<ObjectData>{{"area_1", ObjectType::Area, 1, 1}, {"room_1_1", ObjectType::Room, 1, 1}}));
    EXPECT_EQ(inventory.upgradingIndexs, (std::vector<UpgradingIndex>{{1, -1}, {2, 0}}));
    EXPECT_EQ(inventory.remainAmountInToilet, (std::vector<ObjectInToilet>{{"toilet_1", {3, 2, 1}}}));
    EXPECT_EQ(inventory.remainAmountInOnsen, (std::vector<ObjectInOnsen>{{"onsen_1", 6}}));
    EXPECT_EQ(inventory.expandAreaStatuses, (std::vector<ExpandAreaStatus>{{0, "area_2", 2, StatusLockArea::Showing},
                                                                            {1, "area_3", 3, StatusLockArea::Showing}}));
    EXPECT_TRUE(inventory.upgradingObjects.empty());
    EXPECT_TRUE(Written(inventory));

    // Moves the cash away from the seeded 50, so that a second seeding would show. The read that
    // follows finds a stored inventory and leaves the cash at 80.
    UserData::SetCash(80, false);
    EXPECT_EQ(UserData::Inventory(), inventory);  // read back, not seeded again
    EXPECT_EQ(UserData::CurrentCash(), 80u);
}

// What `brumalo profile repair` leaves when it set an unreadable inventory aside: the inventory
// starts again, the cash the player earned stays.
TEST_F(InventoryTest, SeedingAfterTheInventoryWasSetAsideKeepsTheSavedCash) {
    // A saved amount has to exist before the seeding; it is what keeps the starting 50 from being
    // paid again. Since the cash is not touched, no cash event is sent either.
    UserData::SetCash(999, false);
    events.Listen();
    auto inventory = UserData::Inventory();
    EXPECT_EQ(UserData::CurrentCash(), 999u);
    EXPECT_TRUE(events.seen.empty());
    EXPECT_TRUE(inventory.isTutorial);
    EXPECT_TRUE(Written(inventory));
}

// Without default objects the seeded inventory owns nothing, so its save is refused as in the test
// above. The caller still gets the seeded copy, with its tutorial flags and amounts, while the
// store stays empty.
TEST_F(InventoryTest, AFirstInstallWithNothingToOwnAnswersTheSeededCopy) {
    Catalogue().defaultUnlocked.clear();
    auto inventory = UserData::Inventory();
    EXPECT_TRUE(inventory.isTutorial);
    EXPECT_EQ(inventory.remainAmountInOnsen.size(), 1u);
    EXPECT_EQ(StoredInventory(), "");
    EXPECT_TRUE(log.HasError("Empty data inventory!"));
}

// Runs the catalogue's own calls against the saved inventory in both directions: statuses, room
// indexes and amounts are loaded, changed and written back, then loaded again into a new
// catalogue.
TEST_F(InventoryTest, TheCatalogueReadsAndWritesTheRealStore) {
    Tesk::UserDataProgress::Bind();
    auto& catalogue = Catalogue();
    // Level 2 meets the condition of area_2 but not that of area_3, which asks for 3, so just one
    // area can be expanded.
    UserData::SetSakuraLevel(2);
    auto seeded = UserData::Inventory();

    catalogue.LoadExpandAreaStatus();  // the seeded statuses, all Showing
    EXPECT_EQ(catalogue.GetExpandableArea().areaId, "area_2");  // condition 2 met at the saved level
    catalogue.SetStatusLockArea(0, StatusLockArea::Unlocked, true);
    EXPECT_EQ(UserData::Inventory().expandAreaStatuses,
              (std::vector<ExpandAreaStatus>{{1, "area_3", 3, StatusLockArea::Showing},
                                             {0, "area_2", 2, StatusLockArea::Unlocked}}));

    // Read again on purpose. The copy from above still has area_2 as Showing, and saving it would
    // undo the Unlocked status the catalogue has just written.
    seeded = UserData::Inventory();
    seeded.SaveRoomIndex(2, 5);
    // The catalogue keeps its own indexes and picks up the 5 saved above only through this call.
    catalogue.SetUpgradingIndexs();
    EXPECT_EQ(catalogue.GetUpIndex(2).Room(), 5);

    catalogue.GetObject("onsen_1", 1)->Unlock();
    catalogue.GetObject("toilet_1", 1)->Unlock();
    // These calls change the catalogue's amounts; SaveInventory then carries them into the store.
    // Setting slot 1 of toilet_1 to 0 turns the authored 3, 2, 1 into 3, 0, 1.
    catalogue.SetRemainAmountInOnsen("onsen_1", 2);
    catalogue.SetRemainAmountInToilet("toilet_1", 1, 0);
    catalogue.SaveInventory();
    auto saved = UserData::Inventory();
    EXPECT_EQ(saved.remainAmountInOnsen, (std::vector<ObjectInOnsen>{{"onsen_1", 2}}));
    EXPECT_EQ(saved.remainAmountInToilet, (std::vector<ObjectInToilet>{{"toilet_1", {3, 0, 1}}}));

    // A new run's catalogue starts from the authored values and takes the saved ones back.
    GameData::SetInstance(SmallCatalogue());
    auto& fresh = Catalogue();
    fresh.LoadExpandAreaStatus();
    fresh.GetDataRemainAmountInOnsen();
    fresh.GetDataRemainAmountInToilet();
    // The stored list now has area_3 first, but the catalogue keeps its own order. Statuses must
    // therefore be matched to their area and not by position, or Unlocked would land on area_3.
    EXPECT_EQ(fresh.expandAreaStatuses[0].status, StatusLockArea::Unlocked);
    EXPECT_EQ(fresh.expandAreaStatuses[1].status, StatusLockArea::Showing);
    EXPECT_EQ(fresh.GetObjectInOnsen("onsen_1").remainAmountInOnsen, 2);
    EXPECT_EQ(fresh.GetObjectInToilet("toilet_1").remainAmountInToilet, (std::array<int32_t, 3>{3, 0, 1}));
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
