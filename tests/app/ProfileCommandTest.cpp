// Runs the built binary, as a player or developer would from a shell.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "RunBrumalo.h"
#include "TestWorld.h"
#include "app/UserData.h"
#include "engine/Prefs.h"
#include "engine/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

// Lists one level only, in whatever order the file system gives, so callers count the result,
// match names by prefix, or index it after checking the size. The iterator throws if the folder
// does not exist.
std::vector<fs::path> Entries(const fs::path& folder) {
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(folder)) entries.push_back(entry.path());
    return entries;
}

// Every file in the folder with its bytes and time, to show that looking changed nothing.
std::string Snapshot(const fs::path& folder) {
    std::string shot;
    for (const auto& path : Entries(folder)) {
        std::ifstream in(path, std::ios::binary);
        // Name, write time and bytes all go in, so an added or removed file shows up, and so does
        // one rewritten with identical content, through its new time.
        shot += path.filename().string() + " " + std::to_string(fs::last_write_time(path).time_since_epoch().count()) + " " +
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) + "\n";
    }
    return shot;
}

// Each test prepares a profile folder, in process through Prefs and UserData or by running the
// game, then runs the binary on it and checks the exit code, the output and what is left on disk.
class ProfileCommandTest : public TestWorld {
protected:
    TempFolder temp;
    // Must stay declared after `temp`, because members are initialised in declaration order and
    // this initialiser reads it. It is just a path: the folder appears when a test or the game
    // writes there, and some tests rely on it being absent at first.
    fs::path profile = temp / "profile";
    // The single quotes keep a path with spaces together as one shell argument.
    std::string Profile() const { return "--profile '" + profile.string() + "'"; }
    // A profile as the game writes it, with the entries `damage` then writes raw.
    void Saved(const std::function<void(engine::Prefs&)>& damage = {}) {
        // Opening the profile makes it the current store, which is where the UserData setters
        // below write.
        auto& store = engine::Prefs::OpenProfile(profile);
        Tesk::UserData::SetCash(30, false);
        Tesk::UserData::SetString(Tesk::UserData::InventoryKey, R"({"unlocked":[{"id":"area_1","type":5,"lv":1,"visualChosen":1}]})");
        // Runs after the good values are in, so it can add entries or overwrite one, as the
        // unreadable inventory case does. The default is an empty std::function, which would throw
        // if called, hence the test.
        if (damage) damage(store);
        // Closed before the command runs, because the binary opens the same file from another
        // process.
        engine::Prefs::CloseCurrent();
    }
};

TEST_F(ProfileCommandTest, TheFirstStartSeedsTheProfileAndShowListsItDeciphered) {
    // A profile that does not exist yet is an ordinary answer with exit code 0, not an error.
    auto fresh = RunBrumalo("profile show " + Profile());
    EXPECT_EQ(fresh.code, 0);
    EXPECT_THAT(fresh.out, HasSubstr("No saved progress"));
    EXPECT_FALSE(fs::exists(profile));  // looking creates nothing

    ASSERT_EQ(RunBrumalo("--headless --frames 1 " + Profile()).code, 0);
    // The option has to work both after the subcommand and before it.
    for (const std::string& arguments : {"profile show " + Profile(), Profile() + " profile show"}) {
        SCOPED_TRACE(arguments);
        auto shown = RunBrumalo(arguments);
        EXPECT_EQ(shown.code, 0);
        // The leading newline ties the name to the start of a line, and " +" accepts any column
        // padding.
        EXPECT_THAT(shown.out, ContainsRegex("\nCurrentCash +ulong +50\n"));
        EXPECT_THAT(shown.out, ContainsRegex("\nInventory +string +\\{\n"));
        EXPECT_THAT(shown.out, HasSubstr("\"id\": \"area_1\""));
        EXPECT_THAT(shown.out, HasSubstr("\"isTutorial\": true"));
        // An entry whose key cannot be deciphered is listed under its raw "TK-" key, so the
        // absence of that prefix shows that every key here was deciphered.
        EXPECT_THAT(shown.out, Not(HasSubstr("TK-")));
    }

    // A second start keeps what the first one saved.
    ASSERT_EQ(RunBrumalo("--headless --frames 1 " + Profile()).code, 0);
    EXPECT_THAT(RunBrumalo("profile show " + Profile()).out, ContainsRegex("\nCurrentCash +ulong +50\n"));
}

