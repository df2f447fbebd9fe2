#pragma once
// The settings pop-up of the home screen: the sound, music and vibration switches of the sound
// manager (kept in the plain preference store, so they hold across restarts), each with a picture
// (picture 0 while on, 1 while off) and an off mark shown once a tap has turned it off; confirm
// and quit both only close it. Every tap is reported on the "Pop Up Pause" screen first.
#include <string>
#include <vector>

#include "app/screens/Frame.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Halvane::Brumalo::UI {

class SettingPopup : public Tesk::Frame {
public:
    static constexpr const char* ScreenName = "Pop Up Pause";

    engine::Ref<engine::ui::Button> btnConfirm, btnQuit, btnSound, btnMusic, btnVibrate;
    engine::Ref<engine::ui::Image> imgSound;
    std::vector<std::string> spriteSound;     // [on, off]
    engine::Ref<engine::ui::Image> imgMusic;
    std::vector<std::string> spriteMusic;
    engine::Ref<engine::ui::Image> imgVibrate;
    std::vector<std::string> spriteVibrate;
    std::vector<engine::Ref<engine::SceneObject>> imgExit;   // off marks: sound, music, vibration

    void OnStart() override;
    void Bind(engine::FieldBinder& binder) override;

    void OnContinue();
    void OnSound();
    void OnMusic();
    void OnVibrate();

    static void SetImg(engine::ui::Image* img, const std::vector<std::string>& sprite, bool enable);

private:
    void ShowOffMark(size_t index, bool off);
};

}  // namespace Halvane::Brumalo::UI
