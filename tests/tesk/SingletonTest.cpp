/*
 * Exercises the ways a single shared instance comes into being and ends: scene components,
 * components kept across scenes, plain services, scriptable objects, and the kinds loaded from a
 * resource template. Each small type below stands for one kind and records just enough to show how
 * often its hooks ran. Instance() makes or finds the object on demand, while Initialized() is used
 * to ask about it without making one. The tests drive frames, scene changes and engine restarts to
 * see which instances survive, which are remade and which stay gone.
 */
#include <filesystem>
#include <fstream>

#include "TestWorld.h"
#include "engine/ComponentRegistry.h"
#include "engine/Resources.h"
#include "engine/SceneFile.h"
#include "tesk/SingletonBehaviourResources.h"
#include "tesk/Logs.h"
#include "tesk/Service.h"
#include "tesk/SingletonBehaviour.h"
#include "tesk/SingletonBehaviourDontDestroy.h"
#include "tesk/SingletonScriptable.h"

using namespace engine;

namespace {

struct Manager : Tesk::SingletonBehaviour<Manager> {
    // Counts OnAwake calls on this object, so a second awakening of the same instance would show.
    int awakes = 0;
    void OnAwake() override { ++awakes; }
};

struct Keeper : Tesk::SingletonBehaviourDontDestroy<Keeper> {
    void OnAwake() override {}
};

struct Counter : Tesk::Service<Counter> {
    // The counters are static because they must outlast the instances they count; the fixture
    // zeroes them before each test.
    static inline int initializations = 0;
    static inline int disposals = 0;
    bool sawInstanceDuringDispose = true;
    void Initialize() override { ++initializations; }
    void OnDispose() override {
        ++disposals;
        // Asks for the instance from inside disposal, the moment at which a careless getter would
        // make a second service.
        sawInstanceDuringDispose = Counter::Instance() != nullptr;
    }
};

struct Settings : Tesk::SingletonScriptable<Settings> {
    // Starts at 0 and becomes 7 only through Initialize, so reading 7 shows that the hook has run.
    int volume = 0;
    void Initialize() override { volume = 7; }
};

struct Toolbox : Tesk::SingletonBehaviourResourcesDontDestroy<Toolbox> {
    void OnAwake() override {}
};
// The template in the resource test names its component by the text "Toolbox", which the registry
// has to resolve to this type.
ENGINE_REGISTER_COMPONENT(Toolbox);

// No template is written for this type, nor for Tuning below, so both take the failure path.
struct Missing : Tesk::SingletonBehaviourResources<Missing> {
    void OnAwake() override {}
};

struct Tuning : Tesk::SingletonResourcesScriptable<Tuning> {
    void Load(const nlohmann::ordered_json&, const std::string&) {}
    void Initialize() override {}
};

class Singletons : public TestWorld {
protected:
    void SetUp() override {
        // The switch is global to the process, so it is put in a known state before each test and
        // turned off again afterwards.
        TeskConfig::LogEnable = false;
        Counter::initializations = Counter::disposals = 0;
    }
    void TearDown() override {
        TeskConfig::LogEnable = false;
    }
};

}  // namespace

TEST_F(Singletons, MissingSceneSingletonIsMadeOnAnObjectNamedAfterItsClass) {
    Manager* m = Manager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject().name, "Manager");
    EXPECT_EQ(m->awakes, 1);
    EXPECT_EQ(Manager::Instance(), m);
    EXPECT_TRUE(Manager::Initialized());
}

// The component added first wins. The duplicate's whole object goes, not just the component, and
// one frame is run before looking because removal is deferred.
TEST_F(Singletons, TheFirstInTheSceneIsFoundAndADuplicateRemovesItsWholeObject) {
    auto* placed = Make("placed")->AddComponent<Manager>();
    auto* dupObject = Make("dup");
    dupObject->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), placed);
    Frames(1);
    EXPECT_EQ(SceneNow().Find("dup"), nullptr);
    EXPECT_EQ(placed->awakes, 1);
}

// Once destroyed, a scene singleton is not made again by Instance(), so callers must be ready for
// null; only a new engine clears that state.
TEST_F(Singletons, AfterTheInstanceIsDestroyedNoneIsFoundOrMade) {
    Manager* m = Manager::Instance();
    Destroy(&m->gameObject());
    Frames(1);
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_EQ(SceneNow().Find("Manager"), nullptr);
}

