/*
 * Checks the order in which components get their hooks, and what activation, destruction and a
 * scene change do to hooks, references, routines and delayed calls. Recorder components append
 * their hooks to one shared list, and a test drives the world with Step, Frames or Seconds, then
 * compares the list with the exact order it expects. Take empties the list as it reads, so a
 * comparison covers just what happened since the previous Take.
 */
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/SceneObject.h"

using namespace engine;

namespace {

// Shared by all recorders and outside the fixture, so it outlives each test and SetUp has to clear
// it.
std::vector<std::string> calls;

// Records every hook as "name:Hook".
struct Recorder : Component {
    std::string id;
    // Optional reactions, run after the hook is noted, so whatever they cause is listed behind the
    // hook itself.
    std::function<void(Recorder&)> onCreate, onEnable, onStart, onUpdate, onDisable, onDestroy;
    explicit Recorder(std::string i = "") : id(std::move(i)) {}
    void Note(const char* hook) { calls.push_back(id + ":" + hook); }
    void OnCreate() override { Note("Create"); if (onCreate) onCreate(*this); }
    void OnEnable() override { Note("Enable"); if (onEnable) onEnable(*this); }
    void OnStart() override { Note("Start"); if (onStart) onStart(*this); }
    void OnFixedUpdate() override { Note("Fixed"); }
    void OnUpdate() override { Note("Update"); if (onUpdate) onUpdate(*this); }
    void OnLateUpdate() override { Note("Late"); }
    void OnDisable() override { Note("Disable"); if (onDisable) onDisable(*this); }
    void OnDestroy() override { Note("Destroy"); if (onDestroy) onDestroy(*this); }
};

class Lifecycle : public TestWorld {
protected:
    void SetUp() override {
        calls.clear();
    }
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

using V = std::vector<std::string>;

}  // namespace

TEST_F(Lifecycle, FirstFrameRunsStartBeforeFixedAndUpdateInFrameOrder) {
    Make("a")->AddComponent<Recorder>("a");
    EXPECT_EQ(Take(), (V{"a:Create", "a:Enable"}));
    World().Step(0.02f);
    EXPECT_EQ(Take(), (V{"a:Start", "a:Fixed", "a:Update", "a:Late"}));
    World().Step(0.01f);  // not enough game time for a fixed step
    EXPECT_EQ(Take(), (V{"a:Update", "a:Late"}));
}

TEST_F(Lifecycle, ObjectsMadeInsideHooksGetCreateAtOnceAndStartFirstInFirstOut) {
    auto* a = Make("a")->AddComponent<Recorder>("a");
    a->onStart = [this](Recorder&) {
        Make("b")->AddComponent<Recorder>("b");
        Make("c")->AddComponent<Recorder>("c");
    };
    Take();
    // A step of zero length still runs a full frame, only without a fixed step, hence no Fixed
    // entries below.
    World().Step(0.0f);
    EXPECT_EQ(Take(), (V{"a:Start", "b:Create", "b:Enable", "c:Create", "c:Enable", "b:Start", "c:Start",
                         "a:Update", "b:Update", "c:Update", "a:Late", "b:Late", "c:Late"}));
}

TEST_F(Lifecycle, ObjectMadeDuringUpdateStartsNextFrameBeforeItsFirstFixedStep) {
    auto* a = Make("a")->AddComponent<Recorder>("a");
    bool made = false;
    a->onUpdate = [&](Recorder&) {
        // b is made in the middle of the update phase; the flag keeps later frames from making
        // more.
        if (!made) Make("b")->AddComponent<Recorder>("b");
        made = true;
    };
    World().Step(0.0f);
    Take();
    World().Step(0.02f);
    EXPECT_EQ(Take(), (V{"b:Start", "a:Fixed", "b:Fixed", "a:Update", "b:Update", "a:Late", "b:Late"}));
}

TEST_F(Lifecycle, ActivationFollowsTheHierarchyAndDisableRunsBeforeDestroy) {
    auto* parent = Make("p");
    parent->AddComponent<Recorder>("p");
    auto* child = Make("c", parent);
    child->AddComponent<Recorder>("c");
    auto* offChild = Make("off", parent);
    offChild->SetActive(false);
    // Added while its object is inactive, so this component gets no hooks, not even Create.
    offChild->AddComponent<Recorder>("off");
    Take();

    parent->SetActive(false);
    EXPECT_EQ(Take(), (V{"p:Disable", "c:Disable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());

    parent->SetActive(true);
    EXPECT_EQ(Take(), (V{"p:Enable", "c:Enable"}));  // "off" stays off and never got Create

    Destroy(parent);
    EXPECT_TRUE(Take().empty());  // removal waits for the end of the frame
    World().Step(0.0f);
    auto order = Take();
    // The dying objects still live through this whole frame, their first, so Start and the updates
    // come before removal. Then both get Disable before either gets Destroy, parent first.
    EXPECT_EQ(order, (V{"p:Start", "c:Start", "p:Update", "c:Update", "p:Late", "c:Late", "p:Disable", "c:Disable", "p:Destroy",
                        "c:Destroy"}));
    // The never-created component under the dying parent gets no OnDestroy.
    EXPECT_EQ(SceneNow().Roots().size(), 0u);
}

TEST_F(Lifecycle, RefsReadNullAfterDestructionButNotBefore) {
    auto* o = Make("o");
    auto* r = o->AddComponent<Recorder>("o");
    Ref<SceneObject> objectRef(o);
    Ref<Recorder> componentRef(r);
    Ref<Transform> transformRef(&o->transform());
    Destroy(o, 0.5f);
    Seconds(0.4f);
    EXPECT_TRUE(objectRef && componentRef && transformRef);
    Seconds(0.2f);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(transformRef);
}

TEST_F(Lifecycle, DisablingAComponentKeepsItsRoutinesButDeactivatingTheObjectStopsThem) {
    struct Ticker : Component {
        int ticks = 0;
        Routine Tick() {
            for (;;) {
                ++ticks;
                co_await NextFrame();
            }
        }
    };
    auto* o = Make("o");
    auto* t = o->AddComponent<Ticker>();
    t->StartRoutine(t->Tick());
    Frames(3);
    // The routine runs up to its first wait as soon as it starts, which is tick 1, and three
    // frames add three more.
    EXPECT_EQ(t->ticks, 4);
    t->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(t->ticks, 6);
    o->SetActive(false);
    o->SetActive(true);
    Frames(2);
    // Reactivating does not revive the routine, so the count stays at 6.
    EXPECT_EQ(t->ticks, 6);
}

TEST_F(Lifecycle, DelayedCallsSurviveStoppedRoutinesAndDieWithTheObject) {
    auto* o = Make("o");
    auto* r = o->AddComponent<Recorder>("o");
    int fired = 0;
    r->Invoke("ping", 0.1f, [&] { ++fired; });
    r->Invoke("pong", 0.1f, [&] { ++fired; });
    r->CancelInvoke("pong");
    r->StopAllRoutines();
    o->SetActive(false);
    // The delayed call outlasts both StopAllRoutines and the inactive object; only the one
    // cancelled by name is gone.
    EXPECT_TRUE(r->IsInvoking("ping"));
    EXPECT_FALSE(r->IsInvoking("pong"));
    Seconds(0.2f);
    EXPECT_EQ(fired, 1);

    o->SetActive(true);
    r->Invoke("late", 1.0f, [&] { ++fired; });
    Destroy(o);
    Seconds(2.0f);
    // The object is gone long before the 1 s delay is over, so "late" does not add to the count.
    EXPECT_EQ(fired, 1);
}

TEST_F(Lifecycle, PersistentObjectsSurviveSceneReplacement) {
    auto* keep = Make("keep");
    keep->AddComponent<Recorder>("keep");
    keep->DontDestroyOnLoad();
    Make("drop")->AddComponent<Recorder>("drop");
    Take();
    World().NewScene("Next");
    auto seen = Take();
    // The old scene is torn down inside NewScene, with no Step needed, and keep gets no hook at
    // all.
    EXPECT_EQ(seen, (V{"drop:Disable", "drop:Destroy"}));
    EXPECT_NE(World().FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(World().FindObjectOfType<Recorder>()->id, "keep");
}
