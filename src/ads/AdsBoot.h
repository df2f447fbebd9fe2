#pragma once
// Stand-in for the advertising steps of the boot sequence and the app-open trigger (until the
// boot issue lands with its loading screen): what every start runs, window, headless and sim.
//   Install()        before the first scene: with the run's ad networks on, the stage on screen
//                    and the ads policy serving the facade (its remote keys registered now);
//                    with `--ads off` the facade keeps its stand-in that never has an ad
//   AppOpenAtStart() once the scene is up: waits, in real time, until an app-open ad is ready,
//                    at most WaitForAOA seconds once the networks start (the
//                    wait for remote answers and the consent form not counted); shows it
//                    when app-open ads are on for this start (first run: AoaOpenFirstInstall);
//                    then the banner ("home")
#include "engine/Routine.h"

namespace Tesk::Api::Ads {

class AdsBoot {
public:
    static constexpr float WaitForAOA = 8;   // real seconds

    static void Install();
    static bool Installed();          // the policy serves the facade
    static void StartAppOpenAtStart();

private:
    static engine::Routine AppOpenAtStart();
};

}  // namespace Tesk::Api::Ads
