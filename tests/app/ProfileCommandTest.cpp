// Runs the built binary, as a player or developer would from a shell.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/UserData.h"
#include "engine/Prefs.h"
#include "engine/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

struct Run {
    int code = -1;
    std::string out;
};

// `input` is fed on standard input; standard error joins the output.
Run Brumalo(const std::string& arguments, const std::string& input = "") {
    std::string command = "printf '%s' '" + input + "' | '" BRUMALO_BINARY "' " + arguments + " 2>&1";
    Run run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::vector<fs::path> Entries(const fs::path& folder) {
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(folder)) entries.push_back(entry.path());
    return entries;
}

class ProfileCommandTest : public ::testing::Test {
protected:
    TempFolder temp;
    fs::path profile = temp / "profile";
    std::string Profile() const { return "--profile '" + profile.string() + "'"; }
};

TEST_F(ProfileCommandTest, TheFirstStartSeedsTheProfileAndShowListsItDeciphered) {
    auto fresh = Brumalo("profile show " + Profile());
    EXPECT_EQ(fresh.code, 0);
    EXPECT_THAT(fresh.out, HasSubstr("No saved progress"));
    EXPECT_FALSE(fs::exists(profile));  // looking creates nothing

    ASSERT_EQ(Brumalo("--headless --frames 1 " + Profile()).code, 0);
    for (const std::string& arguments : {"profile show " + Profile(), Profile() + " profile show"}) {
        SCOPED_TRACE(arguments);
        auto shown = Brumalo(arguments);
        EXPECT_EQ(shown.code, 0);
        EXPECT_THAT(shown.out, ContainsRegex("\nCurrentCash +ulong +50\n"));
        EXPECT_THAT(shown.out, ContainsRegex("\nInventory +string +\\{\n"));
        EXPECT_THAT(shown.out, HasSubstr("\"id\": \"area_1\""));
        EXPECT_THAT(shown.out, HasSubstr("\"isTutorial\": true"));
        EXPECT_THAT(shown.out, Not(HasSubstr("TK-")));
    }

    // A second start keeps what the first one saved.
    ASSERT_EQ(Brumalo("--headless --frames 1 " + Profile()).code, 0);
    EXPECT_THAT(Brumalo("profile show " + Profile()).out, ContainsRegex("\nCurrentCash +ulong +50\n"));
}

// The listing is most needed when something is wrong: a broken entry is shown, not fatal.
TEST_F(ProfileCommandTest, ShowListsPlainAndBrokenEntriesBesideTheGoodOnes) {
    {
        auto& store = engine::Prefs::OpenProfile(profile);
        Tesk::UserData::SetCash(7, false);
        Tesk::UserData::SetPlayerName("Aiko");
        Tesk::UserData::SetGDPRConsentStatus(false);
        store.SetString(Tesk::UserData::EncryptedKey("CurrentGem"), "4not-a-cipher");
        store.SetString("TK-garbage", "7x");
        store.SetInt("MusicEnable", 1);
        store.SetFloat("Volume", 0.5f);
        store.SetString("Note", "plain text");
        engine::Prefs::CloseCurrent();
    }
    auto shown = Brumalo("profile show " + Profile());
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

TEST_F(ProfileCommandTest, ResetMovesTheFolderAsideOnlyWhenConfirmed) {
    ASSERT_EQ(Brumalo("--headless --frames 1 " + Profile()).code, 0);

    struct Case {
        const char* name;
        std::string arguments;
        std::string input;
    };
    const Case declined[] = {{"answer no", "profile reset " + Profile(), "n\n"},
                             {"no answer", "profile reset " + Profile(), ""},
                             {"anything else", "profile reset " + Profile(), "sure\n"}};
    for (const auto& c : declined) {
        SCOPED_TRACE(c.name);
        auto run = Brumalo(c.arguments, c.input);
        EXPECT_NE(run.code, 0);
        EXPECT_THAT(run.out, HasSubstr("left as it was"));
        EXPECT_TRUE(fs::is_regular_file(profile / "prefs.sqlite3"));
        EXPECT_EQ(Entries(temp.Path()).size(), 1u);
    }

    auto confirmed = Brumalo("profile reset " + Profile(), "y\n");
    EXPECT_EQ(confirmed.code, 0);
    EXPECT_FALSE(fs::exists(profile));
    auto kept = Entries(temp.Path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_THAT(kept[0].filename().string(), ContainsRegex("^profile\\.reset-[0-9]{8}T[0-9]{6}Z$"));
    EXPECT_TRUE(fs::is_regular_file(kept[0] / "prefs.sqlite3"));

    // A second reset in the same second does not overwrite the first one's folder.
    ASSERT_EQ(Brumalo("--headless --frames 1 " + Profile()).code, 0);
    EXPECT_EQ(Brumalo("profile reset --yes " + Profile()).code, 0);
    EXPECT_EQ(Entries(temp.Path()).size(), 2u);
    EXPECT_FALSE(fs::exists(profile));

    auto nothing = Brumalo("profile reset --yes " + Profile());
    EXPECT_EQ(nothing.code, 0);
    EXPECT_THAT(nothing.out, HasSubstr("nothing to reset"));
}

TEST_F(ProfileCommandTest, HelpNamesTheCommandsAndAProfileCommandDoesNotStartTheGame) {
    auto help = Brumalo("profile --help");
    EXPECT_EQ(help.code, 0);
    EXPECT_THAT(help.out, HasSubstr("show"));
    EXPECT_THAT(help.out, HasSubstr("reset"));
    auto resetHelp = Brumalo("profile reset --help");
    EXPECT_EQ(resetHelp.code, 0);
    EXPECT_THAT(resetHelp.out, HasSubstr("--yes"));

    auto shown = Brumalo("profile show " + Profile());
    EXPECT_THAT(shown.out, Not(HasSubstr("frames=")));
    EXPECT_NE(Brumalo("profile").code, 0);  // a subcommand is required
}

}  // namespace
