// A scene file loaded in the background: a slice of objects a frame into a scene nobody sees,
// held until its switch is allowed, then the same objects in the same order, hooked up as a whole
// load would; a broken file stops the frame with its message and leaves the active scene alone.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "TestWorld.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneFile.h"
#include "engine/SceneLoad.h"
#include "engine/TempFolder.h"

using namespace engine;

namespace {

struct Beacon : Component {
    Ref<SceneObject> target;
    bool createdWithTarget = false;
    void Bind(FieldBinder& b) override { b.Field("target", target); }
    void OnCreate() override { createdWithTarget = bool(target); }
};
ENGINE_REGISTER_COMPONENT(Beacon);

constexpr const char* Hall = R"({"objects": [
    {"name": "Lamp", "components": [{"type": "Beacon", "target": "/Gate/Post"}]},
    {"name": "Gate", "template": "Parts/Gate", "position": [1, 0, 0]},
    {"name": "Row", "children": [{"name": "A"}, {"name": "B", "children": [{"name": "B1"}]}, {"name": "C"}]},
    {"name": "Tail"}]})";

class SceneLoads : public TestWorld {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder / "resources" / "Parts");
        std::filesystem::create_directories(folder / "scenes");
        Resources::SetDataFolder(folder.Path());
        Write("resources/Parts/Gate.json", R"({"name": "Gate", "children": [{"name": "Post"}, {"name": "Sign"}]})");
        Write("scenes/Hall.json", Hall);
    }
    void Write(const std::string& rel, const std::string& text) { std::ofstream(folder / rel) << text; }
    // Every object of the active scene, depth first, with its parent's path.
    static std::vector<std::string> Paths() {
        std::vector<std::string> paths;
        std::function<void(Transform&, const std::string&)> walk = [&](Transform& t, const std::string& at) {
            const std::string path = at.empty() ? t.gameObject().name : at + "/" + t.gameObject().name;
            paths.push_back(path);
            for (int i = 0; i < t.childCount(); ++i) walk(*t.GetChild(i), path);
        };
        for (auto& root : Engine::Instance().ActiveScene().Roots()) walk(root->transform(), "");
        return paths;
    }
    TempFolder folder;
};

}  // namespace

TEST_F(SceneLoads, BuildsASliceAFrameUnseenAndSwitchesInOnlyWhenAllowed) {
    World().NewScene("Before", [](Scene& s) { s.CreateObject("Gate")->transform().SetLocalPosition({9, 9, 9}); });
    auto load = SceneFile::LoadSceneAsync("Hall", 3);
    std::vector<float> progress;
    for (int frame = 0; frame < 12; ++frame) {
        Frames(1);
        progress.push_back(load->progress());
        EXPECT_EQ(SceneNow().name, "Before") << "frame " << frame;
        EXPECT_EQ(World().FindObjectOfType<Beacon>(true), nullptr) << "built objects are nobody's yet";
    }
    // Read, then 10 objects (the template's copy counted whole) three a frame, then held at 0.9.
    const std::vector<float> expected{0, 0.27f, 0.54f, 0.81f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f};
    EXPECT_THAT(progress, testing::Pointwise(testing::FloatNear(1e-5f), expected));
    EXPECT_FALSE(load->isDone());

    load->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(load->progress(), 1);
    EXPECT_EQ(SceneNow().name, "Hall");
    auto* lamp = World().FindObjectOfType<Beacon>();
    ASSERT_NE(lamp, nullptr);
    EXPECT_TRUE(lamp->createdWithTarget);
    EXPECT_EQ(lamp->target.Get(), SceneNow().Find("Gate/Post")) << "\"/Gate/Post\" is the loaded scene's, not the one it replaced";
}

// (The shipped inn is compared the same way in tests/scenarios/BootTest.cpp.)
TEST_F(SceneLoads, MakeTheSameObjectsInTheSameOrderAsAWholeLoad) {
    SceneFile::LoadScene("Hall");
    const auto whole = Paths();
    const size_t components = World().ComponentCount();

    RestartEngine();
    SetUp();
    auto load = SceneFile::LoadSceneAsync("Hall", 1);
    load->allowSceneActivation = true;
    for (int frame = 0; frame < 100 && !load->isDone(); ++frame) Frames(1);
    ASSERT_TRUE(load->isDone());
    EXPECT_EQ(Paths(), whole);
    EXPECT_EQ(World().ComponentCount(), components);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(SceneLoads, ABrokenFileStopsTheFrameWithItsMessageAndLeavesTheActiveSceneAlone) {
    Write("scenes/Broken.json", R"({"objects": [{"name": "Fine"}, {"name": "Odd", "components": [{"type": "Nothing"}]}]})");
    World().NewScene("Before", [](Scene& s) { s.CreateObject("Kept"); });
    const size_t components = World().ComponentCount();
    auto load = SceneFile::LoadSceneAsync("Broken");
    load->allowSceneActivation = true;
    Frames(1);   // read
    try {
        Frames(1);
        ADD_FAILURE() << "no error";
    } catch (const ResourceError& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("Broken.json: object 'Odd': unknown component 'Nothing'"));
    }
    EXPECT_NE(SceneNow().Find("Kept"), nullptr);
    EXPECT_EQ(World().ComponentCount(), components) << "what was built is gone";

    RestartEngine();
    SetUp();
    load = SceneFile::LoadSceneAsync("Missing");
    try {
        Frames(1);
        ADD_FAILURE() << "no error";
    } catch (const ResourceError& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("Missing.json: no such scene"));
    }
}

TEST_F(SceneLoads, AnEngineThatEndsMidLoadTakesTheHalfBuiltSceneWithIt) {
    auto load = SceneFile::LoadSceneAsync("Hall", 2);
    Frames(3);
    EXPECT_GT(load->progress(), 0);
    RestartEngine();   // the load is still held here: its objects went with the engine
    EXPECT_FALSE(load->isDone());
}
