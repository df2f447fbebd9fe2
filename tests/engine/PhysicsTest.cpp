#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/Body.h"
#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/Physics.h"
#include "engine/SceneObject.h"

using namespace engine;

namespace {

// Kept outside the fixture's objects so that messages sent while components or the whole engine go
// away are still recorded and can be checked.
std::vector<std::string> heard;

// Records every trigger and contact message as "id:Message:otherObject".
struct Ear : Component {
    std::string id;
    // onEnter serves both trigger and contact enters, while onStay and onExit run for trigger
    // messages only.
    std::function<void(Collider&)> onEnter, onStay, onExit;
    explicit Ear(std::string i) : id(std::move(i)) {}
    void Note(const char* what, Collider& other) { heard.push_back(id + ":" + what + ":" + other.name()); }
    // The note is written before the callback runs, so the message counts as heard even when the
    // callback throws or destroys objects.
    void OnTriggerEnter(Collider& o) override { Note("Enter", o); if (onEnter) onEnter(o); }
    void OnTriggerStay(Collider& o) override { Note("Stay", o); if (onStay) onStay(o); }
    void OnTriggerExit(Collider& o) override { Note("Exit", o); if (onExit) onExit(o); }
    void OnContactEnter(Collider& o) override { Note("ContactEnter", o); if (onEnter) onEnter(o); }
    void OnContactStay(Collider& o) override { Note("ContactStay", o); }
    void OnContactExit(Collider& o) override { Note("ContactExit", o); }
};

using V = std::vector<std::string>;

class PhysicsMessages : public TestWorld {
protected:
    void SetUp() override {
        heard.clear();
    }
    // One frame of exactly one fixed step.
    void Fixed(int n = 1) {
        // A frame as long as the fixed step holds exactly one step; a single long frame would not
        // give one step per frame.
        for (int i = 0; i < n; ++i) World().Step(Time::fixedDeltaTime());
    }
    // Returns the messages and leaves the list empty, so a second call without a step in between
    // shows only what was sent at once.
    V Take() { return std::exchange(heard, {}); }

    // A unit box volume named `name` with an Ear, optionally with a body.
    BoxCollider* Box(const std::string& name, Vector3 at, bool trigger, bool body, SceneObject* parent = nullptr,
                     float size = 1) {
        // The parts are all in place before the first step. The Ear's id equals the object's name,
        // so both halves of a message use the same names.
        auto* o = Make(name, parent);
        o->transform().SetLocalPosition(at);
        auto* box = o->AddComponent<BoxCollider>();
        box->isTrigger = trigger;
        box->size = Vector3::One() * size;
        if (body) o->AddComponent<Body>();
        o->AddComponent<Ear>(name);
        return box;
    }
    Ear* EarOf(Component* c) { return c->GetComponent<Ear>(); }
};

}  // namespace

// Unit boxes whose centres are 0.5 apart overlap by half. The step that finds the overlap sends
// Enter alone, and Stay follows once per later step on both sides.
TEST_F(PhysicsMessages, EnterOnFirstStepStayFromTheNextExitOnFirstStepApart) {
    Box("zone", {0, 0, 0}, true, false);
    auto* guest = Box("guest", {5, 0, 0}, false, true);
    Fixed();
    EXPECT_TRUE(Take().empty());

    guest->transform().SetLocalPosition({0.5f, 0, 0});
    Fixed();
    EXPECT_EQ(Take(), (V{"zone:Enter:guest", "guest:Enter:zone"}));
    Fixed(2);
    EXPECT_EQ(Take(), (V{"zone:Stay:guest", "guest:Stay:zone", "zone:Stay:guest", "guest:Stay:zone"}));

    guest->transform().SetLocalPosition({5, 0, 0});
    Fixed();
    EXPECT_EQ(Take(), (V{"zone:Exit:guest", "guest:Exit:zone"}));
    Fixed();
    EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsMessages, FramesWithoutAFixedStepSendNothing) {
    Box("zone", {0, 0, 0}, true, false);
    Box("guest", {0.5f, 0, 0}, false, true);
    // Frame time adds up: one frame of 0.01 is short of the fixed step of 0.02, and the second
    // completes it.
    World().Step(0.01f);
    EXPECT_TRUE(Take().empty());
    World().Step(0.01f);
    EXPECT_EQ(Take(), (V{"zone:Enter:guest", "guest:Enter:zone"}));
}

