/*
 * Checks handlers registered through a component, which then end with its lifetime or activity
 * instead of being removed by hand. The untilDisable flag picks the kind: without it a
 * registration lasts until the object is destroyed, with it the registration is dropped on disable
 * and restored on enable. The extension does this through a listener component it attaches to the
 * object. Most tests toggle or destroy an object, then Send() fires both events and returns the
 * journal, so the result shows who is still registered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/SceneObject.h"
#include "game/EventDefine.h"
#include "tesk/EventDispatcher.h"
#include "tesk/EventDispatcherExtension.h"
#include "tesk/TeskConfig.h"
#include "tesk/observer/EvenDisableListener.h"
#include "tesk/observer/EventDestroyListener.h"

using Tesk::EventDispatcher;
using Tesk::EventDispatcherExtension;
using Tesk::Observer::EvenDisableListener;
using Tesk::Observer::EventDestroyListener;
using Halvane::Brumalo::EventDefine;
using V = std::vector<std::string>;

namespace {

V journal;

// Registers a typed and a parameterless handler through the extension, when created or on every
// enable, as game components do.
struct Listening : engine::Component {
    bool untilDisable;
    bool onEveryEnable;
    Listening(bool untilDisable_, bool onEveryEnable_ = false) : untilDisable(untilDisable_), onEveryEnable(onEveryEnable_) {}

    // Runs once, so later enables add nothing here and any return of the handlers is the work of
    // the listener component.
    void OnCreate() override {
        if (!onEveryEnable) Register();
    }
    // Registers again on top of what the listener component restores, so the bus has to fold the
    // two into one call.
    void OnEnable() override {
        if (onEveryEnable) Register();
    }
    void Register() {
        EventDispatcherExtension::AddListener(this, &Listening::OnReward, untilDisable);
        EventDispatcherExtension::AddListener<EventDefine::OnStartGame>(this, &Listening::OnGameStart, untilDisable);
    }
    void OnReward(const EventDefine::RewardSakura& e) { journal.push_back(name() + ".OnReward(" + std::to_string(e.sakura) + ")"); }
    void OnGameStart() { journal.push_back(name() + ".OnGameStart"); }
};

class EventListeners : public TestWorld {
protected:
    void SetUp() override {
        journal.clear();
    }
    void TearDown() override {
        TeskConfig::LogEnable = false;
    }
    static EventDispatcher& Bus() { return *EventDispatcher::Instance(); }
    static V Take() { return std::exchange(journal, {}); }
    void Step() { World().Step(1 / 60.f); }
    // Sends both events; returns who heard them.
    V Send() {
        // One event goes to everybody before the next is sent, so with several receivers all
        // OnReward lines come before the OnGameStart lines.
        Bus().Dispatch(EventDefine::RewardSakura{2});
        Bus().Dispatch<EventDefine::OnStartGame>();
        return Take();
    }
};

}  // namespace

TEST_F(EventListeners, UntilDestroyedLastsUntilTheObjectIsGone) {
    auto* obj = Make("inn");
    obj->AddComponent<Listening>(false);
    EXPECT_EQ(Send(), (V{"inn.OnReward(2)", "inn.OnGameStart"}));

    obj->SetActive(false);   // disabling does not matter to this kind
    EXPECT_EQ(Send(), (V{"inn.OnReward(2)", "inn.OnGameStart"}));

    engine::Destroy(obj);
    EXPECT_EQ(Send(), (V{"inn.OnReward(2)", "inn.OnGameStart"}));   // removal lands at the end of the frame
    Step();
    EXPECT_EQ(Send(), V{});
}

TEST_F(EventListeners, WhileEnabledFollowsActivityWithoutDuplicates) {
    struct Case {
        const char* how;
        bool onEveryEnable;
        std::function<void(engine::SceneObject*, bool)> setActive;
    };
    const std::vector<Case> cases{
        {"object", false, [](engine::SceneObject* o, bool on) { o->SetActive(on); }},
        {"parent", true, [](engine::SceneObject* o, bool on) { o->transform().parent()->gameObject().SetActive(on); }},
        {"listener component", false,
         [](engine::SceneObject* o, bool on) { o->GetComponent<EvenDisableListener>()->SetEnabled(on); }},
        {"registering on every enable", true, [](engine::SceneObject* o, bool on) { o->SetActive(on); }},
    };
    for (const auto& c : cases) {
        // Clears the objects and registrations of the previous case, so a leftover handler cannot
        // be counted here.
        RestartEngine();
        // The parent exists for the case that switches activity from above; the desk's own active
        // setting is not touched there.
        auto* obj = Make("desk", Make("area"));
        obj->AddComponent<Listening>(true, c.onEveryEnable);
        // Repeated because a handler added anew on each enable would pile up: by the third round
        // the lists would hold extra lines.
        for (int cycle = 0; cycle < 3; ++cycle) {
            c.setActive(obj, false);
            EXPECT_EQ(Send(), V{}) << c.how;
            c.setActive(obj, true);
            EXPECT_EQ(Send(), (V{"desk.OnReward(2)", "desk.OnGameStart"})) << c.how;
        }
        engine::Destroy(obj);
        Step();
        EXPECT_EQ(Send(), V{}) << c.how;
    }
}

TEST_F(EventListeners, ObjectKeepsOneListenerOfEachKind) {
    auto* obj = Make("reception");
    obj->AddComponent<Listening>(false);
    obj->AddComponent<Listening>(true);
    obj->AddComponent<Listening>(true);
    // The two untilDisable components share one listener, and the remaining one has the other
    // kind; three receivers still get three calls.
    EXPECT_EQ(obj->GetComponents<EventDestroyListener>().size(), 1u);
    EXPECT_EQ(obj->GetComponents<EvenDisableListener>().size(), 1u);
    EXPECT_EQ(Send(), (V{"reception.OnReward(2)", "reception.OnReward(2)", "reception.OnReward(2)",
                         "reception.OnGameStart", "reception.OnGameStart", "reception.OnGameStart"}));

    obj->GetComponent<EvenDisableListener>()->SetEnabled(false);
    EXPECT_EQ(Send(), (V{"reception.OnReward(2)", "reception.OnGameStart"}));
}

TEST_F(EventListeners, RegistrationOnInactiveObjectHoldsUntilItsNextDisable) {
    auto* obj = Make("storage");
    obj->SetActive(false);
    auto* listening = obj->AddComponent<Listening>(true);   // inactive: no hooks yet
    // Called by hand because OnCreate has not run; the registration takes effect at once.
    listening->Register();
    EXPECT_EQ(Send(), (V{"storage.OnReward(2)", "storage.OnGameStart"}));
    // Any registration repeated on activation must fold into the one already held, so each handler
    // is still called once.
    obj->SetActive(true);
    EXPECT_EQ(Send(), (V{"storage.OnReward(2)", "storage.OnGameStart"}));
    obj->SetActive(false);
    EXPECT_EQ(Send(), V{});
}

TEST_F(EventListeners, DestroyDropsWhileEnabledRegistrationsMadeWhenInactive) {
    auto* obj = Make("restaurant");
    auto* listening = obj->AddComponent<Listening>(true);
    obj->SetActive(false);
    listening->Register();   // registered at once, though its listener is disabled
    // No change from enabled to disabled is left to trigger the cleanup, so destruction has to
    // drop the registrations itself.
    engine::Destroy(obj);
    Step();
    TeskConfig::LogEnable = true;
    // Both switches are on, so a dispatch that found a registration would log a line even if its
    // handler were skipped.
    Bus().SetLogEnable(true);
    log.Clear();
    EXPECT_EQ(Send(), V{});
    EXPECT_EQ(log.Debug(), V{});   // no registration left at all, not merely skipped ones
}

TEST_F(EventListeners, DestroyedHandlerComponentIsNotCalledNorRegisteredAgain) {
    auto* obj = Make("room");
    auto* listening = obj->AddComponent<Listening>(true);
    // Destroys the component alone; the object and its listener component stay.
    engine::Destroy(listening);
    Step();
    EXPECT_EQ(Send(), V{});
    obj->SetActive(false);
    obj->SetActive(true);   // the listener component survives and re-registers what still lives
    EXPECT_EQ(Send(), V{});
}

TEST_F(EventListeners, ExtensionDispatchAndNullComponent) {
    auto* sender = Make("sender")->AddComponent<Listening>(false);
    EventDispatcherExtension::Dispatch(sender, EventDefine::RewardSakura{9});
    EventDispatcherExtension::Dispatch<EventDefine::OnStartGame>(sender);
    EventDispatcherExtension::Dispatch<EventDefine::RewardSakura>(sender);
    EXPECT_EQ(Take(), (V{"sender.OnReward(9)", "sender.OnGameStart", "sender.OnReward(0)"}));

    // A null component is reported in the log under the event's name, with or without
    // untilDisable, instead of failing.
    Listening* none = nullptr;
    EventDispatcherExtension::AddListener(none, &Listening::OnReward);
    EventDispatcherExtension::AddListener<EventDefine::OnStartGame>(none, &Listening::OnGameStart, true);
    EXPECT_EQ(log.Errors(), (V{"[EventDispatcher] Cannot AddListener for key RewardSakura with null eventCallback",
                               "[EventDispatcher] Cannot AddListener for key OnStartGame with null eventCallback"}));
}

TEST_F(EventListeners, GetOrAddComponentReusesTheFirst) {
    auto* obj = Make("area");
    auto* listening = obj->AddComponent<Listening>(false);
    // Registration in OnCreate has already attached this listener, so the call finds one in place.
    auto* first = EventDispatcherExtension::GetOrAddComponent<EventDestroyListener>(listening);
    EXPECT_EQ(EventDispatcherExtension::GetOrAddComponent<EventDestroyListener>(listening), first);
    // Not there yet, since the component was added without untilDisable; it is created on the same
    // object.
    auto* disable = EventDispatcherExtension::GetOrAddComponent<EvenDisableListener>(listening);
    EXPECT_NE(disable, nullptr);
    EXPECT_EQ(&disable->gameObject(), obj);
}