// The listing is most needed when something is wrong: a broken entry is shown, not fatal.
TEST_F(ProfileCommandTest, ShowListsPlainAndBrokenEntriesBesideTheGoodOnes) {
    {
        auto& store = engine::Prefs::OpenProfile(profile);
        Tesk::UserData::SetCash(7, false);
        Tesk::UserData::SetPlayerName("Aiko");
        Tesk::UserData::SetGDPRConsentStatus(false);
        // The two broken entries fail at different points. Here the key is good and the value is
        // not, so the listing can still name CurrentGem; with "TK-garbage" the key itself fails,
        // so the raw key is all there is to show.
        store.SetString(Tesk::UserData::EncryptedKey("CurrentGem"), "4not-a-cipher");
        store.SetString("TK-garbage", "7x");
        // Written directly to the store, without UserData, these entries are not enciphered and
        // are listed with a "plain" type.
        store.SetInt("MusicEnable", 1);
        // 0.5 is exact in binary, so the printed text can be matched without rounding.
        store.SetFloat("Volume", 0.5f);
        store.SetString("Note", "plain text");
        engine::Prefs::CloseCurrent();
    }
    auto shown = RunBrumalo("profile show " + Profile());
    EXPECT_EQ(shown.code, 0);
    EXPECT_THAT(shown.out, ContainsRegex("\nCurrentCash +ulong +7\n"));
    EXPECT_THAT(shown.out, ContainsRegex("\nPlayerName +string +Aiko\n"));
    EXPECT_THAT(shown.out, ContainsRegex("\nGDPR +bool +false\n"));
    EXPECT_THAT(shown.out, ContainsRegex("\nCurrentGem +unreadable +"));
    EXPECT_THAT(shown.out, ContainsRegex("\nTK-garbage +unreadable +"));
    EXPECT_THAT(shown.out, ContainsRegex("\nMusicEnable +plain int +1\n"));
    EXPECT_THAT(shown.out, ContainsRegex("\nVolume +plain float +0.5\n"));
    EXPECT_THAT(shown.out, ContainsRegex("\nNote +plain string +plain text\n"));
}

