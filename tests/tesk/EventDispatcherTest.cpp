/*
 * Checks the event bus singleton from the outside: handlers append a line to a shared journal, and
 * most tests register some, dispatch, and compare what was written, in order, with what they
 * expect. Typed events and integer ids are separate channels of the same bus, and both are
 * covered. Take() empties the journal as it reads, so each comparison covers the calls since the
 * previous one. Other checks read the captured log, whose debug lines depend on two switches: a
 * global one and one held by the bus.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/SceneObject.h"
#include "game/EventDefine.h"
#include "tesk/EventDispatcher.h"
#include "tesk/TeskConfig.h"

using Tesk::EventDispatcher;
using Tesk::Observer::EventHandler;
using Halvane::Brumalo::EventDefine;
using V = std::vector<std::string>;

namespace {

struct Ping {
    int value = 0;
    std::string text;
    engine::Ref<engine::SceneObject> who;
};
struct Pong {};

// Leaves text empty and who unset, so P(1) is noted as "OnPing(1)", while a record with value 7
// and text "x" would be noted as "OnPing(7x)".
Ping P(int value) {
    Ping p;
    p.value = value;
    return p;
}

V journal;

struct Receiver {
    explicit Receiver(std::string n) : name(std::move(n)) {}
    std::string name;
    std::function<void()> during;   // runs inside OnPing, after it is noted

    void Note(const std::string& what) { journal.push_back(name + "." + what); }
    void OnPing(const Ping& p) {
        Note("OnPing(" + std::to_string(p.value) + p.text + ")");
        // Because the note is already written, a callback that throws still leaves its own handler
        // in the journal.
        if (during) during();
    }
    void OnPingAgain(const Ping&) { Note("OnPingAgain"); }
    void OnPingByValue(Ping p) { Note("OnPingByValue(" + std::to_string(p.value) + ")"); }
    void OnAny() { Note("OnAny"); }
    void OnPong() { Note("OnPong"); }
    void OnReward(const EventDefine::RewardSakura& e) { Note("OnReward(" + std::to_string(e.sakura) + ")"); }
};

// Two virtual handlers and a second base: pointer bytes and addresses that could be confused.
struct Left {
    virtual ~Left() = default;
    virtual void OnFirst(const Ping&) { journal.push_back("left.OnFirst"); }
    virtual void OnSecond(const Ping&) { journal.push_back("left.OnSecond"); }
};
struct Right {
    virtual ~Right() = default;
    virtual void OnRight(const Ping&) { journal.push_back("right.OnRight"); }
};
// The Left and Right parts lie at different addresses, so the same object yields different
// pointers depending on the base it is reached through.
struct Both : Left, Right {};

struct Handler : engine::Component {
    void OnPing(const Ping&) { journal.push_back(name() + ".OnPing"); }
};

class EventBus : public TestWorld {
protected:
    void SetUp() override {
        journal.clear();
    }
    void TearDown() override {
        // The switch is static and outlives the test, so it is put back here even when a check has
        // failed midway.
        TeskConfig::LogEnable = false;
    }
    // Fetches the instance on every call instead of keeping a reference, since Dispose() and an
    // engine restart happen in the middle of some tests.
    static EventDispatcher& Bus() { return *EventDispatcher::Instance(); }
    static V Take() { return std::exchange(journal, {}); }

    Receiver a{"a"}, b{"b"}, c{"c"};
};

}  // namespace

TEST_F(EventBus, SameHandlerOfSameReceiverIsOneRegistration) {
    // The event type is deduced from the handler's parameter here and named outright on the next
    // line; both give the same registration. OnPong takes no parameter, so Pong has to be named.
    Bus().AddListener(&a, &Receiver::OnPing);
    Bus().AddListener<Ping>(&a, &Receiver::OnPing);
    Bus().AddListener<Pong>(&a, &Receiver::OnPong);
    Bus().AddListener<Pong>(&a, &Receiver::OnPong);
    Bus().Dispatch(P(1));
    Bus().Dispatch<Pong>();
    EXPECT_EQ(Take(), (V{"a.OnPing(1)", "a.OnPong"}));

    Bus().RemoveListener(&a, &Receiver::OnPing);
    Bus().RemoveListener<Pong>(&a, &Receiver::OnPong);
    Bus().Dispatch(P(2));
    Bus().Dispatch<Pong>();
    EXPECT_EQ(Take(), V{});
}

TEST_F(EventBus, IdentityTellsEveryReceiverAndHandlerApart) {
    Both both;
    Bus().AddListener(&a, &Receiver::OnPing);
    Bus().AddListener(&a, &Receiver::OnPingAgain);
    Bus().AddListener(&a, &Receiver::OnPingByValue);
    Bus().AddListener<Ping>(&a, &Receiver::OnAny);
    Bus().AddListener<Ping>(&a, &Receiver::OnPong);
    Bus().AddListener(&b, &Receiver::OnPing);
    Bus().AddListener(&both, &Left::OnFirst);
    Bus().AddListener(&both, &Left::OnSecond);
    Bus().AddListener(&both, &Right::OnRight);
    Bus().Dispatch(P(5));
    EXPECT_EQ(Take(), (V{"a.OnPing(5)", "a.OnPingAgain", "a.OnPingByValue(5)", "a.OnAny", "a.OnPong", "b.OnPing(5)",
                         "left.OnFirst", "left.OnSecond", "right.OnRight"}));

    // Each removal takes exactly its own registration; the same object reached through its
    // other base is the same receiver.
    Bus().RemoveListener(&a, &Receiver::OnPing);
    Bus().RemoveListener<Ping>(&a, &Receiver::OnAny);
    Bus().RemoveListener(&both, &Left::OnSecond);
    Bus().RemoveListener(static_cast<Right*>(&both), &Right::OnRight);
    Bus().Dispatch(P(6));
    EXPECT_EQ(Take(), (V{"a.OnPingAgain", "a.OnPingByValue(6)", "a.OnPong", "b.OnPing(6)", "left.OnFirst"}));
}

TEST_F(EventBus, RecordsReachHandlersAsSentOrDefault) {
    auto* holder = Make("holder");
    // Starts with a value and text that neither dispatch sends, so the later 0 and empty text must
    // have been written by the handler.
    Ping seen{-1, "unset", holder};
    struct Capture {
        Ping* into;
        void On(const Ping& p) { *into = p; }
    } capture{&seen};
    Bus().AddListener(&capture, &Capture::On);

    Bus().Dispatch(Ping{7, "x", holder});
    EXPECT_EQ(seen.value, 7);
    EXPECT_EQ(seen.text, "x");
    EXPECT_EQ(seen.who, holder);

    // With no record given, the handler receives a default one: value 0, empty text and an empty
    // reference.
    Bus().Dispatch<Ping>();
    EXPECT_EQ(seen.value, 0);
    EXPECT_EQ(seen.text, "");
    EXPECT_FALSE(seen.who);

    Bus().AddListener(&a, &Receiver::OnReward);
    Bus().Dispatch(EventDefine::RewardSakura{3});
    Bus().Dispatch<EventDefine::OnStartGame>();   // nobody listens: nothing happens
    EXPECT_EQ(Take(), V{"a.OnReward(3)"});
}

TEST_F(EventBus, ChangesDuringDispatchTakeEffectOnTheNextOne) {
    // The first dispatch goes to the handlers present when it began: b is removed by then but
    // still called, and c is added but not called. The second goes to a and c.
    a.during = [&] {
        Bus().RemoveListener(&b, &Receiver::OnPing);
        Bus().AddListener(&c, &Receiver::OnPing);
        a.during = nullptr;
    };
    Bus().AddListener(&a, &Receiver::OnPing);
    Bus().AddListener(&b, &Receiver::OnPing);
    Bus().Dispatch(P(1));
    EXPECT_EQ(Take(), (V{"a.OnPing(1)", "b.OnPing(1)"}));
    Bus().Dispatch(P(2));
    EXPECT_EQ(Take(), (V{"a.OnPing(2)", "c.OnPing(2)"}));
}

TEST_F(EventBus, DroppingTheTablesDuringDispatchFinishesThatDispatch) {
    // The unary plus turns each lambda into a plain function pointer; three closures have three
    // different types and could not share one braced list.
    for (auto drop : {+[] { EventDispatcher::Instance()->RemoveAllListener(); },
                      +[] { EventDispatcher::Instance()->RemoveListener<Ping>(); },
                      +[] { EventDispatcher::Instance()->Dispose(); }}) {
        a.during = drop;
        Bus().AddListener(&a, &Receiver::OnPing);
        Bus().AddListener(&b, &Receiver::OnPing);
        Bus().Dispatch(P(1));
        EXPECT_EQ(Take(), (V{"a.OnPing(1)", "b.OnPing(1)"}));
        // The first handler dropped everything, so this finds nobody, a.during does not run again,
        // and the next way of dropping starts from an empty table.
        Bus().Dispatch(P(2));
        EXPECT_EQ(Take(), V{});
    }
}

TEST_F(EventBus, ExceptionEndsDispatchAndReachesSender) {
    b.during = [] { throw std::runtime_error("handler failed"); };
    Bus().AddListener(&a, &Receiver::OnPing);
    Bus().AddListener(&b, &Receiver::OnPing);
    Bus().AddListener(&c, &Receiver::OnPing);
    // The second of three handlers throws, so a has run, c is not reached, and the exception comes
    // out of Dispatch to the caller.
    EXPECT_THROW(Bus().Dispatch(P(1)), std::runtime_error);
    EXPECT_EQ(Take(), (V{"a.OnPing(1)", "b.OnPing(1)"}));

    // The bus is unharmed: registrations made or dropped after the failure apply at once.
    Bus().RemoveListener(&b, &Receiver::OnPing);
    Bus().Dispatch(P(2));
    EXPECT_EQ(Take(), (V{"a.OnPing(2)", "c.OnPing(2)"}));
}

TEST_F(EventBus, NullCallbacksAreRefusedWithTheirErrors) {
    // Typed null pointers, because the templates deduce the receiver and handler types from their
    // arguments; a bare nullptr carries neither.
    Receiver* none = nullptr;
    void (Receiver::*noTyped)(const Ping&) = nullptr;
    void (Receiver::*noPlain)() = nullptr;
    struct Case {
        const char* what;
        std::function<void()> act;
        std::string error;
    };
    // The key in these messages is the bare type name without its enclosing scopes, and Int32 for
    // the integer channel whatever the id, so id 4 does not appear.
    const std::string addPing = "[EventDispatcher] Cannot AddListener for key Ping with null eventCallback";
    const std::string removePing = "[EventDispatcher] Cannot RemoveListener for key Ping with null eventCallback";
    const std::vector<Case> cases{
        {"typed, no receiver", [&] { Bus().AddListener(none, &Receiver::OnPing); }, addPing},
        {"typed, no handler", [&] { Bus().AddListener(&a, noTyped); }, addPing},
        {"parameterless", [&] { Bus().AddListener<Ping>(&a, noPlain); }, addPing},
        {"event record name", [&] { Bus().AddListener<EventDefine::OnUpLevel>(none, &Receiver::OnAny); },
         "[EventDispatcher] Cannot AddListener for key OnUpLevel with null eventCallback"},
        {"typed removal", [&] { Bus().RemoveListener(none, &Receiver::OnPing); }, removePing},
        {"parameterless removal", [&] { Bus().RemoveListener<Ping>(&a, noPlain); }, removePing},
        {"integer", [&] { Bus().AddListener(4, &a, noPlain); },
         "[EventDispatcher] Cannot AddListener for key Int32 with null eventCallback"},
        {"integer removal", [&] { Bus().RemoveListener(4, none, &Receiver::OnAny); },
         "[EventDispatcher] Cannot RemoveListener for key Int32 with null eventCallback"},
    };
    for (const auto& c : cases) {
        log.Clear();
        c.act();
        EXPECT_EQ(log.Errors(), V{c.error}) << c.what;
    }
    // None of the refused calls may have left a registration behind, even those that named a live
    // receiver with a null handler.
    Bus().Dispatch(P(1));
    Bus().Dispatch<EventDefine::OnUpLevel>();
    Bus().Dispatch(4);
    EXPECT_EQ(Take(), V{});
}

TEST_F(EventBus, RemovingWhatIsNotRegisteredDoesNothingAndLogsNothing) {
    // Both switches are on, so silence here means that nothing was logged rather than that logging
    // was off.
    Bus().SetLogEnable(true);
    TeskConfig::LogEnable = true;
    Bus().RemoveListener<Pong>(&a, &Receiver::OnPong);
    Bus().RemoveListener<Pong>();
    Bus().RemoveListener(9, &a, &Receiver::OnPong);
    Bus().RemoveListener(9);
    Bus().Dispatch<Pong>();
    Bus().Dispatch(9);
    EXPECT_EQ(log.Debug(), V{});
    EXPECT_EQ(log.Errors(), V{});
}

TEST_F(EventBus, RemoveAllListenerEmptiesOnlyTheTypedChannel) {
    Bus().AddListener(&a, &Receiver::OnPing);
    Bus().AddListener<Pong>(&b, &Receiver::OnPong);
    Bus().AddListener(3, &c, &Receiver::OnAny);
    Bus().RemoveAllListener();
    Bus().Dispatch(P(1));
    Bus().Dispatch<Pong>();
    Bus().Dispatch(3);
    EXPECT_EQ(Take(), V{"c.OnAny"});

    Bus().AddListener(&a, &Receiver::OnPing);   // the emptied table still takes registrations
    Bus().Dispatch(P(2));
    EXPECT_EQ(Take(), V{"a.OnPing(2)"});
}

TEST_F(EventBus, IntegerChannelKeepsIdsApart) {
    // Ids take the place of types here, and the repeat is folded in the same way: a is called once
    // for id 1.
    Bus().AddListener(1, &a, &Receiver::OnAny);
    Bus().AddListener(1, &a, &Receiver::OnAny);
    Bus().AddListener(1, &b, &Receiver::OnAny);
    Bus().AddListener(2, &c, &Receiver::OnAny);
    Bus().Dispatch(1);
    EXPECT_EQ(Take(), (V{"a.OnAny", "b.OnAny"}));

    Bus().RemoveListener(1, &a, &Receiver::OnAny);
    Bus().Dispatch(1);
    Bus().Dispatch(2);
    EXPECT_EQ(Take(), (V{"b.OnAny", "c.OnAny"}));

    // Without a receiver and handler this drops every handler of id 1; id 2 keeps its own.
    Bus().RemoveListener(1);
    Bus().Dispatch(1);
    Bus().Dispatch(2);
    EXPECT_EQ(Take(), V{"c.OnAny"});
}

TEST_F(EventBus, DebugLinesNeedBothSwitches) {
    // Taken from the identity the bus prints rather than written out, so the expected lines do not
    // depend on its format.
    const auto id = EventHandler::IdOf(&a, &Receiver::OnPing).ToString();
    // Both adds are logged although the second changes nothing, which is why the dispatch still
    // reports total_events=1 and one callback.
    const V expected{
        "[EventDispatcher] Register Key: Ping - " + id,
        "[EventDispatcher] Register Key: Ping - " + id,
        "[EventDispatcher] Dispatch total_events=1, key=Ping)",
        "[EventDispatcher] Invoke callback: key=Ping, action=" + id + ")",
        "[EventDispatcher] UnRegister Key: Ping - " + id,
        "[EventDispatcher] UnRegister Key: Ping - " + id,   // the key exists, the code no longer
        "[EventDispatcher] UnRegister All of Key: Ping",
    };
    struct Case {
        bool logEnable, debugLog;
        V lines;
    };
    for (const auto& c : {Case{true, true, expected}, Case{true, false, {}}, Case{false, true, {}}}) {
        TeskConfig::LogEnable = c.logEnable;
        Bus().SetLogEnable(c.debugLog);
        log.Clear();
        Bus().AddListener(&a, &Receiver::OnPing);
        Bus().AddListener(&a, &Receiver::OnPing);
        Bus().Dispatch(Ping{});
        Bus().RemoveListener(&a, &Receiver::OnPing);
        Bus().RemoveListener(&a, &Receiver::OnPing);
        Bus().RemoveListener<Ping>();
        Bus().RemoveListener<Ping>();   // already gone: no line
        Bus().AddListener(5, &a, &Receiver::OnAny);   // the integer channel has its own switch, off
        Bus().Dispatch(5);
        EXPECT_EQ(log.Debug(), c.lines) << c.logEnable << c.debugLog;
    }
}

TEST_F(EventBus, DestroyedComponentReceiverIsSkipped) {
    auto* gone = Make("gone")->AddComponent<Handler>();
    auto* kept = Make("kept")->AddComponent<Handler>();
    Bus().AddListener(gone, &Handler::OnPing);
    Bus().AddListener(kept, &Handler::OnPing);
    // Nobody calls RemoveListener here: the bus itself must notice that the receiver is gone.
    // After the step the pointer must not be used again.
    engine::Destroy(&gone->gameObject());
    Bus().Dispatch(Ping{});
    EXPECT_EQ(Take(), (V{"gone.OnPing", "kept.OnPing"}));   // destruction lands at the end of the frame
    World().Step(1 / 60.f);
    Bus().Dispatch(Ping{});
    EXPECT_EQ(Take(), V{"kept.OnPing"});
}

TEST_F(EventBus, DisposalAndANewEngineForgetEveryRegistration) {
    const std::function<void()> forgets[] = {[] { EventDispatcher::Instance()->Dispose(); }, [this] { RestartEngine(); }};
    for (const auto& forget : forgets) {
        Bus().AddListener(&a, &Receiver::OnPing);
        Bus().AddListener(1, &b, &Receiver::OnAny);
        // Turned on in the old bus so that the silence checked below shows the switch was reset
        // along with the registrations.
        Bus().SetLogEnable(true);
        forget();
        TeskConfig::LogEnable = true;
        Bus().Dispatch(Ping{});
        Bus().Dispatch(1);
        Bus().AddListener<Pong>(&a, &Receiver::OnPong);   // the fresh bus logs nothing by default
        TeskConfig::LogEnable = false;
        EXPECT_EQ(Take(), V{});
        // rfind with position 0 gives 0 just when the line begins with the prefix; debug lines
        // with another beginning are allowed.
        for (const auto& line : log.Debug()) EXPECT_NE(line.rfind("[EventDispatcher] ", 0), 0u) << line;
        Bus().RemoveListener<Pong>();
    }
}
