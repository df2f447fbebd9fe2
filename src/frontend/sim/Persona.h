#pragma once
// A persona is a way of playing the autopilot takes on: how its hands choose on panels, whether
// it steps in for hired staff, and whether it plays in one sitting or in short sessions with the
// game closed between them (the sim tears the game down and starts it again on its profile, as a
// phone player closes and reopens the app). The inn earns nothing while the game is closed: a
// closed game's time stands still, and what was saved (cash, piles, points part paid) waits.
// The same seed and persona always play the same game.
//   plain     claims, free looks, rides bought with cash; helps staff that leave work open
//   gold      the gold buttons (which spend nothing in this game)
//   ads       advertisements wherever a panel offers one, plain while none is available
//   idle      waits for staff: once a hand for a chore is hired it never does that chore itself,
//             and it pays a shown hire point before any other
//   sessions  plays as plain in SessionMinutes sittings with BreakMinutes closed between them
#include <optional>
#include <string>
#include <vector>

namespace frontend {

// How the hands choose on the game's panels (PanelHands).
enum class PanelChoice { Plain, Gold, Ads };

struct Persona {
    static constexpr double SessionMinutes = 5;   // of the `sessions` persona: game minutes a sitting
    static constexpr double BreakMinutes = 55;    // the game closed between two sittings

    std::string name = "plain";
    PanelChoice panels = PanelChoice::Plain;
    bool helpsStaff = true;        // steps in when hired staff leave work open (Autopilot::StaffGrace)
    bool hiresFirst = false;       // a shown hire point is paid before any other
    double sessionMinutes = 0;     // game minutes a sitting; 0: one sitting
    double breakMinutes = 0;       // minutes the game stays closed between sittings

    bool Sessions() const { return sessionMinutes > 0; }

    static std::optional<Persona> Named(const std::string& name);
    static const std::vector<Persona>& Shipped();
    static std::string Names();   // "plain, gold, ads, idle, sessions"
};

}  // namespace frontend
