/*
 * Covers loading of the game catalogue from JSON: what one small catalogue turns into, which input
 * is refused, and how the shared instance behaves across success, failure and restart. The first
 * tests hand parsed JSON straight to GameData::FromJson or Load, while the folder tests write text
 * to a temporary data folder and go through GameData::Instance, as start-up does. Broken content
 * throws an engine::ResourceError, but an absent catalogue is logged and answers null. After a
 * throw from Instance no instance may remain, which lets one test try several broken texts in a
 * row.
 */
#include "engine/TempFolder.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/catalogue/CatalogueTestSupport.h"
#include "tesk/TeskConfig.h"

using namespace CatalogueTest;

namespace {

using Json = nlohmann::ordered_json;

const char* const SmallCatalogue = R"({
  "defaultUnlocked": [{"id": "area_1", "type": "Area", "lv": 1}],
  "objectsData": [
    {"id": "area_1", "type": "Area", "levels": [{"level": 1, "unlockCost": 0}]},
    {"id": "room_1_1", "type": 0, "levels": [
      {"level": 1, "unlockCost": 0, "model3Ds": ["Rooms/A"]},
      {"level": 2, "unlockCost": 18446744073709551615, "unlocked": true,
       "model3Ds": ["Rooms/B1", "Rooms/B2", "Rooms/B3"], "avatar2D": ["b1", "b2", "b3"]}]},
    {"id": "toilet_1", "type": "Toilet", "levels": [{"level": 1, "unlockCost": 150}]}
  ],
  "remainAmountInToilet": [{"idToilet": "toilet_1", "remainAmountInToilet": [1, 2, 3]}],
  "levelSakuraRate": [{"level": 1, "point": 0, "reward": 0}, {"level": 2, "point": 5, "reward": 100}],
  "upgradingIndex": [{"region": 1, "roomIndex": -1}],
  "SkinData": {"data": [{"id": "skin_0", "typeClaim": "Cash", "amountRequire": 0, "owner": true}]}
})";

class GameDataLoad : public CatalogueFixture {};

TEST_F(GameDataLoad, ReadsEveryRecordWithNamesOrNumbersForEnumerations) {
    auto data = GameData::FromJson(Json::parse(SmallCatalogue), "small.json");
    // The JSON entry has only id, type and lv, so the last 1 in the expected record is a value the
    // loader fills in.
    EXPECT_EQ(data->defaultUnlocked, (std::vector<Tesk::ObjectData>{{"area_1", ObjectType::Area, 1, 1}}));
    ASSERT_EQ(data->objectsData.size(), 3u);
    const auto& room = data->objectsData[1];
    EXPECT_EQ(room.type, ObjectType::Room);
    // This is 2^64 - 1, the largest uint64. Reading it through a double would round it to 2^64, so
    // the check shows that the loader keeps whole numbers exact.
    EXPECT_EQ(room.levels[1].unlockCost, 18446744073709551615ull);
    EXPECT_TRUE(room.levels[1].unlocked);
    EXPECT_FALSE(room.levels[0].unlocked);
    EXPECT_EQ(room.levels[0].avatar2D.size(), 3u);  // not authored: three empty slots
    EXPECT_EQ(room.levels[1].GetAvatar2D(1), "b2");
    EXPECT_EQ(data->GetObjectInToilet("toilet_1"), Toilet("toilet_1", 1, 2, 3));
    EXPECT_EQ(data->GetUpIndex(1).Room(), -1);
    // The text has no expandAreaStatuses section at all; a missing section loads as an empty list
    // and is no error.
    EXPECT_TRUE(data->expandAreaStatuses.empty());
    // Loading the catalogue does not set this flag. It turns true only when saved area statuses
    // are merged in, which must still be possible after the load.
    EXPECT_FALSE(data->loadedData);
    ASSERT_TRUE(data->SkinData.GetData("skin_0"));
    EXPECT_EQ(data->SkinData.GetData("skin_0")->typeClaim, TypeClaimSkin::Cash);
}

TEST_F(GameDataLoad, ARejectedFileLeavesTheLoadedCatalogueUntouched) {
    auto data = GameData::FromJson(Json::parse(SmallCatalogue), "small.json");
    auto broken = Json::parse(SmallCatalogue);
    // The toilet's only level is renumbered from 1 to 2, so the rest of the file stays valid and
    // the throw comes from this one number.
    broken["objectsData"][2]["levels"][0]["level"] = 2;
    EXPECT_THROW(data->Load(broken, "small.json"), engine::ResourceError);
    EXPECT_EQ(data->objectsData.size(), 3u);
    // The size alone would not show a half-applied load, since the broken text also has three
    // objects. The level number would read 2 if Load had written into the live list before it
    // finished checking.
    EXPECT_EQ(data->objectsData[2].levels[0].level, 1);
}

