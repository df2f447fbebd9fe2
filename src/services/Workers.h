#pragma once
// The worker threads of one SDK stand-in. Each job runs on a thread of its own and hands its
// result back through Deliver(), which calls the owner's callback on that worker thread, as the
// vendor SDKs do. StopAll() (the owner's shut-down, and the engine's end) raises `stopping`, which
// long jobs poll to give up early, waits for a delivery in progress and joins every thread: after
// it returns no callback runs, so nothing reaches an executor or an engine that is going away.
//
// A one-shot job (a start, a fetch) goes through RunOnce. Runs that must repeat under their seed
// (headless, `brumalo sim`) set AnswerAtOnce: the caller then waits for the job, still on a thread
// of its own, so its answer reaches the executor before the caller's next frame whatever the
// machine's load, instead of at a frame that depends on the wall clock.
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace services {

class Workers {
public:
    Workers() = default;
    ~Workers() { StopAll(); }
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    using Job = std::function<void(const std::atomic<bool>& stopping)>;
    void Run(Job job);                                  // refused once StopAll has begun
    void RunOnce(Job job);                              // as Run, or waited for with AnswerAtOnce
    // For the current engine's run: one-shot jobs answer before their caller goes on.
    static void AnswerAtOnce(bool atOnce);
    static bool AnsweringAtOnce();
    void Deliver(const std::function<void()>& deliver); // from a job; nothing once stopping
    void StopAll();
    bool Stopping() const { return stopping.load(); }

    // Sleeps up to `seconds`, waking early when stopping; answers whether it slept the whole time.
    static bool SleepFor(double seconds, const std::atomic<bool>& stopping);
    // Polls `done` every millisecond for up to `seconds`; answers whether it came to hold.
    static bool WaitFor(double seconds, const std::function<bool()>& done);

private:
    std::mutex gate;                 // held while a callback is delivered, and to begin stopping
    std::atomic<bool> stopping{false};
    std::mutex threadsLock;
    std::vector<std::thread> threads;
};

}  // namespace services
