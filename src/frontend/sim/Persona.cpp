/*
 * Holds the fixed table of personas; lookup by name and the list of names both read it, so a
 * persona added there appears in both.
 */
#include "frontend/sim/Persona.h"

namespace frontend {

const std::vector<Persona>& Persona::Shipped() {
    // Built on the first call and kept, so the returned reference stays good.
    static const std::vector<Persona> shipped = [] {
        Persona plain;
        Persona gold;
        gold.name = "gold";
        gold.panels = PanelChoice::Gold;
        Persona ads;
        ads.name = "ads";
        ads.panels = PanelChoice::Ads;
        Persona idle;
        idle.name = "idle";
        idle.helpsStaff = false;
        idle.hiresFirst = true;
        Persona sessions;
        sessions.name = "sessions";
        sessions.sessionMinutes = SessionMinutes;
        sessions.breakMinutes = BreakMinutes;
        return std::vector<Persona>{plain, gold, ads, idle, sessions};
    }();
    return shipped;
}

std::optional<Persona> Persona::Named(const std::string& name) {
    // The match is exact, case included; an unknown name gives nullopt.
    for (const auto& persona : Shipped())
        if (persona.name == name) return persona;
    return std::nullopt;
}

std::string Persona::Names() {
    std::string names;
    for (const auto& persona : Shipped()) names += (names.empty() ? "" : ", ") + persona.name;
    return names;
}

}  // namespace frontend
