/*
 * Checks the content of the shipped catalogue and its rate assets, not the code that loads them.
 * The fixture fetches the shared GameData before each test, and the tests pick objects by type
 * through OfType and IdsOf, then compare ids, levels, prices, looks and stock with the figures
 * written here. A deliberate change to the game data therefore needs the matching change in these
 * expectations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "game/catalogue/CatalogueTestSupport.h"
#include "game/catalogue/GameDataValidator.h"
#include "game/catalogue/RoomData.h"
#include "game/catalogue/StaffData.h"
#include "engine/Resources.h"

using namespace CatalogueTest;

namespace {

// The shipped inn against the content brief: what the scene and the economy rely on.
class CatalogueShipped : public CatalogueFixture {
protected:
    // Points at the shared instance, which the fixture does not own or delete.
    GameData* data = nullptr;

    void SetUp() override {
        data = GameData::Instance();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use data
        // without checking it.
        ASSERT_NE(data, nullptr);
    }

    // The pointers lead into objectsData, so they stay valid only while that list is left
    // unchanged.
    std::vector<const ObjectInfo*> OfType(ObjectType type) const {
        std::vector<const ObjectInfo*> found;
        for (const auto& info : data->objectsData)
            if (info.type == type) found.push_back(&info);
        return found;
    }
    // Being a set, the result ignores the order in the catalogue, and an id listed twice would
    // appear once.
    std::set<std::string> IdsOf(ObjectType type) const {
        std::set<std::string> ids;
        for (const auto* info : OfType(type)) ids.insert(info->id);
        return ids;
    }
};

TEST_F(CatalogueShipped, HoldsEveryBuyableObjectOfTheInnUnderItsSceneId) {
    // Whole sets are compared, so an extra object fails the test just as a missing one does.
    EXPECT_EQ(IdsOf(ObjectType::Area), (std::set<std::string>{"area_1", "area_2", "area_3", "area_4"}));
    EXPECT_EQ(IdsOf(ObjectType::Onsen), (std::set<std::string>{"onsen_1", "onsen_2", "onsen_3", "onsen_4"}));
    EXPECT_EQ(IdsOf(ObjectType::Toilet), (std::set<std::string>{"toilet_1", "toilet_2", "toilet_3", "toilet_4"}));
    EXPECT_EQ(IdsOf(ObjectType::Cleaner), (std::set<std::string>{"cleaner_1", "cleaner_2", "cleaner_3", "cleaner_4"}));
    EXPECT_EQ(IdsOf(ObjectType::Loader), (std::set<std::string>{"loader_1", "loader_2", "loader_3"}));
    EXPECT_EQ(IdsOf(ObjectType::Receptionist), (std::set<std::string>{"receptionist_1", "receptionist_2"}));
    EXPECT_EQ(IdsOf(ObjectType::Waiter), (std::set<std::string>{"waiter_1", "waiter_2"}));
    EXPECT_EQ(IdsOf(ObjectType::Restaurant), std::set<std::string>{"restaurant"});
    EXPECT_EQ(IdsOf(ObjectType::Storage), std::set<std::string>{"storage"});
    EXPECT_EQ(IdsOf(ObjectType::Parking), std::set<std::string>{"parking"});
    EXPECT_EQ(IdsOf(ObjectType::Security), std::set<std::string>{"security"});

    std::map<int, std::set<std::string>> roomsByRegion;
    // The region is the single digit after "room_": in "room_2_1" the character at position 5 is
    // '2', which gives 2.
    for (const auto* room : OfType(ObjectType::Room)) roomsByRegion[room->id[5] - '0'].insert(room->id);
    const std::map<int, size_t> expected = {{1, 4}, {2, 5}, {3, 6}, {4, 6}};
    for (const auto& [region, count] : expected) {
        SCOPED_TRACE(region);
        // Indexing the map with a region that has no rooms creates an empty set, so such a region
        // fails on its size. Together with the names checked below, an equal size also rules out
        // gaps in the numbering: region 2 must hold exactly room_2_1 to room_2_5.
        ASSERT_EQ(roomsByRegion[region].size(), count);
        for (size_t n = 1; n <= count; ++n)
            EXPECT_TRUE(roomsByRegion[region].contains("room_" + std::to_string(region) + "_" + std::to_string(n)));
    }
}

TEST_F(CatalogueShipped, RoomsAndUpgradableStaffHaveThreeLevelsWithThreeLooksFromLevelTwo) {
    for (auto type : {ObjectType::Room, ObjectType::Cleaner, ObjectType::Loader})
        for (const auto* info : OfType(type)) {
            SCOPED_TRACE(info->id);
            // Has to be fatal, because the loop below dereferences levels 2 and 3 without checking
            // them.
            ASSERT_EQ(info->MaxLevel(), 3u);
            for (uint32_t level = 2; level <= 3; ++level) {
                EXPECT_EQ(info->GetLevel(level)->model3Ds.size(), 3u);
                EXPECT_EQ(info->GetLevel(level)->avatar2D.size(), 3u);
            }
        }
    // The types that cannot be upgraded. A wrong one does not end the test, so each offending id
    // is reported in one run.
    for (auto type : {ObjectType::Area, ObjectType::Onsen, ObjectType::Toilet, ObjectType::Receptionist,
                      ObjectType::Waiter, ObjectType::Restaurant, ObjectType::Storage, ObjectType::Parking,
                      ObjectType::Security})
        for (const auto* info : OfType(type)) EXPECT_EQ(info->MaxLevel(), 1u) << info->id;
}

// Every look of what is made from a template (rooms, staff, baths and toilet blocks) names a
// template that exists. The storage, restaurant and car park are built in the scene itself.
TEST_F(CatalogueShipped, EveryLookOfWhatIsMadeFromATemplateNamesOneThatExists) {
    for (auto type : {ObjectType::Room, ObjectType::Cleaner, ObjectType::Loader, ObjectType::Receptionist,
                      ObjectType::Waiter, ObjectType::Security, ObjectType::Onsen, ObjectType::Toilet})
        for (const auto* info : OfType(type))
            for (uint32_t level = 1; level <= info->MaxLevel(); ++level)
                for (const auto& look : info->GetLevel(level)->model3Ds)
                    EXPECT_TRUE(engine::Resources::Exists(look)) << info->id << " level " << level << ": " << look;
}

TEST_F(CatalogueShipped, NewGameStartsInRegionOneWithOnePayablePointWithinTheStartingCash) {
    // Only the first area and its first bedroom are owned at the start, which is why the price
    // search below leaves out room_1_1.
    EXPECT_EQ(data->defaultUnlocked, (std::vector<Tesk::ObjectData>{{"area_1", ObjectType::Area, 1, 1},
                                                                    {"room_1_1", ObjectType::Room, 1, 1}}));
    // A new game holds 50 cash; the next bedroom of region 1 must be payable from it.
    uint64_t cheapest = UINT64_MAX;
    for (const auto* room : OfType(ObjectType::Room))
        if (room->id.starts_with("room_1_") && room->id != "room_1_1")
            cheapest = std::min(cheapest, room->GetLevel(1)->unlockCost);
    EXPECT_LE(cheapest, 50u);
    // An index of -1 stands for a region whose room upgrades have not begun.
    for (uint32_t region = 1; region <= 4; ++region) EXPECT_EQ(data->GetUpIndex(region).Room(), -1) << region;
}

TEST_F(CatalogueShipped, AreasOpenInRegionOrderAtRisingInnLevels) {
    // Three entries for four areas, since area_1 is owned from the start. The size check is fatal
    // because the loop below indexes the list by position.
    ASSERT_EQ(data->expandAreaStatuses.size(), 3u);
    const std::vector<std::pair<std::string, uint32_t>> expected = {{"area_2", 3}, {"area_3", 6}, {"area_4", 9}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(data->expandAreaStatuses[i].Id(), expected[i].first);
        EXPECT_EQ(data->expandAreaStatuses[i].ConditionLevel(), expected[i].second);
    }
    // Each later area costs more than the one before: a rising economy, not a wall.
    uint64_t previous = 0;
    // With previous at 0, the first area must also cost something; after that each price has to be
    // strictly higher than the last.
    for (const auto& status : data->expandAreaStatuses) {
        auto cost = data->GetObject(status.Id(), 1)->unlockCost;
        EXPECT_GT(cost, previous) << status.Id();
        previous = cost;
    }
}

// A loader hired after the first stays at level 1 and is given its levels 2 and 3 with the hire,
// so those levels cost nothing: a price there could never be paid. The first loader's are paid
// for at their points.
TEST_F(CatalogueShipped, OnlyTheFirstLoadersLevelsTwoAndThreeHaveAPrice) {
    for (const auto* loader : OfType(ObjectType::Loader))
        for (uint32_t level = 2; level <= 3; ++level) {
            // The price is that of the level itself, so levels 2 and 3 are judged separately: both
            // above 0 for loader_1, both exactly 0 for the other loaders.
            const uint64_t cost = loader->GetLevel(level)->unlockCost;
            if (loader->id == "loader_1") EXPECT_GT(cost, 0u) << loader->id << " level " << level;
            else EXPECT_EQ(cost, 0u) << loader->id << " level " << level;
        }
}

TEST_F(CatalogueShipped, SakuraTableCoversFifteenLevelsWithARewardForEachLevelReached) {
    // A lower bound only, so the table may grow without touching this test.
    ASSERT_GE(data->levelSakuraRate.size(), 15u);
    for (const auto& rate : data->levelSakuraRate) {
        // Level 1 is left out, as a reward belongs to reaching a higher level.
        if (rate.level >= 2) {
            EXPECT_GT(rate.reward, 0u) << rate.level;
        }
    }
}

TEST_F(CatalogueShipped, EveryBathAndToiletBlockStartsStocked) {
    // Each bath has a single amount, while each toilet block has three, and one empty slot among
    // them is enough to fail.
    for (const auto* onsen : OfType(ObjectType::Onsen)) EXPECT_GT(data->GetObjectInOnsen(onsen->id).remainAmountInOnsen, 0);
    for (const auto* toilet : OfType(ObjectType::Toilet))
        for (size_t i = 0; i < 3; ++i) EXPECT_GT(data->GetObjectInToilet(toilet->id).GetAmountByIndex(i), 0);
}

TEST_F(CatalogueShipped, SkinsOfferEveryWayToClaimWithTheDefaultOwned) {
    const auto& skins = data->SkinData.AllData();
    ASSERT_GE(skins.size(), 6u);
    std::set<TypeClaimSkin> claims;
    for (const auto& skin : skins) claims.insert(skin.typeClaim);
    // The set keeps one entry per kind of claim, so a size of 3 means that three different kinds
    // occur among the skins.
    EXPECT_EQ(claims.size(), 3u);
    auto first = data->SkinData.GetData("skin_0");
    // Fatal, because the result is dereferenced on the next line.
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->owner);
    // Exactly one skin is owned, and the check above has shown skin_0 to be owned, so no other
    // skin may be.
    EXPECT_EQ(std::count_if(skins.begin(), skins.end(), [](const SkinData& s) { return s.owner; }), 1);
}

TEST_F(CatalogueShipped, BedroomRatesRiseWithTheRegion) {
    // Region 1 is compared with a default-built record and each later region with the one before
    // it, so all three rates must rise strictly at every step.
    RoomData previous;
    for (int region = 1; region <= 4; ++region) {
        SCOPED_TRACE(region);
        auto rates = RoomData::FromResource("RoomData/Bedroom_" + std::to_string(region));
        EXPECT_GT(rates.checkin, previous.checkin);
        EXPECT_GT(rates.tip, previous.tip);
        EXPECT_GT(rates.orderFee, previous.orderFee);
        previous = rates;
    }
}

TEST_F(CatalogueShipped, StaffFiguresCoverEveryLevelAndImproveWithIt) {
    auto cleaner = StaffData::FromResource("StaffData/Cleaner");
    auto loader = StaffData::FromResource("StaffData/Loader");
    // The same validator as in the rates tests, here with the real catalogue deciding how many
    // levels the figures must cover.
    EXPECT_NO_THROW(GameDataValidator::ValidateStaffData(cleaner, *data, ObjectType::Cleaner, "Cleaner.json"));
    EXPECT_NO_THROW(GameDataValidator::ValidateStaffData(loader, *data, ObjectType::Loader, "Loader.json"));
    // Begins at 2 so that level - 1 is at least 1: entry 0 belongs to no owned level and is not
    // compared. Task time must fall with the level, while speed and capacity must rise.
    for (size_t level = 2; level <= 3; ++level) {
        SCOPED_TRACE(level);
        EXPECT_LT(cleaner.doTaskTime[level], cleaner.doTaskTime[level - 1]);
        EXPECT_GT(cleaner.moveSpeed[level], cleaner.moveSpeed[level - 1]);
        EXPECT_GT(loader.maxBringAmount[level], loader.maxBringAmount[level - 1]);
        EXPECT_GT(loader.moveSpeed[level], loader.moveSpeed[level - 1]);
    }
}

}  // namespace