// Looking says what is wrong, where, and what the next start will do with it, and changes nothing.
TEST_F(ProfileCommandTest, ShowOnlyLooksAndTellsWhatTheNextStartWillDo) {
    // `setUp` builds the profile, `code` is the expected exit code, and every piece in `said` must
    // occur somewhere in the output.
    struct Case {
        const char* name;
        std::function<void()> setUp;
        int code;
        std::vector<std::string> said;
    };
    auto file = [this] { return (profile / "prefs.sqlite3").string(); };
    // Exit code 4 goes with a store that cannot be used as a whole. One unreadable entry still
    // gives 0, even an inventory that will stop the next start, since the listing itself
    // succeeded. The last two cases fail at different depths: "4x" is not valid enciphered text,
    // while "{" is enciphered properly and fails later as JSON, at column 2, just after its single
    // character.
    const Case cases[] = {
        {"a healthy store", [this] { Saved(); }, 0, {"\nCurrentCash  ulong   30\n"}},
        {"a damaged store",
         [this, file] {
             fs::create_directories(profile);
             // The bytes lack the SQLite file header, which gives the "not a database" reason. The
             // temporary stream closes at the end of the statement, so the content is on disk
             // before the snapshot is taken.
             std::ofstream(file()) << std::string(5000, 'g');
         },
         4,
         {file() + " is damaged (file is not a database).\n",
          "At the next start the game moves it aside (renamed prefs.sqlite3.broken-<time>, nothing deleted) and begins a new "
          "profile.\n"}},
        {"another program's database",
         [this, file] {
             fs::create_directories(profile);
             sqlite3* db = nullptr;
             sqlite3_open(file().c_str(), &db);
             // Creating a table makes this a valid SQLite file, so it is told apart by its tables
             // and not by a failure to open.
             sqlite3_exec(db, "CREATE TABLE notes (a)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         4, {file() + " is not a Brumalo store: it holds the tables notes and no table 'prefs'.\n", "leaves it as it is"}},
        {"an unreadable currency",
         [this] { Saved([](engine::Prefs& s) { s.SetString(Tesk::UserData::EncryptedKey("CurrentGem"), "4x"); }); }, 0,
         {"\nCurrentGem   unreadable  enciphered text is not Base64\n",
          "At the next start: CurrentGem cannot be read; the game sets it aside into a file next to the store and starts it "
          "from 0.\n"}},
        {"an unreadable inventory",
         [this] { Saved([](engine::Prefs&) { Tesk::UserData::SetString(Tesk::UserData::InventoryKey, "{"); }); }, 0,
         {"\nInventory    unreadable  Inventory: line 1, column 2: syntax error",
          "At the next start the game stops: Inventory cannot be read. brumalo profile repair --profile " + profile.string() +
              " sets it aside and keeps the rest.\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left. On the first pass there is nothing to remove, which
        // remove_all accepts.
        fs::remove_all(profile);
        c.setUp();
        auto before = Snapshot(profile);
        auto shown = RunBrumalo("profile show " + Profile());
        EXPECT_EQ(shown.code, c.code) << shown.out;
        for (const auto& said : c.said) EXPECT_THAT(shown.out, HasSubstr(said));
        // Also fails if the command leaves an extra file beside the store, such as a journal.
        EXPECT_EQ(Snapshot(profile), before) << "looking changed the profile";
    }
}

TEST_F(ProfileCommandTest, RepairMovesOnlyUnreadableEntriesAsideWhenConfirmed) {
    // Gives four entries in all: the cash and inventory from Saved, which are good, and two
    // unreadable ones, one by its value and one by its key.
    Saved([](engine::Prefs& s) {
        s.SetString(Tesk::UserData::EncryptedKey("CurrentGem"), "4x");
        s.SetString("TK-garbage", "7y");
    });
    auto before = Snapshot(profile);
    // Empty input, where no answer arrives at all, has to count as a refusal just like "n".
    for (const char* input : {"", "n\n"}) {
        auto declined = RunBrumalo("profile repair " + Profile(), input);
        EXPECT_EQ(declined.code, 1);
        EXPECT_THAT(declined.out, HasSubstr("2 entries cannot be read in " + (profile / "prefs.sqlite3").string() + ":\n"));
        EXPECT_THAT(declined.out, HasSubstr("  TK-garbage: its key does not decipher\n"));
        EXPECT_THAT(declined.out, HasSubstr("Profile left as it was."));
        EXPECT_EQ(Snapshot(profile), before);
    }

    auto repaired = RunBrumalo("profile repair " + Profile(), "y\n");
    EXPECT_EQ(repaired.code, 0) << repaired.out;
    EXPECT_THAT(repaired.out, ContainsRegex("Moved CurrentGem, TK-garbage to .*/prefs\\.sqlite3\\.unreadable-[0-9]{8}T[0-9]{6}Z; "
                                            "the rest of the progress is kept\\."));
    auto shown = RunBrumalo("profile show " + Profile());
    // Four entries less the two moved aside.
    EXPECT_THAT(shown.out, HasSubstr("(2 entries)"));
    EXPECT_THAT(shown.out, ContainsRegex("\nCurrentCash +ulong +30\n"));
    EXPECT_THAT(shown.out, Not(HasSubstr("unreadable")));
    std::vector<fs::path> aside;
    for (const auto& path : Entries(profile))
        if (path.filename().string().starts_with("prefs.sqlite3.unreadable-")) aside.push_back(path);
    // An ASSERT and not an EXPECT, because `aside[0]` is read next.
    ASSERT_EQ(aside.size(), 1u);
    // The file set aside is itself a store that Prefs can open, and it holds the entries under
    // their raw keys with their raw values, so nothing is lost by the repair.
    engine::Prefs kept(aside[0], engine::Prefs::Access::ReadOnly);
    EXPECT_EQ(kept.Keys().size(), 2u);
    EXPECT_EQ(kept.GetString("TK-garbage"), "7y");

    // No input is given here: with nothing unreadable left, the command ends with 0, where an
    // unanswered question gave 1 above.
    auto again = RunBrumalo("profile repair " + Profile());
    EXPECT_EQ(again.code, 0);
    EXPECT_THAT(again.out, HasSubstr("nothing to repair"));
}

// Values the catalogue rules out come back into range when asked, each one's old value kept aside;
// what cannot come back (an unreadable entry) is moved aside; the game then starts on the rest.
TEST_F(ProfileCommandTest, RepairBringsWrongValuesBackIntoRangeAndKeepsWhatTheyWere) {
    auto damaged = [this] {
        // The second pass must not find the first pass's repaired store or its set-aside file,
        // which the search below would pick up as well.
        fs::remove_all(profile);
        engine::Prefs::OpenProfile(profile);
        // This is 15 below the largest 64-bit unsigned value, so it is stored intact and fails on
        // its range; the repair lowers it to 1000000000000000.
        Tesk::UserData::SetCash(18446744073709551600ull, false);
        // 20 points are valid and stay as they are. They are what the repair works from: level 0
        // is below the first level, and 20 points make level 3.
        Tesk::UserData::SetUInt(Tesk::UserData::SakuraKey, 20);
        Tesk::UserData::SetUInt(Tesk::UserData::SakuraLevelKey, 0);
        // The three items cover three outcomes: area_1 is fine, room_1_1 has its level cut from 99
        // to 3, and room_9_9 is dropped from the list.
        Tesk::UserData::SetString(Tesk::UserData::InventoryKey,
                                  R"({"unlocked":[{"id":"area_1","type":5,"lv":1,"visualChosen":1},)"
                                  R"({"id":"room_1_1","type":0,"lv":99,"visualChosen":1},{"id":"room_9_9","type":0,"lv":1,"visualChosen":1}]})");
        engine::Prefs::Current().SetString(Tesk::UserData::EncryptedKey("FCMToken"), "7x");
        engine::Prefs::CloseCurrent();
    };
    struct Case {
        const char* name;
        std::string arguments, input;
    };
    // Answering "r" at the question and passing --into-range with no input must lead to the same
    // result.
    for (const Case& c : {Case{"asked", "profile repair " + Profile(), "r\n"}, Case{"told", "profile repair --into-range " + Profile(), ""}}) {
        SCOPED_TRACE(c.name);
        damaged();
        auto repaired = RunBrumalo(c.arguments, c.input);
        EXPECT_EQ(repaired.code, 0) << repaired.out;
        // Cash, inventory, inn level and FCMToken; the sakura points are not among them.
        EXPECT_THAT(repaired.out, HasSubstr("4 entries cannot be used in "));
        EXPECT_THAT(repaired.out, HasSubstr("  SakuraLevel: inn level 0 is below the first level, 1 (back into range: inn level 3, "
                                            "which 20 sakura points make)\n"));
        EXPECT_THAT(repaired.out, ContainsRegex("Brought CurrentCash, Inventory, SakuraLevel back into range, moved FCMToken aside; "
                                                ".*/prefs\\.sqlite3\\.unreadable-[0-9]{8}T[0-9]{6}Z keeps them as they were\\."));
        auto shown = RunBrumalo("profile show " + Profile());
        EXPECT_THAT(shown.out, ContainsRegex("\nCurrentCash +ulong +1000000000000000\n"));
        EXPECT_THAT(shown.out, ContainsRegex("\nSakuraLevel +uint +3\n"));
        // Matching id, type and level as consecutive lines ties the level 3 to room_1_1 and not to
        // another item.
        EXPECT_THAT(shown.out, ContainsRegex("\"id\": \"room_1_1\",\n *\"type\": 0,\n *\"lv\": 3,"));
        EXPECT_THAT(shown.out, Not(HasSubstr("room_9_9")));
        EXPECT_THAT(shown.out, Not(HasSubstr("FCMToken")));
        EXPECT_THAT(shown.out, Not(HasSubstr("wrong")));
        fs::path aside;
        for (const auto& path : Entries(profile))
            if (path.filename().string().starts_with("prefs.sqlite3.unreadable-")) aside = path;
        ASSERT_FALSE(aside.empty());
        // Three corrected entries plus the moved FCMToken. A corrected entry therefore exists
        // twice: its new value in the store and its old one here.
        EXPECT_EQ(engine::Prefs(aside, engine::Prefs::Access::ReadOnly).Keys().size(), 4u) << "every old value kept";
        // Shows that the game accepts the repaired progress, and not merely that the listing looks
        // right.
        EXPECT_EQ(RunBrumalo("--headless --frames 2 " + Profile()).code, 0);
    }
}

TEST_F(ProfileCommandTest, ResetMovesTheFolderAsideOnlyWhenConfirmed) {
    ASSERT_EQ(RunBrumalo("--headless --frames 1 " + Profile()).code, 0);

    struct Case {
        const char* name;
        std::string arguments;
        std::string input;
    };
    // Anything but a clear yes declines, so "sure" leaves the profile alone just as "n" and
    // silence do.
    const Case declined[] = {{"answer no", "profile reset " + Profile(), "n\n"},
                             {"no answer", "profile reset " + Profile(), ""},
                             {"anything else", "profile reset " + Profile(), "sure\n"}};
    for (const auto& c : declined) {
        SCOPED_TRACE(c.name);
        auto run = RunBrumalo(c.arguments, c.input);
        EXPECT_NE(run.code, 0);
        EXPECT_THAT(run.out, HasSubstr("left as it was"));
        EXPECT_TRUE(fs::is_regular_file(profile / "prefs.sqlite3"));
        // The profile is still the sole entry in the temporary folder, so no reset copy was made
        // beside it.
        EXPECT_EQ(Entries(temp.Path()).size(), 1u);
    }

    auto confirmed = RunBrumalo("profile reset " + Profile(), "y\n");
    EXPECT_EQ(confirmed.code, 0);
    EXPECT_FALSE(fs::exists(profile));
    // Reset renames the folder to a sibling with a UTC-style time stamp in its name, so the old
    // store is still inside it and the profile path is free for a new start.
    auto kept = Entries(temp.Path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_THAT(kept[0].filename().string(), ContainsRegex("^profile\\.reset-[0-9]{8}T[0-9]{6}Z$"));
    EXPECT_TRUE(fs::is_regular_file(kept[0] / "prefs.sqlite3"));

    // A second reset in the same second does not overwrite the first one's folder.
    ASSERT_EQ(RunBrumalo("--headless --frames 1 " + Profile()).code, 0);
    // --yes takes the place of the answer, so no input is needed.
    EXPECT_EQ(RunBrumalo("profile reset --yes " + Profile()).code, 0);
    // One folder for each reset; had the second replaced the first, a single one would remain.
    EXPECT_EQ(Entries(temp.Path()).size(), 2u);
    EXPECT_FALSE(fs::exists(profile));

    // Resetting a profile that is already gone counts as success.
    auto nothing = RunBrumalo("profile reset --yes " + Profile());
    EXPECT_EQ(nothing.code, 0);
    EXPECT_THAT(nothing.out, HasSubstr("nothing to reset"));
}

TEST_F(ProfileCommandTest, HelpNamesTheCommandsAndAProfileCommandDoesNotStartTheGame) {
    auto help = RunBrumalo("profile --help");
    EXPECT_EQ(help.code, 0);
    for (const char* command : {"show", "repair", "reset"}) EXPECT_THAT(help.out, HasSubstr(command));
    // The root's help names the profile commands, the defaults and the exit codes as well.
    auto rootHelp = RunBrumalo("--help");
    EXPECT_EQ(rootHelp.code, 0);
    // The leading spaces and the number are part of the match, which pins each exit code to its
    // meaning; 4 is the code the damaged-store cases above expect.
    for (const char* said : {"profile repair", "--frames N=600", "--seed N=20261223", "no effect with --headless",
                             "Exit codes:", "  4  the saved progress cannot be used", "  7  progress could not be saved",
                             "  8  the profile is in use by another running Brumalo"})
        EXPECT_THAT(rootHelp.out, HasSubstr(said));
    auto resetHelp = RunBrumalo("profile reset --help");
    EXPECT_EQ(resetHelp.code, 0);
    EXPECT_THAT(resetHelp.out, HasSubstr("--yes"));

    auto shown = RunBrumalo("profile show " + Profile());
    EXPECT_THAT(shown.out, Not(HasSubstr("frames=")));
    EXPECT_NE(RunBrumalo("profile").code, 0);  // a subcommand is required
}

}  // namespace
