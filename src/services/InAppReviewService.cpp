/*
 * Hands out numbered review tickets after the network's start delay and launches a review only for
 * a positive ticket. Completion goes back through the network's delivery, with or without a stage.
 */
#include "services/InAppReviewService.h"

#include "services/AdStage.h"
#include "services/SimulatedAdNetwork.h"

namespace services {

void InAppReviewService::RequestReviewFlow(std::function<void(std::optional<std::string>, int)> done) {
    const int ticket = nextTicket++;
    timing.Later(timing.StartSeconds(), [this, ticket, done = std::move(done)] {
        // requestError is read when the delay ends, not at the request. On an error the ticket is
        // 0, which LaunchReviewFlow refuses.
        if (done) done(requestError, requestError ? 0 : ticket);
    });
}

void InAppReviewService::LaunchReviewFlow(int ticket, std::function<void(std::optional<std::string>)> done) {
    if (launchError || ticket <= 0) {
        auto error = launchError ? *launchError : std::string("INVALID_REQUEST");
        timing.Deliver([done, error] {
            if (done) done(error);
        });
        return;
    }
    ++launches;
    auto finished = [this, done] {
        timing.Deliver([done] {
            if (done) done(std::nullopt);
        });
    };
    if (stage) stage->ShowReview(finished);
    else finished();
}

}  // namespace services
