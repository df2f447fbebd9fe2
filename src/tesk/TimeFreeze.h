#pragma once
// Game time stands still while anyone needs it to: the consent form, the internet watchdog, an ad.
// Each owner freezes under its own reason and releases that reason only, so one owner's "done"
// never restarts the clock under another. Reasons are counted: the same owner may freeze twice and
// must release twice. Time scale 0 from the first freeze; the scale in force before it comes back
// when the last reason is released. Releasing a reason that is not held changes nothing.
// Per engine; main thread. Tests: tests/tesk/TimeFreezeTest.cpp.
#include <string>
#include <string_view>

namespace Tesk {

class TimeFreeze {
public:
    static constexpr std::string_view Consent = "consent";
    static constexpr std::string_view Offline = "offline";

    static void Freeze(std::string_view reason);
    static void Release(std::string_view reason);
    static bool Frozen();
    static int Holds(std::string_view reason);   // how often `reason` is held now
    static std::string Reasons();                // "consent x1, offline x2", for logs and tests
};

}  // namespace Tesk
