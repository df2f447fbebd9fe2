// Saving at the binary's edge, as a player meets it: a disk with no room at the start, or one that
// fills while playing; the profile folder deleted under a running game; a second game on a profile
// that one already plays. Each ends in one line naming the reason and the entries, with its own
// exit code, and `profile show` still reads what was saved. Full disks are small tmpfs mounts in a
// user namespace of their own (skipped where the system allows none).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "RunBrumalo.h"
#include "engine/ProfileLock.h"
#include "engine/TempFolder.h"
#include "frontend/PngTestDecoder.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool MountsAllowed() { return std::system("unshare -rm true > /dev/null 2>&1") == 0; }

// One run of `brumalo ARGS` on a profile in a fresh tmpfs of `kb` KiB, then `brumalo profile show`
// on what it left, both inside the namespace the disk lives in.
struct FullDiskRun {
    int code = -1, showCode = -1;
    std::string err, show, files;
};

FullDiskRun OnFullDisk(const TempFolder& temp, int kb, const std::string& arguments) {
    const fs::path disk = temp / "disk";
    fs::create_directories(disk);
    const std::string b = "'" BRUMALO_BINARY "'";
    const std::string p = (disk / "p").string();
    const std::string script = "mount -t tmpfs -o size=" + std::to_string(kb) + "k tmpfs " + disk.string() + " && mkdir " + p +
                               " && { " + b + " " + arguments + " --profile " + p + " > /dev/null 2> " + (temp / "err").string() +
                               "; echo \\$? > " + (temp / "code").string() + "; " + b + " profile show --profile " + p + " > " +
                               (temp / "show").string() + " 2>&1; echo \\$? > " + (temp / "showcode").string() + "; ls -A " + p +
                               " > " + (temp / "files").string() + "; }";
    FullDiskRun run;
    if (std::system(("unshare -rm sh -c \"" + script + "\"").c_str()) != 0) return run;
    run.code = std::stoi(ReadFile(temp / "code"));
    run.showCode = std::stoi(ReadFile(temp / "showcode"));
    run.err = ReadFile(temp / "err");
    run.show = ReadFile(temp / "show");
    run.files = ReadFile(temp / "files");
    return run;
}

