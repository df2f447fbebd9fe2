/*
 * Edits a UTF-8 string by whole code points. Type and Backspace build the new text and hand it to
 * SetText, which cuts it to the limit, stores it, updates the labels and only then notifies. Focus
 * is recorded both here and in UiSystem, so Focus, EndEdit and OnDisable change the two together.
 */
#include "engine/ui/InputField.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(InputField);

namespace {
// In UTF-8 each byte of a code point after its first has 10 as its top bits, so masking with 0xC0
// leaves 0x80.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

size_t InputField::CodePointCount(std::string_view s) {
    size_t n = 0;
    for (char c : s)
        if (!IsContinuation(c)) ++n;
    return n;
}

std::string InputField::Limited(std::string_view value) const {
    if (characterLimit <= 0) return std::string(value);
    // Cut before the first lead byte past the limit, so no code point is split.
    size_t points = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        if (IsContinuation(value[i])) continue;
        // With a limit of 2, "aéb" takes four bytes; at index 3 two points are already counted, so
        // the first three bytes are kept and é stays whole.
        if (points == static_cast<size_t>(characterLimit)) return std::string(value.substr(0, i));
        ++points;
    }
    return std::string(value);
}

void InputField::SetText(std::string_view value) {
    // The copy must come before text is replaced: Backspace passes a view into text itself.
    std::string next = Limited(value);
    // Typing into a full field is cut back to the same text and ends here, with no event.
    if (next == text) return;
    text = std::move(next);
    Show();
    onValueChanged.Invoke(text);
}

void InputField::SetTextWithoutNotify(std::string_view value) {
    text = Limited(value);
    Show();
}

void InputField::Focus() {
    if (focused || !IsInteractable()) return;
    focused = true;
    UiSystem::Instance().SetFocus(this);
}

void InputField::EndEdit() {
    if (!focused) return;
    // Cleared before the calls below, so an EndEdit made again from a listener returns at once and
    // onEndEdit does not repeat.
    focused = false;
    UiSystem::Instance().ClearFocus(this);
    onEndEdit.Invoke(text);
}

void InputField::Type(std::string_view utf8) {
    if (focused) SetText(text + std::string(utf8));
}

void InputField::Backspace() {
    if (!focused || text.empty()) return;
    // Steps back from the last byte to its lead byte, so a two-byte é goes in one backspace.
    size_t cut = text.size() - 1;
    while (cut > 0 && IsContinuation(text[cut])) --cut;
    SetText(std::string_view(text).substr(0, cut));
}

void InputField::Show() {
    if (Label* l = textLabel.Get()) l->text = text;
    if (Label* p = placeholderLabel.Get()) {
        p->text = placeholder;
        p->SetEnabled(text.empty());
    }
}

void InputField::OnPointerClick(const PointerEvent&) { Focus(); }

void InputField::OnEnable() { Show(); }

void InputField::OnDisable() {
    if (!focused) return;
    focused = false;
    UiSystem::Instance().ClearFocus(this);
}

void InputField::Bind(FieldBinder& b) {
    BindSelectable(b);
    std::string start = text;
    b.Field("text", start);
    b.Field("placeholder", placeholder);
    b.Field("characterLimit", characterLimit);
    if (characterLimit < 0) b.Fail("characterLimit", "expected 0 (no limit) or more");
    b.Field("textLabel", textLabel);
    b.Field("placeholderLabel", placeholderLabel);
    // Cut only now, once characterLimit has been bound. This raises no event and leaves the labels
    // alone; Show, called from OnEnable, brings them up to date.
    text = Limited(start);
}

}  // namespace engine::ui
