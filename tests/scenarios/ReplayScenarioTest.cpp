// `--record` and `brumalo replay` at the binary's edge, in the shipped inn: a headless minute in
// which the joystick pilot walks the player to the desk (and the consent form is tapped, and play
// pressed) replays to the same hashes in a copy of its profile, and the player's profile is left
// as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "RunBrumalo.h"
#include "engine/TempFolder.h"

namespace {

std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

}  // namespace

TEST(ReplayScenario, AHeadlessRunOfTheJoystickPilotReplaysInACopyOfItsProfile) {
    TempFolder temp;
    const auto profile = temp / "profile", file = temp / "run.jsonl";
    const auto recorded = RunBrumalo("--headless --frames 1500 --seed 11 --profile '" + profile.string() + "' --record '" +
                                     file.string() + "'");
    ASSERT_EQ(recorded.code, 0) << recorded.out;
    const auto lines = Slurp(file);
    for (const char* input : {"[\"stick\",", "[\"down\",7,", "[\"play\"]", "\"hash\":", "\"end\":"})
        EXPECT_NE(lines.find(input), std::string::npos) << input << " not recorded";

    const auto store = profile / "prefs.sqlite3";
    const auto before = Slurp(store);
    const auto replayed = RunBrumalo("replay '" + file.string() + "'", "", Streams::Apart);
    EXPECT_EQ(replayed.code, 0) << replayed.out << replayed.err;
    EXPECT_NE(replayed.out.find("matched: "), std::string::npos) << replayed.out;
    EXPECT_EQ(Slurp(store), before) << "the replay played in the player's profile";

    const auto help = RunBrumalo("replay --help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("FILE"), std::string::npos) << help.out;
    const auto missing = RunBrumalo("replay '" + (temp / "none.jsonl").string() + "'");
    EXPECT_EQ(missing.code, 2) << missing.out;
}
