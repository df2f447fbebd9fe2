#pragma once
// Stand-in for the store's in-app review service: RequestReviewFlow answers after `start`
// seconds with a review ticket (or the scripted error), LaunchReviewFlow shows what the store's
// sheet would do through the AdStage (without one it finishes at once) and answers when it is
// dismissed. Callbacks as the ad networks' (may come on a worker thread).
#include <functional>
#include <optional>
#include <string>

namespace services {

class AdStage;
class SimulatedAdNetwork;

class InAppReviewService {
public:
    std::optional<std::string> requestError, launchError;   // script: e.g. "PLAY_STORE_NOT_FOUND"
    int launches = 0;

    InAppReviewService(SimulatedAdNetwork& timing, AdStage* const& stage) : timing(timing), stage(stage) {}

    // `done(error)`: no error and a ticket to launch with.
    void RequestReviewFlow(std::function<void(std::optional<std::string> error, int ticket)> done);
    void LaunchReviewFlow(int ticket, std::function<void(std::optional<std::string> error)> done);

private:
    SimulatedAdNetwork& timing;
    AdStage* const& stage;
    int nextTicket = 1;
};

}  // namespace services
