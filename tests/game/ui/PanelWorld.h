#pragma once
// The game's progression screens as the inn authors them (the shipped UI templates under a screen
// stack on a 540 x 960 screen), with a small sakura table, so that a test plays them by taps:
// the sakura display with its icons, and the level-up panel. Cash and sakura start from a new
// player's store.
#include <string>

#include <nlohmann/json.hpp>

#include "../../ScreenTaps.h"
#include "TestWorld.h"
#include "app/UserData.h"
#include "app/UserDataProgress.h"
#include "app/overlays/NoticeText.h"
#include "engine/Platform.h"
#include "engine/SceneFile.h"
#include "engine/Time.h"
#include "game/catalogue/GameData.h"
#include "game/ui/UICtrl.h"

class PanelWorld : public TestWorld {
protected:
    using Json = nlohmann::ordered_json;
    static constexpr int Width = 540, Height = 960;

    void SetUp() override {
        engine::Platform::SetScreenSize(Width, Height);
        engine::Platform::SetSafeArea({0, 0, Width, Height});
        auto data = std::make_unique<Halvane::Brumalo::GameData>();
        data->levelSakuraRate = {{1, 0, 0}, {2, 10, 100}, {3, 25, 200}};
        Halvane::Brumalo::GameData::SetInstance(std::move(data));
        Tesk::UserDataProgress::Bind();
    }

    // The stack with the in-game screen's `hud` templates and the `panels` templates over it, and
    // `world`'s objects beside it.
    void Build(const std::vector<std::string>& hud, const std::vector<std::string>& panels, Json world = Json::array()) {
        Json ingame = Json::array();
        for (auto& t : hud) ingame.push_back(Json{{"template", t}, {"name", t.substr(t.rfind('/') + 1)}});
        Json children = Json::array({
            Json{{"name", "Ingame"}, {"components", Json::array({Stretch()})}, {"children", ingame}},
            Json{{"name", "Backdrop"}, {"active", false},
                 {"components", Json::array({Stretch(), Json{{"type", "Image"}, {"color", "#000000a0"}}, Json{{"type", "Button"}}})}}});
        for (auto& t : panels) children.push_back(Json{{"template", t}, {"name", t.substr(t.rfind('/') + 1)}});
        Json doc = {{"objects", Json::array({
                        Json{{"name", "UI"},
                             {"components", Json::array({Json{{"type", "Canvas"}, {"referenceResolution", {1080, 1920}}},
                                                         Json{{"type", "UICtrl"}, {"mainBackground", "UI/Backdrop"}}})},
                             {"children", children}},
                        Json{{"name", "NoticeText"}, {"template", "NoticeText/NoticeText"}}})}};
        for (auto& object : world) doc["objects"].push_back(object);
        engine::SceneFile::Build(SceneNow(), doc, "Panels.json");
        Frames(1);
    }

    Halvane::Brumalo::UICtrl& Ui() { return *Halvane::Brumalo::UICtrl::Instance(); }
    template <class P> bool Open() {
        auto* p = Ui().Get<P>();
        return p && p->IsShown() && Ui().Top() == p;
    }
    void Wait(float seconds) { Frames(static_cast<int>(seconds * 60) + 1); }
    bool Tap(const std::string& path) { return screentaps::Tap(path); }
    std::string Notice() {
        auto* n = NoticeText::Instance();
        return n && n->noticeText && n->noticeText->gameObject().activeInHierarchy() ? n->noticeText->text : "";
    }
    static Json Stretch() {
        return Json{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
    }
};