TEST_F(PhysicsMessages, WithinAStepAllExitsComeBeforeAllEntersWhicheverVolumeWasMadeFirst) {
    for (bool enteredFirst : {false, true}) {
        SCOPED_TRACE(enteredFirst ? "the entered zone made first" : "the left zone made first");
        // The second pass needs an empty world, as the zones of the first would still be there.
        // SetUp then drops whatever was heard during the restart.
        RestartEngine();
        SetUp();
        if (enteredFirst) Box("entered", {10, 0, 0}, true, false);
        Box("left", {0, 0, 0}, true, false);
        if (!enteredFirst) Box("entered", {10, 0, 0}, true, false);
        auto* guest = Box("guest", {0.5f, 0, 0}, false, true);
        Fixed();
        EXPECT_EQ(Take(), (V{"left:Enter:guest", "guest:Enter:left"}));
        // The guest jumps from one zone into the other between two steps, so an Exit and an Enter
        // fall into the same step. Making the zones in either order shows that the kind of
        // message, not the age of the volume, decides.
        guest->transform().SetLocalPosition({10.5f, 0, 0});
        Fixed();
        EXPECT_EQ(Take(), (V{"left:Exit:guest", "guest:Exit:left", "entered:Enter:guest", "guest:Enter:entered"}));
    }
}

namespace {

// Each side is described by whether it is a trigger and whether its object has a body of its own.
struct PairCase {
    const char* name;
    bool aTrigger, aBody, bTrigger, bBody;
    const char* expectedEnter;   // message each side hears first, "" for none
};
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class PhysicsPairRules : public PhysicsMessages, public ::testing::WithParamInterface<PairCase> {};

}  // namespace

TEST_P(PhysicsPairRules, ReportOnlyWithATriggerOrTwoSolidsAndABody) {
    const auto& c = GetParam();
    Box("a", {0, 0, 0}, c.aTrigger, c.aBody);
    Box("b", {0.5f, 0, 0}, c.bTrigger, c.bBody);
    Fixed();
    std::string enter = c.expectedEnter;
    if (enter.empty()) EXPECT_TRUE(Take().empty());
    else EXPECT_EQ(Take(), (V{"a:" + enter + ":b", "b:" + enter + ":a"}));
}

