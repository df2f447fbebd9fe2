/*
 * Runs a two-step exchange with the review service as one routine: ask for a flow, wait, launch it
 * with the ticket received, wait again. Each step shares a small heap-held answer with a service
 * callback, which has it filled in on the main thread while the routine polls it. A flag held from
 * the request to the end of the routine keeps a second exchange from starting meanwhile.
 */
#include "ads/InAppReview.h"

#include <memory>
#include <optional>

#include "ads/AdsManager.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "services/AdNetworks.h"
#include "tesk/Excutor.h"
#include "tesk/Yielder.h"

namespace Tesk {

ENGINE_REGISTER_COMPONENT(InAppReview);

namespace {
// One answer of the review service, handed from its thread to the main thread.
struct Answer {
    // Set last, since the routine reads the other fields as soon as it sees this one.
    bool arrived = false;
    std::optional<std::string> error;
    int ticket = 0;
};
}  // namespace

void InAppReview::RequestNativeReview(std::function<void()> callback) {
    if (isRequesting) return;
    isRequesting = true;
    AdsManager::Instance();   // it keeps the review service's clock
    StartRoutine(Review(std::move(callback)));
}

engine::Routine InAppReview::Review(std::function<void()> callback) {
    auto& service = services::AdNetworks::Instance().Review();
    engine::Log::Debug("[IAR] Start request native review..");
    // Shared ownership keeps the answer alive for both the service callback and the routine,
    // whichever lets go last.
    auto requested = std::make_shared<Answer>();
    service.RequestReviewFlow([requested](std::optional<std::string> error, int ticket) {
        Excutor::Schedule(std::function<void()>([requested, error, ticket] {
            requested->error = error;
            requested->ticket = ticket;
            requested->arrived = true;
        }));
    });
    while (!requested->arrived) co_await Yielder::WaitRealtime(0.05f);
    if (requested->error) {
        engine::Log::Error("[IAR] " + *requested->error);
        isRequesting = false;
        co_return;
    }
    engine::Log::Debug("[IAR] Start lauch in-app review..");
    auto launched = std::make_shared<Answer>();
    service.LaunchReviewFlow(requested->ticket, [launched](std::optional<std::string> error) {
        Excutor::Schedule(std::function<void()>([launched, error] {
            launched->error = error;
            launched->arrived = true;
        }));
    });
    while (!launched->arrived) co_await Yielder::WaitRealtime(0.05f);
    if (launched->error) {
        engine::Log::Error("[IAR] " + *launched->error);
        isRequesting = false;
        co_return;
    }
    engine::Log::Debug("[IAR] Native review finished");
    // Cleared before the callback runs, so that the callback can itself start another request.
    isRequesting = false;
    if (callback) callback();
}

}  // namespace Tesk
