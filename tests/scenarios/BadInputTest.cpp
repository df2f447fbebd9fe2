// Broken input as a player or developer meets it: each case ends in one line on standard error that
// names what is wrong (file, object and field, or saved entry), with the exit code for its kind of
// problem, and never in a crash. The whole binary runs, as from a shell.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>

#include <sqlite3.h>

#include "RunBrumalo.h"
#include "TestWorld.h"
#include "app/UserData.h"
#include "engine/Prefs.h"
#include "engine/TempFolder.h"
#include "tesk/Encryption.h"

namespace {

namespace fs = std::filesystem;
using Tesk::UserData;

// Public: the cases' set-up functions reach the fixture through a reference.
class BadInput : public TestWorld {
public:
    // Sets mode 0755 on the temporary folder: another user may enter and read it, and only its
    // owner may write. The cases run with `asPlayer` need this when the tests run as root, because
    // the player's process must still reach the data and the profile inside.
    void SetUp() override { fs::permissions(temp.Path(), fs::perms::all & ~(fs::perms::group_write | fs::perms::others_write)); }
    // GoogleTest calls this before the fixture's members are destroyed, so the rights are back
    // before `temp` goes. Two cases take write permission away from the store or its folder, and
    // files in a folder without write permission cannot be removed by an ordinary user.
    void TearDown() override {
        // The iterator yields a folder before it descends into it, so each folder regains its
        // rights before its contents are listed. `add` leaves the other permission bits as they
        // are.
        for (auto& entry : fs::recursive_directory_iterator(temp.Path())) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
    }

    // Must stay declared before `data` and `profile`: members are initialised in order of
    // declaration, and both paths are built from this one.
    TempFolder temp;
    // Only a path until a case creates something there. Whether the folder exists decides in the
    // case loop if the run gets a `--data` flag, so a case must create it only when the run should
    // use it.
    fs::path data = temp / "data";
    fs::path profile = temp / "profile";

