/*
 * Checks the rate figures for rooms and staff: how a room's charge grows with its level, how JSON
 * assets are read, and when staff figures are long enough for a catalogue. Unusable input must end
 * in a ResourceError whose message gives the file, the record type and the field, so the tests
 * compare that text and not just the fact of a throw.
 */
#include <gtest/gtest.h>

#include "game/catalogue/CatalogueTestSupport.h"
#include "game/catalogue/GameDataValidator.h"
#include "game/catalogue/RoomData.h"
#include "game/catalogue/StaffData.h"

using namespace CatalogueTest;

namespace {

using Json = nlohmann::ordered_json;
using CatalogueRates = TestWorld;   // the rate assets are read from the engine's data folder

TEST_F(CatalogueRates, RoomChargesBaseTimesTwoLevelsLessOne) {
    struct Case {
        uint32_t base, level;
        uint64_t expected;
    };
    // The charge is base x (2 x level - 1): 10 at level 3 gives 10 x 5 = 50. Level 0 gives 0, and
    // the last case needs a 64-bit result, since 4000000000 x 5 does not fit in 32 bits.
    const Case cases[] = {{10, 1, 10}, {10, 2, 30}, {10, 3, 50}, {10, 0, 0}, {4000000000u, 3, 20000000000ull}};
    for (const auto& c : cases) EXPECT_EQ(RoomData::AtLevel(c.base, c.level), c.expected) << c.base << " at " << c.level;
    RoomData rates{20, 10, 30};
    EXPECT_EQ(rates.CheckinAt(2), 60u);
    EXPECT_EQ(rates.TipAt(3), 50u);
    EXPECT_EQ(rates.OrderFeeAt(1), 30u);
}

TEST_F(CatalogueRates, UnusableRateAssetsNameTheField) {
    struct Case {
        const char* json;
        const char* field;
    };
    // In turn a field left out, a negative value and a name the record does not know.
    const Case cases[] = {
        {R"({"checkin": 1, "tip": 1})", "orderFee"},
        {R"({"checkin": -1, "tip": 1, "orderFee": 1})", "checkin"},
        {R"({"checkin": 1, "tip": 1, "orderFee": 1, "tips": 2})", "tips"},
    };
    for (const auto& c : cases) {
        try {
            RoomData::FromJson(Json::parse(c.json), "Bedroom_x.json");
            ADD_FAILURE() << c.json;
        } catch (const engine::ResourceError& e) {
            // The colon after the field name ends the match, so "tip" could not pass for "tips".
            EXPECT_NE(std::string(e.what()).find(std::string("Bedroom_x.json: RoomData: ") + c.field + ":"), std::string::npos)
                << e.what();
        }
    }
    EXPECT_THROW(RoomData::FromResource("RoomData/NoSuchRoom"), engine::ResourceError);
    EXPECT_THROW(StaffData::FromResource("StaffData/NoSuchStaff"), engine::ResourceError);
}

TEST_F(CatalogueRates, StaffArraysLeftOutKeepFourEmptyLevels) {
    // Only one array is given. The speeds must still come out as four zeros, so that levels 0 to 3
    // can be used as indexes.
    auto staff = StaffData::FromJson(Json::parse(R"({"maxBringAmount": [0, 2, 4, 6]})"), "Loader.json");
    EXPECT_EQ(staff.moveSpeed, std::vector<float>(4, 0.0f));
    EXPECT_EQ(staff.maxBringAmount, (std::vector<int32_t>{0, 2, 4, 6}));
}

TEST_F(CatalogueRates, StaffFiguresMustReachTheHighestCatalogueLevel) {
    GameData data;
    // Requirements follow the highest level of the given type: cleaner_2 has three levels,
    // loader_1 only two.
    data.objectsData = {Object("cleaner_1", ObjectType::Cleaner, {1, 2}), Object("cleaner_2", ObjectType::Cleaner, {1, 2, 3}),
                        Object("loader_1", ObjectType::Loader, {1, 2})};
    struct Case {
        const char* name;
        StaffData staff;
        ObjectType type;
        const char* field;  // empty: accepted
    };
    // Figures are indexed by level, so reaching level 3 takes four entries, and entry 0 may be
    // zero as in the accepted loader. The lists are speed, task time and capacity; a cleaner may
    // leave out the capacity and a loader the task times. A list that is too short is reported by
    // its name alone, a zero figure with its index.
    const Case cases[] = {
        {"cleaner figures to level 3", {{1, 1, 2, 3}, {4, 4, 3, 2}, {}}, ObjectType::Cleaner, ""},
        {"cleaner task times stop at level 2", {{1, 1, 2, 3}, {4, 4, 3}, {}}, ObjectType::Cleaner, "doTaskTime"},
        {"cleaner speed zero at an owned level", {{1, 1, 0, 3}, {4, 4, 3, 2}, {}}, ObjectType::Cleaner, "moveSpeed[2]"},
        {"loader capacity to level 2 is enough", {{1, 1, 2}, {}, {0, 2, 4}}, ObjectType::Loader, ""},
        {"loader capacity zero at level 1", {{1, 1, 2}, {}, {0, 0, 4}}, ObjectType::Loader, "maxBringAmount[1]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.field).empty()) {
            EXPECT_NO_THROW(GameDataValidator::ValidateStaffData(c.staff, data, c.type, "Staff.json"));
            continue;
        }
        try {
            GameDataValidator::ValidateStaffData(c.staff, data, c.type, "Staff.json");
            ADD_FAILURE() << "accepted";
        } catch (const engine::ResourceError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("Staff.json: StaffData: ") + c.field + ":"), std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
