/*
 * Decides whether ads may be requested, from a status in memory and an answer in the preferences.
 * RequestConsentInfoUpdate has to come first: until it sets the status, no form is shown and no
 * ads are allowed, even with a stored answer. The form's answer then updates both.
 */
#include "services/UserMessagingPlatform.h"

#include "engine/Prefs.h"
#include "services/AdStage.h"
#include "services/SimulatedAdNetwork.h"

namespace services {

const char* UserMessagingPlatform::NameOf(Status s) {
    switch (s) {
        case Status::Unknown: return "unknown";
        case Status::Required: return "required";
        case Status::NotRequired: return "not required";
        case Status::Obtained: return "obtained";
    }
    return "unknown";
}

bool UserMessagingPlatform::CanRequestAds() const {
    if (status == Status::NotRequired) return true;
    return status == Status::Obtained && engine::Prefs::Current().GetInt(AnswerKey, 0) == 1;
}

void UserMessagingPlatform::RequestConsentInfoUpdate(std::function<void(std::optional<std::string>)> done) {
    // The answer comes the way the SDK's do: later, through the network's delivery.
    timing.Later(timing.StartSeconds(), [this, done = std::move(done)] {
        // A scripted error leaves the status as it was, so an earlier result still counts.
        if (updateError) {
            if (done) done(updateError);
            return;
        }
        // HasKey asks only whether there is an answer: a stored refusal of 0 also gives Obtained,
        // and CanRequestAds tells the two apart.
        if (!required) status = Status::NotRequired;
        else status = engine::Prefs::Current().HasKey(AnswerKey) ? Status::Obtained : Status::Required;
        if (done) done(std::nullopt);
    });
}

void UserMessagingPlatform::LoadAndShowConsentFormIfRequired(std::function<void(std::optional<std::string>)> done) {
    auto answer = [this, done](bool accepted) {
        engine::Prefs::Current().SetInt(AnswerKey, accepted ? 1 : 0);
        status = Status::Obtained;
        formShowing = false;
        timing.Deliver([done] {
            if (done) done(std::nullopt);
        });
    };
    if (status != Status::Required) {
        if (done) done(std::nullopt);
        return;
    }
    if (formShowing) {
        if (done) done(std::string("1_Consent form is already showing"));
        return;
    }
    // Set before the form is asked for, since the answer clears it and, without a stage, comes
    // within this call.
    formShowing = true;
    if (stage) stage->ShowConsentForm(answer);
    else answer(answerWithoutForm);
}

}  // namespace services
