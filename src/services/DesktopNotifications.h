#pragma once
// Stand-in for the device's notification centre, on the desktop: reminders scheduled for a time,
// shown through the desktop's notification service (libnotify over D-Bus) when their time comes,
// and cancelled all together. The schedule lives in the profile folder (notifications.json), so
// `brumalo notifications` lists what is scheduled and when, and what was shown. Where no
// notification service answers (CI, a bare machine) a due reminder is recorded in that file
// instead, and one debug line says so. A thread of its own keeps the time, as the phone's alarm
// service does, so reminders come while the window is minimised and the game loop sleeps; every
// libnotify call is made from it, so a slow service never holds the game's frame.
// Control surface for tests: Record() (never touch D-Bus), a clock of their own, FireDue().
// Tests: tests/services/DesktopNotificationsTest.cpp.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace services {

class DesktopNotifications {
public:
    using Clock = std::chrono::system_clock;
    static constexpr const char* FileName = "notifications.json";

    struct Scheduled {
        int64_t id = 0;
        std::string title, body, channel;
        int64_t fireAt = 0;          // seconds since the epoch
        int64_t repeatSeconds = 0;   // 0: once
    };
    struct Shown {
        int64_t id = 0;
        std::string title, body;
        int64_t shownAt = 0;
        bool recorded = false;       // no notification service answered
    };
    struct Book {
        std::vector<Scheduled> scheduled;
        std::vector<Shown> shown;
    };

    static DesktopNotifications& Instance();   // the current engine's
    ~DesktopNotifications();

    // Starts the service for the profile folder: asks for the desktop's notification service on
    // the service's thread; `done` hears whether it answers (else it records) and which one, or
    // why not; a later Init hears the same answer.
    void Init(const std::filesystem::path& profileFolder, std::function<void(bool shown, std::string why)> done = {});
    int64_t Schedule(std::string title, std::string body, std::string channel, std::chrono::seconds waiting,
                     std::chrono::seconds repeat);
    void CancelAll();   // every scheduled one, and every shown one taken off the desktop
    Book Snapshot() const;

    // Init returns only once `done` has heard the answer, so the frame it is heard in does not hang
    // on the service's thread: a recorded run and its replay hear it at the same step.
    void AnswerInInit() { answerInInit = true; }

    // Tests (and replays, which show nothing on the desktop).
    void Record() { recordOnly = true; }
    void SetClock(std::function<Clock::time_point()> now) { clock = std::move(now); }
    void FireDue();     // what is due now, on the calling thread

    void Shutdown();
    void TearDown() { Shutdown(); }

    static Book Read(const std::filesystem::path& file);   // what a profile's file holds; empty when missing
    static nlohmann::ordered_json ToJson(const Book& book);

private:
    void Loop();
    void FireDueLocked(std::unique_lock<std::mutex>& lock);
    bool ShowOnDesktop(const Scheduled& item);
    void Save() const;   // with the lock held
    int64_t Now() const;

    mutable std::mutex lock;
    std::condition_variable wake;
    Book book;
    std::filesystem::path file;
    std::function<Clock::time_point()> clock = [] { return Clock::now(); };
    int64_t nextId = 1;
    bool recordOnly = false;
    bool serviceAnswers = false;
    bool started = false, stopping = false, cancelAsked = false;
    bool probed = false;        // the service was asked (serviceAnswers, serviceName hold its answer)
    bool answerInInit = false, told = false;   // told: the first callers of Init have heard the answer
    std::condition_variable toldWake;
    std::string serviceName;
    std::vector<std::function<void(bool, std::string)>> onReady;
    std::vector<void*> onDesktop;   // the notifications shown, to take back
    std::thread thread;
};

}  // namespace services