// Without a body on either side nothing is reported, triggers included. With at least one body, a
// trigger on either side makes it a trigger message, even between two triggers, and two solids
// give a contact message.
INSTANTIATE_TEST_SUITE_P(
    Pairs, PhysicsPairRules,
    ::testing::Values(PairCase{"TriggersWithoutBody", true, false, true, false, ""},
                      PairCase{"TriggerAndSolidWithoutBody", true, false, false, false, ""},
                      PairCase{"SolidsWithoutBody", false, false, false, false, ""},
                      PairCase{"TriggerAndSolidBody", true, false, false, true, "Enter"},
                      PairCase{"TriggerBodyAndSolid", true, true, false, false, "Enter"},
                      PairCase{"TriggerBodyAndTrigger", true, true, true, false, "Enter"},
                      PairCase{"TwoBodiesTriggerAndSolid", true, true, false, true, "Enter"},
                      PairCase{"SolidBodyAndSolid", false, true, false, false, "ContactEnter"},
                      PairCase{"TwoSolidBodies", false, true, false, true, "ContactEnter"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsMessages, VolumesOfOneBodyIgnoreEachOther) {
    auto* guest = Box("guest", {0, 0, 0}, false, true);
    // The sensor has no body of its own and belongs to the guest's. It overlaps the guest's box
    // from the start, so only the shared body keeps the pair away.
    Box("sensor", {0.2f, 0, 0}, true, false, &guest->gameObject());
    Fixed(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsMessages, AChildVolumeReportsToItsObjectAndItsParentsBodyOnce) {
    auto* guest = Box("guest", {5, 0, 0}, false, true);
    // Five to the left of a parent at x = 5 puts the sensor at the world's origin, right on the
    // shop.
    Box("sensor", {-5, 0, 0}, true, false, &guest->gameObject());   // no body of its own
    Box("shop", {0, 0, 0}, false, false);
    Fixed();
    // The sensor reaches the shop and the guest holding the body hears it too; the guest's own
    // solid box is far from the shop.
    EXPECT_EQ(Take(), (V{"sensor:Enter:shop", "guest:Enter:shop", "shop:Enter:sensor"}));
}

// A volume reports for the nearest body above it as the hierarchy stands at each step: carried
// under a guest, below a holder that gains a body, or put down again.
TEST_F(PhysicsMessages, AVolumeReportsForTheBodyAboveItAsItMovesBetweenParents) {
    auto* guest = Box("guest", {20, 0, 0}, false, true);
    auto* holder = Make("holder");
    auto* tray = Make("tray", holder);
    Box("cup", {0, 0, 0}, true, false, tray);
    Box("shop", {0, 0, 0}, true, false);
    Fixed();
    EXPECT_TRUE(Take().empty());   // neither side has a body

    tray->transform().SetParent(&guest->transform(), true);   // the guest carries the tray, away from its box
    Fixed();
    EXPECT_EQ(Take(), (V{"cup:Enter:shop", "guest:Enter:shop", "shop:Enter:cup"}));
    tray->transform().SetParent(&holder->transform(), true);
    Fixed();
    EXPECT_EQ(Take(), (V{"cup:Exit:shop", "guest:Exit:shop", "shop:Exit:cup"}));

    holder->AddComponent<Body>();
    Fixed();
    EXPECT_EQ(Take(), (V{"cup:Enter:shop", "shop:Enter:cup"}));
    Destroy(holder->GetComponent<Body>());
    World().Step(0);
    Fixed();
    EXPECT_EQ(Take(), (V{"cup:Exit:shop", "shop:Exit:cup"}));
}

// Both pairs leave a gap of 0.005 between faces at 0.5 and 0.505. The second pair sits 5 m higher,
// so the only difference that matters is the trigger, which needs a real overlap.
TEST_F(PhysicsMessages, TouchingSolidsMakeContactButTouchingTriggersDoNot) {
    Box("wall", {0, 0, 0}, false, false);
    Box("guest", {1.005f, 0, 0}, false, true);   // within the contact offset
    Box("zone", {0, 5, 0}, true, false);
    Box("visitor", {1.005f, 5, 0}, false, true);
    Fixed();
    EXPECT_EQ(Take(), (V{"wall:ContactEnter:guest", "guest:ContactEnter:wall"}));
}

TEST_F(PhysicsMessages, SwitchingAVolumeOffEndsItsPairsAtOnceAndOnAgainGivesAFreshEnter) {
    Box("zone", {0, 0, 0}, true, false);
    auto* guest = Box("guest", {0.5f, 0, 0}, false, true);
    Fixed(2);
    Take();

    // The Exit is sent from within this call; no step runs before the check below.
    guest->SetEnabled(false);
    // The guest's object stays active, so its other components hear the end too.
    EXPECT_EQ(Take(), (V{"zone:Exit:guest", "guest:Exit:zone"}));
    Fixed();
    EXPECT_TRUE(Take().empty());

    guest->SetEnabled(true);
    // Switching on sends nothing by itself. The overlap is found again by the next step, which
    // treats it as new and starts with Enter.
    EXPECT_TRUE(Take().empty());
    Fixed();
    EXPECT_EQ(Take(), (V{"zone:Enter:guest", "guest:Enter:zone"}));
    Fixed();
    EXPECT_EQ(Take(), (V{"zone:Stay:guest", "guest:Stay:zone"}));
}

TEST_F(PhysicsMessages, SwitchingOffAndOnWithinOneFrameStillGivesExitThenEnter) {
    Box("zone", {0, 0, 0}, true, false);
    auto* guest = Box("guest", {0.5f, 0, 0}, false, true);
    Fixed();
    Take();
    // The pair is dropped here at once, so the step finds no earlier pair to continue and sends
    // Enter instead of Stay.
    guest->SetEnabled(false);
    guest->SetEnabled(true);
    Fixed();
    EXPECT_EQ(Take(), (V{"zone:Exit:guest", "guest:Exit:zone", "zone:Enter:guest", "guest:Enter:zone"}));
}

namespace {

// `end` receives the guest's object, and `exits` lists who hears the end. The guest is in that
// list only when its object stays active and alive, since its Ear sits on the same object.
struct EndCase {
    const char* name;
    std::function<void(SceneObject&)> end;
    bool frameNeeded;   // the end is only complete after the frame (destruction)
    V exits;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class PhysicsEnds : public PhysicsMessages, public ::testing::WithParamInterface<EndCase> {};

}  // namespace

TEST_P(PhysicsEnds, EndingTheVolumeGivesOneExitToWhoIsStillThereAndNothingAfter) {
    Box("zone", {0, 0, 0}, true, false);
    auto* guest = Box("guest", {0.5f, 0, 0}, false, true);
    Fixed(2);
    Take();
    GetParam().end(guest->gameObject());
    // A frame of zero length carries out pending destruction without running a fixed step, so the
    // Exit can't come from a step.
    if (GetParam().frameNeeded) World().Step(0);
    EXPECT_EQ(Take(), GetParam().exits);
    // Three more steps would bring out a repeated or late message. The pair count then shows that
    // the pair is gone and not just silent.
    Fixed(3);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(Physics::Instance().PairCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, PhysicsEnds,
    ::testing::Values(EndCase{"Deactivate", [](SceneObject& o) { o.SetActive(false); }, false, {"zone:Exit:guest"}},
                      EndCase{"DeactivateParent",
                              [](SceneObject& o) {
                                  // Here the guest is switched off through its parent, so its own
                                  // active flag is not touched directly. The new root goes in the
                                  // middle of the scene and doesn't shift the guest.
                                  auto* root = o.scene().CreateObject("root");
                                  o.transform().SetParent(&root->transform());
                                  root->SetActive(false);
                              },
                              false, {"zone:Exit:guest"}},
                      EndCase{"Destroy", [](SceneObject& o) { Destroy(&o); }, true, {"zone:Exit:guest"}},
                      // The object stays, so its other components hear the end too.
                      EndCase{"DestroyTheVolume", [](SceneObject& o) { Destroy(o.GetComponent<BoxCollider>()); }, true,
                              {"zone:Exit:guest", "guest:Exit:zone"}},
                      EndCase{"SwitchOffTheVolume", [](SceneObject& o) { o.GetComponent<BoxCollider>()->SetEnabled(false); },
                              false, {"zone:Exit:guest", "guest:Exit:zone"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsMessages, RemovingTheBodyEndsTheReportOnTheNextStepForBothSides) {
    Box("zone", {0, 0, 0}, true, false);
    auto* guest = Box("guest", {0.5f, 0, 0}, false, true);
    Fixed();
    Take();
    Destroy(guest->GetComponent<Body>());
    // This completes the removal of the body, yet nobody is told. Unlike the loss of a volume, it
    // ends the pair only when the next step finds that neither side has a body.
    World().Step(0);
    EXPECT_TRUE(Take().empty());
    Fixed();
    EXPECT_EQ(Take(), (V{"zone:Exit:guest", "guest:Exit:zone"}));
}

// Destroyed between steps, the zone is out of the next step's pairs already, though it is removed
// only at the end of that frame: the guest hears Exit then, and no Stay before it.
TEST_F(PhysicsMessages, AVolumeDestroyedBeforeAStepEndsItsPairsInThatStep) {
    auto* zone = Box("zone", {0, 0, 0}, true, false);
    Box("guest", {0.5f, 0, 0}, false, true);
    Fixed(2);
    Take();
    Destroy(&zone->gameObject());
    Fixed();
    EXPECT_EQ(Take(), (V{"guest:Exit:zone"}));
}

TEST_F(PhysicsMessages, ReactivatingWhileOverlappingGivesAFreshEnter) {
    Box("zone", {0, 0, 0}, true, false);
    auto* guest = Box("guest", {0.5f, 0, 0}, false, true);
    Fixed();
    guest->gameObject().SetActive(false);
    // Discards both the first Enter and the Exit from the deactivation, so the Enter expected
    // below can only come from the new activation.
    Take();
    guest->gameObject().SetActive(true);
    Fixed();
    EXPECT_EQ(Take(), (V{"zone:Enter:guest", "guest:Enter:zone"}));
}

TEST_F(PhysicsMessages, HandlerSeesTheOtherVolumeItsObjectAndTag) {
    auto* zone = Box("zone", {0, 0, 0}, true, false);
    auto* guest = Box("guest", {0.5f, 0, 0}, false, true);
    guest->gameObject().tag = "Customer";
    std::string tag;
    SceneObject* object = nullptr;
    Collider* seen = nullptr;
    // The handler gets the other side's collider itself, so its address, object and tag can be
    // compared. The locals captured by reference outlive the step that calls it.
    EarOf(zone)->onEnter = [&](Collider& other) {
        tag = other.tag();
        object = &other.gameObject();
        seen = &other;
    };
    Fixed();
    EXPECT_EQ(tag, "Customer");
    EXPECT_EQ(object, &guest->gameObject());
    EXPECT_EQ(seen, guest);
    EXPECT_TRUE(seen->CompareTag("Customer"));
    EXPECT_EQ(seen->WorldVolume().kind, Volume::Kind::Box);
    EXPECT_EQ(seen->AttachedBody(), guest->GetComponent<Body>());
}

TEST_F(PhysicsMessages, HandlerSwitchingTheOtherOffLetsEveryoneHearEnterBeforeExit) {
    auto* zone = Box("zone", {0, 0, 0}, true, false);
    auto* guest = Box("guest", {0.5f, 0, 0}, false, true);
    // Outside delivery, switching off sends Exit immediately. Here the guest has not yet heard its
    // Enter, so the Exit waits until both sides have had theirs.
    EarOf(zone)->onEnter = [](Collider& other) { other.SetEnabled(false); };
    Fixed();
    EXPECT_EQ(Take(), (V{"zone:Enter:guest", "guest:Enter:zone", "zone:Exit:guest", "guest:Exit:zone"}));
    Fixed();
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(guest->enabled());
}

TEST_F(PhysicsMessages, HandlersDestroyingAndDeactivatingDuringDeliveryAreSafe) {
    // Three guests enter one zone in one step; the first one's Enter destroys the second and the
    // zone and deactivates the third before they are told.
    auto* zone = Box("zone", {0, 0, 0}, true, false);
    // With size 0.4 a guest at 0.6 begins at 0.4 and overlaps the zone by 0.1, while the three
    // guests stay clear of each other and form no pairs among themselves.
    auto* a = Box("a", {0.6f, 0, 0}, false, true, nullptr, 0.4f);
    auto* b = Box("b", {-0.6f, 0, 0}, false, true, nullptr, 0.4f);
    auto* c = Box("c", {0, 0, 0.6f}, false, true, nullptr, 0.4f);
    // Turns false once the object is gone, so the test can ask about b without touching a dead
    // pointer.
    Ref<SceneObject> bRef(&b->gameObject());
    // Runs after the zone has heard about a but before b and c are told, so the rest of the round
    // meets objects that are dying or inactive.
    EarOf(a)->onEnter = [&](Collider&) {
        Destroy(&b->gameObject());
        c->gameObject().SetActive(false);
        Destroy(&zone->gameObject());
    };
    Fixed();
    // No one on a dying or inactive object hears anything; the zone's removal at the end of the
    // frame ends the guest's stay.
    EXPECT_EQ(Take(), (V{"zone:Enter:a", "a:Enter:zone", "a:Exit:zone"}));
    Fixed(2);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(bRef);
    EXPECT_EQ(Physics::Instance().PairCount(), 0u);
}

TEST_F(PhysicsMessages, HandlerErrorsAreLoggedAndOthersStillHear) {
    auto* zone = Box("zone", {0, 0, 0}, true, false);
    Box("guest", {0.5f, 0, 0}, false, true);
    // The throw comes after the Ear has noted the message. The engine catches it, logs it with the
    // hook and the object's name, and goes on to the guest.
    EarOf(zone)->onEnter = [](Collider&) { throw std::runtime_error("boom"); };
    Fixed();
    EXPECT_EQ(Take(), (V{"zone:Enter:guest", "guest:Enter:zone"}));
    EXPECT_TRUE(log.HasError("OnTriggerEnter on 'zone' raised: boom"));
}

TEST_F(PhysicsMessages, DisabledComponentsHearNothing) {
    auto* zone = Box("zone", {0, 0, 0}, true, false);
    Box("guest", {0.5f, 0, 0}, false, true);
    // Only the listener is switched off. The zone's collider stays on, so the pair still forms and
    // the guest hears of it.
    EarOf(zone)->SetEnabled(false);
    Fixed();
    EXPECT_EQ(Take(), (V{"guest:Enter:zone"}));
}

TEST_F(PhysicsMessages, TheEnginesEndDropsPairsAndPhysicsRunsInTheNextEngine) {
    Box("zone", {0, 0, 0}, true, false);
    Box("guest", {0.5f, 0, 0}, false, true);
    Fixed();
    Take();
    // All objects from before are gone after this, so the volumes have to be made again. If an old
    // pair lived on, the same names below could give a Stay instead of an Enter.
    RestartEngine();
    EXPECT_TRUE(Take().empty());   // no one is left to hear
    EXPECT_EQ(Physics::Instance().PairCount(), 0u);

    Box("zone", {0, 0, 0}, true, false);
    Box("guest", {0.5f, 0, 0}, false, true);
    Fixed();
    EXPECT_EQ(Take(), (V{"zone:Enter:guest", "guest:Enter:zone"}));
}

TEST_F(PhysicsMessages, APersistentBodyHearsExitWhenTheSceneIsReplaced) {
    Box("zone", {0, 0, 0}, true, false);
    auto* guest = Box("guest", {0.5f, 0, 0}, false, true);
    // Takes the guest out of the scene's lifetime, so that replacing the scene removes only the
    // zone.
    guest->gameObject().DontDestroyOnLoad();
    Fixed();
    Take();
    // The zone goes with the old scene and its Ear with it, so only the guest's side is told,
    // without waiting for a step.
    World().NewScene("Next");
    EXPECT_EQ(Take(), (V{"guest:Exit:zone"}));
    Fixed();
    EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsMessages, CapsulesMeetBoxesAndCapsules) {
    auto* player = Make("player");
    auto* capsule = player->AddComponent<CapsuleCollider>();
    capsule->radius = 0.3f;
    capsule->height = 1.8f;
    player->AddComponent<Body>()->isKinematic = true;
    player->AddComponent<Ear>("player");
    Box("zone", {0.7f, 0, 0}, true, false);   // reaches 0.1 into the capsule's side
    auto* door = Make("door");
    // The two radii add up to 0.6, which leaves a gap of 0.05 at first. After the player's move of
    // 5 * 0.02 = 0.1 the axes are 0.55 apart and the capsules overlap by 0.05.
    door->transform().SetLocalPosition({0, 0, 0.65f});
    auto* doorCapsule = door->AddComponent<CapsuleCollider>();
    doorCapsule->radius = 0.3f;
    doorCapsule->isTrigger = true;
    Fixed();
    EXPECT_EQ(Take(), (V{"player:Enter:zone", "zone:Enter:player"}));
    // Kinematic bodies move by their velocity: 0.1 m nearer the door in one step.
    player->GetComponent<Body>()->velocity = {0, 0, 5};
    Fixed();
    // The Enter comes before the Stays although the zone was made before the door. The door has no
    // Ear, so only the player's side appears.
    EXPECT_EQ(Take(), (V{"player:Enter:door", "player:Stay:zone", "zone:Stay:player"}));
}

// Volumes are kept between steps; every way a still volume can change must reach the pairs.
TEST_F(PhysicsMessages, AKeptStillVolumeFollowsItsParentItsFieldsAndItsBody) {
    Box("guest", {0, 0, 0}, false, true);
    auto* room = Make("room");
    // The zone has no body and its own transform is never changed in this test, so its changes
    // come from the parent, the collider's fields and a new body.
    auto* zone = Box("zone", {5, 0, 0}, true, false, room);
    Fixed();
    EXPECT_TRUE(Take().empty());

    room->transform().SetLocalPosition({-5, 0, 0});   // the parent carries the zone onto the guest
    Fixed();
    EXPECT_EQ(Take(), (V{"guest:Enter:zone", "zone:Enter:guest"}));

    zone->size = Vector3::One() * 0.1f;               // shrunk off the guest's box (edge at 0.5)
    // With size 0.1 the zone now covers x from 0.55 to 0.65, just outside the guest's edge.
    zone->center = {0.6f, 0, 0};
    Fixed();
    EXPECT_EQ(Take(), (V{"guest:Exit:zone", "zone:Exit:guest"}));

    // Brings the small zone back to the middle of the guest, so the Enter also shows that the pair
    // survives the change to a volume with a body.
    zone->center = {};
    zone->gameObject().AddComponent<Body>();          // a still volume that gets a body moves grids
    Fixed();
    EXPECT_EQ(Take(), (V{"guest:Enter:zone", "zone:Enter:guest"}));
}

// Volumes read only when told of a change, pairs kept from the last step for volumes that did not
// change and looked up only for those that did: step after step of a few volumes moving among many
// that stand still (bodies and volumes without one, triggers and solids, some carried by parents
// that move too, some moved twice in a step), the pairs the messages open and close are those a
// test of every two volumes finds. Positions on a 0.4 m grid keep every gap or overlap wide.
TEST_F(PhysicsMessages, PairsOfMovedAndUnmovedVolumesAreThoseOfATestOfEveryTwo) {
    std::mt19937 random(29);
    std::vector<BoxCollider*> boxes;
    std::vector<SceneObject*> carriers;
    auto spot = [&] {
        return Vector3{0.4f * static_cast<float>(random() % 10), 0, 0.4f * static_cast<float>(random() % 10)};
    };
    for (int i = 0; i < 3; ++i) carriers.push_back(Make("carrier" + std::to_string(i)));
    for (int i = 0; i < 16; ++i)
        boxes.push_back(Box("v" + std::to_string(i), spot(), i % 3 == 0, i % 2 == 0, i % 4 == 1 ? carriers[i % 3] : nullptr));
    std::set<std::pair<std::string, std::string>> open;
    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        for (auto* carrier : carriers)
            if (random() % 8 == 0) carrier->transform().SetLocalPosition(spot() - Vector3{2, 0, 2});
        for (auto* box : boxes)
            if (random() % 6 == 0) box->transform().SetLocalPosition(spot());
        if (random() % 20 == 0) {
            BoxCollider* box = boxes[random() % boxes.size()];
            box->isTrigger = !box->isTrigger;
        }
        Fixed();
        for (const std::string& line : Take()) {
            const auto first = line.find(':'), second = line.rfind(':');
            const std::string me = line.substr(0, first), what = line.substr(first + 1, second - first - 1);
            const std::string other = line.substr(second + 1);
            const auto pair = std::minmax(me, other);
            if (what == "Enter" || what == "ContactEnter") open.insert(pair);
            if (what == "Exit" || what == "ContactExit") open.erase(pair);
        }
        std::set<std::pair<std::string, std::string>> expected;
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const BoxCollider& a = *boxes[i];
                const BoxCollider& b = *boxes[j];
                if (!a.AttachedBody() && !b.AttachedBody()) continue;
                const bool trigger = a.isTrigger || b.isTrigger;
                const Volume va = a.WorldVolume();
                if (Intersect(trigger ? va : va.Inflated(Physics::ContactOffset), b.WorldVolume()).hit)
                    expected.insert(std::minmax(a.name(), b.name()));
            }
        ASSERT_EQ(open, expected);
    }
}

TEST_F(PhysicsMessages, LayersKeptApartFormNoPairsAndTheRestStillMeet) {
    LayerMatrix layers;
    // Keeps layer 1 apart from itself only. The zone is still on layer 0, so it meets a and b
    // while those two ignore each other, though all three overlap.
    layers.SetMeets(1, 1, false);
    Physics::Instance().SetLayers(layers);
    auto* a = Box("a", {0, 0, 0}, true, true);
    auto* b = Box("b", {0.5f, 0, 0}, true, true);
    auto* zone = Box("zone", {0.25f, 0, 0}, true, false);
    a->gameObject().layer = 1;
    b->gameObject().layer = 1;
    Fixed();
    EXPECT_EQ(Take(), (V{"a:Enter:zone", "zone:Enter:a", "b:Enter:zone", "zone:Enter:b"}));

    b->gameObject().layer = 0;   // read every step: pairs form and end as the layers change
    // Now a and the zone share layer 1 and part, a and b are on different layers and meet, and b
    // and the zone have swapped layers and stay together. Nothing has moved, so the messages come
    // from the layers alone.
    zone->gameObject().layer = 1;
    Fixed();
    EXPECT_EQ(Take(), (V{"a:Exit:zone", "zone:Exit:a", "a:Enter:b", "b:Enter:a", "b:Stay:zone", "zone:Stay:b"}));
}

// A hook declared where the engine cannot see it is still called: unknown counts as handled.
TEST_F(PhysicsMessages, AHookOutOfReachOfTheEngineIsStillCalled) {
    struct Hidden : Component {
        int enters = 0;

    protected:
        // Being protected, the override can't be named from outside the class, but a virtual call
        // through Component still reaches it.
        void OnTriggerEnter(Collider&) override { ++enters; }
    };
    Box("zone", {0, 0, 0}, true, false);
    auto* guest = Box("guest", {0.5f, 0, 0}, false, true);
    auto* hidden = guest->gameObject().AddComponent<Hidden>();
    EXPECT_EQ(hidden->Hooks() & TriggerEnterHook, TriggerEnterHook);
    // A component that handles none of these messages reports an empty mask, so the bit above is
    // not simply set for all.
    EXPECT_EQ(guest->gameObject().AddComponent<Body>()->Hooks(), 0);
    Fixed();
    EXPECT_EQ(hidden->enters, 1);
}
