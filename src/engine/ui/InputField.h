#pragma once
// A one-line text entry. A click focuses it; while focused, the front end (or a test) feeds it
// typed text, backspaces and the end of editing. characterLimit counts UTF-8 code points (0: no
// limit); text beyond it is dropped. onValueChanged runs on every change of the text,
// onEndEdit when a focused field stops editing: EndEdit(), or a press anywhere else.
// The optional labels show the text and, while the text is empty, the placeholder.
#include <string>
#include <string_view>

#include "engine/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Label;

class InputField : public Selectable {
public:
    std::string placeholder;
    int characterLimit = 0;
    Ref<Label> textLabel;
    Ref<Label> placeholderLabel;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& Text() const { return text; }
    void SetText(std::string_view value);              // cut to the limit; notifies when it changed
    void SetTextWithoutNotify(std::string_view value);
    bool IsFocused() const { return focused; }
    void Focus();                                      // no effect unless interactable
    void EndEdit();                                    // onEndEdit when it was focused
    void Type(std::string_view utf8);                  // appends at the end, while focused
    void Backspace();                                  // removes the last code point, while focused

    static size_t CodePointCount(std::string_view utf8);

    void OnPointerClick(const PointerEvent& e) override;
    void OnEnable() override;
    void OnDisable() override;                         // stops editing quietly
    void Bind(FieldBinder& binder) override;

private:
    std::string Limited(std::string_view value) const;
    void Show();
    std::string text;
    bool focused = false;
};

}  // namespace engine::ui
