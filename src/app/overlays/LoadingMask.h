#pragma once
// The modal cover that says something is going on: a full-screen cover (mainUI) that takes every
// touch, a spinner turning 8 degrees clockwise each frame while it is up (also with the game
// frozen), and an optional line of text ("ADS", "NO INTERNET.."). One per process, made on first
// use from the template LoadingMask/LoadingMask unless a scene brings one; a later one removes
// itself. It stays up until Hide.
// Several owners may want it at once (the consent form, the internet watchdog, a full-screen ad):
// each Acquire gives a token, the cover stays up while any token is held and shows the newest
// holder's text, and Release of one token never uncovers another's. Show() and Hide() are one
// owner of their own (the plain callers'), held at most once.
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "tesk/SingletonBehaviourResources.h"

namespace Tesk {

class LoadingMask : public SingletonBehaviourResourcesDontDestroy<LoadingMask> {
public:
    static constexpr float SpinPerFrame = -8;   // degrees about z (counter-clockwise positive)

    engine::Ref<engine::SceneObject> mainUI;              // the cover
    engine::Ref<engine::ui::RectTransform> loadingIcon;   // the spinner
    engine::Ref<engine::ui::Label> contentText;           // optional

    static std::string MissingTemplateError(const std::string& path) { return "Find not found at Resources/" + path; }

    using Token = int;

    void Show();
    void Show(const std::string& content);
    void SetContent(const std::string& text);
    void Hide();
    bool IsShowing() const;

    Token Acquire(const std::string& content);   // covers with `content` ("" for none) until Release
    void Release(Token token);                   // a token not held (or released) changes nothing
    size_t Holders() const { return owners.size(); }

    void OnUpdate() override;
    void Bind(engine::FieldBinder& binder) override;

protected:
    void OnAwake() override {}

private:
    static constexpr Token PlainOwner = 0;   // Show() and Hide()
    struct Owner {
        Token token;
        std::string content;
        bool hasContent;
    };
    void Refresh();
    std::vector<Owner> owners;   // oldest first
    Token nextToken = 1;
};

}  // namespace Tesk
