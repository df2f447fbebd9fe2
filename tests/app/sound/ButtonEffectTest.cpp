/*
 * Drives buttons by simulated touches and elapsed time, then reads what came of it: the scale and
 * position of UI boxes, the clips and haptics recorded by the silent back ends, and the stored
 * switches. The fixture builds a canvas and the sound manager first, and the tests add their
 * buttons to it. Touch coordinates have to fall inside the rectangles given to the buttons, since
 * a press finds its button by position.
 */
#include "app/sound/Button3D.h"
#include "app/sound/ButtonEffect.h"
#include "app/sound/SFX.h"
#include "engine/AudioPlayer.h"
#include "engine/Haptics.h"
#include "engine/Prefs.h"
#include "engine/ui/UiTestWorld.h"
#include "game/ui/SoundSetting.h"

using namespace engine;
using Tesk::ButtonEffect;
using Tesk::SFX;

namespace {
class ButtonEffects : public UiTestWorld {
protected:
    SceneObject* canvas = nullptr;
    void SetUp() override {
        Screen(540, 960);
        canvas = PixelCanvas();
        // Making the manager starts the background music, which is recorded like any other clip.
        // It is made here and the recording cleared afterwards, so that Clips() holds just what
        // the test itself causes.
        SFX::Instance();
        AudioPlayer::Instance().Recorder()->Clear();
    }
    ButtonEffect* EffectButton(const std::string& name, ui::Rect r) {
        // The effect sits on the same object as the button, so ScaleOf reads the scale of the very
        // box that is touched.
        auto* button = ButtonBox(name, canvas, r);
        return button->gameObject().AddComponent<ButtonEffect>();
    }
    std::vector<std::string> Clips() { return AudioPlayer::Instance().Recorder()->PlayedClips(); }
    Vector2 ScaleOf(ButtonEffect* e) { return ui::RectTransform::Of(e->gameObject()).scale; }
};
}  // namespace

TEST_F(ButtonEffects, APressGrowsTheButtonAReleaseShrinksItAndAClickSoundsAndTicks) {
    auto* effect = EffectButton("Ok", {10, 10, 100, 50});
    Frames(1);
    Press(50, 30);
    // The growth takes time; 0.3 seconds is enough for it to reach 1.1 and stay there while the
    // finger is down.
    Seconds(0.3f);
    EXPECT_NEAR(ScaleOf(effect).x, 1.1f, 1e-4f);
    Release(50, 30);
    Seconds(0.2f);
    EXPECT_NEAR(ScaleOf(effect).x, 1.0f, 1e-4f);
    // The whole list is compared, so a second sound from the press or the release would fail here.
    // The same click gives exactly one haptic tick.
    EXPECT_EQ(Clips(), (std::vector<std::string>{"ButtonClicked"}));
    ASSERT_EQ(Haptics::Instance().Recorded()->Entries().size(), 1u);
    EXPECT_EQ(Haptics::Instance().Recorded()->Entries()[0], Haptics::Kind::Selection);
}

TEST_F(ButtonEffects, ANonInteractableButtonNeitherScalesNorSounds) {
    auto* effect = EffectButton("Ok", {10, 10, 100, 50});
    Frames(1);
    effect->SetInteractable(false);
    Tap(50, 30);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(ScaleOf(effect).x, 1.0f);
    EXPECT_TRUE(Clips().empty());
}

TEST_F(ButtonEffects, TheAttentionPulseGoesOnWhileTheGameIsFrozen) {
    auto* effect = EffectButton("Gift", {10, 10, 100, 50});
    effect->isAttention = true;
    // With game time stopped before the first frame, the pulse can move only if it runs on
    // unscaled time. It shrinks to 0.9 in the first half second and is back at 1 after the next.
    Time::SetTimeScale(0);
    Frames(1);
    Seconds(0.5f);
    // The tolerance is wider than for a press because the pulse keeps moving and a frame need not
    // land exactly on its turning point.
    EXPECT_NEAR(ScaleOf(effect).x, 0.9f, 0.01f);
    Seconds(0.5f);
    EXPECT_NEAR(ScaleOf(effect).x, 1.0f, 0.01f);
}

