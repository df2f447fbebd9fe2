#pragma once
// The floating notice ("Money not enough!", "AD NOT AVAILABLE!", "Coming Soon!"): a line of white
// text that rises from the middle of the screen to 100 units up in 0.4 s (OutBack), fades out over
// 0.3 s after 0.7 s, and hides; in real time, so it runs with the game frozen. An error notice has
// a red outline, any other a black one. A new notice replaces the one showing, from the start.
// One per process, made on first use from the template NoticeText/NoticeText unless a scene
// brings one; a later one removes itself. Its text object "Text" is made on first use.
#include <string>

#include "engine/Ref.h"
#include "engine/ui/Label.h"
#include "tesk/SingletonBehaviourResources.h"

class NoticeText : public Tesk::SingletonBehaviourResourcesDontDestroy<NoticeText> {
public:
    static constexpr float FontSize = 50;
    static constexpr float RiseTo = 100;             // anchored y, canvas units
    static constexpr float RiseSeconds = 0.4f;
    static constexpr float FadeDelay = 0.7f;
    static constexpr float FadeSeconds = 0.3f;

    engine::Ref<engine::ui::Label> noticeText;

    static std::string MissingTemplateError(const std::string& path) { return "File not exist in path: Resources/" + path; }

    void ShowNotice(const std::string& message, bool errorMessage);

protected:
    void OnAwake() override {}

private:
    engine::ui::Label& Text();
};
