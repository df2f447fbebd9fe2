#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <random>

#include "TestWorld.h"
#include "engine/Prefs.h"
#include "engine/TempFolder.h"
#include "tesk/SecureData.h"

using Tesk::Core::Data::SecureData;

namespace {

constexpr int Slots = 24;
constexpr int Kills = 200;

// Write number i goes to slot i % Slots: ints in even slots, texts of varying length in odd ones.
std::string SlotKey(std::int64_t i) { return "slot" + std::to_string(i % Slots); }
bool IsTextSlot(std::int64_t i) { return i % Slots % 2 == 1; }
std::string TextOf(std::int64_t i) { return std::to_string(i) + ":" + std::string(static_cast<std::size_t>(i % 2100), static_cast<char>('a' + i % 26)); }

void Write(std::int64_t i) {
    if (IsTextSlot(i)) SecureData::SetString(SlotKey(i), TextOf(i));
    else SecureData::SetInt(SlotKey(i), static_cast<std::int32_t>(i));
}

// The write number a slot holds, 0 when it holds none; -1 when it holds something no write wrote.
std::int64_t ReadSlot(int slot) {
    std::string key = "slot" + std::to_string(slot);
    if (!SecureData::HasKey(key)) return 0;
    if (slot % 2 == 0) return SecureData::GetInt(key, -1);
    auto text = SecureData::GetString(key);
    auto number = std::stoll(text.substr(0, text.find(':')));
    return TextOf(number) == text ? number : -1;
}

// The child: writes from `first` on and reports each write once the store has acknowledged it.
[[noreturn]] void RunWriter(const std::filesystem::path& folder, std::int64_t first, int ackFd) {
    try {
        engine::Prefs::OpenProfile(folder);
        for (std::int64_t i = first;; ++i) {
            Write(i);
            if (write(ackFd, &i, sizeof i) != sizeof i) _exit(3);
        }
    } catch (...) {
        _exit(2);
    }
}

// Reads acknowledgements until `deadline` (or end of stream when there is none); answers the last.
std::int64_t ReadAcks(int fd, std::int64_t last, std::optional<std::chrono::steady_clock::time_point> deadline) {
    std::int64_t value;
    std::size_t partial = 0;
    char* bytes = reinterpret_cast<char*>(&value);
    for (;;) {
        if (deadline) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        }
        ssize_t n = read(fd, bytes + partial, sizeof value - partial);
        if (n <= 0) break;
        partial += static_cast<std::size_t>(n);
        if (partial == sizeof value) {
            last = value;
            partial = 0;
        }
    }
    return last;
}

using SecureDataCrash = TestWorld;

}  // namespace

// A child writes through SecureData to a file store and is killed at random moments; after every
// kill the store opens clean and holds every write it acknowledged.
TEST_F(SecureDataCrash, EveryAcknowledgedWriteSurvivesAKill) {
    TempFolder folder;
    engine::Prefs::CloseCurrent();  // no connection may cross a fork

    unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(0, 30);

    std::array<std::int64_t, Slots> acked{};  // per slot, the last acknowledged write number
    std::int64_t next = 1;
    std::int64_t totalAcked = 0;
    for (int round = 0; round < Kills; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunWriter(folder.Path(), next, fds[1]);
        }
        close(fds[1]);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs(random));
        std::int64_t last = ReadAcks(fds[0], next - 1, deadline);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        last = ReadAcks(fds[0], last, std::nullopt);  // acknowledged before the kill, still in the pipe
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own with status " << WEXITSTATUS(status);

        for (std::int64_t i = next; i <= last; ++i) acked[i % Slots] = i;
        totalAcked += last - (next - 1);
        std::int64_t inFlight = last + 1;  // may or may not have committed before the kill

        auto& store = engine::Prefs::OpenProfile(folder.Path());
        ASSERT_FALSE(store.MovedAside()) << "round " << round << ": " << log.Errors().back();
        for (int slot = 0; slot < Slots; ++slot) {
            std::int64_t held = ReadSlot(slot);
            bool inFlightHere = inFlight % Slots == slot;
            ASSERT_TRUE(held == acked[slot] || (inFlightHere && held == inFlight))
                << "round " << round << " slot " << slot << " holds write " << held << ", acknowledged " << acked[slot];
            if (inFlightHere && held == inFlight) acked[slot] = inFlight;
        }
        engine::Prefs::CloseCurrent();
        next = inFlight + 1;
    }
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_GT(totalAcked, 0) << "no write was acknowledged in any round";
    RecordProperty("acknowledged_writes", static_cast<int>(totalAcked));
}
