/*
 * Checks how saved progress is laid over the catalogue and how live changes go back to the store.
 * The merge rules differ by kind of data: bath amounts are moved to the end of their list, toilet
 * amounts are overwritten in place, area statuses are applied once per run, and upgrading indexes
 * are replaced as a whole. Each merge can be given its saved records directly or, without an
 * argument, read them from the progress that is currently bound. Writes to the store need a bound
 * progress too; without one the live data still changes and an error is logged.
 */
#include <gtest/gtest.h>

#include "game/catalogue/CatalogueTestSupport.h"

using namespace CatalogueTest;

namespace {

class GameDataMerge : public CatalogueFixture {
protected:
    GameData data;

    void SetUp() override {
        data.objectsData = {Object("area_2", ObjectType::Area, {100}), Object("onsen_1", ObjectType::Onsen, {10}),
                            Object("onsen_2", ObjectType::Onsen, {20}), Object("toilet_1", ObjectType::Toilet, {30}),
                            Object("toilet_2", ObjectType::Toilet, {40})};
        data.remainAmountInOnsen = {{"onsen_1", 6}, {"onsen_2", 6}};
        data.remainAmountInToilet = {Toilet("toilet_1", 3, 3, 3), Toilet("toilet_2", 3, 3, 3)};
        // The order in each status equals its index in the list, and SetStatusLockArea uses that
        // number to pick the entry.
        data.expandAreaStatuses = {Status(0, "area_2", 3, StatusLockArea::Showing),
                                   Status(1, "area_3", 6, StatusLockArea::Showing),
                                   Status(2, "area_4", 9, StatusLockArea::Showing)};
        data.upgradingIndex = {{1, -1}, {2, -1}};
    }
};

TEST_F(GameDataMerge, SavedBathAmountsMoveMergedEntriesToTheEndInSavedOrder) {
    struct Case {
        const char* name;
        std::vector<ObjectInOnsen> saved;
        std::vector<ObjectInOnsen> expected;
    };
    // A saved bath is taken out of the list and appended with its saved amount. With onsen_1 saved
    // at 2, the list 1, 2 becomes onsen_2 with 6 and then onsen_1 with 2. Saving both therefore
    // leaves just the saved order, and an unknown bath is simply added.
    const Case cases[] = {
        {"nothing saved", {}, {{"onsen_1", 6}, {"onsen_2", 6}}},
        {"one saved", {{"onsen_1", 2}}, {{"onsen_2", 6}, {"onsen_1", 2}}},
        {"both, reversed", {{"onsen_2", 0}, {"onsen_1", 5}}, {{"onsen_2", 0}, {"onsen_1", 5}}},
        {"unknown bath is appended", {{"onsen_9", 1}}, {{"onsen_1", 6}, {"onsen_2", 6}, {"onsen_9", 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A merge reorders its list, so each case starts from a new catalogue holding the original
        // amounts.
        GameData fresh;
        fresh.remainAmountInOnsen = data.remainAmountInOnsen;
        fresh.GetDataRemainAmountInOnsen(c.saved);
        EXPECT_EQ(fresh.remainAmountInOnsen, c.expected);
    }
}

TEST_F(GameDataMerge, SavedToiletAmountsAreCopiedInPlaceAndUnknownBlocksSkipped) {
    // The unknown block comes first on purpose: skipping it must not stop toilet_2 after it from
    // being merged. Area statuses behave differently and stop at an unknown entry.
    data.GetDataRemainAmountInToilet({Toilet("toilet_9", 0, 0, 0), Toilet("toilet_2", 1, 0, 2)});
    EXPECT_EQ(data.remainAmountInToilet,
              (std::vector<ObjectInToilet>{Toilet("toilet_1", 3, 3, 3), Toilet("toilet_2", 1, 0, 2)}));
}

TEST_F(GameDataMerge, SavedAreaStatusesLoadOnceAndStopAtTheFirstUnknownArea) {
    data.LoadExpandAreaStatus({Status(0, "area_3", 6, StatusLockArea::Unlocked),
                               Status(0, "area_x", 1, StatusLockArea::Unlocked),
                               Status(0, "area_4", 9, StatusLockArea::Unlocked)});
    // The flag is set even though the merge broke off at area_x, so the entries after it cannot be
    // brought in by a second call.
    EXPECT_TRUE(data.loadedData);
    EXPECT_EQ(data.expandAreaStatuses[1].status, StatusLockArea::Unlocked);
    EXPECT_EQ(data.expandAreaStatuses[2].status, StatusLockArea::Showing);  // after the unknown one
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Cannot find Area area_x's Status"});

    // area_2 is a known area and would be accepted on a first call; only the flag from the earlier
    // load keeps it out.
    data.LoadExpandAreaStatus({Status(0, "area_2", 3, StatusLockArea::Unlocked)});
    EXPECT_EQ(data.expandAreaStatuses[0].status, StatusLockArea::Showing);  // second call in the run does nothing
}

TEST_F(GameDataMerge, SavedStatusKeepsTheCatalogueOrderAndCondition) {
    // The saved record carries order 7 and condition 1, both unlike the catalogue. Only its status
    // is taken, so order 0 and condition 3 stay as authored.
    data.LoadExpandAreaStatus({Status(7, "area_2", 1, StatusLockArea::WaitingForUnlock)});
    EXPECT_EQ(data.expandAreaStatuses[0], Status(0, "area_2", 3, StatusLockArea::WaitingForUnlock));
}

TEST_F(GameDataMerge, AreaStatusIsSavedOnlyWhenAsked) {
    auto& progress = BindFake();
    data.SetStatusLockArea(1, StatusLockArea::WaitingForUnlock, false);
    EXPECT_TRUE(progress.savedStatuses.empty());
    data.SetStatusLockArea(2, StatusLockArea::Unlocked, true);
    // Only the record just changed is handed to the store. The earlier unsaved change to area_3 is
    // not swept along, although it stays in the live list.
    EXPECT_EQ(progress.savedStatuses, std::vector<ExpandAreaStatus>{Status(2, "area_4", 9, StatusLockArea::Unlocked)});
    EXPECT_EQ(data.expandAreaStatuses[1].status, StatusLockArea::WaitingForUnlock);
}

TEST_F(GameDataMerge, AreaStatusOutsideTheOrderIsRefusedWithAnError) {
    auto& progress = BindFake();
    // Valid orders are 0 to 2, so 3 is the first one past the end. Nothing is saved, even though
    // saving was asked for.
    data.SetStatusLockArea(3, StatusLockArea::Unlocked, true);
    EXPECT_TRUE(progress.savedStatuses.empty());
    EXPECT_TRUE(log.HasError("No expansion area at order 3"));
}

TEST_F(GameDataMerge, BoundProgressFeedsTheNoArgumentForms) {
    auto& progress = BindFake();
    progress.statuses = {Status(0, "area_2", 3, StatusLockArea::Unlocked)};
    progress.indexes = {{2, 4}};
    progress.onsen = {{"onsen_1", 1}};
    progress.toilets = {Toilet("toilet_1", 0, 1, 2)};

    data.LoadExpandAreaStatus();
    data.SetUpgradingIndexs();
    data.GetDataRemainAmountInToilet();
    data.GetDataRemainAmountInOnsen();

    EXPECT_EQ(data.expandAreaStatuses[0].status, StatusLockArea::Unlocked);
    EXPECT_EQ(data.upgradingIndex, (std::vector<Tesk::UpgradingIndex>{{2, 4}}));
    // Region 1 had an entry with room -1 before. The saved list holds only region 2, so the
    // look-up falls back to room 0 for an unknown region.
    EXPECT_EQ(data.GetUpIndex(1).Room(), 0);  // replaced, not merged
    EXPECT_EQ(data.remainAmountInOnsen, (std::vector<ObjectInOnsen>{{"onsen_2", 6}, {"onsen_1", 1}}));
    EXPECT_EQ(data.GetObjectInToilet("toilet_1"), Toilet("toilet_1", 0, 1, 2));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(GameDataMerge, WithoutBoundProgressNothingChangesAndTheMissingStoreIsReported) {
    data.LoadExpandAreaStatus();
    // Had the flag been set here, progress bound later in the run would be ignored.
    EXPECT_FALSE(data.loadedData);  // a later bound load still applies
    data.SetStatusLockArea(0, StatusLockArea::Unlocked, true);
    data.SaveInventory();
    // The live status changes before the failed save and is not rolled back.
    EXPECT_EQ(data.expandAreaStatuses[0].status, StatusLockArea::Unlocked);
    // One error for each of the three calls that needed the store: the load, the status save and
    // the inventory save.
    EXPECT_EQ(log.Errors().size(), 3u);
    EXPECT_TRUE(log.HasError("no saved progress is bound"));
}

TEST_F(GameDataMerge, SaveInventoryWritesTheLiveAmountsOfOwnedBathsAndBlocksInOneSave) {
    auto& progress = BindFake();
    data.GetObject("onsen_2", 1)->Unlock();
    data.GetObject("toilet_1", 1)->Unlock();
    // The unlocked area must appear in neither saved list, since only baths and toilet blocks hold
    // supplies.
    data.GetObject("area_2", 1)->Unlock();
    data.SetRemainAmountInOnsen("onsen_2", 1);
    data.SetRemainAmountInToilet("toilet_1", 0, 0);

    data.SaveInventory();

    // The fake keeps one list per save, so a size of 1 means that the inventory was written once
    // and not once per facility. onsen_1 and toilet_2 were never unlocked and are left out.
    ASSERT_EQ(progress.savedOnsen.size(), 1u);
    EXPECT_EQ(progress.savedOnsen[0], (std::vector<ObjectInOnsen>{{"onsen_2", 1}}));
    EXPECT_EQ(progress.savedToilets[0], (std::vector<ObjectInToilet>{Toilet("toilet_1", 0, 3, 3)}));
}

}  // namespace
