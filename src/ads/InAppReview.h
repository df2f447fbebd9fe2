#pragma once
// The store's in-app review flow: RequestNativeReview asks the review service for a flow, then
// launches it, and runs the callback when it has finished. A request while one runs is ignored
// (its callback never runs); a service error is logged ("[IAR] " and the error) and ends the
// request without the callback. On the desktop the flow is a dialog saying what the store would
// do (the ad stage's Review).
#include <functional>

#include "engine/Routine.h"
#include "tesk/SingletonBehaviourDontDestroy.h"

namespace Tesk {

class InAppReview : public SingletonBehaviourDontDestroy<InAppReview> {
public:
    bool isRequesting = false;

    void RequestNativeReview(std::function<void()> callback);

protected:
    void OnAwake() override {}

private:
    engine::Routine Review(std::function<void()> callback);
};

}  // namespace Tesk
