#pragma once
// Who holds the loading mask up. The mask stays up while any owner holds it and shows the text of
// the newest holder; when an owner lets go, the one before it has its text back, and the last one
// out hides the mask. So the internet watchdog's "NO INTERNET.." and the consent form's bare
// mask never take each other down. (The least of the ads policy's mask tokens that the watchdog
// needs; the ads policy's own version replaces or merges with this one, with the same owners.)
// Callers that show and hide the mask directly (LoadingMask::Show/Hide) bypass it.
// Main thread only. Tests: tests/scenarios/BootTest.cpp (the watchdog and the consent form).
#include <string>
#include <string_view>

namespace Tesk {

class LoadingMaskHolds {
public:
    static constexpr std::string_view Internet = "internet";
    static constexpr std::string_view Consent = "consent";

    static void Hold(std::string_view owner, std::string content = {});   // held again: the text is updated
    static void Release(std::string_view owner);
    static bool HeldBy(std::string_view owner);
    static bool Held();
};

}  // namespace Tesk
