#include "app/overlays/LoadingMask.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"

namespace Tesk {

ENGINE_REGISTER_COMPONENT(LoadingMask);

void LoadingMask::Show() {
    if (mainUI) mainUI->SetActive(true);
}

void LoadingMask::Show(const std::string& content) {
    SetContent(content);
    Show();
}

void LoadingMask::SetContent(const std::string& text) {
    if (contentText) contentText->SetText(text);
}

void LoadingMask::Hide() {
    if (mainUI) mainUI->SetActive(false);
}

bool LoadingMask::IsShowing() const { return mainUI && mainUI->activeInHierarchy(); }

void LoadingMask::OnUpdate() {
    if (IsShowing() && loadingIcon) loadingIcon->rotation += SpinPerFrame;
}

void LoadingMask::Bind(engine::FieldBinder& b) {
    b.Field("mainUI", mainUI);
    b.Field("loadingIcon", loadingIcon);
    b.Field("contentText", contentText);
}

}  // namespace Tesk
