#pragma once
// The internet watchdog: offline play is not possible. While the device reports internet
// reachability it looks again every loopSeconds of game time; once it is gone, game time freezes
// (TimeFreeze "offline") and the loading mask says "NO INTERNET.." (a mask token of its own), and
// it looks every frame until the internet is back, when both let go within that frame and the
// 10 s loop starts again. Holding its own freeze reason and mask token, it never thaws a freeze
// or takes down a mask that the consent form or an ad holds at the same time. A process-wide
// singleton that survives scene loads, made before the first scene (Bootstrap).
// Tests: tests/scenarios/BootTest.cpp.
#include "engine/Routine.h"
#include "tesk/SingletonBehaviourDontDestroy.h"

namespace Tesk {

class InternetChecking : public SingletonBehaviourDontDestroy<InternetChecking> {
public:
    static constexpr float loopSeconds = 10;
    static constexpr const char* NoInternet = "NO INTERNET..";

    void Preload() override {}

protected:
    void OnAwake() override;

private:
    engine::Routine Watch();
};

}  // namespace Tesk
