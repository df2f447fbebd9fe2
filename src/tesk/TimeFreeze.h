#pragma once
// Who holds game time still. The time scale is 0 while any reason holds it, and goes back to what
// it was before the first hold once the last reason lets go; a reason held twice counts once and
// is let go by its name. So the internet watchdog ("internet") and the consent form ("consent")
// never thaw each other's freeze: the game goes on only when both are over.
// (The least of the ads policy's counted freeze that the watchdog needs; the ads policy's own
// version replaces or merges with this one, with the same reasons.) Main thread only.
// Tests: tests/tesk/TimeFreezeTest.cpp.
#include <string>
#include <string_view>

namespace Tesk {

class TimeFreeze {
public:
    static constexpr std::string_view Internet = "internet";
    static constexpr std::string_view Consent = "consent";

    static void Hold(std::string_view reason);
    static void Release(std::string_view reason);
    static bool Frozen();
    static bool HeldBy(std::string_view reason);
};

}  // namespace Tesk
