/*
 * Checks the catalogue's look-ups and the small records they return, using data built by hand so
 * that no file is involved. Look-ups scan for the first matching entry and hand back either a
 * pointer into the catalogue or a record; a miss gives null or an empty record and, except for the
 * upgrading index, exactly one error line. Writes made through a returned pointer or the supply
 * setters change the catalogue itself, and later look-ups see them. The record tests at the end
 * run without the fixture and cover index limits and the skin map that is built on first use.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/catalogue/CatalogueTestSupport.h"

using namespace CatalogueTest;

namespace {

class GameDataLookup : public CatalogueFixture {
protected:
    GameData data;

    void SetUp() override {
        // Several ids appear twice with different values so that a test can tell which entry
        // answered: the second room_1_1 has a single level costing 7, level 2 of the rates is
        // listed with 10 and 99 points, and onsen_1 holds 4 and then 9. In Object, the costs
        // belong to levels 1, 2 and so on, so {0, 100} makes level 2 cost 100.
        data.objectsData = {Object("room_1_1", ObjectType::Room, {0, 100}), Object("room_1_1", ObjectType::Room, {7}),
                            Object("toilet_1", ObjectType::Toilet, {150})};
        data.levelSakuraRate = {{1, 0, 0}, {2, 10, 100}, {2, 99, 999}};
        data.expandAreaStatuses = {Status(0, "area_2", 3, StatusLockArea::Showing),
                                   Status(1, "area_3", 6, StatusLockArea::Showing)};
        data.upgradingIndex = {{1, 2}, {2, -1}};
        data.remainAmountInOnsen = {{"onsen_1", 4}, {"onsen_1", 9}};
        data.remainAmountInToilet = {Toilet("toilet_1", 1, 2, 3)};
    }
};

TEST_F(GameDataLookup, FirstMatchWinsForObjectsLevelsAndRecords) {
    auto* info = data.GetObject("room_1_1");
    ASSERT_NE(info, nullptr);
    // Compares addresses: the look-up must return the stored object and not a copy, or an unlock
    // made through it would be lost.
    EXPECT_EQ(info, &data.objectsData[0]);
    auto* level = data.GetObject("room_1_1", 2);
    ASSERT_NE(level, nullptr);
    // The duplicate room_1_1 has no level 2, so 100 can come only from the first entry. The object
    // is chosen first and the level is then sought within it alone.
    EXPECT_EQ(level->unlockCost, 100u);
    EXPECT_EQ(data.GetSakuraRateOfLevel(2), (LevelUpPoint{2, 10, 100}));
    EXPECT_EQ(data.GetObjectInOnsen("onsen_1").remainAmountInOnsen, 4);
    EXPECT_EQ(data.GetObjectInToilet("toilet_1").remainAmountInToilet, (std::array<int32_t, 3>{1, 2, 3}));
    EXPECT_EQ(data.GetExpandAreaStatus("area_3").Order(), 1u);
    EXPECT_EQ(data.GetUpIndex(1).Room(), 2);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(GameDataLookup, UnlockThroughTheLookUpMarksTheCatalogueLevel) {
    // The look-up takes the level number, which starts at 1, while the vector starts at 0, so
    // level 2 is levels[1].
    data.GetObject("room_1_1", 2)->Unlock();
    EXPECT_TRUE(data.objectsData[0].levels[1].unlocked);
    EXPECT_FALSE(data.objectsData[0].levels[0].unlocked);
}

// One look-up that must fail, kept as a function so that calls with different return types can
// share a table.
struct Miss {
    const char* name;
    std::function<bool(GameData&)> answersEmpty;  // runs the look-up; true when it answered none/empty
    std::vector<std::string> errors;              // exact error lines
};

TEST_F(GameDataLookup, MissesLogOneExactLineAndAnswerEmpty) {
    // An unknown object asked for at a level logs only the missing object, with no second line
    // about the level. Level 0 is a miss like any other, since numbering starts at 1.
    // GetExpandableArea(2) finds nothing because the lowest condition in the data is 3.
    const std::vector<Miss> misses = {
        {"unknown object", [](GameData& d) { return d.GetObject("room_9_9") == nullptr; }, {"object not found id=room_9_9"}},
        {"unknown object at a level", [](GameData& d) { return d.GetObject("room_9_9", 1) == nullptr; },
         {"object not found id=room_9_9"}},
        {"missing level", [](GameData& d) { return d.GetObject("room_1_1", 3) == nullptr; }, {"room_1_1 Level not found 3"}},
        {"level 0", [](GameData& d) { return d.GetObject("toilet_1", 0) == nullptr; }, {"toilet_1 Level not found 0"}},
        {"sakura level", [](GameData& d) { return d.GetSakuraRateOfLevel(7) == LevelUpPoint{}; },
         {"Cannot find sakura rate of level 7"}},
        {"area status", [](GameData& d) { return d.GetExpandAreaStatus("area_9").IsNull(); },
         {"Cannot find Area area_9's Status"}},
        {"no expandable area below the condition", [](GameData& d) { return d.GetExpandableArea(2).IsNull(); },
         {"Cannot find any expandable area."}},
        {"bath amount", [](GameData& d) { return d.GetObjectInOnsen("onsen_2").IsNull(); }, {"object id = onsen_2 not found"}},
        {"toilet amount", [](GameData& d) { return d.GetObjectInToilet("toilet_2").IsNull(); },
         {"object not found id = toilet_2"}},
        {"bath write", [](GameData& d) { return !d.SetRemainAmountInOnsen("onsen_2", 1); }, {"object id = onsen_2 not found"}},
        {"toilet write", [](GameData& d) { return !d.SetRemainAmountInToilet("toilet_2", 0, 1); },
         {"object not found id = toilet_2"}},
    };
    for (const auto& miss : misses) {
        SCOPED_TRACE(miss.name);
        // Errors pile up in the capture, so each case clears them first; the whole list is then
        // compared, which also catches an extra line.
        log.Clear();
        EXPECT_TRUE(miss.answersEmpty(data));
        EXPECT_EQ(log.Errors(), miss.errors);
    }
}

TEST_F(GameDataLookup, UpIndexOfAnUnknownRegionIsRoomZeroWithoutError) {
    // Regions 1 and 2 exist, 4 does not. The answer is room 0, which differs from the -1 stored
    // for region 2, and this is the one look-up whose miss stays silent.
    EXPECT_EQ(data.GetUpIndex(4), (Tesk::UpgradingIndex{0, 0}));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(GameDataLookup, ExpandableAreaIsTheFirstShowingOneWhoseLevelIsReached) {
    struct Case {
        uint32_t innLevel;
        StatusLockArea first;
        const char* expected;  // empty: none
    };
    // Only the first area's status varies; area_3 stays Showing with condition 6. At level 6 with
    // both showing, list order decides and area_2 wins. Once area_2 is no longer Showing it is
    // passed over, so level 6 gives area_3, while level 5 gives nothing because 5 is below 6.
    const Case cases[] = {
        {3, StatusLockArea::Showing, "area_2"},   {6, StatusLockArea::Showing, "area_2"},
        {6, StatusLockArea::Unlocked, "area_3"},  {6, StatusLockArea::WaitingForUnlock, "area_3"},
        {5, StatusLockArea::Unlocked, ""},        {2, StatusLockArea::Showing, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.innLevel << " first " << NameOf(c.first));
        data.expandAreaStatuses[0].status = c.first;
        EXPECT_EQ(data.GetExpandableArea(c.innLevel).areaId, c.expected);
    }
}

TEST_F(GameDataLookup, ExpandableAreaWithoutArgumentUsesTheSavedInnLevel) {
    // The form without an argument takes the level from the bound progress. At 6 it reaches
    // area_3, as the first area has been taken out of the running.
    BindFake().sakuraLevel = 6;
    data.expandAreaStatuses[0].status = StatusLockArea::Unlocked;
    EXPECT_EQ(data.GetExpandableArea().areaId, "area_3");
}

TEST_F(GameDataLookup, LiveSupplyWritesReachTheCatalogue) {
    EXPECT_TRUE(data.SetRemainAmountInOnsen("onsen_1", 2));
    EXPECT_EQ(data.GetObjectInOnsen("onsen_1").remainAmountInOnsen, 2);
    EXPECT_EQ(data.remainAmountInOnsen[1].remainAmountInOnsen, 9);  // only the first entry
    // The middle argument is the place, counted from 0, so 2 is the last of the three and the
    // amounts become 1, 2, 0.
    EXPECT_TRUE(data.SetRemainAmountInToilet("toilet_1", 2, 0));
    EXPECT_EQ(data.GetObjectInToilet("toilet_1").GetAmountByIndex(2), 0);
    // Place 3 is one past the end: the write is refused with false and an error, and the stored
    // amounts stay as they were.
    EXPECT_FALSE(data.SetRemainAmountInToilet("toilet_1", 3, 5));
    EXPECT_TRUE(log.HasError("no toilet place 3"));
    EXPECT_EQ(data.GetObjectInToilet("toilet_1").remainAmountInToilet, (std::array<int32_t, 3>{1, 2, 0}));
}

TEST(CatalogueRecords, LooksAreZeroBasedAndOutOfRangeIsEmpty) {
    // These tests do not use the fixture, so each one that checks errors captures the log itself.
    engine::LogCapture log;
    LevelInfo level;
    // The level's own number plays no part in the look index: at level 2, index 0 still gives the
    // first model.
    level.level = 2;
    level.model3Ds = {"A", "B", "C"};
    level.avatar2D = {"a", "b", "c"};
    EXPECT_EQ(level.GetVisual3D(0), "A");
    EXPECT_EQ(level.GetAvatar2D(2), "c");
    EXPECT_EQ(level.GetVisual3D(3), "");
    EXPECT_EQ(level.GetAvatar2D(5), "");
    // One error for each of the two reads past the end; the valid reads log nothing.
    EXPECT_EQ(log.Errors().size(), 2u);
    EXPECT_EQ(LevelInfo().avatar2D.size(), 3u);  // a new level holds three picture slots
}

TEST(CatalogueRecords, ToiletPlacesOutsideTheThreeReadZeroAndWriteNothing) {
    engine::LogCapture log;
    ObjectInToilet toilet = Toilet("toilet_1", 4, 5, 6);
    toilet.SetRemainAmountInToilet(1, 9);
    toilet.SetRemainAmountInToilet(3, 1);
    // Only the write to place 1 took effect, turning 4, 5, 6 into 4, 9, 6. The write to place 3
    // and the later read of it account for the two errors.
    EXPECT_EQ(toilet.remainAmountInToilet, (std::array<int32_t, 3>{4, 9, 6}));
    EXPECT_EQ(toilet.GetAmountByIndex(3), 0);
    EXPECT_EQ(log.Errors().size(), 2u);
}

SkinData Skin(std::string id, std::string picture) {
    SkinData skin;
    skin.id = std::move(id);
    skin.skin2D = std::move(picture);
    return skin;
}

TEST(CatalogueRecords, SkinMapIsBuiltOnFirstUseAndFirstIdWins) {
    SkinsData skins;
    skins.data = {Skin("skin_0", "a"), Skin("skin_1", "b"), Skin("skin_0", "duplicate")};
    EXPECT_TRUE(skins.map.empty());
    auto skin = skins.GetData("skin_0");
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->skin2D, "a");
    // Three records but two distinct ids. The duplicate skin_0 is not entered, so the earlier
    // picture "a" stays.
    EXPECT_EQ(skins.map.size(), 2u);
    EXPECT_FALSE(skins.GetData("skin_9"));
    // A record authored after the map was built is found by the rebuild on a miss.
    skins.data.push_back(Skin("skin_2", "c"));
    ASSERT_TRUE(skins.GetData("skin_2"));
    EXPECT_EQ(skins.GetData("skin_2")->skin2D, "c");
    // The full list keeps the duplicates that the map leaves out: three records at first plus the
    // one added.
    EXPECT_EQ(skins.AllData().size(), 4u);
}

}  // namespace
