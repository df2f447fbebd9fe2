#pragma once
// The star-rating pop-up. The n-th call of ShowIfAvailable in a run (n = "rating_location",
// 5 by default, so the pop-up comes on the fourth call) shows it unless the player rated before
// or "rating_popup" is off; forceShow skips those checks. The close button appears 1 s after it
// shows. A star tapped lights it and those before it; the rate button then confirms (without
// one, the choice confirms itself 1 s later). The top star hands the player to the store's
// in-app review (leaving for it shows no resume ad), which marks the game rated ("UserRated" in
// the secure store) once the review has finished; any other star just closes the pop-up.
// Every way out runs the caller's callback once. Made from the template RatePopup/RatePopup.
#include <functional>
#include <vector>

#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tesk/SingletonBehaviourResources.h"

namespace Tesk {
class RemoteConfig;
}

class RatePopup : public Tesk::SingletonBehaviourResourcesDontDestroy<RatePopup> {
public:
    static constexpr float CloseButtonDelay = 1;
    static constexpr const char* RatedKey = "UserRated";

    std::string appleStoreId = "123456789";
    engine::Color grayScale{0.45f, 0.45f, 0.45f, 1};   // the stars not lit
    engine::Ref<engine::SceneObject> mainPopup;
    engine::Ref<engine::ui::Button> rateButton, closeButton;
    std::vector<engine::Ref<engine::ui::Image>> rateStars;
    int starSelectedIdx = -1;

    static bool& CanShow();
    static int& showAtSesionTimes();
    static int& currentSessionCount();
    static std::string MissingTemplateError(const std::string& path) { return "[RatePopup] template not found at Resources/" + path; }

    static void RegisterRemoteSwitches(Tesk::RemoteConfig& config);
    bool ShowIfAvailable(std::function<void()> callback, bool forceShow);
    bool IsShowing() const { return mainPopup && mainPopup->activeSelf(); }
    static bool Rated();
    static void SetRated();
    void OnClickStartButton(int index);
    void OnClickRateButton();
    void OnClickCloseButton();
    void ShowCloseButton();

    void OnEnable() override;
    void Bind(engine::FieldBinder& binder) override;

protected:
    void OnAwake() override;
    void OnStart() override;

private:
    void ResetStars();
    std::function<void()> onCloseCallback;
};
