#pragma once
// Sits through the ads of a headless run as a player does, through the UI only (taps on the ad
// stage's buttons): answers the consent form (accept, unless the persona refuses), lets a
// full-screen ad play to its end and then closes it, or closes it as soon as it shows when the
// persona does not watch ads (a rewarded ad then pays nothing), and confirms the review dialog.
// What it saw is counted for the report. The rewarded ads themselves are asked for by the
// screens that offer rewards; this only decides how a shown ad is sat through.
#include <cstdint>

namespace frontend {

class AdWatcher {
public:
    bool acceptsConsent = true;
    bool watchesAds = true;   // false: closes every full-screen ad at once

    uint64_t watched = 0;      // full-screen ads played to their end and closed
    uint64_t rewardedWatched = 0;
    uint64_t closedEarly = 0;
    uint64_t consentAnswers = 0;

    void Update();   // once per frame, before the step
};

}  // namespace frontend