    // Creates missing parent folders and replaces an existing file, so a case can either add a
    // file to the copied content or overwrite one.
    static void WriteFile(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // game, a separate process, finds the complete text.
        std::ofstream(file) << text;
    }
    // `fs::copy` without an overwrite option throws when a target file exists, so `data` must not
    // hold a copy yet. `Scene` and `Edit` both call this, hence a case can use just one of them,
    // and once; further changes go through `WriteFile`.
    void CopyData() { fs::copy(BRUMALO_SOURCE_DIR "/data", data, fs::copy_options::recursive); }
    // Puts the scene beside a full copy of the shipped content, so the catalogue and the templates
    // stay valid and the scene is the one broken thing. It is loaded only if the case also passes
    // `--scene` with the same name.
    void Scene(const std::string& name, const std::string& text) {
        CopyData();
        WriteFile(data / "scenes" / (name + ".json"), text);
    }
    // The shipped content with the first `from` in `relative` (a file under data/) replaced by `to`.
    void Edit(const std::string& relative, const std::string& from, const std::string& to) {
        CopyData();
        auto file = data / relative;
        std::ifstream in(file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto at = text.find(from);
        // Guards against content that has changed since the case was written: without it the case
        // would run on unbroken data. A failed ASSERT returns from `Edit` alone, so the case loop
        // asks `HasFatalFailure` afterwards.
        ASSERT_NE(at, std::string::npos) << from;
        WriteFile(file, text.replace(at, from.size(), to));
    }
    // A profile written by the game's own code, then changed by `damage`.
    void Saved(const std::function<void(engine::Prefs&)>& damage) {
        // The `UserData` setters take no store argument; they write to the profile opened here.
        // That is why `damage` may use either them or the reference it is handed.
        auto& store = engine::Prefs::OpenProfile(profile);
        UserData::SetCash(120, false);
        // A sound inventory with one owned area. An inventory without an area is refused at start,
        // so a case that damages another entry needs this one to be good.
        UserData::SetString(UserData::InventoryKey, R"({"unlocked":[{"id":"area_1","type":5,"lv":1,"visualChosen":1}]})");
        // Runs after the good entries are written and while the store is open, so what it sets
        // replaces them.
        damage(store);
        // The store has to be closed before the game's process, or `Sql`, opens the same file.
        engine::Prefs::CloseCurrent();
    }
    // Enciphers the key, so the game finds the entry, but stores the value untouched. A value
    // starts with a type tag: in "4not-a-cipher" the 4 is the tag and the rest is taken for
    // enciphered text, which fails as Base64. "4" alone is a tag with nothing behind it.
    static void Raw(engine::Prefs& store, std::string_view key, const std::string& value) {
        store.SetString(UserData::EncryptedKey(key), value);
    }
    // A profile whose inventory is `text`, written the game's way.
    void SavedInventory(const std::string& text) {
        // Overwrites the good inventory through `UserData`, so the entry deciphers properly and
        // the game gets as far as the fault in the JSON or in what it says.
        Saved([&](engine::Prefs&) { UserData::SetString(UserData::InventoryKey, text); });
    }
    // One SQL statement on the closed profile's store, as another program would write it.
    void Sql(const std::string& statement) {
        // Goes to the file directly, past `Prefs` and its enciphering, so the statement must name
        // keys in their stored form, as `EncryptedKey` gives them. Call it after `Saved`, which
        // creates the table and closes the store.
        sqlite3* db = nullptr;
        sqlite3_open((profile / "prefs.sqlite3").c_str(), &db);
        sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    // The flags common to the runs come first and the case's own arguments last, so a case such as
    // "--frames abc" gives the flag a second time and is judged on its own value. The quotes are
    // for the shell that splits the line.
    std::string Args(const std::string& more) const {
        return "--headless --frames 2 --profile '" + profile.string() + "' " + more;
    }
};

// Builds a scene of `levels` objects, each inside the one before. Nested(3) gives n, n, leaf. Each
// outer object adds two levels of JSON, its braces and its `children` array. So 65 objects reach
// JSON depth 131, under the parser's 256, and break the limit of 64 objects, while 10000 already
// fail in the parser.
std::string Nested(int levels) {
    std::string doc = R"({"objects": [)";
    for (int i = 1; i < levels; ++i) doc += R"({"name": "n", "children": [)";
    doc += R"({"name": "leaf"})";
    // One closing pair for each opening made above, `levels - 1` of them; the last pair, on
    // return, closes the `objects` array and the document.
    for (int i = 1; i < levels; ++i) doc += "]}";
    return doc + "]}";
}

}  // namespace

// Runs the binary once per table row, each time on freshly made folders, and checks the exit code,
// the number of lines on standard error and the wording. To cover another kind of bad input, add a
// row; the loop needs no change.
TEST_F(BadInput, EachCaseEndsInOneLineAndTheExitCodeOfItsKind) {
    struct Case {
        const char* name;
        // Prepares `data` and `profile` before the run. It receives the fixture as an argument, so
        // most rows need no capture.
        std::function<void(BadInput&)> setUp;
        // The text DATA in here is replaced by the path of the data folder, which is not known
        // when the table is written.
        std::string arguments;   // after the headless, frames and profile flags
        int code;
        // Has to match the entire line, so dots, brackets and plus signs of the message are
        // escaped, and parts that vary, such as the temporary path, are left open with `.*`.
        std::string line;        // the one line on standard error, as a regular expression
        // Set for the cases that rest on file permissions: root is not held back by permission
        // bits, so as root these runs would not be refused.
        bool asPlayer = false;
    };
    // Static so that the lambdas without a capture can name it. `area` below is an ordinary local,
    // and the rows that use it capture by reference.
    static const std::string Catalogue = "resources/GameData/GameData.json";
    const std::string store = "/prefs\\.sqlite3";
    // The advice that ends the line when an entry cannot be read. The two inventories that own no
    // area carry it as well, although their line says "is wrong".
    const std::string repair = "; `brumalo profile repair --profile .*/profile` sets it aside and keeps the rest of the progress";
    // The advice for an entry that reads well but holds an impossible value; here the repair may
    // also bring the value back into range.
    const std::string range =
        "; `brumalo profile repair --profile .*/profile` sets it aside or brings it back into range and keeps the rest of the progress";
    // Put first in the inventories below, so that they do own an area and the fault of the case is
    // the only one in them.
    const std::string area = R"({"id":"area_1","type":5,"lv":1,"visualChosen":1})";
    // `problem` becomes part of a regular expression, so a caller must escape brackets in it, as
    // the row with a room owned twice does.
    auto wrongInventory = [&](const std::string& problem) {
        return "brumalo: the saved entry \"Inventory\" in .*" + store + " is wrong \\(" + problem + "\\)" + range;
    };
    // The line for cash that cannot be used. Unlike a bad inventory this does not stop the game:
    // it exits with 0, starts the amount from 0 and keeps the old entry in a file beside the
    // store. The verdict selects "wrong" or "unreadable" in the text, but the file name says
    // "unreadable" either way. The pattern at the end is a time stamp of eight digits, T, six
    // digits and Z.
    auto restarted = [&](const std::string& verdict, const std::string& problem) {
        return "brumalo: saved CurrentCash in .*" + store + " " + verdict + " \\(" + problem + "\\); it starts again from 0, and the " +
               (verdict == "is wrong" ? "wrong" : "unreadable") + " entry is kept in .*" + store +
               "\\.unreadable-[0-9]{8}T[0-9]{6}Z";
    };
    // Two sizes of number recur because they fail at different stages: 1e999 is beyond a double
    // and is refused by the JSON parser, with line and column, while 1e39 parses and is refused
    // only when a float field takes it, with object and field. Among the command line rows, exit 6
    // means an output file that cannot be written, and 0 goes with a note that does not stop the
    // run.
    const Case cases[] = {
        // Authored content: exit 3, the file and the object or entry named.
        {"10000 nested children", [](BadInput& t) { t.Scene("Deep", Nested(10000)); }, "--scene Deep", 3,
         "brumalo: .*/data/scenes/Deep\\.json: not valid JSON: line 1, column [0-9]+: nested deeper than 256 levels"},
        {"children deeper than the limit", [](BadInput& t) { t.Scene("Deep", Nested(65)); }, "--scene Deep", 3,
         "brumalo: .*/Deep\\.json: object 'n(/n)+': nested deeper than 64 levels of objects and templates .*"},
        {"a template placing itself",
         [](BadInput& t) {
             // The scene itself is sound and merely places the template. The template then places
             // itself without end, and the limit of 64, which counts templates as well as objects,
             // stops it.
             t.Scene("Loop", R"({"objects": [{"template": "Loop/Self"}]})");
             // A template name is a path under `resources` without the extension: "Loop/Self" is
             // this file.
             WriteFile(t.data / "resources/Loop/Self.json", R"({"name": "Self", "children": [{"template": "Loop/Self"}]})");
         },
         "--scene Loop", 3, "brumalo: .*/resources/Loop/Self\\.json: object 'Self': nested deeper than 64 levels .*"},
        {"a number beyond any type in a scene",
         [](BadInput& t) { t.Scene("Far", R"({"objects": [{"name": "a", "position": [1e999, 0, 0]}]})"); }, "--scene Far", 3,
         "brumalo: .*/Far\\.json: not valid JSON: line 1, column 41: the number 1e999 is too large for any number type"},
        {"a float field beyond a float",
         [](BadInput& t) { t.Scene("Far", R"({"objects": [{"name": "a", "position": [1e39, 0, 0]}]})"); }, "--scene Far", 3,
         "brumalo: .*/Far\\.json: object 'a': field 'position': \\[0\\]: 1e\\+39 is too large for a float \\(at most 3\\.4028235e\\+38\\)"},
        {"a layer beyond the layers",
         [](BadInput& t) { t.Scene("Far", R"({"objects": [{"name": "a", "layer": 3000000000}]})"); }, "--scene Far", 3,
         "brumalo: .*/Far\\.json: object 'a': field 'layer': expected a layer name or a number from 0 to 31"},
        {"a scene that is not there", [](BadInput&) {}, "--scene Nowhere", 3, "brumalo: .*/scenes/Nowhere\\.json: no such scene"},
        {"a number beyond any type in the catalogue", [](BadInput& t) { t.Edit(Catalogue, "\"unlockCost\": 0", "\"unlockCost\": 1e999"); },
         "", 3, "brumalo: .*/GameData\\.json: not valid JSON: line [0-9]+, column [0-9]+: the number 1e999 is too large .*"},
        {"a price beyond a uint64",
         [](BadInput& t) { t.Edit(Catalogue, "\"unlockCost\": 0", "\"unlockCost\": 99999999999999999999"); }, "", 3,
         "brumalo: .*/GameData\\.json: objectsData\\[0\\] \\(area_1\\): levels\\[0\\]\\.unlockCost: 1e\\+20 is too large for a "
         "uint64 \\(at most 18446744073709551615\\)"},
        {"a cleaner's data beyond a float",
         [](BadInput& t) { t.Edit("resources/StaffData/Cleaner.json", "3.0", "1e39"); }, "", 3,
         "brumalo: .*/Inn\\.json: object 'Areas/area_1/cleaner_1', component 'Cleaner', field 'cleanerDataSO': "
         ".*/StaffData/Cleaner\\.json: StaffData: moveSpeed\\[2\\]: 1e\\+39 is too large for a float .*"},
        {"a car park lane longer than an int32",
         [](BadInput& t) { t.Edit("scenes/Inn.json", "\"parkingWaitingSlotMax\": 4", "\"parkingWaitingSlotMax\": 4294967296"); }, "", 3,
         "brumalo: .*/Inn\\.json: object 'parking', component 'Parking', field 'parkingWaitingSlotMax': 4294967296 is too large "
         "for an int32 \\(at most 2147483647\\)"},
        {"a content folder that is not there", [](BadInput&) {}, "--data /nowhere/brumalo", 3,
         "brumalo: the content folder /nowhere/brumalo does not exist \\(--data\\)"},
        {"a content folder without a catalogue", [](BadInput& t) { fs::create_directories(t.data / "scenes"); }, "--data DATA", 3,
         "brumalo: the content folder .*/data holds no catalogue \\(.*/data/resources/GameData/GameData\\.json is missing\\)"},
        {"a key given twice in the catalogue",
         [](BadInput& t) { t.Edit(Catalogue, "\"unlockCost\": 80,", "\"unlockCost\": 80, \"unlockCost\": 1,"); }, "", 3,
         "brumalo: .*/GameData\\.json: not valid JSON: line 19, column [0-9]+: the key \"unlockCost\" is given twice in one object"},
        {"a key given twice in a scene", [](BadInput& t) { t.Scene("Twice", R"({"objects": [{"name": "a", "name": "b"}]})"); },
         "--scene Twice", 3, "brumalo: .*/Twice\\.json: not valid JSON: line 1, column 28: the key \"name\" is given twice in one object"},
        {"a text longer than any name", [](BadInput& t) { t.Scene("Long", R"({"objects": [{"name": ")" + std::string(70000, 'n') + "\"}]}"); },
         "--scene Long", 3, "brumalo: .*/Long\\.json: not valid JSON: line 1, column 23: a text of 70000 bytes is longer than the 65536 allowed"},
        {"a broken look of a saved room",
         [&](BadInput& t) {
             t.CopyData();
             // The bad position sits on the child, so the expected line names the object by its
             // path, 'x/y'.
             WriteFile(t.data / "resources/Rooms/Bedroom_Lv2_Pine.json", R"({"name": "x", "children": [{"name": "y", "position": "up"}]})");
             // Owning room_1_1 at level 2 is what leads the start to the broken file; the profile
             // itself is sound, so the exit code is 3 for content and not 4.
             t.SavedInventory(R"({"unlocked":[)" + area + R"(,{"id":"room_1_1","type":0,"lv":2,"visualChosen":1}]})");
         },
         "", 3, "brumalo: .*/Rooms/Bedroom_Lv2_Pine\\.json: object 'x/y': field 'position': expected an array of 3 numbers"},
        {"a broken guest template",
         [](BadInput& t) {
             t.CopyData();
             // The JSON is valid and the layer is a whole number, just far above 31, so the line
             // names the object and field instead of a parse position.
             WriteFile(t.data / "resources/Templates/Guest.json", R"({"name": "Guest", "layer": 3000000000})");
         },
         "", 3, "brumalo: .*/Templates/Guest\\.json: object 'Guest': field 'layer': expected a layer name or a number from 0 to 31"},

        // Saved progress: exit 4, the file and the entry named, and a way forward that keeps the rest.
        {"an inventory number beyond any type",
         [](BadInput& t) { t.Saved([](engine::Prefs&) { UserData::SetString(UserData::InventoryKey, R"({"unlocked":[{"id":"a","lv":1e999}]})"); }); },
         "", 4,
         "brumalo: the saved entry \"Inventory\" in .*" + store + " cannot be read \\(Inventory: line 1, column 29: the number 1e999 is too "
         "large for any number type\\)" + repair},
        {"an inventory level beyond a uint32",
         [](BadInput& t) { t.Saved([](engine::Prefs&) { UserData::SetString(UserData::InventoryKey, R"({"unlocked":[{"id":"a","lv":4294967296}]})"); }); },
         "", 4,
         "brumalo: the saved entry \"Inventory\" in .* cannot be read \\(unlocked\\[0\\]\\.lv: 4294967296 is too large for a uint32 "
         "\\(at most 4294967295\\)\\)" + repair},
        {"an inventory with a key given twice",
         [](BadInput& t) { t.SavedInventory(R"({"unlocked":[{"id":"area_1","type":5,"lv":1,"lv":3,"visualChosen":1}]})"); }, "", 4,
         "brumalo: the saved entry \"Inventory\" in .* cannot be read \\(Inventory: line 1, column 45: the key \"lv\" is given twice in "
         "one object\\)" + repair},
        {"an inventory that does not decipher",
         [](BadInput& t) { t.Saved([](engine::Prefs& s) { Raw(s, UserData::InventoryKey, "7not-a-cipher"); }); }, "", 4,
         "brumalo: the saved entry \"Inventory\" in .* cannot be read \\(enciphered text is not Base64\\)" + repair},
        {"an unreadable currency", [](BadInput& t) { t.Saved([](engine::Prefs& s) { Raw(s, "CurrentCash", "4not-a-cipher"); }); }, "", 0,
         "brumalo: saved CurrentCash in .*" + store + " could not be read \\(enciphered text is not Base64\\); it starts again "
         "from 0, and the unreadable entry is kept in .*" + store + "\\.unreadable-[0-9]{8}T[0-9]{6}Z"},
        {"a currency of its type tag alone", [](BadInput& t) { t.Saved([](engine::Prefs& s) { Raw(s, "CurrentCash", "4"); }); }, "", 0,
         restarted("could not be read", "holds its type tag '4' and no value")},
        {"a currency that is a plain number",
         [](BadInput& t) { t.Saved([](engine::Prefs& s) { s.SetInt(UserData::EncryptedKey("CurrentCash"), 120); }); }, "", 0,
         restarted("could not be read", "holds no enciphered value \\(nothing, or a plain number\\)")},
        {"a currency that is NULL",
         [](BadInput& t) {
             t.Saved([](engine::Prefs&) {});
             // NULL gets the same verdict as a plain number: neither is an enciphered text. The
             // row is found by its enciphered key.
             t.Sql("UPDATE prefs SET value = NULL WHERE key = '" + UserData::EncryptedKey("CurrentCash") + "'");
         },
         "", 0, restarted("could not be read", "holds no enciphered value \\(nothing, or a plain number\\)")},
        {"cash about to wrap", [](BadInput& t) { t.Saved([](engine::Prefs&) { UserData::SetCash(18446744073709551600ull, false); }); },
         "", 0, restarted("is wrong", "18446744073709551600 is more than an inn can hold \\(at most 1000000000000000\\)")},
        {"cash lying on a pile about to wrap",
         [](BadInput& t) {
             // 18446744073709551600 is 16 below 2^64, so 16 more cash would wrap a uint64 to 0.
             // The limit of 10^15 catches it long before. The same amount in CurrentCash lets the
             // game start again from 0, whereas on a pile it stops the start with exit 4.
             t.Saved([](engine::Prefs&) { UserData::SetCashLying({{{"Reception/CashPile", 18446744073709551600ull}}, 0}); });
         },
         "", 4,
         "brumalo: the saved entry \"CashLying\" in .* is wrong \\(the pile Reception/CashPile holds 18446744073709551600, more than "
         "an inn can hold \\(at most 1000000000000000\\)\\)" + range},
        {"cash lying about that is no record", [](BadInput& t) { t.Saved([](engine::Prefs&) { UserData::SetString("CashLying", "[1]"); }); },
         "", 4, "brumalo: the saved entry \"CashLying\" in .* cannot be read \\(CashLying: expected an object\\)" + repair},
        {"inn level 0", [](BadInput& t) { t.Saved([](engine::Prefs&) { UserData::SetUInt(UserData::SakuraLevelKey, 0); }); }, "", 4,
         "brumalo: the saved entry \"SakuraLevel\" in .*" + store + " is wrong \\(inn level 0 is below the first level, 1\\)" + range},
        {"sakura points and inn level swapped",
         [](BadInput& t) {
             t.Saved([](engine::Prefs&) {
                 UserData::SetUInt(UserData::SakuraKey, 5);
                 // Level 122 lies past the end of the table, so the line blames SakuraLevel and
                 // not the points. The table's last level is left open in the expected line, so
                 // the table may grow without a change here.
                 UserData::SetUInt(UserData::SakuraLevelKey, 122);
             });
         },
         "", 4,
         "brumalo: the saved entry \"SakuraLevel\" in .* is wrong \\(inn level 122 is beyond the last level of the sakura table, "
         "[0-9]+\\)" + range},
        {"sakura points that do not fit the level",
         [](BadInput& t) {
             t.Saved([](engine::Prefs&) {
                 // Level 2 is valid and holds 5 to 14 points, so 40 puts the blame on the Sakura
                 // entry; 4 or 15 would be just outside as well.
                 UserData::SetUInt(UserData::SakuraKey, 40);
                 UserData::SetUInt(UserData::SakuraLevelKey, 2);
             });
         },
         "", 4, "brumalo: the saved entry \"Sakura\" in .* is wrong \\(40 sakura points do not fit inn level 2, which holds 5 to 14\\)" + range},
        {"an inventory owning what the catalogue lacks",
         [&](BadInput& t) { t.SavedInventory(R"({"unlocked":[)" + area + R"(,{"id":"room_9_9","type":0,"lv":1,"visualChosen":1}]})"); },
         "", 4, wrongInventory("owns room_9_9, which the catalogue does not have")},
        {"an inventory with a level beyond the object's last",
         [&](BadInput& t) { t.SavedInventory(R"({"unlocked":[)" + area + R"(,{"id":"room_1_1","type":0,"lv":99,"visualChosen":1}]})"); },
         "", 4, wrongInventory("owns room_1_1 at level 99, beyond its last level 3")},
        {"an inventory with a level 0",
         [&](BadInput& t) { t.SavedInventory(R"({"unlocked":[)" + area + R"(,{"id":"room_1_2","type":0,"lv":0,"visualChosen":1}]})"); },
         "", 4, wrongInventory("owns room_1_2 at level 0")},
        {"an inventory owning a room twice",
         [&](BadInput& t) {
             // Both levels are possible for this room, whose last is 3, so the repetition is the
             // only fault. The message gives the levels in the order of the list, 3 and then 1.
             t.SavedInventory(R"({"unlocked":[)" + area + R"(,{"id":"room_1_1","type":0,"lv":3,"visualChosen":1},)" +
                              R"({"id":"room_1_1","type":0,"lv":1,"visualChosen":1}]})");
         },
         "", 4, wrongInventory("owns room_1_1 twice \\(at levels 3 and 1\\)")},
        {"an inventory owing more than the price",
         [&](BadInput& t) { t.SavedInventory(R"({"unlocked":[)" + area + R"(],"upgradingObjects":[{"id":"room_1_2","lv":1,"remainCost":500}]})"); },
         "", 4, wrongInventory("owes 500 for room_1_2 level 1, more than its price 40")},
        {"an inventory owing for what the catalogue lacks",
         [&](BadInput& t) { t.SavedInventory(R"({"unlocked":[)" + area + R"(],"upgradingObjects":[{"id":"room_9_9","lv":1,"remainCost":5}]})"); },
         "", 4, wrongInventory("owes for room_9_9 level 1, which the catalogue does not have")},
        {"an inventory with more towels than the bath holds",
         [&](BadInput& t) { t.SavedInventory(R"({"unlocked":[)" + area + R"(],"remainAmountInOnsen":[{"idOnsen":"onsen_1","remainAmountInOnsen":99}]})"); },
         "", 4, wrongInventory("bath onsen_1 holds 99 towels, outside its 0 to 6")},
        {"an inventory with paper below nothing",
         [&](BadInput& t) {
             // The message counts places from 1, so the -1 at index 1 is reported as place 2.
             t.SavedInventory(R"({"unlocked":[)" + area + R"(],"remainAmountInToilet":[{"idToilet":"toilet_1","remainAmountInToilet":[3,-1,3]}]})");
         },
         "", 4, wrongInventory("toilet toilet_1 place 2 holds -1 rolls, outside its 0 to 3")},
        {"an empty inventory", [](BadInput& t) { t.SavedInventory("{}"); }, "", 4,
         "brumalo: the saved entry \"Inventory\" in .* is wrong \\(owns no area, so the inn would be empty\\)" + repair},
        {"an inventory owning no area",
         [](BadInput& t) { t.SavedInventory(R"({"unlocked":[{"id":"room_1_1","type":0,"lv":1,"visualChosen":1}]})"); }, "", 4,
         "brumalo: the saved entry \"Inventory\" in .* is wrong \\(owns no area, so the inn would be empty\\)" + repair},
        {"a profile folder that is a file", [](BadInput& t) { WriteFile(t.profile, "x"); }, "", 4,
         "brumalo: the profile folder .*/profile is a file, not a folder"},
        {"a database of another program",
         [](BadInput& t) {
             // SQLite creates a missing database file but not a missing folder.
             fs::create_directories(t.profile);
             sqlite3* db = nullptr;
             sqlite3_open((t.profile / "prefs.sqlite3").c_str(), &db);
             // A healthy database under the store's name, but with a table of its own and no
             // `prefs`. The game must refuse it and leave it alone, unlike the damaged store
             // further down, which it moves aside before starting afresh.
             sqlite3_exec(db, "CREATE TABLE notes (a); INSERT INTO notes VALUES (1);", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         "", 4, "brumalo: .*" + store + " is not a Brumalo store \\(it holds the tables notes and no table 'prefs'\\); it is left as it is: .*"},
        {"a store that is read-only",
         [](BadInput& t) {
             t.Saved([](engine::Prefs&) {});
             // Readable by everyone and writable by no one, its owner included.
             fs::permissions(t.profile / "prefs.sqlite3", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
             // When the tests run as root the profile folder belongs to root, and the player's
             // process could not write there either. Handing over the folder, but not the file,
             // leaves the file as the only thing refused, which is what the expected line names.
             if (::geteuid() == 0) ::chown(t.profile.c_str(), 65534, 65534);
         },
         "", 4, "brumalo: .*" + store + " cannot be written \\(Permission denied\\); it is not damaged and is left as it is", true},
        {"a profile folder that cannot be written",
         [](BadInput& t) {
             t.Saved([](engine::Prefs&) {});
             // Mode 0555: the folder can be listed and entered, but nothing can be created in it.
             // The store file keeps its own rights. SQLite keeps its journal beside the database,
             // so a writable file alone is not enough, and the line names the folder.
             fs::permissions(t.profile, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                            fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
         },
         "", 4, "brumalo: the profile folder .*/profile cannot be written \\(Permission denied\\)", true},
        {"a damaged store", [](BadInput& t) { WriteFile(t.profile / "prefs.sqlite3", std::string(5000, 'g')); }, "", 0,
         "\\[Prefs\\] .*" + store + " is unusable \\(file is not a database\\); moved it to .*" + store +
             "\\.broken-[0-9]{8}T[0-9]{6}Z and started a fresh store"},

        // The command line: exit 2, the flag and the value named.
        {"a count that is not a number", [](BadInput&) {}, "--frames abc", 2, "brumalo: --frames: 'abc' is not a number; see --help"},
        {"a count beyond its range", [](BadInput&) {}, "--frames 99999999999999999999", 2,
         "brumalo: --frames: 99999999999999999999 is out of range \\(0 to 2147483647\\); see --help"},
        {"a count that is a fraction", [](BadInput&) {}, "--frames 2.5", 2, "brumalo: --frames: '2\\.5' is not a whole number; see --help"},
        {"a negative seed", [](BadInput&) {}, "--seed -1", 2,
         "brumalo: --seed: -1 is out of range \\(0 to 18446744073709551615\\); see --help"},
        {"a seed beyond 64 bits", [](BadInput&) {}, "--seed 18446744073709551616", 2,
         "brumalo: --seed: 18446744073709551616 is out of range \\(0 to 18446744073709551615\\); see --help"},
        {"a size that is no size", [](BadInput&) {}, "--size big", 2,
         "brumalo: --size: 'big' is not a size like 540x960 \\(width x height, 1 to 16384 each\\); see --help"},
        {"safe-area strips that are no pair", [](BadInput&) {}, "--safe-area 80", 2,
         "brumalo: --safe-area: '80' is not a pair of strips like 80,40 \\(top,bottom in pixels, 0 to 16384 each\\); see --help"},
        {"an empty scene name", [](BadInput&) {}, "--scene ''", 2, "brumalo: --scene: an empty name names no scene; see --help"},
        {"a scene outside the content folder", [](BadInput&) {}, "--scene ../../etc/passwd", 2,
         "brumalo: --scene: '\\.\\./\\.\\./etc/passwd' is outside the content folder: name a scene under <data>/scenes, like Inn; see "
         "--help"},
        {"a scene by an absolute path", [](BadInput&) {}, "--scene /tmp/Inn", 2,
         "brumalo: --scene: '/tmp/Inn' is outside the content folder: .*"},
        {"an empty profile folder name", [](BadInput&) {}, "--profile ''", 2, "brumalo: --profile: an empty name names no folder; see --help"},
        {"sim minutes that are no number", [](BadInput&) {}, "sim --minutes nan", 2, "brumalo: --minutes: 'nan' is not a number; see --help"},
        {"sim minutes out of range", [](BadInput&) {}, "sim --minutes 1e999", 2,
         "brumalo: --minutes: 1e999 is out of range \\(more than 0, at most 100000\\); see --help"},
        {"a milestone that is none", [](BadInput&) {}, "sim --until 'region 9'", 2,
         "brumalo sim: --until: \"region 9\" is no milestone; the milestones are \"first point\", \"region 1\", .*, \"whole inn\""},
        {"a report into a folder that is not there", [](BadInput&) {}, "sim --report /nowhere/run.json", 6,
         "brumalo sim: cannot write /nowhere/run\\.json \\(--report\\): the folder /nowhere does not exist"},
        {"a plot onto a folder", [](BadInput& t) { fs::create_directories(t.data); }, "sim --plot DATA", 6,
         "brumalo sim: cannot write .*/data \\(--plot\\): .*/data is a folder"},
        {"a screenshot into a folder that is not there", [](BadInput&) {}, "--screenshot /nowhere/inn.png", 6,
         "brumalo: cannot write /nowhere/inn\\.png \\(--screenshot\\): the folder /nowhere does not exist"},
        {"ad networks with a share beyond 1", [](BadInput&) {}, "--ads fill=1.5", 2, "brumalo: --ads: fill=1\\.5 is out of range \\(0 to 1\\)"},
        {"ad networks with an unknown key", [](BadInput&) {}, "--ads speed=2", 2,
         "brumalo: --ads: unknown key 'speed' \\(known: fill, fail, latency, start, length, showfail, revenue, thread\\)"},
        {"an ad networks file that is broken",
         [](BadInput& t) { WriteFile(t.data / "ads.json", R"({"fill": "lots"})"); }, "--ads DATA/ads.json", 2,
         "brumalo: --ads: .*/ads\\.json: fill takes a number, not 'lots'"},
        {"a flag without effect in the mode", [](BadInput&) {}, "--size 100x100", 0,
         "brumalo: note: --size has no effect with --headless: --headless draws nothing"},
    };
    for (const auto& c : cases) {
        // Adds the case's name to any failure below; the line number is the same for the whole
        // table.
        SCOPED_TRACE(c.name);
        // Content left by the previous case would be passed on through `--data` and would make
        // `CopyData` throw on files that exist.
        fs::remove_all(data);
        fs::remove_all(profile);
        c.setUp(*this);
        // A set-up whose ASSERT failed has not made the broken input, so running the game would
        // prove nothing. This ends the whole test, and the remaining cases are not run.
        if (HasFatalFailure()) return;
        std::string arguments = c.arguments;
        // A case that writes DATA decides for itself what the folder is for, and so gets no
        // `--data` flag: with "--ads DATA/ads.json" the folder holds only that file and would be
        // refused as content. Otherwise an existing folder is the content to run on, and without
        // one the game uses its usual content.
        if (auto at = arguments.find("DATA"); at != std::string::npos) arguments.replace(at, 4, data.string());
        else if (fs::exists(data)) arguments += " --data '" + data.string() + "'";
        // Keeps standard error apart from standard output, so the count of lines below sees only
        // the complaint.
        auto run = RunBrumalo(Args(arguments), "", Streams::Apart, c.asPlayer);
        EXPECT_EQ(run.code, c.code) << run.out << run.err;
        // Exactly one line end: silence fails, and so does a second message or a complaint without
        // a line end.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        std::string line = run.err.substr(0, run.err.find('\n'));
        EXPECT_TRUE(std::regex_match(line, std::regex(c.line))) << line;
        if (c.code == 0) {
            // Exit 0 alone would not show that the game went on after its complaint; this shows
            // that it played the two frames from `Args`. The space after the 2 keeps a count such
            // as 20 from matching.
            EXPECT_THAT(run.out, testing::HasSubstr("frames=2 ")) << run.out;
        }
    }
}

// The way forward the stopped start names: repair moves only what cannot be read, and the next
// start keeps the rest (the cash the player had, here).
TEST_F(BadInput, AfterARepairTheGameStartsAndKeepsTheRest) {
    // Damages the inventory alone; the cash of 120 that `Saved` wrote stays sound and is what the
    // last check looks for.
    Saved([](engine::Prefs& s) { Raw(s, UserData::InventoryKey, "7not-a-cipher"); });
    // The `profile` commands are given only this flag, as `Args` would add the options of a
    // headless game.
    std::string where = " --profile '" + profile.string() + "'";
    // Shows that the damage does stop the game, and that the stopped start leaves the entry in
    // place for the repair to move.
    EXPECT_EQ(RunBrumalo(Args("")).code, 4);
    auto repaired = RunBrumalo("profile repair --yes" + where);
    EXPECT_EQ(repaired.code, 0) << repaired.out;
    EXPECT_THAT(repaired.out, testing::HasSubstr("Moved Inventory to "));
    auto started = RunBrumalo(Args(""), "", Streams::Apart);
    EXPECT_EQ(started.code, 0) << started.err;
    // With the entry moved away, the start has nothing to report. A missing inventory is accepted,
    // whereas one that is present but empty is refused in the table above.
    EXPECT_EQ(started.err, "");
    // The line ends on both sides make this match one whole row, so 1200 would fail; the spaces
    // between the columns may vary in number.
    EXPECT_THAT(RunBrumalo("profile show" + where).out, testing::ContainsRegex("\nCurrentCash +ulong +120\n"));
}
