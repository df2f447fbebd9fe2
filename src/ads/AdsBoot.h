#pragma once
// The advertising step of boot (Bootstrap), what every start runs, window, headless and sim:
//   Install()        before the first scene: with the run's ad networks on, the stage on screen
//                    and the ads policy serving the facade (its remote keys registered now);
//                    with `--ads off` the facade keeps its source that never has an ad
// The wait for the app-open ad is the loading screen's (FirstLoading), the ad at start and the
// banner the app-open trigger's (AOAOpenTrigger).

namespace Tesk::Api::Ads {

class AdsBoot {
public:
    static void Install();
    static bool Installed();          // the policy serves the facade
};

}  // namespace Tesk::Api::Ads
