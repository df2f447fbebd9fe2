/*
 * Checks that the shipped catalogue loads and that one wrong edit is enough to have it refused
 * with a useful message. Each Broken case holds a function that damages a copy of the shipped
 * JSON, along with the entry and field the error has to name. The main test copies, breaks, loads
 * and compares the text for each case in turn. The cases rely on the ids and positions of the
 * shipped data, so reordering that file can mean adjusting the expected entries.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/catalogue/CatalogueTestSupport.h"

using namespace CatalogueTest;

namespace {

using Json = nlohmann::ordered_json;

// Answers a reference into the given list, so an edit through it changes the caller's copy. Items
// that are not records are passed over first, because value() throws on them; a record without the
// field counts as having an empty one. The first match wins.
Json& ById(Json& list, const char* field, const std::string& id) {
    for (auto& item : list)
        if (item.is_object() && item.value(field, "") == id) return item;
    // Not a ResourceError, so a case that looks for an id no longer shipped fails the test and
    // cannot pass as a rejection.
    throw std::runtime_error("no " + id + " in the shipped catalogue");
}
// The lookup happens by id and not by position, so these edits find their object wherever it
// stands in the list.
Json& Obj(Json& json, const std::string& id) { return ById(json["objectsData"], "id", id); }

// One way to spoil the catalogue and the complaint it must cause. The entry may be just a part
// such as "(storage)", which leaves the position open, while the field must match in full.
struct Broken {
    const char* name;
    // Changes the JSON in place and is given a fresh copy for each case.
    std::function<void(Json&)> breakIt;
    std::string entry;  // as the message names it
    std::string field;
};

// Adds nothing to the shared fixture; it only gives these tests their own suite name.
class CatalogueValidator : public CatalogueFixture {};

// The baseline for the test below: if the untouched file were refused, the rejections there would
// prove nothing about the single edits.
TEST_F(CatalogueValidator, ShippedCatalogueLoads) {
    EXPECT_NO_THROW(GameData::FromJson(ShippedJson(), ShippedFile()));
}

// Each case differs from a loadable catalogue in one edit, so the complaint can be traced to that
// edit. The load has to throw a ResourceError; being accepted is recorded as a failure, and the
// loop goes on with the next case.
TEST_F(CatalogueValidator, EveryBrokenCopyIsRejectedNamingEntryAndField) {
    // The entry is named as it stands after the edit: room_1_2 renamed to room_1_1 is reported as
    // objectsData[2] (room_1_1), and with an empty id the brackets fall away. Where a stock entry
    // is removed, the blame goes to the bath or block left without one, under its id. The
    // 3000000000 towels are beyond a signed 32-bit amount, whose limit is 2147483647. "(record)"
    // and "(list)" take the place of a field name when the entry or table as a whole is wrong.
    const std::vector<Broken> cases = {
        {"duplicate object id", [](Json& j) { Obj(j, "room_1_2")["id"] = "room_1_1"; }, "objectsData[2] (room_1_1)", "id"},
        {"empty object id", [](Json& j) { Obj(j, "room_1_2")["id"] = ""; }, "objectsData[2]", "id"},
        {"level gap", [](Json& j) { Obj(j, "room_1_3")["levels"][2]["level"] = 4; }, "objectsData[3] (room_1_3)", "levels[2].level"},
        {"levels not from 1", [](Json& j) { Obj(j, "onsen_1")["levels"][0]["level"] = 0; }, "objectsData[5] (onsen_1)", "levels[0].level"},
        {"no levels", [](Json& j) { Obj(j, "storage")["levels"] = Json::array(); }, "(storage)", "levels"},
        {"missing price", [](Json& j) { Obj(j, "onsen_1")["levels"][0].erase("unlockCost"); }, "(onsen_1)", "levels[0].unlockCost"},
        {"price as text", [](Json& j) { Obj(j, "onsen_1")["levels"][0]["unlockCost"] = "cheap"; }, "(onsen_1)", "levels[0].unlockCost"},
        {"negative price", [](Json& j) { Obj(j, "toilet_1")["levels"][0]["unlockCost"] = -5; }, "(toilet_1)", "levels[0].unlockCost"},
        {"misspelt field", [](Json& j) { Obj(j, "toilet_1")["levels"][0]["unlocker"] = true; }, "(toilet_1)", "levels[0].unlocker"},
        {"unknown type", [](Json& j) { Obj(j, "onsen_2")["type"] = "Sauna"; }, "(onsen_2)", "type"},
        {"type number out of range", [](Json& j) { Obj(j, "onsen_2")["type"] = 12; }, "(onsen_2)", "type"},
        {"room without a look", [](Json& j) { Obj(j, "room_2_1")["levels"][0]["model3Ds"] = Json::array(); },
         "(room_2_1)", "levels[0].model3Ds"},
        {"choice level with two looks", [](Json& j) { Obj(j, "room_2_1")["levels"][1]["model3Ds"].erase(2); },
         "(room_2_1)", "levels[1].model3Ds"},
        {"choice level with two pictures", [](Json& j) { Obj(j, "loader_2")["levels"][2]["avatar2D"].erase(0); },
         "(loader_2)", "levels[2].avatar2D"},
        {"empty picture", [](Json& j) { Obj(j, "cleaner_1")["levels"][2]["avatar2D"][1] = ""; }, "(cleaner_1)", "levels[2].avatar2D[1]"},
        {"empty template", [](Json& j) { Obj(j, "restaurant")["levels"][0]["model3Ds"][0] = ""; }, "(restaurant)", "levels[0].model3Ds[0]"},
        {"toilet entry with two amounts", [](Json& j) { j["remainAmountInToilet"][0]["remainAmountInToilet"].erase(2); },
         "remainAmountInToilet[0] (toilet_1)", "remainAmountInToilet"},
        {"toilet entry with four amounts", [](Json& j) { j["remainAmountInToilet"][1]["remainAmountInToilet"].push_back(1); },
         "remainAmountInToilet[1] (toilet_2)", "remainAmountInToilet"},
        {"toilet amount as text", [](Json& j) { j["remainAmountInToilet"][1]["remainAmountInToilet"][1] = "3"; },
         "remainAmountInToilet[1] (toilet_2)", "remainAmountInToilet[1]"},
        {"negative toilet amount", [](Json& j) { j["remainAmountInToilet"][1]["remainAmountInToilet"][2] = -1; },
         "remainAmountInToilet[1] (toilet_2)", "remainAmountInToilet[2]"},
        {"toilet entry for an unknown block", [](Json& j) { j["remainAmountInToilet"][0]["idToilet"] = "toilet_9"; },
         "remainAmountInToilet[0] (toilet_9)", "idToilet"},
        {"toilet entry naming a bath", [](Json& j) { j["remainAmountInToilet"][0]["idToilet"] = "onsen_1"; },
         "remainAmountInToilet[0] (onsen_1)", "idToilet"},
        {"two entries for one bath", [](Json& j) { j["remainAmountInOnsen"][1]["idOnsen"] = "onsen_1"; },
         "remainAmountInOnsen[1] (onsen_1)", "idOnsen"},
        {"bath amount beyond 32 bits", [](Json& j) { j["remainAmountInOnsen"][0]["remainAmountInOnsen"] = 3000000000u; },
         "remainAmountInOnsen[0] (onsen_1)", "remainAmountInOnsen"},
        {"bath without starting towels", [](Json& j) { j["remainAmountInOnsen"].erase(3); }, "(onsen_4)", "id"},
        {"toilet block without starting paper", [](Json& j) { j["remainAmountInToilet"].erase(0); }, "(toilet_1)", "id"},
        {"sakura point not rising", [](Json& j) { j["levelSakuraRate"][5]["point"] = j["levelSakuraRate"][4]["point"]; },
         "levelSakuraRate[5]", "point"},
        {"sakura level gap", [](Json& j) { j["levelSakuraRate"][3]["level"] = 5; }, "levelSakuraRate[3]", "level"},
        {"empty sakura table", [](Json& j) { j["levelSakuraRate"] = Json::array(); }, "levelSakuraRate", "(list)"},
        {"area order not the index", [](Json& j) { j["expandAreaStatuses"][1]["areaOrder"] = 2; },
         "expandAreaStatuses[1] (area_3)", "areaOrder"},
        {"area status naming a room", [](Json& j) { j["expandAreaStatuses"][0]["areaId"] = "room_1_1"; },
         "expandAreaStatuses[0] (room_1_1)", "areaId"},
        {"area listed twice", [](Json& j) { j["expandAreaStatuses"][2]["areaId"] = "area_3"; },
         "expandAreaStatuses[2] (area_3)", "areaId"},
        {"area level beyond the sakura table", [](Json& j) { j["expandAreaStatuses"][2]["expandableConditionSakuraLevel"] = 99; },
         "expandAreaStatuses[2] (area_4)", "expandableConditionSakuraLevel"},
        {"unknown area status", [](Json& j) { j["expandAreaStatuses"][0]["status"] = "Open"; },
         "expandAreaStatuses[0] (area_2)", "status"},
        {"default object unknown", [](Json& j) { j["defaultUnlocked"][1]["id"] = "room_0_0"; }, "defaultUnlocked[1] (room_0_0)", "id"},
        {"default object of another type", [](Json& j) { j["defaultUnlocked"][1]["type"] = "Toilet"; },
         "defaultUnlocked[1] (room_1_1)", "type"},
        {"default object at a missing level", [](Json& j) { j["defaultUnlocked"][1]["lv"] = 4; }, "defaultUnlocked[1] (room_1_1)", "lv"},
        {"default object not owned", [](Json& j) { j["defaultUnlocked"][0]["lv"] = 0; }, "defaultUnlocked[0] (area_1)", "lv"},
        {"upgrade position of an unknown region", [](Json& j) { j["upgradingIndex"][0]["region"] = 5; }, "upgradingIndex[0]", "region"},
        {"upgrade position twice", [](Json& j) { j["upgradingIndex"][3]["region"] = 1; }, "upgradingIndex[3]", "region"},
        {"upgrade position below not begun", [](Json& j) { j["upgradingIndex"][1]["roomIndex"] = -2; }, "upgradingIndex[1]", "roomIndex"},
        {"skin listed twice", [](Json& j) { j["SkinData"]["data"][3]["id"] = "skin_1"; }, "SkinData.data[3] (skin_1)", "id"},
        {"unknown claim", [](Json& j) { j["SkinData"]["data"][2]["typeClaim"] = "Coupon"; }, "SkinData.data[2] (skin_2)", "typeClaim"},
        {"negative skin price", [](Json& j) { j["SkinData"]["data"][4]["amountRequire"] = -1; }, "SkinData.data[4] (skin_4)", "amountRequire"},
        {"run-time flag authored set", [](Json& j) { j["loadedData"] = true; }, "GameData", "loadedData"},
        {"objects not a list", [](Json& j) { j["objectsData"] = Json::object(); }, "GameData", "objectsData"},
        {"objects missing", [](Json& j) { j.erase("objectsData"); }, "GameData", "objectsData"},
        {"object not a record", [](Json& j) { j["objectsData"][0] = 5; }, "objectsData[0]", "(record)"},
        {"level not a record", [](Json& j) { Obj(j, "parking")["levels"][0] = "one"; }, "(parking)", "levels[0]"},
        {"unknown top-level member", [](Json& j) { j["skinData"] = Json::object(); }, "GameData", "skinData"},
    };
    // Read once and kept const, so the file is not parsed again for every case and no edit can
    // reach the original.
    const auto shipped = ShippedJson();
    const auto file = ShippedFile();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A full copy per case; otherwise the damage would pile up and a later case could be
        // refused for an earlier edit.
        auto copy = shipped;
        // Runs outside the try block, so an error in the edit itself is not taken for a rejection
        // by the loader.
        c.breakIt(copy);
        try {
            // Only the throw matters, so the loaded result is dropped.
            GameData::FromJson(copy, file);
            ADD_FAILURE() << "accepted";
        } catch (const engine::ResourceError& e) {
            std::string message = e.what();
            // Searching backwards from position 0 can match only at the very start, so this
            // demands that the message begins with the file name.
            EXPECT_EQ(message.rfind(file + ": ", 0), 0u) << message;
            EXPECT_NE(message.find(c.entry), std::string::npos) << message;
            // The colons on both sides make the match exact: a complaint about
            // "levels[0].unlockCost" does not satisfy a case that expects "levels[0]".
            EXPECT_NE(message.find(": " + c.field + ": "), std::string::npos) << message;
            // The message must stay on a single line, which also rules out a multi-line dump of
            // the JSON inside it.
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }
}

}  // namespace
