#include "app/boot/InternetChecking.h"

#include "app/overlays/LoadingMaskHolds.h"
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
        TimeFreeze::Hold(TimeFreeze::Internet);
        LoadingMaskHolds::Hold(LoadingMaskHolds::Internet, NoInternet);
        co_await engine::WaitUntil([] { return Networker::IsInternetAvaiable(); });
        TimeFreeze::Release(TimeFreeze::Internet);
        LoadingMaskHolds::Release(LoadingMaskHolds::Internet);
        co_await engine::Wait(loopSeconds);
    }
}

}  // namespace Tesk
