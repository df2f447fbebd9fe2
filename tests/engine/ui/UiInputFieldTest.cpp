/*
 * Drives one text field through focus, typing, the end of editing and the swap with its
 * placeholder, using simulated taps and direct calls. SetUp builds the field with a limit of five
 * code points, plus an unrelated image to press instead. Its two listeners append to changes and
 * ended, so a test that compares these lists checks the values, number and order of the events at
 * once.
 */
#include "engine/ui/InputField.h"
#include "engine/ui/UiTestWorld.h"

using namespace engine;
using namespace engine::ui;

namespace {

class UiInputField : public UiTestWorld {
protected:
    void SetUp() override {
        Screen(1000, 1000);
        auto* canvas = PixelCanvas();
        auto* box = Box("Name", canvas, {100, 100, 300, 60});
        box->AddComponent<Image>();
        auto* text = Box("Text", box, {0, 0, 300, 60})->AddComponent<Label>();
        auto* hint = Box("Hint", box, {0, 0, 300, 60})->AddComponent<Label>();
        // With both labels out of the raycast, the box's own Image is what a tap at (150, 130)
        // hits.
        text->raycastTarget = hint->raycastTarget = false;
        field = box->AddComponent<InputField>();
        field->placeholder = "Your inn's name";
        field->characterLimit = 5;
        field->textLabel = text;
        field->placeholderLabel = hint;
        // Set without notifying and before the listeners are added, so changes starts empty.
        field->SetTextWithoutNotify("");
        field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
        ImageBox("Elsewhere", canvas, {600, 600, 100, 100});
    }
    InputField* field = nullptr;
    std::vector<std::string> changes, ended;
};

}  // namespace

TEST_F(UiInputField, AClickFocusesItAndTypedTextIsCutToTheLimitInCodePoints) {
    field->Type("ab");
    EXPECT_EQ(field->Text(), "");   // not focused yet
    Tap(150, 130);
    ASSERT_TRUE(field->IsFocused());
    EXPECT_EQ(Ui().FocusedInput(), field);
    field->Type("ab");
    field->Type("ゆ湯");
    // The text already holds four code points (eight bytes in UTF-8), so only the x still fits.
    field->Type("xyz");
    EXPECT_EQ(field->Text(), "abゆ湯x");
    EXPECT_EQ(InputField::CodePointCount(field->Text()), 5u);
    field->Backspace();
    EXPECT_EQ(field->Text(), "abゆ湯");
    EXPECT_EQ(TextAt("Canvas/Name/Text"), "abゆ湯");
    EXPECT_FALSE(At<Label>("Canvas/Name/Hint")->enabled());
    EXPECT_EQ(changes, (std::vector<std::string>{"ab", "abゆ湯", "abゆ湯x", "abゆ湯"}));
}

TEST_F(UiInputField, EditingEndsOnRequestOrOnAPressElsewhere) {
    Tap(150, 130);
    field->Type("Yu");
    field->EndEdit();
    EXPECT_FALSE(field->IsFocused());
    Tap(150, 130);
    Press(150, 130);   // pressing the field itself keeps it editing
    Release(150, 130);
    EXPECT_TRUE(field->IsFocused());
    Tap(650, 650);
    EXPECT_FALSE(field->IsFocused());
    Tap(150, 130);
    EXPECT_FALSE(Tap(900, 50));   // on no widget at all
    // The text stays the same after the first edit, so EndEdit, the tap on Elsewhere and the tap
    // on empty screen each report "Yu".
    EXPECT_EQ(ended, (std::vector<std::string>{"Yu", "Yu", "Yu"}));
    EXPECT_EQ(Ui().FocusedInput(), nullptr);
}

TEST_F(UiInputField, ThePlaceholderShowsOnlyWhileTheTextIsEmpty) {
    EXPECT_TRUE(At<Label>("Canvas/Name/Hint")->enabled());
    EXPECT_EQ(TextAt("Canvas/Name/Hint"), "Your inn's name");
    field->SetText("Kiri");
    EXPECT_FALSE(At<Label>("Canvas/Name/Hint")->enabled());
    field->SetText("Kiri");   // unchanged: no event
    field->SetText("");
    EXPECT_TRUE(At<Label>("Canvas/Name/Hint")->enabled());
    EXPECT_EQ(changes, (std::vector<std::string>{"Kiri", ""}));
}

TEST_F(UiInputField, ANonInteractableOrHiddenFieldStopsEditingQuietly) {
    field->interactable = false;
    Tap(150, 130);
    EXPECT_FALSE(field->IsFocused());
    field->interactable = true;
    Tap(150, 130);
    // Deactivating the object drops the focus without an onEndEdit, unlike a press elsewhere.
    field->gameObject().SetActive(false);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(Ui().FocusedInput(), nullptr);
    EXPECT_TRUE(ended.empty());
}
