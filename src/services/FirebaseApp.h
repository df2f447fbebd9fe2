#pragma once
// Stand-in for the start of the Firebase SDK: the asynchronous dependency check that says whether
// its services can be used on this device. The answer arrives on a worker thread after a latency,
// as on a phone. A caller about to end may wait a bounded moment for a check in flight, as the
// vendor's task can be waited on (WaitForCheck). Control surface for tests:
// the status the next checks answer and their latency.
#include <atomic>
#include <functional>
#include <optional>
#include <string_view>

#include "services/Workers.h"

namespace services {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailableUpdating };
std::string_view NameOf(DependencyStatus status);   // "Available", "UnavailableMissing", ...

class FirebaseApp {
public:
    static FirebaseApp& Instance();   // the current engine's

    using CheckCallback = std::function<void(DependencyStatus)>;
    void CheckAndFixDependenciesAsync(CheckCallback callback);   // the callback runs on a worker thread
    // The answer of the last check, waiting up to `seconds` of real time while one is in flight;
    // nullopt when none has answered.
    std::optional<DependencyStatus> WaitForCheck(double seconds) const;

    void SetScriptedStatus(DependencyStatus answer) { status = answer; }
    void SetLatency(double seconds) { latency = seconds; }

    void Shutdown() { workers.StopAll(); }   // no callback after this returns
    void TearDown() { Shutdown(); }

private:
    DependencyStatus status = DependencyStatus::Available;
    double latency = 0.02;
    std::atomic<int> checking{0};         // checks in flight
    std::atomic<int> answered{-1};        // the last answer, a DependencyStatus; -1 before any
    Workers workers;
};

}  // namespace services
