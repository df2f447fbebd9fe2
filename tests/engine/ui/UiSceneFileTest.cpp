/*
 * Builds widget trees from JSON text and checks that the fields reach the components, or that bad
 * values are refused with a helpful message. The first test loads a whole shop screen and checks
 * both stored fields and their effects, such as laid-out rectangles, combined alpha and shortened
 * text. The second feeds small faulty documents through BuildError, which turns the loader's
 * exception into a string to search. Both go through Build, so they share the same parsing path
 * into the current scene.
 */
#include "engine/SceneFile.h"
#include "engine/ui/InputField.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestWorld.h"

using namespace engine;
using namespace engine::ui;
using Json = nlohmann::ordered_json;

namespace {

class UiSceneFile : public UiTestWorld {
protected:
    // The document comes from text; "Ui.json" is the source name that error messages begin with.
    void Build(const std::string& text) { SceneFile::Build(SceneNow(), Json::parse(text), "Ui.json"); }
    // Returns an empty string when the build succeeds, which then fails the caller's search for a
    // message. Exceptions of other types are not caught here and fail the test.
    std::string BuildError(const std::string& text) {
        try {
            Build(text);
        } catch (const ResourceError& e) {
            return e.what();
        }
        return "";
    }
};

// References are full paths from the root. The toggle's checkmark and the field's textLabel name
// children that appear later in the text, so they can be bound only once those objects exist.
constexpr const char* Shop = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 1,
                                     "sortingOrder": 2}],
   "children": [
    {"name": "Safe", "components": [{"type": "RectTransform"}, {"type": "SafeArea"}],
     "children": [
      {"name": "Shop", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                      {"type": "CanvasGroup", "alpha": 0.5, "interactable": true},
                                      {"type": "Image", "sprite": "panel_bg", "color": "#20304080"}],
       "children": [
        {"name": "Title", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                          "sizeDelta": [0, 200]},
                                         {"type": "Label", "text": "Shop", "fontSize": 64, "alignment": "upperCenter",
                                          "outlineWidth": 2, "raycastTarget": false}]},
        {"name": "Buy", "components": [{"type": "RectTransform", "sizeDelta": [400, 160], "anchoredPosition": [0, -300]},
                                       {"type": "Image", "sprite": "btn_green"},
                                       {"type": "Button", "interactable": false}]},
        {"name": "Music", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Image"},
                                         {"type": "Toggle", "isOn": true, "checkmark": "Canvas/Safe/Shop/Music/Mark"}],
         "children": [{"name": "Mark", "components": [{"type": "Image", "enabled": false, "raycastTarget": false}]}]},
        {"name": "Bar", "components": [{"type": "Image", "imageType": "filled"}]},
        {"name": "Name", "components": [{"type": "Image"},
                                        {"type": "InputField", "text": "Kirigaya Onsen", "characterLimit": 8,
                                         "placeholder": "Name", "textLabel": "Canvas/Safe/Shop/Name/Text"}],
         "children": [{"name": "Text", "components": [{"type": "Label"}]}]},
        {"name": "List", "components": [{"type": "RectTransform", "sizeDelta": [600, 400]},
                                        {"type": "ScrollList", "content": "Canvas/Safe/Shop/List/Content",
                                         "cellSize": [200, 100], "spacing": [0, 20], "columns": 3}],
         "children": [{"name": "Content", "components": [{"type": "RectTransform"}],
                       "children": [{"name": "A", "components": [{"type": "Image"}]},
                                    {"name": "B", "components": [{"type": "Image"}]}]}]}
       ]}]}]}]})";

}  // namespace

