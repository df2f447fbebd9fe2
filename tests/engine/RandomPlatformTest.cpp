/*
 * Checks that a seed fixes the random sequence and its bounds, and that the device id is stored
 * per profile folder.
 */
#include <filesystem>
#include <fstream>
#include <set>

#include "TestWorld.h"
#include "engine/Platform.h"
#include "engine/Random.h"

using namespace engine;

namespace {
using Randomness = TestWorld;
using PlatformFacts = TestWorld;
}  // namespace

TEST_F(Randomness, TheSameSeedRepeatsTheSequenceAndRangesHoldTheirBounds) {
    Random::SetSeed(42);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(Random::Range(0, 10));
    Random::SetSeed(42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(0, 10), first[i]);

    // Fifty draws from ten values must include both ends, 0 and 9; the fixed seed makes the
    // outcome repeatable.
    std::set<int> seen(first.begin(), first.end());
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), 9);  // the upper bound is exclusive for whole numbers
    // An empty range answers its lower bound. From -3 to -2 only -3 is possible, as the upper
    // bound is left out.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(-3, -2), -3);
    for (int i = 0; i < 1000; ++i) {
        float f = Random::Range(-1.5f, 2.5f);
        EXPECT_GE(f, -1.5f);
        EXPECT_LE(f, 2.5f);
        EXPECT_LE(Random::InsideUnitSphere().SqrMagnitude(), 1.0f);
    }
}

TEST_F(PlatformFacts, DeviceIdIsMadeOnceAndKeptInTheProfile) {
    // The process id keeps parallel runs apart.
    auto folder = std::filesystem::temp_directory_path() / ("brumalo-platform-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    Platform::SetProfileFolder(folder);
    std::string id = Platform::DeviceIdentifier();
    EXPECT_EQ(id.size(), 32u);
    Platform::SetProfileFolder(folder);  // forgets the cached id: it must come back from the file
    EXPECT_EQ(Platform::DeviceIdentifier(), id);
    // Nested in the first folder, so the final remove_all clears both.
    auto other = folder / "other";
    Platform::SetProfileFolder(other);
    EXPECT_NE(Platform::DeviceIdentifier(), id);
    std::filesystem::remove_all(folder);
}
