/*
 * Runs jobs on threads of their own, or on one joined at once when the engine's setting asks for
 * it, and stops them together. Jobs are given the stop flag and hand results over through Deliver.
 * StopAll raises the flag and then joins, so it waits for jobs to end by themselves.
 */
#include "services/Workers.h"

#include <chrono>

#include "engine/Engine.h"

namespace services {

namespace {
struct WorkerTiming {
    bool answerAtOnce = false;
};
}  // namespace

void Workers::AnswerAtOnce(bool atOnce) { engine::Engine::Instance().slots().Get<WorkerTiming>().answerAtOnce = atOnce; }

bool Workers::AnsweringAtOnce() {
    return engine::Engine::Exists() && engine::Engine::Instance().slots().Get<WorkerTiming>().answerAtOnce;
}

void Workers::RunOnce(Job job) {
    if (!AnsweringAtOnce()) return Run(std::move(job));
    if (stopping.load()) return;
    // The job can be captured by reference because the join keeps this call, and so the job, alive
    // until it ends.
    std::thread worker([this, &job] { job(stopping); });
    worker.join();
}

void Workers::Run(Job job) {
    std::lock_guard lock(threadsLock);
    // Checked under the lock: StopAll raises the flag before it takes the list, so a thread is
    // either in the list it joins or never started.
    if (stopping.load()) return;
    threads.emplace_back([this, job = std::move(job)] { job(stopping); });
}

void Workers::Deliver(const std::function<void()>& deliver) {
    // The gate is held through the callback, so StopAll waits for one in progress and none begins
    // afterwards.
    std::lock_guard lock(gate);
    if (!stopping.load()) deliver();
}

void Workers::StopAll() {
    {
        std::lock_guard lock(gate);
        stopping.store(true);
    }
    std::vector<std::thread> joining;
    {
        std::lock_guard lock(threadsLock);
        joining.swap(threads);
    }
    for (auto& thread : joining)
        if (thread.joinable()) thread.join();
}

bool Workers::WaitFor(double seconds, const std::function<bool()>& done) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    // The condition is asked before the clock, so one already met gives true even with 0 seconds.
    while (!done()) {
        if (Clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool Workers::SleepFor(double seconds, const std::atomic<bool>& stopping) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (Clock::now() < end) {
        if (stopping.load()) return false;
        // Sleeps at most 5 ms at a time, so a raised flag is noticed soon even in a long wait.
        std::this_thread::sleep_for(std::min<Clock::duration>(std::chrono::milliseconds(5), end - Clock::now()));
    }
    return !stopping.load();
}

}  // namespace services