// `brumalo ARGS` started in the background with its standard error in a file.
class Background {
public:
    Background(const std::string& arguments, const fs::path& errFile) {
        child = fork();
        if (child == 0) {
            int fd = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(fd, 2);
            int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            execl("/bin/sh", "sh", "-c", ("exec '" BRUMALO_BINARY "' " + arguments).c_str(), nullptr);
            _exit(127);
        }
    }
    ~Background() {
        if (child > 0) {
            kill(child, SIGKILL);
            Wait();
        }
    }
    int Wait() {
        int status = 0;
        waitpid(child, &status, 0);
        child = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    pid_t Pid() const { return child; }

private:
    pid_t child = -1;
};

// Until the game holds the profile and has saved its start, at most a few seconds.
bool Playing(const fs::path& profile) {
    for (int i = 0; i < 500; ++i) {
        std::error_code ec;
        if (engine::ProfileLock::Held(profile) && fs::file_size(profile / "prefs.sqlite3-wal", ec) > 0 && !ec) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// The lines of `text` other than the analytics back-end's.
long OwnLines(const std::string& text) {
    std::istringstream lines(text);
    long count = 0;
    for (std::string line; std::getline(lines, line);) count += !line.starts_with("[Analytics]");
    return count;
}

}  // namespace

TEST(SavingEdge, AFullDiskIsSaidInOneLineWithItsOwnExitCodeAndLeavesAReadableProfile) {
    if (!MountsAllowed()) GTEST_SKIP() << "no user namespaces to mount a small disk in";
    struct Case {
        const char* name;
        int kb;
        std::string arguments;
        int code;
        std::string line;       // the one line on standard error
        std::string shown;      // what `profile show` says afterwards
    };
    const std::string store = ".*/p/prefs\\.sqlite3";
    const Case cases[] = {
        {"no room for the store", 44, "--headless --frames 2", 4, "brumalo: cannot open " + store + ": the disk is full",
         "No saved progress in .*/p\n"},
        {"no room for the first save", 56, "--headless --frames 2", 7,
         "brumalo: cannot save progress: the disk is full \\(CurrentCash, (.*, )?Inventory(, .*)? in " + store + "\\)",
         "Profile " + store + " \\(0 entries\\)\n(.|\n)*"},
        {"the disk fills while playing", 100, "sim --minutes 20", 7,
         "brumalo sim: cannot save progress: the disk is full \\((.*, )?Inventory(, .*)? in " + store + "\\)",
         "Profile " + store + " \\([0-9]+ entries\\)\n(.|\n)*CurrentCash +ulong +[0-9]+\n(.|\n)*"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        auto run = OnFullDisk(temp, c.kb, c.arguments);
        EXPECT_EQ(run.code, c.code) << run.err;
        // The analytics database on the same disk says its own loss in lines of its own.
        EXPECT_EQ(OwnLines(run.err), 1) << run.err;
        EXPECT_TRUE(std::regex_match(FirstLine(run.err), std::regex(c.line))) << run.err;
        EXPECT_EQ(run.showCode, 0) << run.show;
        EXPECT_TRUE(std::regex_match(run.show, std::regex(c.shown))) << run.show;
        if (c.code == 4) {
            EXPECT_EQ(run.files, "brumalo.lock\n") << "no store, no log that would look like one";
        }
    }
}

// The window's stand-in notice, seen through the screenshot, which draws the same frame.
TEST(SavingEdge, TheScreenShowsThatProgressCannotBeSaved) {
    if (!MountsAllowed()) GTEST_SKIP() << "no user namespaces to mount a small disk in";
    TempFolder temp;
    const fs::path png = temp / "shot.png";
    auto run = OnFullDisk(temp, 56, "--screenshot '" + png.string() + "' --seconds 1");
    EXPECT_EQ(run.code, 7) << run.err;
    EXPECT_THAT(run.err, testing::HasSubstr("cannot save progress: the disk is full"));
    DecodedPng shot = DecodePngFile(png);
    ASSERT_EQ(shot.error, "");
    // The red band below the currency displays, across the window.
    int red = 0;
    const int y = shot.height / 12 + 4;
    for (int x = 0; x < shot.width; ++x) {
        const uint32_t p = shot.At(x, y);
        red += ((p >> 16) & 0xff) > 120 && ((p >> 8) & 0xff) < 60 && (p & 0xff) < 60;
    }
    EXPECT_GT(red, shot.width / 2) << "no notice band at row " << y;
}

TEST(SavingEdge, AProfileDeletedUnderARunningGameEndsItSayingSo) {
    TempFolder temp;
    const fs::path profile = temp / "p";
    Background game("sim --minutes 600 --profile '" + profile.string() + "'", temp / "err");
    ASSERT_TRUE(Playing(profile)) << ReadFile(temp / "err");
    fs::remove_all(profile);
    EXPECT_EQ(game.Wait(), 7);
    EXPECT_TRUE(std::regex_match(FirstLine(ReadFile(temp / "err")),
                                 std::regex("brumalo sim: cannot save progress: the profile folder was moved or deleted \\(.* in "
                                            ".*/p/prefs\\.sqlite3\\)")))
        << ReadFile(temp / "err");
}

// What a player earned and left lying is there after a restart: the desk's pile keeps its total,
// and what lay on the floor is put onto it. The player walks to the desk by the joystick and
// checks guests in for a minute, as the headless run does.
TEST(SavingEdge, CashLeftOnThePilesAndTheFloorIsThereAfterARestart) {
    TempFolder temp;
    const std::string where = " --profile '" + (temp / "p").string() + "'";
    auto played = RunBrumalo("--headless --frames 3000" + where);
    ASSERT_EQ(played.code, 0) << played.out;
    ASSERT_THAT(played.out, testing::HasSubstr("cash: earned 15 (on piles 10, on the floor 5, collected 0), saved 50\n"));
    EXPECT_THAT(RunBrumalo("profile show" + where).out,
                testing::ContainsRegex("\nCashLying +string +\\{\"piles\":\\{\"Reception/CashPile\":10\\},\"floor\":5\\}\n"));
    auto again = RunBrumalo("--headless --frames 2" + where);
    EXPECT_EQ(again.code, 0) << again.out;
    EXPECT_THAT(again.out, testing::HasSubstr("cash: earned 15 (on piles 15, on the floor 0, collected 0), saved 50\n"));
}

// One process per profile: while a game plays, a second game or sim is refused naming the profile
// and the player's process, `profile show` reads what it saved, and repair and reset touch nothing.
TEST(SavingEdge, ASecondGameOnAProfileInUseIsRefusedAndShowStillReads) {
    TempFolder temp;
    const fs::path profile = temp / "p";
    const std::string where = " --profile '" + profile.string() + "'";
    Background game("sim --minutes 600" + where, temp / "err");
    ASSERT_TRUE(Playing(profile)) << ReadFile(temp / "err");
    const std::string refused = "brumalo: the profile " + profile.string() + " is in use by another Brumalo \\(pid " +
                                std::to_string(game.Pid()) + " \\(brumalo sim --minutes 600 --profile .*\\)\\); close it first, "
                                "or choose another --profile folder\n";
    for (const std::string& second : {"--headless --frames 2" + where, "sim --minutes 1" + where, "profile repair --yes" + where,
                                      "profile reset --yes" + where}) {
        SCOPED_TRACE(second);
        auto run = RunBrumalo(second, "", Streams::Apart);
        EXPECT_EQ(run.code, 8) << run.out << run.err;
        EXPECT_TRUE(std::regex_match(run.err, std::regex(refused))) << run.err;
    }
    EXPECT_TRUE(fs::exists(profile / "prefs.sqlite3")) << "reset moved nothing";
    auto shown = RunBrumalo("profile show" + where, "", Streams::Apart);
    EXPECT_EQ(shown.code, 0) << shown.err;
    EXPECT_THAT(shown.out, testing::ContainsRegex("\nCurrentCash +ulong +[0-9]+\n"));
    EXPECT_THAT(shown.out, testing::HasSubstr("A game is playing on this profile now (pid " + std::to_string(game.Pid())));
}
