#pragma once
// What a person's hands do on the game's panels while the autopilot plays: once a panel has been
// up for a moment (ReactTime), it taps the button its persona's PanelChoice picks, through the UI's
// pointer routing as a finger would. The choice is how a player pays on a panel:
//   plain  the plain choice: CLAIM, a free look, a ride booster bought with cash, the VIP called
//   gold   the gold buttons (which spend nothing in this game): the doubled payout and VIP looks
//   ads    advertisements; an ad that is not available ("AD NOT AVAILABLE!") makes it do as
//          plain does for AdPause game seconds before it tries again
// A money booster is bought only with an advertisement (with cash it costs what it gives), and a
// panel the autopilot does not play (the settings) is closed.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Ref.h"
#include "frontend/sim/Persona.h"

namespace Tesk {
class Frame;
}
namespace engine::ui {
class Button;
}
namespace Halvane::Brumalo {
class BoosterCollectable;
}

namespace frontend {

class PanelHands {
public:
    using Say = std::function<void(const std::string&)>;
    static constexpr float ReactTime = 0.6f;   // game seconds a panel is up before the tap, by default
    static constexpr float AdPause = 300;      // game seconds the ads persona plays plain after a refused ad

    explicit PanelHands(PanelChoice choice = PanelChoice::Plain, Say say = {});

    // Before every frame: true while a panel is open (the hands are on it, not on the joystick).
    bool Update();

    float reactTime = ReactTime;              // longer in the window, so that a watcher sees the panel
    PanelChoice choice() const { return who; }
    // Whether the persona would take this booster now, with `cash`.
    bool Wants(const Halvane::Brumalo::BoosterCollectable& booster, uint64_t cash) const;
    bool AdsRefused() const;                  // an ad was refused less than AdPause ago

    struct Taps {
        uint64_t levelUps = 0, looks = 0, boosters = 0, vips = 0, adsRefused = 0;
    };
    const Taps& Count() const { return taps; }

private:
    bool Tap(engine::ui::Button* button);
    void Decide(Tesk::Frame& top);
    void NoteRefusal();

    PanelChoice who;
    Say say;
    engine::Ref<Tesk::Frame> seen;   // the panel on top, since seenAt
    double seenAt = 0;
    double refusedAt = -1e9;
    bool tappedAd = false;           // the last tap asked for an ad
    uint64_t looksChosen = 0;
    Taps taps;
};

}  // namespace frontend
