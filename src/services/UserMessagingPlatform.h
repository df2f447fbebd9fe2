#pragma once
// Stand-in for Google's consent service (UMP) behind the AdMob adapter. The player's answer is
// kept in the plain preference store under "UMP_ConsentAnswer" (1 accepted, 0 refused), as the
// real service keeps its own; a player who has answered is not asked again.
//   RequestConsentInfoUpdate      after `start` seconds: the status (Required until answered),
//                                 or the scripted update error
//   LoadAndShowConsentFormIfRequired  Required: the form through the AdStage (without a stage,
//                                 the scripted answer); then the callback, with no form error
//   CanRequestAds                 not required, or answered with consent
// A refusal is kept as such: no ad is ever requested for that player (they may change it by
// removing the answer; the game has no privacy screen yet). Callbacks as the ad networks' (may
// come on a worker thread). Tests: tests/services/UserMessagingPlatformTest.cpp.
#include <functional>
#include <optional>
#include <string>

namespace services {

class AdStage;
class SimulatedAdNetwork;

class UserMessagingPlatform {
public:
    static constexpr const char* AnswerKey = "UMP_ConsentAnswer";
    enum class Status { Unknown, Required, NotRequired, Obtained };

    // Script: the update fails with this error; the answer given where no form can be shown.
    std::optional<std::string> updateError;
    bool answerWithoutForm = true;
    bool required = true;   // whether this player's region asks for consent at all

    explicit UserMessagingPlatform(SimulatedAdNetwork& timing, AdStage* const& stage) : timing(timing), stage(stage) {}

    void RequestConsentInfoUpdate(std::function<void(std::optional<std::string> error)> done);
    void LoadAndShowConsentFormIfRequired(std::function<void(std::optional<std::string> formError)> done);
    Status ConsentStatus() const { return status; }
    bool CanRequestAds() const;
    static const char* NameOf(Status status);

private:
    SimulatedAdNetwork& timing;   // the AdMob network: its clock and its thread of delivery
    AdStage* const& stage;
    Status status = Status::Unknown;
    bool formShowing = false;
};

}  // namespace services
