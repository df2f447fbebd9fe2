/*
 * Exercises the typed key-value store behind Prefs, first in memory, then on a file in a temporary
 * folder, and last as the engine's current store. The file tests write through one Prefs and judge
 * what is on disk through another Prefs, plain file reads or raw sqlite3 calls. Refusals are
 * judged by the kind and text of the PrefsError, and by what the log captured. The transaction
 * tests make the disk fail through VfsProbe and compare what the writing store answers with what a
 * read-only one sees in the file. Tests on the current store must close it before their folder is
 * removed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <limits>

#include "TestWorld.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/ProfileLock.h"
#include "engine/TempFolder.h"
#include "engine/VfsProbe.h"

using engine::Prefs;

namespace {

// Binary mode keeps the bytes as they are, so damaged files and SQLite pages can be compared
// exactly. A file that cannot be opened reads as an empty string, which makes a comparison with
// expected bytes fail without an exception.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content, so an empty view leaves a file of zero bytes. The length comes from
// the view and not from a terminator, so NUL bytes are written too.
void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The files of the folder but the profile's lock file, which a store opened for writing makes.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    // Bare file names, not full paths: a caller that wants to read a file joins the name with the
    // folder again, as Snapshot does.
    std::vector<std::filesystem::path> files;
    for (auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename() != engine::ProfileLock::FileName) files.push_back(entry.path().filename());
    // A directory is listed in no promised order. Without the sort, two snapshots of an unchanged
    // folder could differ.
    std::sort(files.begin(), files.end());
    return files;
}

// GoogleTest builds a new fixture for each test, so every in-memory store here starts without keys
// and no test sees the writes of another.
class PrefsTest : public ::testing::Test {
protected:
    Prefs prefs{std::filesystem::path(Prefs::InMemory)};
};

}  // namespace

TEST_F(PrefsTest, MissingKeysAnswerTheDefaults) {
    EXPECT_FALSE(prefs.HasKey("absent"));
    EXPECT_EQ(prefs.GetInt("absent"), 0);
    EXPECT_EQ(prefs.GetInt("absent", 7), 7);
    EXPECT_EQ(prefs.GetFloat("absent", 2.5f), 2.5f);
    EXPECT_EQ(prefs.GetString("absent"), "");
    EXPECT_EQ(prefs.GetString("absent", "fallback"), "fallback");
}

TEST_F(PrefsTest, ValuesReadBackExactly) {
    // The default asked for below, 42, is none of the written values, so a lost write shows up as
    // 42 and cannot pass by chance.
    for (int value : {0, 1, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        prefs.SetInt("int", value);
        EXPECT_EQ(prefs.GetInt("int", 42), value);
    }
    // Edge values of the format: a rounded fraction, the negative zero, the smallest denormal, the
    // largest finite number and an infinity. Storing them as short decimal text or flushing
    // denormals to zero would change some of them.
    for (float value : {0.1f, -0.0f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
                        -std::numeric_limits<float>::infinity()}) {
        prefs.SetFloat("float", value);
        // Compares the bits because -0.0f == 0.0f is true: a lost sign would pass a plain
        // comparison.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(prefs.GetFloat("float", 42.0f)), std::bit_cast<std::uint32_t>(value)) << value;
    }
    // A NaN is unequal to itself, so it is checked with isnan, and only for being a NaN, not for
    // its bits. SQLite turns a NaN bound as a REAL into NULL, which makes this value a special
    // case for a store built on it.
    prefs.SetFloat("float", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(prefs.GetFloat("float", 42.0f))) << "a NaN must not come back as a number";
    // The length 10 is given for "nul\0inside" (3 + 1 + 6 bytes) because building from the bare
    // literal would stop at the NUL and test only "nul". The other values cover the empty text,
    // multi-byte characters and a long text.
    for (std::string value : {std::string(""), std::string("湯けむり"), std::string("nul\0inside", 10), std::string(2048, 'x')}) {
        prefs.SetString("text", value);
        EXPECT_EQ(prefs.GetString("text", "default"), value);
    }
}

// A getter of another type than the last write answers its default, as the phone store does.
TEST_F(PrefsTest, EachKeyKeepsTheTypeOfItsLastWrite) {
    // One key goes through all three types. After each write only the getter of that type finds
    // the value: with the int 5 stored, GetFloat answers its default -1 and not 5.0.
    prefs.SetInt("k", 5);
    EXPECT_EQ(prefs.GetFloat("k", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetString("k", "d"), "d");
    prefs.SetFloat("k", 1.5f);
    EXPECT_EQ(prefs.GetInt("k", -1), -1);
    EXPECT_EQ(prefs.GetFloat("k"), 1.5f);
    prefs.SetString("k", "12");
    EXPECT_EQ(prefs.GetInt("k", -1), -1) << "text is not converted";
    EXPECT_EQ(prefs.GetString("k"), "12");
    EXPECT_TRUE(prefs.HasKey("k"));
    // The writes replaced one another: one key stays, not one entry per type.
    EXPECT_EQ(prefs.Keys(), std::vector<std::string>{"k"});
}

TEST_F(PrefsTest, AnEmptyTextIsAValueNotAnAbsence) {
    prefs.SetString("k", "");
    EXPECT_TRUE(prefs.HasKey("k"));
    // The default "default" differs from the stored empty text, so a getter that takes empty for
    // missing would fail here.
    EXPECT_EQ(prefs.GetString("k", "default"), "");
}

TEST_F(PrefsTest, DeletingForgetsKeys) {
    prefs.SetInt("a", 1);
    prefs.SetString("b", "2");
    prefs.DeleteKey("a");
    // Deleting a key that was never written does nothing and throws nothing.
    prefs.DeleteKey("never-written");
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_EQ(prefs.GetInt("a", 9), 9);
    // The list is compared whole, so it shows both that "a" is gone and that "b" was left alone.
    EXPECT_EQ(prefs.Keys(), std::vector<std::string>{"b"});
    EXPECT_EQ(prefs.GetString("b"), "2");
    prefs.DeleteAll();
    EXPECT_TRUE(prefs.Keys().empty());
    EXPECT_EQ(prefs.GetString("b", "gone"), "gone");
}

// Gives each test its own folder and the path of a store in it, but opens nothing: the tests
// choose when to open, how often and with which access.
class PrefsFileTest : public ::testing::Test {
protected:
    // Declared before the path that is built from it, since members are initialised in this order.
    // They are destroyed in reverse after the test body, so a Prefs local to a test is closed
    // before its folder goes.
    TempFolder folder;
    std::filesystem::path file = folder / std::string(Prefs::FileName);
    engine::LogCapture log;
};

TEST_F(PrefsFileTest, ValuesSurviveReopeningInWalMode) {
    {
        Prefs prefs(file);
        prefs.SetInt("cash", 120);
        prefs.SetFloat("volume", 0.25f);
        prefs.SetString("name", "Aiko");
    }
    // The block above closed the first store, so these values come from the file and not from
    // anything the writer still held.
    Prefs prefs(file);
    EXPECT_EQ(prefs.GetInt("cash"), 120);
    EXPECT_EQ(prefs.GetFloat("volume"), 0.25f);
    EXPECT_EQ(prefs.GetString("name"), "Aiko");
    EXPECT_FALSE(prefs.MovedAside());
    EXPECT_TRUE(log.Errors().empty());

    sqlite3* db = nullptr;
    // Asks SQLite itself through a separate read-only connection. WAL mode is recorded in the
    // database file, so a connection that never set it still reports "wal".
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// A file that is no usable database is renamed beside itself, never deleted, and a fresh store
// takes its place.
TEST_F(PrefsFileTest, BrokenFilesAreMovedAsideAndAFreshStoreStarts) {
    // One way to spoil the file. The lambdas capture nothing, so they fit a plain function pointer
    // and get the path as an argument.
    struct Case {
        const char* name;
        void (*damage)(const std::filesystem::path& file);
    };
    const Case cases[] = {
        {"not a database", [](const std::filesystem::path& file) { WriteFile(file, std::string(5000, 'g')); }},
        {"damaged pages",
         [](const std::filesystem::path& file) {
             {
                 // Filled in a block of its own so that the store is closed, and its entries are
                 // in the main file, before the bytes are read. 400 values of 100 bytes make at
                 // least 40000 bytes, well over the 16384 needed below.
                 Prefs prefs(file);
                 for (int i = 0; i < 400; ++i) prefs.SetString("key" + std::to_string(i), std::string(100, 'v'));
             }
             auto bytes = ReadFile(file);
             ASSERT_GT(bytes.size(), 4u * 4096);
             // Overwrites bytes 8192 to 16383, which are pages 3 and 4 when a page has 4096 bytes.
             // The file still begins like a database, so the damage has to be found further in
             // than the header.
             std::fill(bytes.begin() + 2 * 4096, bytes.begin() + 4 * 4096, '\x55');  // keeps the header
             WriteFile(file, bytes);
         }},
        {"a folder in its place", [](const std::filesystem::path& file) { std::filesystem::create_directory(file); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears out what the last case left, its moved file included, and the log with it.
        // Otherwise the count of one error below would include earlier cases.
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        log.Clear();
        c.damage(file);
        bool wasFolder = std::filesystem::is_directory(file);
        // Has to be read before the store opens, because opening renames the file and puts a new
        // one under its path. A folder has no bytes to compare and is left out of that check.
        std::string before = wasFolder ? "" : ReadFile(file);

        Prefs prefs(file);
        ASSERT_TRUE(prefs.MovedAside());
        auto moved = *prefs.MovedAside();
        EXPECT_EQ(moved.parent_path(), folder.Path());
        // Only the start of the new name is fixed; what follows the dash is left open.
        EXPECT_TRUE(moved.filename().string().starts_with("prefs.sqlite3.broken-")) << moved;
        if (!wasFolder) {
            EXPECT_EQ(ReadFile(moved), before) << "the old file is kept as it was";
        }
        // One error for the whole event, and it must hold both the old and the new path so that
        // the reader of the log can find the kept file.
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find(file.string()), std::string::npos) << log.Errors()[0];
        EXPECT_NE(log.Errors()[0].find(moved.string()), std::string::npos) << log.Errors()[0];

        EXPECT_TRUE(prefs.Keys().empty());
        prefs.SetInt("fresh", 1);
        EXPECT_EQ(prefs.GetInt("fresh"), 1);
    }
}

TEST_F(PrefsFileTest, TheLogOfABrokenFileGoesAsideWithIt) {
    WriteFile(file, "garbage that is not a database, long enough to have a header......................");
    // SQLite finds a log by the database's name plus "-wal". If the old log stayed, it would lie
    // beside the fresh store as if it were its own.
    WriteFile(folder / "prefs.sqlite3-wal", "old log");
    Prefs prefs(file);
    ASSERT_TRUE(prefs.MovedAside());
    // The log gets the moved file's full name plus "-wal", so the two still belong together by
    // SQLite's naming.
    auto movedLog = prefs.MovedAside()->string() + "-wal";
    EXPECT_EQ(ReadFile(movedLog), "old log");
    prefs.SetString("after", "works");
    EXPECT_EQ(prefs.GetString("after"), "works");
}

TEST_F(PrefsFileTest, AHealthyStoreIsNeverMovedAside) {
    {
        Prefs prefs(file);
        prefs.SetInt("kept", 3);
    }
    // Opens several times because a repair or a move on one opening could show itself only on the
    // next.
    for (int open = 0; open < 3; ++open) {
        Prefs prefs(file);
        EXPECT_FALSE(prefs.MovedAside());
        EXPECT_EQ(prefs.GetInt("kept"), 3);
    }
    EXPECT_TRUE(log.Errors().empty());
    // The exact list also shows that a closed store leaves no "-wal" or "-shm" file behind. The
    // lock file is not counted, as FilesIn drops it.
    EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::filesystem::path>{"prefs.sqlite3"});
}

// Another process holding the file is no sign of damage: the open fails, the file stays.
TEST_F(PrefsFileTest, ALockedStoreFailsToOpenAndIsKept) {
    {
        Prefs prefs(file);
        prefs.SetInt("kept", 3);
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_THROW(Prefs{file}, engine::PrefsError);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    // In exclusive locking mode the commit does not give up the file lock; closing the connection
    // does. The reopening below depends on it.
    sqlite3_close(other);
    for (auto& name : FilesIn(folder.Path())) EXPECT_EQ(name.string().find("broken"), std::string::npos) << name;
    Prefs prefs(file);
    EXPECT_FALSE(prefs.MovedAside());
    EXPECT_EQ(prefs.GetInt("kept"), 3);
}

TEST_F(PrefsFileTest, AStoreThatCannotBeCreatedThrows) {
    // A plain file stands where the path needs a folder, so there is neither a store to open nor a
    // place to create one.
    WriteFile(folder / "not-a-folder", "x");
    EXPECT_THROW(Prefs(folder / "not-a-folder" / "prefs.sqlite3"), engine::PrefsError);
    EXPECT_TRUE(log.Errors().empty()) << "nothing was moved, so nothing is reported as moved";
}

// Everything in the folder: names, bytes and times, to show that nothing changed.
std::string Snapshot(const std::filesystem::path& folder) {
    // The write time is taken along with the bytes, so a file rewritten with equal content still
    // counts as changed. The profile's lock file is left out through FilesIn, as an opening for
    // writing may make it.
    std::string shot;
    for (auto& name : FilesIn(folder)) {
        auto path = folder / name;
        shot += name.string() + " " + std::to_string(std::filesystem::last_write_time(path).time_since_epoch().count()) + " " +
                ReadFile(path) + "\n";
    }
    return shot;
}

// Runs SQL over a plain SQLite connection, past Prefs, to make databases the store did not create.
// It closes the connection before returning, so a snapshot taken next sees a file at rest.
void Sql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Turns an opening that must fail into the kind of its error, for use in one comparison. If the
// opening succeeds, the test is marked failed and Other is returned, a kind none of the callers
// expects.
engine::PrefsError::Kind KindOfOpening(const std::filesystem::path& file, Prefs::Access access) {
    try {
        Prefs prefs(file, access);
    } catch (const engine::PrefsError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "opened";
    return engine::PrefsError::Kind::Other;
}

// Another program's database in the profile folder is refused, never written, never moved.
TEST_F(PrefsFileTest, ADatabaseThatIsNotAStoreIsLeftAsItIs) {
    // The first database has no table called prefs. The second has one with other columns, so the
    // table's name alone must not be enough to be taken for a store.
    const char* schemas[] = {"CREATE TABLE notes (a, b); INSERT INTO notes VALUES (1, 2);",
                             "CREATE TABLE prefs (name TEXT, setting TEXT); INSERT INTO prefs VALUES ('a', 'b');"};
    for (const char* schema : schemas) {
        SCOPED_TRACE(schema);
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        Sql(file, schema);
        auto before = Snapshot(folder.Path());
        // Both accesses run against the same file with one snapshot around them, so a change made
        // by either would show.
        for (auto access : {Prefs::Access::ReadWrite, Prefs::Access::ReadOnly})
            EXPECT_EQ(KindOfOpening(file, access), engine::PrefsError::Kind::Foreign);
        EXPECT_EQ(Snapshot(folder.Path()), before);
        EXPECT_TRUE(log.Errors().empty());
    }
    // Works on the file the last pass left, the one with a prefs table of other columns, which is
    // why the message speaks of columns.
    try {
        Prefs prefs(file);
    } catch (const engine::PrefsError& e) {
        EXPECT_EQ(std::string(e.what()), "[Prefs] " + file.string() +
                                             " is not a Brumalo store (its table 'prefs' has other columns); it is left as it "
                                             "is: move it away or choose another --profile folder");
    }
}

TEST_F(PrefsFileTest, LookingChangesNothingOnDisk) {
    {
        Prefs prefs(file);
        prefs.SetInt("kept", 3);
    }
    // Taken after the writer has closed, so any later difference comes from looking.
    auto before = Snapshot(folder.Path());
    {
        Prefs look(file, Prefs::Access::ReadOnly);
        EXPECT_EQ(look.GetInt("kept"), 3);
        EXPECT_EQ(look.Keys(), std::vector<std::string>{"kept"});
        // The refusal comes with the write, not with the opening: a read-only store answers
        // getters and throws NotWritable from SetInt.
        try {
            look.SetInt("kept", 4);
            ADD_FAILURE() << "a store opened for looking was written";
        } catch (const engine::PrefsError& e) {
            EXPECT_EQ(e.kind(), engine::PrefsError::Kind::NotWritable);
        }
    }
    EXPECT_EQ(Snapshot(folder.Path()), before);

    // A damaged file is told as damaged and stays where and as it is.
    auto bytes = ReadFile(file);
    // SQLite's header is the first 100 bytes of the file, so this one is no longer recognised as a
    // database. Opened for writing, such a file would be moved aside; opened for looking, it is
    // only reported.
    std::fill(bytes.begin(), bytes.begin() + 100, 'x');
    WriteFile(file, bytes);
    before = Snapshot(folder.Path());
    EXPECT_EQ(KindOfOpening(file, Prefs::Access::ReadOnly), engine::PrefsError::Kind::Damaged);
    EXPECT_EQ(Snapshot(folder.Path()), before);
    EXPECT_TRUE(log.Errors().empty());

    // A file of zero bytes is a valid empty database to SQLite, yet it holds no store. Looking
    // answers NoStore for it just as for a missing file, and must not create the missing one.
    WriteFile(file, "");
    EXPECT_EQ(KindOfOpening(file, Prefs::Access::ReadOnly), engine::PrefsError::Kind::NoStore);
    EXPECT_EQ(KindOfOpening(folder / "absent.sqlite3", Prefs::Access::ReadOnly), engine::PrefsError::Kind::NoStore);
    EXPECT_FALSE(std::filesystem::exists(folder / "absent.sqlite3"));
}

// The game may be running: its last commits are still in the log, and looking reads them, also
// those made after it first looked (the writer keeps what it read and wrote; a looker keeps nothing).
TEST_F(PrefsFileTest, LookingReadsCommitsStillInTheLog) {
    // Stays open through the whole test, because closing the last connection would fold the log
    // into the main file and remove it.
    Prefs game(file);
    game.SetInt("cash", 10);
    game.SetInt("cash", 11);
    ASSERT_TRUE(std::filesystem::exists(folder / "prefs.sqlite3-wal"));
    // The main file's bytes before looking. They must be the same afterwards: the reader gets 11
    // from the log without moving it into the store.
    auto store = ReadFile(file);
    Prefs look(file, Prefs::Access::ReadOnly);
    EXPECT_EQ(look.GetInt("cash"), 11);
    EXPECT_EQ(ReadFile(file), store);
    // Written after the look store has already read the key once. A reader that remembered its
    // first answer would still say 11.
    game.SetInt("cash", 12);
    EXPECT_EQ(look.GetInt("cash"), 12);
    EXPECT_EQ(game.GetInt("cash"), 12);
}

TEST_F(PrefsFileTest, AProfileFolderThatIsAFileIsSaidToBeOne) {
    WriteFile(folder / "profile", "x");
    try {
        Prefs prefs(folder / "profile" / "prefs.sqlite3");
        ADD_FAILURE() << "opened";
    } catch (const engine::PrefsError& e) {
        // The same obstacle as in AStoreThatCannotBeCreatedThrows, but here the wording and kind
        // count: the message names the folder's path, not the store's.
        EXPECT_EQ(std::string(e.what()), "[Prefs] the profile folder " + (folder / "profile").string() + " is a file, not a folder");
        EXPECT_EQ(e.kind(), engine::PrefsError::Kind::NotWritable);
    }
}

TEST_F(PrefsFileTest, MovedEntriesKeepTheirTypeAndBytesAndLeaveTheRest) {
    auto aside = folder / "aside.sqlite3";
    {
        Prefs prefs(file);
        prefs.SetInt("count", -7);
        prefs.SetFloat("volume", 0.25f);
        // Three bytes that are not valid UTF-8 and hold a NUL in the middle. They survive only if
        // the move carries bytes with a length and not C strings.
        prefs.SetString("odd", std::string("\xff\x00\x01", 3));
        prefs.SetString("kept", "stays");
        // A listed key that does not exist is skipped without an error, and it does not appear in
        // the new file.
        prefs.MoveEntries({"count", "volume", "odd", "absent"}, aside);
        EXPECT_EQ(prefs.Keys(), std::vector<std::string>{"kept"});
        // The target was made by the first move. The second one is refused before "kept" leaves
        // the store, so a failed move loses nothing.
        EXPECT_THROW(prefs.MoveEntries({"kept"}, aside), engine::PrefsError) << "an existing file is not overwritten";
        EXPECT_EQ(prefs.GetString("kept"), "stays");
    }
    Prefs moved(aside, Prefs::Access::ReadOnly);
    // Keys come back in sorted order, not in the order they were written or listed for the move.
    EXPECT_EQ(moved.Keys(), (std::vector<std::string>{"count", "odd", "volume"}));
    EXPECT_EQ(moved.GetInt("count"), -7);
    EXPECT_EQ(moved.GetFloat("volume"), 0.25f);
    EXPECT_EQ(moved.GetString("odd"), std::string("\xff\x00\x01", 3));
}

// A failed write names the entry and gives the reason once; the layer above renames the entry.
TEST_F(PrefsFileTest, AFailedWriteNamesTheEntryAndTheReasonOnce) {
    { Prefs(file).SetInt("kept", 1); }
    Prefs look(file, Prefs::Access::ReadOnly);
    try {
        look.SetInt("TK-abc", 2);
        ADD_FAILURE() << "written";
    } catch (const engine::PrefsError& e) {
        const std::string expected = "[Prefs] cannot write \"TK-abc\" in " + file.string() + ": attempt to write a readonly database";
        EXPECT_EQ(std::string(e.what()), expected);
        // ForKey gives an error with another entry's name in the same sentence. The reason and the
        // kind stay, so a caller that stores under a different key can show the name its own user
        // knows.
        EXPECT_EQ(std::string(e.ForKey("CurrentCash").what()),
                  "[Prefs] cannot write \"CurrentCash\" in " + file.string() + ": attempt to write a readonly database");
        EXPECT_EQ(e.ForKey("CurrentCash").kind(), engine::PrefsError::Kind::NotWritable);
    }
}

// Tests the store shared through Prefs::Current, which outlives a single statement and has to be
// closed by hand, unlike the local stores of the tests above.
class PrefsCurrentTest : public TestWorld {
protected:
    void TearDown() override { Prefs::CloseCurrent(); }   // before the folder goes
    // The store a new run of the program opens: the profile's, on first use.
    Prefs& ProfileStore() {
        // The folder has to be set before Current is called, since Current opens whatever profile
        // is set at that moment. Closing first matters as well: an open store would simply be
        // returned again.
        engine::Platform::SetProfileFolder(folder.Path());
        Prefs::CloseCurrent();   // the fixture's in-memory one
        return Prefs::Current();
    }
    TempFolder folder;
};

TEST_F(PrefsCurrentTest, CurrentOpensTheProfileStoreAndTheEngineClosesIt) {
    ProfileStore().SetInt("saved", 11);
    EXPECT_EQ(Prefs::Current().File(), folder / "prefs.sqlite3");
    EXPECT_TRUE(std::filesystem::exists(folder / "prefs.sqlite3"));

    // Closes the store with its engine. ProfileStore is needed afterwards to point at the folder
    // again and open it anew.
    RestartEngine();
    EXPECT_EQ(ProfileStore().GetInt("saved"), 11) << "reopened from the file";

    // The in-memory store takes the place of the profile's, so "saved" is out of sight until the
    // profile is opened again; its file is not touched.
    Prefs::UseInMemory().SetInt("scratch", 1);
    EXPECT_FALSE(Prefs::Current().HasKey("saved"));
    RestartEngine();
    EXPECT_FALSE(Prefs::Current().HasKey("scratch")) << "in-memory values end with their engine";
    EXPECT_EQ(ProfileStore().GetInt("saved"), 11);
}

TEST_F(PrefsCurrentTest, OpenProfileSwitchesStores) {
    TempFolder other;
    Prefs::OpenProfile(folder.Path()).SetString("where", "first");
    Prefs::OpenProfile(other.Path()).SetString("where", "second");
    EXPECT_EQ(Prefs::Current().GetString("where"), "second");
    // Opening the first folder again works only if the switch closed its store, because a second
    // writer on one profile is refused.
    EXPECT_EQ(Prefs::OpenProfile(folder.Path()).GetString("where"), "first");
}

// Writes inside transactions: read at once, committed together when the outermost one ends, and,
// when the commit fails, kept and tried again while the file stays at its last good commit.
class PrefsTransactionTest : public PrefsFileTest {
protected:
    // What another program reading the file sees now.
    std::vector<std::string> OnDisk() { return Prefs(file, Prefs::Access::ReadOnly).Keys(); }
};

TEST_F(PrefsTransactionTest, ChangesAreReadAtOnceAndCommittedTogetherByTheOutermost) {
    Prefs store(file);
    store.SetInt("gone", 1);
    store.SetInt("kept", 1);
    // Counted after the two single writes, each made outside a transaction, so the difference
    // below belongs to the frame alone.
    const auto commits = store.Commits();
    {
        Prefs::Transaction frame(store);
        store.SetInt("cash", 5);
        {
            // Ending the inner transaction commits nothing; its changes join those of the outer
            // one.
            Prefs::Transaction inner(store);
            store.SetString("inventory", "{}");
            store.DeleteKey("gone");
        }
        EXPECT_EQ(store.GetInt("cash"), 5);
        EXPECT_EQ(store.GetString("inventory"), "{}");
        EXPECT_FALSE(store.HasKey("gone"));
        EXPECT_EQ(store.GetFloat("cash", -1.0f), -1.0f) << "a pending value keeps its type too";
        // The list merges the file with what is waiting: "gone" is hidden, "cash" and "inventory"
        // are added, "kept" comes from the file.
        EXPECT_EQ(store.Keys(), (std::vector<std::string>{"cash", "inventory", "kept"}));
        EXPECT_EQ(OnDisk(), (std::vector<std::string>{"gone", "kept"})) << "nothing reaches the file before the outermost ends";
    }
    // Two transactions and three changes make one commit.
    EXPECT_EQ(store.Commits(), commits + 1);
    EXPECT_EQ(OnDisk(), (std::vector<std::string>{"cash", "inventory", "kept"}));
    {
        Prefs::Transaction frame(store);
        // Order inside a transaction counts: the deletion takes only what came before it, so
        // "after" survives.
        store.DeleteAll();
        store.SetInt("after", 2);
        EXPECT_EQ(store.Keys(), std::vector<std::string>{"after"});
    }
    EXPECT_EQ(OnDisk(), std::vector<std::string>{"after"});
}

TEST_F(PrefsTransactionTest, AFailedCommitKeepsItsChangesAndTriesThemAgain) {
    // Set up before the store so that the store's file work passes through the probe, and
    // destroyed after it.
    VfsProbe::Scope probe;
    Prefs store(file);
    store.SetInt("kept", 1);
    // Lets everything up to now pass and fails from the next boundary on: with 12 counted so far,
    // number 13 is the first to fail.
    probe->failFrom = probe->Boundaries() + 1;   // the disk is full from now on
    {
        Prefs::Transaction frame(store);
        store.SetInt("cash", 7);
        store.SetInt("kept", 2);
    }
    // The end of a transaction does not throw. The caller learns of the failed commit from
    // Failure, which lists the entries still waiting.
    ASSERT_TRUE(store.Failure());
    EXPECT_EQ(store.Failure()->reason, "the disk is full");
    EXPECT_EQ(store.Failure()->kind, engine::PrefsError::Kind::Full);
    EXPECT_EQ(store.Failure()->keys, (std::vector<std::string>{"cash", "kept"}));
    EXPECT_EQ(store.GetInt("cash"), 7) << "the game goes on with what it changed";
    EXPECT_EQ(store.GetInt("kept"), 2);
    EXPECT_EQ(OnDisk(), std::vector<std::string>{"kept"});
    EXPECT_EQ(Prefs(file, Prefs::Access::ReadOnly).GetInt("kept"), 1) << "the last good commit is untouched";

    // The next frames do not hammer the dead disk: only every RetryEvery-th tries.
    const auto tried = probe->Boundaries();
    // Runs one frame fewer than RetryEvery. If that were 4, frames 1 to 3 would set cash to 8, 9
    // and 10, none of them reaching the disk.
    for (int frame = 1; frame < Prefs::RetryEvery; ++frame) {
        Prefs::Transaction next(store);
        store.SetInt("cash", 7 + frame);
    }
    EXPECT_EQ(probe->Boundaries(), tried);
    // Ends the failing range at the boundaries already counted, so the next one succeeds.
    probe->failUntil = probe->Boundaries();   // room again
    {
        // This is the RetryEvery-th transaction since the failed one, so it tries the disk and
        // takes all waiting changes along with its own "tip".
        Prefs::Transaction next(store);
        store.SetInt("tip", 3);
    }
    EXPECT_FALSE(store.Failure());
    Prefs look(file, Prefs::Access::ReadOnly);
    EXPECT_EQ(look.GetInt("cash"), 7 + Prefs::RetryEvery - 1);
    EXPECT_EQ(look.GetInt("kept"), 2);
    EXPECT_EQ(look.GetInt("tip"), 3);
}

TEST_F(PrefsTransactionTest, OutsideATransactionAFailedWriteThrowsAndKeepsNothing) {
    VfsProbe::Scope probe;
    Prefs store(file);
    store.SetInt("kept", 1);
    probe->failFrom = probe->Boundaries() + 1;
    try {
        store.SetInt("cash", 7);
        ADD_FAILURE() << "written";
    } catch (const engine::PrefsError& e) {
        EXPECT_EQ(std::string(e.what()), "[Prefs] cannot write \"cash\" in " + file.string() + ": the disk is full");
        EXPECT_EQ(e.kind(), engine::PrefsError::Kind::Full);
    }
    // With no transaction to hold the value, the caller has been told by the exception and the
    // store goes back to what the file says. Failure stays empty because nothing is waiting.
    EXPECT_FALSE(store.HasKey("cash"));
    EXPECT_FALSE(store.Failure());
    probe->failUntil = probe->Boundaries();
    store.SetInt("cash", 8);
    EXPECT_EQ(Prefs(file, Prefs::Access::ReadOnly).GetInt("cash"), 8);
}

TEST_F(PrefsTransactionTest, AStoreClosedWithChangesWaitingSavesThem) {
    {
        Prefs store(file);
        // Declared after the store and therefore destroyed first: the transaction ends while the
        // store is still open, and the store closes after it.
        Prefs::Transaction frame(store);
        store.SetInt("cash", 9);
    }
    EXPECT_EQ(Prefs(file, Prefs::Access::ReadOnly).GetInt("cash"), 9);
}

// A first start on a disk without room says so and leaves nothing that would look like a store.
TEST_F(PrefsTransactionTest, AStoreThatCannotBeMadeForWantOfRoomLeavesNothingBehind) {
    VfsProbe::Scope probe;
    // The very first boundary fails, so the store cannot even be created.
    probe->failFrom = 1;
    try {
        Prefs store(file);
        ADD_FAILURE() << "opened";
    } catch (const engine::PrefsError& e) {
        EXPECT_EQ(std::string(e.what()), "[Prefs] cannot open " + file.string() + ": the disk is full");
        EXPECT_EQ(e.kind(), engine::PrefsError::Kind::Full);
    }
    // Neither an empty database nor a log may remain, or the next start would find a file where
    // there should be none. The lock file is not counted here.
    EXPECT_TRUE(FilesIn(folder.Path()).empty());
}

class PrefsFrameTest : public TestWorld {
protected:
    void TearDown() override { Prefs::CloseCurrent(); }
    TempFolder folder;
};

// The engine's frame is the transaction: all a frame writes is one commit.
TEST_F(PrefsFrameTest, EveryFrameIsOneCommit) {
    // Writes two keys in each frame. If each write were a commit of its own, three frames would
    // count 6 and not 3.
    struct Writer : engine::Component {
        void OnUpdate() override {
            Prefs::Current().SetInt("cash", ++frames);
            Prefs::Current().SetInt("sakura", frames);
        }
        int frames = 0;
    };
    // The reference stays good to the end because nothing in this test switches or closes the
    // current store before TearDown.
    auto& store = Prefs::OpenProfile(folder.Path());
    SceneNow().CreateObject("writer")->AddComponent<Writer>();
    const auto commits = store.Commits();
    Frames(3);
    EXPECT_EQ(store.Commits(), commits + 3);
    Prefs look(store.File(), Prefs::Access::ReadOnly);
    EXPECT_EQ(look.GetInt("cash"), 3);
    EXPECT_EQ(look.GetInt("sakura"), 3);
}

// One process per profile: a second store on the same folder is refused, naming the holder.
TEST_F(PrefsFileTest, ASecondWriterOfTheProfileIsRefusedNamingTheHolder) {
    Prefs game(file);
    try {
        // Refused although both stores live in one process, so the lock counts stores and not just
        // processes. That is why the pid in the message is the test's own.
        Prefs other(file);
        ADD_FAILURE() << "opened twice";
    } catch (const engine::PrefsError& e) {
        EXPECT_EQ(e.kind(), engine::PrefsError::Kind::InUse);
        EXPECT_THAT(std::string(e.what()), testing::HasSubstr("the profile " + folder.Path().string() + " is in use by another "
                                                               "Brumalo (pid " + std::to_string(::getpid()) + " (brumalo_tests"));
    }
    Prefs look(file, Prefs::Access::ReadOnly);   // looking takes no lock
    EXPECT_TRUE(look.Keys().empty());
}
