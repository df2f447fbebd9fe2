#pragma once
// Plays the inn as a sensible person would, through the joystick only. It reads the scene as a
// person sees it (prices on points, cash on piles, a dirty room's clock, a guest's order bubble)
// and acts by walking: the JoystickPilot steers, the character's own controller moves, and every
// effect comes from standing somewhere.
//
// Its choices are the table of tasks in Autopilot.cpp: each row scores what it could do now (0:
// nothing) and names the errand, a few legs of "walk there, then stand until this is done". The
// best errand is taken; the autopilot decides again when the errand ends or gives up, or when
// another scores clearly higher. A leg that cannot be walked or whose work does not finish is
// said (where and why) through `say`, its target is left alone for a while, and play goes on with
// the next best task. A row whose facility or staff the inn does not have yet never scores.
// While a panel is open its hands (PanelHands) tap it as its persona chooses, and it walks nowhere.
// The persona (Persona.h) also says whether it steps in for hired staff and pays hire points first.
#include <functional>
#include <optional>
#include <unordered_map>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "frontend/headless/JoystickPilot.h"
#include "frontend/sim/PanelHands.h"
#include "frontend/sim/SceneCensus.h"

namespace Halvane::Brumalo {
class AUpgrade;
class BoosterCollectable;
class CashObject;
class Customer;
class CustomerVIP;
class MapCtrl;
class PlayerInputCtrl;
class Reception;
class Recycle;
class RefillByAmount;
class Restaurant;
class RefillCollectable;
class Room;
class SortMoneyInContainer;
class Storage;
}
namespace engine {
class FloatingJoystick;
}

namespace frontend {

// Walk to `where` (followed while it moves: cash still flying, a guest walking), then stand until
// `done`, for at most `workLimit` game seconds.
struct Leg {
    std::function<engine::Vector3()> where;
    std::function<bool()> done;
    float radius = 0.3f;
    float workLimit = 10;
    float walkLimit = 40;         // game seconds the walk there may take
    bool timeoutIsDone = false;   // the limit ends the leg as done (waiting, loading what there is)
};

struct Errand {
    float score = 0;
    std::string what;                        // "clean room_1_2/Futon", for what it says
    engine::Ref<engine::SceneObject> about;   // left alone for a while once an errand about it got stuck
    std::vector<Leg> legs;
    bool forStaff = false;                   // a chore hired staff cover, done because they left it open
};

class Autopilot {
public:
    using Say = std::function<void(const std::string&)>;
    // What it looks at when it decides.
    using Census = SceneCensus<Halvane::Brumalo::MapCtrl, Halvane::Brumalo::Reception, Halvane::Brumalo::AUpgrade,
                               Halvane::Brumalo::SortMoneyInContainer, Halvane::Brumalo::CashObject,
                               Halvane::Brumalo::RefillByAmount, Halvane::Brumalo::RefillCollectable,
                               Halvane::Brumalo::Customer, Halvane::Brumalo::Storage,
                               Halvane::Brumalo::Recycle, Halvane::Brumalo::Restaurant,
                               Halvane::Brumalo::BoosterCollectable, Halvane::Brumalo::CustomerVIP>;
    // What wants doing (a dirty room, a short supply point, a table's order), since when the autopilot has seen it.
    using Memory = std::vector<std::pair<engine::Ref<engine::SceneObject>, double>>;

    static constexpr float DecideEvery = 0.5f;     // game seconds between looks for a better task
    static constexpr float SwitchMargin = 25;      // a better errand must score this much more
    static constexpr float StuckPause = 120;       // game seconds a stuck target is left alone
    static constexpr float StaffGrace = 45;        // staff leave their work open this long: the player helps
    static constexpr float PileReach = 1.5f;       // metres from a pile within which the player may stand on it already
    static constexpr float CloseBy = 4;            // metres: a tip this near is swept up at once

    Autopilot(Halvane::Brumalo::PlayerInputCtrl& player, engine::FloatingJoystick& joystick, Say say,
              const Persona& persona = {});
    ~Autopilot();   // where the census's kinds are complete types

    bool tellErrands = false;   // say every errand it starts, not only those it gives up

    // Before every frame: steer, and decide when it is time.
    void Update();

    const std::string& Doing() const { return current ? current->what : idle; }
    uint64_t Errands() const { return errands; }   // started so far
    uint64_t Stuck() const { return stuck; }       // given up so far
    uint64_t ForStaff() const { return forStaff; } // chores started that hired staff cover
    const PanelHands& Hands() const { return hands; }
    PanelHands& Hands() { return hands; }

    // The errands the task table offers now, best first (for tests and the overlay).
    std::vector<Errand> Offers();

private:
    void Decide();
    void StartLeg();
    float WalkLimit(const Leg& step, engine::Vector3 target) const;
    void Finish();
    void GiveUp(const std::string& why);
    bool Blocked(const engine::SceneObject* about) const;

    engine::Ref<Halvane::Brumalo::PlayerInputCtrl> player;
    engine::Ref<engine::FloatingJoystick> joystick;
    Say say;
    JoystickPilot pilot;
    PanelHands hands;
    Census census;
    std::optional<Errand> current;
    size_t leg = 0;
    bool held = false;             // the player may not move (the camera tour)
    bool working = false;          // arrived; standing until the leg is done
    double workSince = 0;
    double nextDecision = 0;
    engine::Vector3 walkingTo;     // the leg's spot when the walk there began
    engine::Vector3 standing;      // where the walk arrived
    Persona persona;
    uint64_t errands = 0, stuck = 0, forStaff = 0;
    std::vector<std::pair<engine::Ref<engine::SceneObject>, double>> blocked;   // target, until
    std::unordered_map<const engine::SceneObject*, int> stuckTimes;             // by target; never read through
    Memory wanting;
    std::string idle = "idle";
};

}  // namespace frontend
