/*
 * One endless routine, begun on awake, turns a loss of reachability into a freeze and a mask, and
 * undoes both on its return.
 */
#include "app/boot/InternetChecking.h"

#include "app/overlays/LoadingMask.h"
#include "tesk/Networker.h"
#include "tesk/TimeFreeze.h"

namespace Tesk {

void InternetChecking::OnAwake() { StartRoutine(Watch()); }

engine::Routine InternetChecking::Watch() {
    while (true) {
        if (Networker::IsInternetAvaiable()) {
            co_await engine::Wait(loopSeconds);
            continue;
        }
        TimeFreeze::Freeze(TimeFreeze::Offline);
        auto* mask = LoadingMask::Instance();
        const LoadingMask::Token token = mask ? mask->Acquire(NoInternet) : 0;
        co_await engine::WaitUntil([] { return Networker::IsInternetAvaiable(); });
        TimeFreeze::Release(TimeFreeze::Offline);
        // The mask is asked for anew, as it may have gone during the wait; token 0 means none was
        // acquired, so there is nothing to release.
        if (auto* still = LoadingMask::Instance(); still && token) still->Release(token);
        co_await engine::Wait(loopSeconds);
    }
}

}  // namespace Tesk