TEST_F(GameDataLoad, InstanceLoadsTheShippedCatalogueOnceAndReportsIt) {
    TeskConfig::LogEnable = true;
    auto* first = GameData::Instance();
    // Switched off again before the first ASSERT can leave the test, so the static flag does not
    // stay on for tests that run later in the same process.
    TeskConfig::LogEnable = false;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GameData::Instance(), first);
    EXPECT_EQ(log.Debug(), std::vector<std::string>{"[GameData] Initialized."});
    EXPECT_EQ(GameData::ResourcePath(), "GameData/GameData");
    // Run-time flags live in this run's copy only.
    first->GetObject("room_1_1", 2)->Unlock();
    // The restart drops the instance, so the next call reads the file again and the unlock made
    // above is gone.
    RestartEngine();
    EXPECT_FALSE(GameData::Instance()->GetObject("room_1_1", 2)->unlocked);
}

class GameDataLoadFromFolder : public CatalogueFixture {
protected:
    TempFolder temp;  // one of its own: tests run in parallel processes
    // Initialised from temp, so it has to stay declared after it: members are built in declaration
    // order.
    std::filesystem::path folder = temp.Path();

    // Puts the text where Instance looks for it: the resource path GameData/GameData becomes
    // resources/GameData/GameData.json below the data folder. The stream is a temporary and closes
    // at the end of its statement, so the file is complete before the loader can open it.
    void Write(const std::string& text) {
        std::filesystem::create_directories(folder / "resources" / "GameData");
        std::ofstream(folder / "resources" / "GameData" / "GameData.json") << text;
        engine::Resources::SetDataFolder(folder);
    }
};

TEST_F(GameDataLoadFromFolder, ABrokenCatalogueStopsStartUpWithOneMessage) {
    auto broken = Json::parse(SmallCatalogue);
    // The braces make a JSON array of two numbers, one short of the three amounts a toilet block
    // needs.
    broken["remainAmountInToilet"][0]["remainAmountInToilet"] = {1, 2};
    Write(broken.dump());
    // Caught by hand instead of with EXPECT_THROW because the parts of the message are checked
    // too: the file, the entry by index and id, and the field.
    try {
        GameData::Instance();
        FAIL() << "a broken catalogue was accepted";
    } catch (const engine::ResourceError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("GameData.json"), std::string::npos) << message;
        EXPECT_NE(message.find("remainAmountInToilet[0] (toilet_1)"), std::string::npos) << message;
        EXPECT_NE(message.find(": remainAmountInToilet: expected 3 amounts"), std::string::npos) << message;
    }
    EXPECT_FALSE(GameData::Initialized());
}

// Every JSON error is the loader's own line naming file, entry and field, never the JSON library's.
TEST_F(GameDataLoadFromFolder, NumbersThatDoNotFitNameTheEntryAndField) {
    struct Case {
        const char* from;
        const char* to;
        const char* message;
    };
    // Each case breaks one number in its own way. 1e999 exceeds even a double, so parsing itself
    // fails and the message can give only a line and column. 99999999999999999999 is above 2^64 -
    // 1 and is reported as 1e+20, and 2147483648 is one more than an int32 holds. Records without
    // an id are named by index alone.
    const Case cases[] = {
        {"\"unlockCost\": 150", "\"unlockCost\": 1e999",
         "GameData.json: not valid JSON: line 9, column 80: the number 1e999 is too large for any number type"},
        {"\"unlockCost\": 150", "\"unlockCost\": 99999999999999999999",
         "GameData.json: objectsData[2] (toilet_1): levels[0].unlockCost: 1e+20 is too large for a uint64"},
        {"\"point\": 5", "\"point\": -5", "GameData.json: levelSakuraRate[1]: point: -5 is too small for a uint32 (at least 0)"},
        {"\"roomIndex\": -1", "\"roomIndex\": 2147483648",
         "GameData.json: upgradingIndex[0]: roomIndex: 2147483648 is too large for an int32 (at most 2147483647)"},
        {"\"reward\": 100", "\"reward\": 1.5", "GameData.json: levelSakuraRate[1]: reward: expected a whole number, found 1.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        std::string text = SmallCatalogue;
        auto at = text.find(c.from);
        // Guards against a case whose text no longer occurs in the catalogue; the replace would
        // otherwise throw instead of naming the case.
        ASSERT_NE(at, std::string::npos);
        Write(text.replace(at, std::string(c.from).size(), c.to));
        try {
            GameData::Instance();
            // Records the failure without returning, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const engine::ResourceError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
        // If a failed load left an instance behind, the next case would receive it and never read
        // its own text.
        EXPECT_FALSE(GameData::Initialized());
    }
}

TEST_F(GameDataLoadFromFolder, MissingCatalogueIsLoggedAndAnswersNone) {
    std::filesystem::create_directories(folder);
    // The folder exists but holds no catalogue. This is the one failure here that answers null
    // with an error line in place of an exception.
    engine::Resources::SetDataFolder(folder);
    EXPECT_EQ(GameData::Instance(), nullptr);
    EXPECT_TRUE(log.HasError("[GameData] Wrong resources path: GameData/GameData!"));
}

TEST_F(GameDataLoadFromFolder, TextThatIsNotJsonIsRejected) {
    // The text ends inside an open array and object, as a file cut short would.
    Write("{ \"objectsData\": [");
    EXPECT_THROW(GameData::Instance(), engine::ResourceError);
}

}  // namespace
