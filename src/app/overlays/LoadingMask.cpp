/*
 * Keeps the cover up for as long as the list of owners is not empty. Showing, hiding, acquiring
 * and releasing edit that list and end in Refresh, the one place that switches the cover on or
 * off.
 */
#include "app/overlays/LoadingMask.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"

namespace Tesk {

ENGINE_REGISTER_COMPONENT(LoadingMask);

void LoadingMask::Show() {
    // Plain callers are not counted: a second Show adds no entry, so one Hide undoes any number of
    // them.
    auto held = std::find_if(owners.begin(), owners.end(), [](const Owner& o) { return o.token == PlainOwner; });
    if (held == owners.end()) owners.push_back({PlainOwner, "", false});
    Refresh();
}

void LoadingMask::Show(const std::string& content) {
    SetContent(content);
    Show();
}

void LoadingMask::SetContent(const std::string& text) {
    if (contentText) contentText->SetText(text);
}

void LoadingMask::Hide() { Release(PlainOwner); }

LoadingMask::Token LoadingMask::Acquire(const std::string& content) {
    const Token token = nextToken++;
    // hasContent is true even for an empty string, so such a holder blanks the line instead of
    // leaving an older holder's text.
    owners.push_back({token, content, true});
    Refresh();
    return token;
}

void LoadingMask::Release(Token token) {
    auto held = std::find_if(owners.begin(), owners.end(), [token](const Owner& o) { return o.token == token; });
    if (held == owners.end()) return;
    owners.erase(held);
    Refresh();
}

void LoadingMask::Refresh() {
    // The newest holder that says something says it; the plain owner keeps what SetContent set.
    for (auto it = owners.rbegin(); it != owners.rend(); ++it)
        if (it->hasContent) {
            SetContent(it->content);
            break;
        }
    if (mainUI) mainUI->SetActive(!owners.empty());
}

bool LoadingMask::IsShowing() const { return mainUI && mainUI->activeInHierarchy(); }

void LoadingMask::OnUpdate() {
    // At -8 degrees a frame a full turn takes 45 frames, whatever the frame rate.
    if (IsShowing() && loadingIcon) loadingIcon->rotation += SpinPerFrame;
}

void LoadingMask::Bind(engine::FieldBinder& b) {
    b.Field("mainUI", mainUI);
    b.Field("loadingIcon", loadingIcon);
    b.Field("contentText", contentText);
}

}  // namespace Tesk