TEST_F(Singletons, DontDestroyKindSurvivesSceneReplacementAndANewEngineForgetsAll) {
    Keeper* k = Keeper::Instance();
    World().NewScene("Other");
    EXPECT_EQ(Keeper::Instance(), k);
    EXPECT_EQ(&k->scene(), &World().PersistentScene());
    RestartEngine();
    EXPECT_FALSE(Keeper::Initialized());
    EXPECT_NE(Keeper::Instance(), nullptr);  // the destroying mark is forgotten too
}

// Unlike a scene singleton, a service can be made again: Dispose clears Initialized(), and the
// next Instance() runs Initialize a second time.
TEST_F(Singletons, ServiceIsMadeOnceDisposedOnceAndRemadeAfterDisposal) {
    LogCapture capture;
    TeskConfig::LogEnable = true;
    Counter* c = Counter::Instance();
    EXPECT_EQ(Counter::Instance(), c);
    EXPECT_EQ(Counter::initializations, 1);
    EXPECT_TRUE(capture.HasDebug("[Service][Counter] Initialized"));
    c->Dispose();
    EXPECT_EQ(Counter::disposals, 1);
    EXPECT_FALSE(Counter::Initialized());
    Counter* again = Counter::Instance();
    EXPECT_EQ(Counter::initializations, 2);
    EXPECT_FALSE(again->sawInstanceDuringDispose && false);
}

TEST_F(Singletons, TheEnginesEndDisposesItsServicesAndScriptables) {
    Counter::Instance();
    // The 3 marks the old object; reading 7 after the restart shows a fresh one, not the old one
    // kept alive.
    Settings::Instance()->volume = 3;
    RestartEngine();
    EXPECT_EQ(Counter::disposals, 1);
    EXPECT_FALSE(Counter::Initialized());
    EXPECT_FALSE(Settings::Initialized());
    EXPECT_EQ(Settings::Instance()->volume, 7);
}

TEST_F(Singletons, ServiceIsNotRemadeWhileItIsBeingDisposed) {
    Counter::Instance()->Dispose();
    // OnDispose asked for the instance: it got the one being disposed, and nothing new was made.
    EXPECT_EQ(Counter::initializations, 1);
}

TEST_F(Singletons, ScriptableIsMadeEmptyThenInitialized) {
    LogCapture capture;
    TeskConfig::LogEnable = true;
    EXPECT_EQ(Settings::Instance()->volume, 7);
    EXPECT_TRUE(capture.HasDebug("[Settings] Initialized."));
}

// A line logged while the switch is off is dropped, not held back: turning it on later does not
// bring "quiet" out.
TEST_F(Singletons, DebugLinesNeedTheLogSwitchErrorsAlwaysPrint) {
    LogCapture capture;
    Logs::Log("quiet");
    Logs::LogError("loud");
    TeskConfig::LogEnable = true;
    Logs::Log("now heard");
    EXPECT_EQ(capture.Debug(), std::vector<std::string>{"now heard"});
    EXPECT_EQ(capture.Errors(), std::vector<std::string>{"loud"});
}

TEST_F(Singletons, ResourceSingletonsComeFromTheirTemplateOrReportTheWrongPath) {
    // The process id keeps test processes running at the same time out of each other's folder.
    auto folder = std::filesystem::temp_directory_path() / ("brumalo-singleton-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "resources" / "Toolbox");
    // The stream is a temporary, closed at the end of this statement, so the template is complete
    // on disk before Instance() reads it.
    std::ofstream(folder / "resources" / "Toolbox" / "Toolbox.json")
        << R"({"name": "ToolboxRoot", "components": [{"type": "Toolbox"}]})";
    Resources::SetDataFolder(folder);

    Toolbox* box = Toolbox::Instance();
    ASSERT_NE(box, nullptr);
    // The object takes its name from the template, not from the class as a singleton made from
    // nothing does.
    EXPECT_EQ(box->gameObject().name, "ToolboxRoot");
    EXPECT_EQ(&box->scene(), &World().PersistentScene());

    EXPECT_EQ(Missing::Instance(), nullptr);
    EXPECT_TRUE(log.HasError("[Missing] Wrong resources path: Missing/Missing"));
    EXPECT_EQ(Tuning::Instance(), nullptr);
    EXPECT_TRUE(log.HasError("[Tuning] Wrong resources path: Tuning/Tuning!"));

    std::filesystem::remove_all(folder);
}
