/*
 * Builds scenes from short JSON texts and checks the objects, components and references that come
 * out, or the error text when the input is wrong. Build parses a text under the name Test.json, so
 * errors in it carry that name, while templates, layer lists and named scenes are read from files
 * the fixture writes into a temporary data folder. Portal is the component most texts use, as it
 * has plain fields and references of several kinds. Tests that need an empty world midway call
 * RestartEngine and then SetUp, which prepares the folder again.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "TestWorld.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/Physics.h"
#include "engine/SceneFile.h"
#include "engine/Shape.h"

using namespace engine;
using Json = nlohmann::ordered_json;

namespace {

// A component with a number, a text, references to an object and a component, and a list of
// references, so one type covers the kinds of field the scene texts set.
struct Portal : Component {
    int width = 1;
    std::string label;
    Ref<SceneObject> frame;
    Ref<Shape> look;
    std::vector<Ref<Transform>> hinges;
    // Set by OnCreate, which can run only once, to keep what the references looked like at that
    // moment. Looking at them after the build would not show whether they were there in time.
    bool createdWithRefs = false;
    // The names given here are the keys allowed in the JSON. A key that is not bound, such as
    // "widht", ends in an "unknown field" error, and a key left out keeps the member's initial
    // value, as width stays 1.
    void Bind(FieldBinder& b) override {
        b.Field("width", width);
        b.Field("label", label);
        b.Field("frame", frame);
        b.Field("look", look);
        b.Field("hinges", hinges);
    }
    void OnCreate() override { createdWithRefs = bool(frame) || bool(look); }
};
// Makes the type known by name, so that "type": "Portal" in a scene text finds it. An unregistered
// name such as "Nope" is an unknown component.
ENGINE_REGISTER_COMPONENT(Portal);

// Keeps a data folder of its own, with the process id in its name so that test runs side by side
// do not share files.
class SceneFiles : public TestWorld {
protected:
    std::filesystem::path folder;
    // Tests also call this by hand after RestartEngine. That works on a folder already filled:
    // existing directories are accepted and the Gate file is written again with the same text.
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("brumalo-scenefile-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "resources" / "Parts");
        std::filesystem::create_directories(folder / "scenes");
        Resources::SetDataFolder(folder);
        // Paths inside a template start at its own root: "." is the Gate object itself and "Post"
        // its child. Each placed copy therefore refers to its own parts.
        Write("resources/Parts/Gate.json", R"({"name": "Gate", "components": [{"type": "Portal", "frame": ".", "look": "Post"}],
            "children": [{"name": "Post", "components": [{"type": "Shape", "kind": "cylinder"}]}]})");
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // Does not make folders, so a test that writes elsewhere creates them first. The stream is a
    // temporary that closes at the end of the statement, so the file is complete before anything
    // reads it.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(folder / rel) << text; }
    void Build(const std::string& text) { SceneFile::Build(SceneNow(), Json::parse(text), "Test.json"); }
    // Gives the message of the ResourceError, or an empty string if the text built. Any other
    // exception goes through and fails the test.
    std::string BuildError(const std::string& text) {
        try {
            Build(text);
        } catch (const ResourceError& e) {
            return e.what();
        }
        return "";
    }
};

}  // namespace

TEST_F(SceneFiles, BuildsObjectsFieldsAndReferencesBeforeAnyHookRuns) {
    // Portal refers to Hall/Frame, which comes later in the text as a child of its own object.
    // References can therefore be resolved only once all objects exist, and still before OnCreate
    // runs.
    Build(R"({"objects": [
        {"name": "Hall", "tag": "Wall", "layer": 3, "position": [1, 2, 3], "rotation": [0, 90, 0],
         "components": [{"type": "Portal", "width": 4, "label": "east", "frame": "Hall/Frame", "look": "Hall/Frame",
                         "hinges": ["Hall/Frame", "Hall"]}],
         "children": [{"name": "Frame", "active": false, "components": [{"type": "Shape", "size": [2, 3, 0.2],
                         "color": "#ff8000", "obstacle": true}]}]}]})");
    SceneObject* hall = SceneNow().Find("Hall");
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->tag, "Wall");
    EXPECT_EQ(hall->layer, 3);
    // The angle goes through a rotation and back, so it is compared with a tolerance.
    EXPECT_NEAR(hall->transform().eulerAngles().y, 90, 1e-3);
    auto* portal = hall->GetComponent<Portal>();
    EXPECT_EQ(portal->width, 4);
    EXPECT_EQ(portal->label, "east");
    EXPECT_TRUE(portal->createdWithRefs);
    EXPECT_EQ(portal->frame.Get(), SceneNow().Find("Hall/Frame"));
    ASSERT_TRUE(portal->look);
    EXPECT_TRUE(portal->look->obstacle);
    // The green part of #ff8000 is hex 80, which is 128, so the channel is 128 / 255, about 0.502.
    EXPECT_FLOAT_EQ(portal->look->color.g, 128 / 255.0f);
    ASSERT_EQ(portal->hinges.size(), 2u);
    // One name serves different types: "Hall" in a list of transforms gives the transform of that
    // object, while "Hall/Frame" in "look" gives the Shape on it.
    EXPECT_EQ(portal->hinges[1].Get(), &hall->transform());
    // Find reaches inactive objects too; otherwise this line would have no object to ask.
    EXPECT_FALSE(SceneNow().Find("Hall/Frame")->activeSelf());
}

TEST_F(SceneFiles, TemplateInstancesTakeANamePoseAndOverrides) {
    // An override's key is the path below the template's root and then the component: "Portal"
    // sits on the root, "Post/Shape" on the child. Fields not overridden keep what the template
    // wrote, as "look" does.
    Build(R"({"objects": [{"name": "Yard"},
        {"template": "Parts/Gate", "name": "NorthGate", "position": [0, 0, 9],
         "overrides": {"Portal": {"width": 7, "frame": "Yard"}, "Post/Shape": {"size": [1, 4, 1]}}}]})");
    SceneObject* gate = SceneNow().Find("NorthGate");
    ASSERT_NE(gate, nullptr);
    auto* portal = gate->GetComponent<Portal>();
    EXPECT_EQ(portal->width, 7);
    EXPECT_EQ(portal->frame.Get(), SceneNow().Find("Yard"));           // the override's path is the scene's
    EXPECT_EQ(portal->look.Get(), SceneNow().Find("NorthGate/Post")->GetComponent<Shape>());  // the template's own
    EXPECT_FLOAT_EQ(SceneNow().Find("NorthGate/Post")->GetComponent<Shape>()->size.y, 4);
    EXPECT_FLOAT_EQ(gate->transform().position().z, 9);

    // Yard stands at the origin, so x is 5 whether the position is read as local or as world.
    auto* copy = SceneFile::InstantiateTemplate("Parts/Gate", &SceneNow().Find("Yard")->transform(), {5, 0, 0}, {});
    ASSERT_NE(copy, nullptr);
    // The "." of this copy is the copy itself, not NorthGate, which was made from the same
    // template.
    EXPECT_EQ(copy->GetComponent<Portal>()->frame.Get(), copy);
    EXPECT_FLOAT_EQ(copy->transform().position().x, 5);
    // A template that does not exist answers null, while one that exists but is broken throws, as
    // the next test shows.
    EXPECT_EQ(SceneFile::InstantiateTemplate("Parts/Missing", nullptr), nullptr);
}

TEST_F(SceneFiles, APlacedCopyLeavesTheCachedTemplateAsReadAndItsErrorsNameTheTemplatesFile) {
    auto* placed = SceneFile::InstantiateTemplate("Parts/Gate", nullptr, {5, 0, 0}, Quaternion::Euler(0, 90, 0));
    ASSERT_NE(placed, nullptr);
    EXPECT_FLOAT_EQ(placed->transform().position().x, 5);
    EXPECT_NEAR(placed->transform().eulerAngles().y, 90, 1e-3);
    // Placed after a copy with a pose. If that pose had been written into the cached document,
    // this one would stand at x = 5.
    auto* plain = SceneFile::InstantiateTemplate("Parts/Gate", nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_FLOAT_EQ(plain->transform().position().x, 0);
    std::vector<std::string> cached;
    for (auto& [path, doc] : World().resources().templates) cached.push_back(path);
    // Two placements share one cached document, listed under the name it was asked for.
    EXPECT_EQ(cached, std::vector<std::string>{"Parts/Gate"});

    // A template that only places another: the pose asked for wins over the one it writes, at
    // the copy's root and nowhere below it.
    Write("resources/Parts/FarGate.json", R"({"template": "Parts/Gate", "position": [0, 0, 30], "rotation": [0, 45, 0]})");
    // FarGate writes z = 30 and 45 degrees; the call asks for z = 3 and 90 degrees and gets them.
    // The poses replace each other and are not added, which would give 33 and 135.
    auto* far = SceneFile::InstantiateTemplate("Parts/FarGate", nullptr, {2, 0, 3}, Quaternion::Euler(0, 90, 0));
    ASSERT_NE(far, nullptr);
    EXPECT_FLOAT_EQ(far->transform().position().x, 2);
    EXPECT_FLOAT_EQ(far->transform().position().z, 3);
    EXPECT_NEAR(far->transform().eulerAngles().y, 90, 1e-3);
    auto* again = SceneFile::InstantiateTemplate("Parts/FarGate", nullptr);
    ASSERT_NE(again, nullptr);
    // Without a pose the template's own z of 30 is back, so the copy before did not change the
    // cached document.
    EXPECT_FLOAT_EQ(again->transform().position().z, 30);

    Write("resources/Parts/Broken.json", R"({"name": "Broken", "components": [{"type": "Portal", "width": "wide"}]})");
    try {
        SceneFile::InstantiateTemplate("Parts/Broken", nullptr, {1, 0, 0}, {});
        FAIL() << "a broken template was placed";
    } catch (const ResourceError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("Parts/Broken.json: object 'Broken', component 'Portal', field 'width'"), std::string::npos)
            << message;
    }
    // The error struck while the template was being placed, yet no half-made object stays in the
    // scene.
    EXPECT_EQ(SceneNow().Find("Broken"), nullptr);
}

TEST_F(SceneFiles, BrokenFilesNameFileObjectAndFieldAndLeaveNothingBehind) {
    // A scene text and a part of the message it must cause. Where the part begins later than the
    // file name, only the object and field are checked.
    struct Case {
        const char* doc;
        const char* message;
    };
    // The large numbers sit just past a type: 3000000000 is over the int32 limit of 2147483647,
    // and 1e39 is over the largest float, about 3.4e38. The 20-digit width does not fit 64 bits
    // either, so it is read as a floating-point number and shown as 1e+20.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "Test.json: object 'A': unknown component 'Nope'"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Portal", "frame": "A/C"}]}]}]})",
         "Test.json: object 'A/B', component 'Portal', field 'frame': missing reference 'A/C'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Portal", "widht": 2}]}]})",
         "Test.json: object 'A', component 'Portal', field 'widht': unknown field"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Portal", "width": "wide"}]}]})",
         "Test.json: object 'A', component 'Portal', field 'width': expected a whole number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Portal", "look": "A"}]}]})",
         "field 'look': reference 'A': 'A' has no Shape"},
        {R"({"objects": [{"template": "Parts/Gate", "name": "G", "overrides": {"Portal": {"colour": 1}}}]})",
         "Test.json: object 'G', component 'Portal', field 'colour': unknown field"},
        {R"({"objects": [{"template": "Parts/Gate", "name": "G", "overrides": {"Post/Portal": {}}}]})",
         "override 'Post/Portal': no component 'Portal'"},
        {R"({"objects": [{"template": "Parts/Nope", "name": "G"}]})", "object 'G': field 'template': no template"},
        {R"({"objects": [{"name": "A", "speed": 3}]})", "object 'A': field 'speed': unknown field"},
        {R"({"objects": [{"name": "A", "layer": "Guests"}]})", "object 'A': field 'layer': 'Guests' is not a layer of"},
        {R"({"objects": [{"name": "A", "layer": 32}]})", "object 'A': field 'layer': expected a layer name or a number from 0 to 31"},
        // Numbers that do not fit their field are errors, not wrapped or infinite values.
        {R"({"objects": [{"name": "A", "layer": 3000000000}]})",
         "Test.json: object 'A': field 'layer': expected a layer name or a number from 0 to 31"},
        {R"({"objects": [{"name": "A", "position": [0, 1e39, 0]}]})",
         "Test.json: object 'A': field 'position': [1]: 1e+39 is too large for a float"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Portal", "width": 99999999999999999999}]}]})",
         "component 'Portal', field 'width': 1e+20 is too large for an int32"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Shape", "size": [1, -1e39, 1]}]}]})",
         "component 'Shape', field 'size': [1]: -1e+39 is too small for a float"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Portal", "width": 2.5}]}]})",
         "component 'Portal', field 'width': expected a whole number"},
        // Found by fuzzing: a name with a control character kept the message from being one line.
        {R"({"objects": [{"name": "A", "childr\n": []}]})", "Test.json: object 'A': field 'childr\\n': unknown field"},
        {R"({"objects": [{"name": "A\u001b[2J", "tag": 1}]})", "object 'A\\x1b[2J': field 'tag': expected a text"},
    };
    // BuildError runs again for each check, so a case is built more than once in the same world.
    // That works only because a failed build leaves nothing behind.
    for (auto& c : cases) {
        SCOPED_TRACE(c.doc);
        EXPECT_NE(BuildError(c.doc).find(c.message), std::string::npos) << BuildError(c.doc);
        // Even a name with a line break or an escape character must come out as one printable
        // line, so the log stays readable.
        EXPECT_EQ(BuildError(c.doc).find('\n'), std::string::npos);
        EXPECT_TRUE(SceneNow().Roots().empty());
        EXPECT_EQ(World().ComponentCount(), 0u);
    }
}

// The project's layer list names the layers objects take; a broken list names its fault.
TEST_F(SceneFiles, ObjectsTakeLayersByTheNamesInTheProjectsLayerList) {
    std::filesystem::create_directories(folder / "resources" / "Physics");
    Write("resources/Physics/Layers.json",
          R"({"layers": ["Default", "Staff", "Guest"], "apart": [{"between": ["Guest", "Guest"], "why": "t"}]})");
    // The list is read here, after the file was written, and before Build, which needs the names
    // to turn "Guest" into a number.
    Physics::Instance().LoadLayers();
    Build(R"({"objects": [{"name": "A", "layer": "Guest"}, {"name": "B", "layer": 1}]})");
    // A layer's number is its place in the list, counted from 0: Default 0, Staff 1, Guest 2. A
    // number in the scene text is taken as it is.
    EXPECT_EQ(SceneNow().Find("A")->layer, 2);
    EXPECT_EQ(SceneNow().Find("B")->layer, 1);
    // A layer can be kept apart from itself: "between" names Guest twice, so two guests do not
    // meet, while Staff and Guest still do.
    EXPECT_FALSE(Physics::Instance().Layers().Meets(2, 2));
    EXPECT_TRUE(Physics::Instance().Layers().Meets(1, 2));

    const std::pair<const char*, const char*> broken[] = {
        {R"({"layers": []})", "field 'layers': expected a list of 1 to 32 names"},
        {R"({"layers": ["Default", "Default"]})", "field 'layers': 'Default' is named twice"},
        {R"({"layers": ["Default"], "apart": [{"between": ["Default", "Ghost"]}]})", "field 'apart[0].between': '\"Ghost\"' is not a layer"},
        {R"({"layers": ["Default"], "keep": []})", "unknown field 'keep'"},
    };
    // Each text overwrites the same file and is loaded again, so LoadLayers must read the disk on
    // every call and not reuse an earlier result.
    for (auto& [doc, message] : broken) {
        SCOPED_TRACE(doc);
        Write("resources/Physics/Layers.json", doc);
        try {
            Physics::Instance().LoadLayers();
            ADD_FAILURE() << "no error";
        } catch (const ResourceError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("Layers.json: "), std::string::npos) << what;
            EXPECT_NE(what.find(message), std::string::npos) << what;
        }
    }
}

TEST_F(SceneFiles, LoadSceneReplacesTheActiveSceneFromTheScenesFolder) {
    Write("scenes/Small.json", R"({"name": "Small", "objects": [{"name": "Floor", "components": [{"type": "Shape", "walkable": true}]}]})");
    Make("old");
    // The scene is asked for by bare name; the scenes folder and the .json ending are added by the
    // loader.
    SceneFile::LoadScene("Small");
    EXPECT_EQ(SceneNow().name, "Small");
    EXPECT_EQ(SceneNow().Find("old"), nullptr);
    EXPECT_TRUE(SceneNow().Find("Floor")->GetComponent<Shape>()->walkable);
    EXPECT_THROW(SceneFile::LoadScene("Absent"), ResourceError);
}

// Deep or self-placing input ends in one error naming the file and the limit, not a stack overflow.
TEST_F(SceneFiles, NestingStopsAtTheDepthLimitWithTheFileNamed) {
    // Gives a text with that many levels of objects: levels - 1 wrappers called "n" and one "leaf"
    // inside them. nested(3) makes n/n/leaf. The second loop closes exactly what the first one
    // opened.
    auto nested = [](int levels) {
        std::string doc = R"({"objects": [)";
        for (int i = 1; i < levels; ++i) doc += R"({"name": "n", "children": [)";
        doc += R"({"name": "leaf"})";
        for (int i = 1; i < levels; ++i) doc += "]}";
        return doc + "]}";
    };
    Build(nested(SceneFile::MaxDepth));
    std::string deepest;
    // The path has MaxDepth - 1 wrappers before the leaf, matching the text built above.
    for (int i = 1; i < SceneFile::MaxDepth; ++i) deepest += "n/";
    EXPECT_NE(SceneNow().Find(deepest + "leaf"), nullptr) << "the limit itself still loads";
    // The nest of objects from the first half has to go, because the cases below expect a scene
    // without roots.
    RestartEngine();
    SetUp();

    Write("resources/Parts/Self.json", R"({"name": "Self", "children": [{"template": "Parts/Self"}]})");
    Write("resources/Parts/Ping.json", R"({"name": "Ping", "children": [{"template": "Parts/Pong"}]})");
    Write("resources/Parts/Pong.json", R"({"template": "Parts/Ping"})");  // a placement as a template's root
    // The expected file is the one whose object went past the limit: the scene text for plain
    // children, the template's own file when templates place each other.
    struct Case {
        const char* name;
        std::string doc;
        std::string file;
    };
    const Case cases[] = {
        {"children", nested(SceneFile::MaxDepth + 1), "Test.json"},
        {"a template placing itself", R"({"objects": [{"template": "Parts/Self"}]})", (folder / "resources/Parts/Self.json").string()},
        {"two templates placing each other", R"({"objects": [{"template": "Parts/Ping"}]})",
         (folder / "resources/Parts/Ping.json").string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto error = BuildError(c.doc);
        // rfind with position 0 can match only at the start, so the message must begin with the
        // file's name.
        EXPECT_EQ(error.rfind(c.file + ": object '", 0), 0u) << error;
        // The 64 is written out here, while the nested texts are made from MaxDepth, so a new
        // limit means looking at this line too.
        EXPECT_NE(error.find("nested deeper than 64 levels of objects and templates"), std::string::npos) << error;
        EXPECT_TRUE(SceneNow().Roots().empty());
        EXPECT_EQ(World().ComponentCount(), 0u);
    }

    // Far deeper text is stopped while it is read, before any tree is built.
    Write("scenes/Deep.json", nested(10000));
    try {
        SceneFile::LoadScene("Deep");
        ADD_FAILURE() << "a 10000-deep scene loaded";
    } catch (const ResourceError& e) {
        EXPECT_THAT(e.what(), testing::StartsWith((folder / "scenes/Deep.json").string() + ": not valid JSON: line 1, column "));
        EXPECT_THAT(e.what(), testing::EndsWith(": nested deeper than 256 levels"));
    }
}

TEST_F(SceneFiles, ATemplateInstanceTakesExtraComponentsOfItsOwn) {
    // "overrides" and "components" stand side by side in Locked: the override goes to the Portal
    // the template brought, and the component list adds a second one with a label of its own.
    Build(R"({"objects": [{"name": "Yard"},
        {"template": "Parts/Gate", "name": "Plain"},
        {"template": "Parts/Gate", "name": "Locked", "overrides": {"Portal": {"width": 2}},
         "components": [{"type": "Portal", "label": "latch", "frame": "Yard", "look": "Locked/Post", "enabled": false}]}]})");
    auto portals = SceneNow().Find("Locked")->GetComponents<Portal>();
    // The order is fixed: the template's own component first, the added one after it.
    ASSERT_EQ(portals.size(), 2u);
    EXPECT_EQ(portals[0]->width, 2);                                   // the override reaches the template's own
    // The template's "." still means the placed copy, while paths in the added component start at
    // the scene.
    EXPECT_EQ(portals[0]->frame.Get(), SceneNow().Find("Locked"));
    EXPECT_EQ(portals[1]->label, "latch");
    EXPECT_EQ(portals[1]->frame.Get(), SceneNow().Find("Yard"));       // paths are the placing file's
    EXPECT_EQ(portals[1]->look.Get(), SceneNow().Find("Locked/Post")->GetComponent<Shape>());
    EXPECT_FALSE(portals[1]->enabled());
    // Plain was made from the same template and has just the one Portal. An added component
    // written into the shared document would show its label here.
    EXPECT_EQ(SceneNow().Find("Plain")->GetComponents<Portal>().back()->label, "");   // other copies stay as authored

    RestartEngine();
    SetUp();
    // The unknown type is reported under the name the placement gives, G, not under the template's
    // own name, Gate.
    std::string error = BuildError(R"({"objects": [{"template": "Parts/Gate", "name": "G", "components": [{"type": "Gizmo"}]}]})");
    EXPECT_NE(error.find("object 'G': unknown component 'Gizmo'"), std::string::npos) << error;
}

TEST_F(SceneFiles, AnyComponentCanBeAuthoredSwitchedOff) {
    // An empty error means the text must build and "enabled" is compared. With an error text, the
    // comparison of "enabled" is not reached.
    struct Case {
        const char* doc;
        bool enabled;
        const char* error;
    };
    // The key "enabled" works although Portal does not bind it. It takes only true or false: the
    // number 0 is an error and not read as false.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Portal", "enabled": false}]}]})", false, ""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Portal"}]}]})", true, ""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Portal", "enabled": 0}]}]})", true,
         "component 'Portal', field 'enabled': expected true or false"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.doc);
        // A new engine for each case, or the "A" of the case before would still be in the scene
        // and Find could return it.
        RestartEngine();
        SetUp();
        std::string error = BuildError(c.doc);
        if (*c.error) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            continue;
        }
        ASSERT_EQ(error, "");
        auto* portal = SceneNow().Find("A")->GetComponent<Portal>();
        EXPECT_EQ(portal->enabled(), c.enabled);
        // Being switched off does not hold back creation: the component has been created in both
        // cases.
        EXPECT_EQ(portal->HasCreated(), true);
        // The object itself is active, so this answer follows the component's own switch alone.
        EXPECT_EQ(portal->IsActiveAndEnabled(), c.enabled);
    }
}