TEST_F(UiSceneFile, ATreeLoadsWithEveryFieldBound) {
    Screen(1080, 2340);
    Platform::SetSafeArea({0, 60, 1080, 2220});
    Build(Shop);

    auto* canvas = At<Canvas>("Canvas");
    EXPECT_EQ(canvas->sortingOrder, 2);
    // Match 1 uses the height alone: 2340 / 1920 = 1.21875 pixels per unit. The sizes below are
    // scaled by this factor.
    EXPECT_NEAR(canvas->ScreenScaleFactor(), 2340 / 1920.0f, 1e-5);
    ExpectRect(RectAt("Canvas/Safe/Shop"), {0, 60, 1080, 2220});
    Rect title = RectAt("Canvas/Safe/Shop/Title");
    // The title hangs from the top of the safe area, at 60 + 2220 = 2280 pixels, and not from the
    // top of the screen at 2340. Its 200 units become 243.75 pixels.
    EXPECT_NEAR(title.yMax(), 2280, 0.01);
    EXPECT_NEAR(title.height, 200 * 2340 / 1920.0f, 0.01);

    auto* label = At<Label>("Canvas/Safe/Shop/Title");
    EXPECT_EQ(label->text, "Shop");
    EXPECT_EQ(label->alignment, TextAlignment::UpperCenter);
    EXPECT_TRUE(label->HasOutline());
    EXPECT_FALSE(label->raycastTarget);
    EXPECT_EQ(At<Image>("Canvas/Safe/Shop")->sprite, "panel_bg");
    // The last two hex digits of the colour, 80, are an alpha of 128 out of 255, and the group's
    // 0.5 halves it to about 0.251.
    EXPECT_NEAR(AlphaAt("Canvas/Safe/Shop"), 0.5f * 128 / 255.0f, 1e-5);
    EXPECT_FALSE(At<Button>("Canvas/Safe/Shop/Buy")->interactable);
    EXPECT_TRUE(At<Toggle>("Canvas/Safe/Shop/Music")->IsOn());
    EXPECT_TRUE(At<Image>("Canvas/Safe/Shop/Music/Mark")->enabled());   // the toggle shows it, being on
    EXPECT_EQ(At<Image>("Canvas/Safe/Shop/Bar")->type, ImageType::Filled);
    // "Kirigaya" is exactly the eight code points allowed. The document gives the text before the
    // limit, so the cut must not depend on the order of the fields.
    EXPECT_EQ(TextAt("Canvas/Safe/Shop/Name/Text"), "Kirigaya");
    // The cells are the children of Content, here A and B.
    EXPECT_EQ(At<ScrollList>("Canvas/Safe/Shop/List")->CellCount(), 2);
    Rect list = RectAt("Canvas/Safe/Shop/List");
    Rect b = RectAt("Canvas/Safe/Shop/List/Content/B");
    // B sits in the second of three columns, one cell of 200 units to the right with no column
    // spacing, which makes 243.75 pixels. The spacing of 20 applies between rows, and B is in the
    // first row, so its top meets the list's top.
    EXPECT_NEAR(b.x - list.x, 200 * 2340 / 1920.0f, 0.01);
    EXPECT_NEAR(b.yMax(), list.yMax(), 0.01);
}

TEST_F(UiSceneFile, BadValuesNameTheFieldAndTheChoices) {
    struct Case {
        const char* doc;
        const char* message;
    };
    // The first case checks the full message, with file, object, component and field; the others
    // check only the part from the field on. In the last one the reference does find the object T,
    // but T carries no Graphic, so the message is about the missing component.
    const Case cases[] = {
        {R"({"objects": [{"name": "C", "components": [{"type": "Canvas", "renderMode": "overlay"}]}]})",
         "Ui.json: object 'C', component 'Canvas', field 'renderMode': expected one of screenSpace, worldSpace"},
        {R"({"objects": [{"name": "C", "components": [{"type": "Canvas", "matchWidthOrHeight": 2}]}]})",
         "field 'matchWidthOrHeight': expected a number in 0..1"},
        {R"({"objects": [{"name": "I", "components": [{"type": "Image", "fillMethod": "radial90"}]}]})",
         "field 'fillMethod': expected one of horizontal, vertical, radial360"},
        {R"({"objects": [{"name": "L", "components": [{"type": "ScrollList", "columns": 0}]}]})",
         "field 'columns': expected at least 1"},
        {R"({"objects": [{"name": "R", "components": [{"type": "RectTransform", "anchorMin": [0]}]}]})",
         "field 'anchorMin': expected an array of 2 numbers"},
        {R"({"objects": [{"name": "T", "components": [{"type": "Toggle", "checkmark": "T"}]}]})",
         "field 'checkmark': reference 'T': 'T' has no Graphic"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.doc);
        std::string error = BuildError(c.doc);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // A refused document must leave no objects behind, not even those made before the faulty
        // field was read. The loop relies on this too, since the scene is not reset between cases.
        EXPECT_TRUE(SceneNow().Roots().empty());
    }
}