TEST_F(ButtonEffects, ListenersCanReplaceEachOther) {
    auto* effect = EffectButton("Ok", {10, 10, 100, 50});
    int first = 0, second = 0;
    effect->AddListener([&] { ++first; });
    // The true flag drops the listeners added before, so the tap raises second to 1 and leaves
    // first at 0.
    effect->AddListener([&] { ++second; }, true);
    Frames(1);
    Tap(50, 30);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(ButtonEffects, ATabSlidesToTheSelectedPlaceThenSwapsLooks) {
    auto* effect = EffectButton("Tab", {10, 10, 100, 50});
    auto* selectedLook = Box("Selected", &effect->gameObject(), {0, 20, 100, 50});
    auto* plainLook = Box("Plain", &effect->gameObject(), {0, 0, 100, 50});
    // Starts in the unselected state: plain look shown at y 0, selected look hidden at y 20. The
    // selected box also marks the place the plain one slides to.
    selectedLook->SetActive(false);
    effect->selecting = &ui::RectTransform::Of(*selectedLook);
    effect->unselect = &ui::RectTransform::Of(*plainLook);
    effect->SetSelecting(true, true);
    // The scale jumps at once, before any time passes, while the slide to y 20 and the swap of
    // looks are checked after 0.2 seconds.
    EXPECT_FLOAT_EQ(effect->unselect->scale.x, 1.58f);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(effect->unselect->anchoredPosition.y, 20);
    EXPECT_TRUE(selectedLook->activeSelf());
    EXPECT_FALSE(plainLook->activeSelf());
    effect->SetSelecting(false, true);
    // The way back has the opposite order: the looks swap immediately, so that the plain box is
    // visible while it slides back to y 0 and scale 1.
    EXPECT_FALSE(selectedLook->activeSelf());
    EXPECT_TRUE(plainLook->activeSelf());
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(effect->unselect->anchoredPosition.y, 0);
    EXPECT_FLOAT_EQ(effect->unselect->scale.x, 1);
}

TEST_F(ButtonEffects, AButtonInTheInnClicksOnlyWhileInteractableAndShowsItsMask) {
    auto* o = Make("Sign");
    auto* mask = Make("Mask", o);
    auto* button = o->AddComponent<Tesk::Button3D>();
    button->disableMask = mask;
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // The handler is called directly, without a touch. The first release counts; the second comes
    // after SetState(false) and is dropped, so clicks stays at 1.
    button->OnTouchReleased();
    button->SetState(false);
    button->OnTouchReleased();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(mask->activeSelf());
    button->SetState(true);
    EXPECT_FALSE(mask->activeSelf());
}

TEST_F(ButtonEffects, TheSettingsSwitchesFlipTheirPreferenceIconsAndMusic) {
    // Stored before the component is added, so the panel must pick it up at its start. Sound and
    // music have no stored value and count as on.
    Prefs::Current().SetInt("VibrateEnable", 0);
    auto* panel = Make("Settings", canvas);
    auto* setting = panel->AddComponent<Halvane::Brumalo::SoundSetting>();
    setting->btnSound = ButtonBox("Sound", panel, {0, 0, 50, 50});
    setting->btnMusic = ButtonBox("Music", panel, {60, 0, 50, 50});
    setting->btnVibrate = ButtonBox("Vibrate", panel, {120, 0, 50, 50});
    // Fills the six icon references through their addresses. Each gets an object of its own, so
    // showing one icon cannot hide another.
    for (auto* ref : {&setting->soundOn, &setting->soundOff, &setting->musicOn, &setting->musicOff,
                      &setting->vibrateOn, &setting->vibrateOff})
        *ref = Make("icon", panel);
    Frames(1);
    EXPECT_FALSE(setting->vibrateOn->activeSelf());  // off at start shows the off icon
    EXPECT_TRUE(setting->vibrateOff->activeSelf());
    EXPECT_TRUE(setting->soundOn->activeSelf());

    Tap(25, 25);
    EXPECT_FALSE(SFX::SoundEnable());
    EXPECT_FALSE(setting->soundOn->activeSelf());
    AudioPlayer::Instance().Recorder()->Clear();
    // The buttons are 50 wide and start 60 apart, so x 25, 85 and 145 are the middles of sound,
    // music and vibrate.
    Tap(85, 25);
    EXPECT_FALSE(SFX::MusicEnable());
    EXPECT_EQ(AudioPlayer::Instance().Recorder()->Lines().back(), "Pause Music");
    Tap(85, 25);
    EXPECT_TRUE(SFX::MusicEnable());
    // Switching music on again plays the clip anew at volume 1; it does not resume the paused one.
    EXPECT_EQ(AudioPlayer::Instance().Recorder()->Lines().back(), "Play Music BGM 1 loop override");
    Tap(145, 25);
    EXPECT_TRUE(SFX::VibrateEnable());
    EXPECT_TRUE(setting->vibrateOn->activeSelf());
}
