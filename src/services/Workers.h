#pragma once
// The worker threads of one SDK stand-in. Each job runs on a thread of its own and hands its
// result back through Deliver(), which calls the owner's callback on that worker thread, as the
// vendor SDKs do. StopAll() (the owner's shut-down, and the engine's end) raises `stopping`, which
// long jobs poll to give up early, waits for a delivery in progress and joins every thread: after
// it returns no callback runs, so nothing reaches an executor or an engine that is going away.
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
    void Deliver(const std::function<void()>& deliver); // from a job; nothing once stopping
    void StopAll();
    bool Stopping() const { return stopping.load(); }

    // Sleeps up to `seconds`, waking early when stopping; answers whether it slept the whole time.
    static bool SleepFor(double seconds, const std::atomic<bool>& stopping);

private:
    std::mutex gate;                 // held while a callback is delivered, and to begin stopping
    std::atomic<bool> stopping{false};
    std::mutex threadsLock;
    std::vector<std::thread> threads;
};

}  // namespace services
