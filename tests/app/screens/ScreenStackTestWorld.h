#pragma once
// A screen stack built in code over a 1080 x 1920 screen: a backdrop button (alpha 0.6), the
// frames A (closes on a backdrop tap) and B (does not), the page P, each with one content child.
// Helpers read the stack as a player would see it: the order, what is shown, the backdrop.
#include <string>

#include "../../ScreenTaps.h"
#include "TestWorld.h"
#include "app/screens/HUD.h"
#include "app/screens/Page.h"
#include "engine/BackKey.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace stacktest {

class ScreenA : public Tesk::Frame {};
class ScreenB : public Tesk::Frame {};
class PageP : public Tesk::Page {};
class NotUnder : public Tesk::Frame {};

class TestStack : public Tesk::HUD<TestStack> {
public:
    void OnStart() override {}

protected:
    void OnAwake() override {}
};

}  // namespace stacktest

// Public, so that the table's steps (plain functions) reach it.
class ScreenStackWorld : public TestWorld {
public:
    static constexpr float BackdropAlpha = 0.6f;

    void SetUp() override {
        engine::Platform::SetScreenSize(1080, 1920);
        engine::Platform::SetSafeArea({0, 0, 1080, 1920});
        root = Make("Stack");
        root->AddComponent<engine::ui::Canvas>()->scaleMode = engine::ui::ScaleMode::ConstantPixelSize;
        backdrop = Box("Backdrop", {0, 0, 1080, 1920});
        backdrop->AddComponent<engine::ui::Image>()->color = {0, 0, 0, BackdropAlpha};
        backdrop->AddComponent<engine::ui::Button>();
        backdrop->SetActive(false);
        a = Screen<stacktest::ScreenA>("A");
        a->hideOnTapBg = true;
        b = Screen<stacktest::ScreenB>("B");
        p = Screen<stacktest::PageP>("P");
        {
            // Fields set before its hooks run, as a scene file sets them.
            engine::Engine::BuildScope building;
            stack = root->AddComponent<stacktest::TestStack>();
            stack->mainBackground = backdrop->GetComponent<engine::ui::Button>();
        }
        World().Activate(root);
    }

    engine::SceneObject* Box(const std::string& name, engine::ui::Rect r, engine::SceneObject* parent = nullptr) {
        auto* o = Make(name, parent ? parent : root);
        auto& rt = engine::ui::RectTransform::Of(*o);
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = {r.x, r.y};
        rt.sizeDelta = {r.width, r.height};
        return o;
    }
    // A hidden screen in the middle of the screen with a content box that catches taps.
    template <class S> S* Screen(const std::string& name) {
        auto* o = Box(name, {140, 560, 800, 800});
        auto* content = Box("Content", {0, 0, 800, 800}, o);
        content->AddComponent<engine::ui::Image>();
        auto* s = o->AddComponent<S>();
        o->SetActive(false);
        return s;
    }

    // The open screens, bottom first, by name.
    std::string Order() {
        std::string names;
        for (auto& f : stack->activings)
            if (f) names += (names.empty() ? "" : " ") + f->name();
        return names;
    }
    std::string Shown() {
        std::string names;
        for (auto* f : {static_cast<Tesk::Frame*>(a), static_cast<Tesk::Frame*>(b), static_cast<Tesk::Frame*>(p)})
            if (f->gameObject().activeSelf()) names += (names.empty() ? "" : " ") + f->name();
        return names;
    }
    float BackdropAlphaNow() { return backdrop->GetComponent<engine::ui::Image>()->color.a; }
    bool BackdropTappable() { return backdrop->GetComponent<engine::ui::Button>()->interactable; }

    void Back() {
        engine::BackKey::Release();
        Frames(1);
    }
    bool TapBackdrop() { return screentaps::TapAt({20, 20}); }
    void Settle() { Seconds(0.5f); }

    engine::SceneObject* root = nullptr;
    engine::SceneObject* backdrop = nullptr;
    stacktest::ScreenA* a = nullptr;
    stacktest::ScreenB* b = nullptr;
    stacktest::PageP* p = nullptr;
    stacktest::TestStack* stack = nullptr;
};
