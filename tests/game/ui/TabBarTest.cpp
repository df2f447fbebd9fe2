// The five-tab generation of the screens around play, on a small stack: a tab opens its panel at
// 300 wide with the others reset to 190, the open tab's second tap changes nothing, another tab
// replaces the panel at once, a panel's back button leaves no tab selected; the page-form home
// screen slides out and starts the inn; the daily reward panel only closes.
#include <string>

#include <fmt/format.h>

#include "../../ScreenTaps.h"
#include "TestWorld.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/SceneFile.h"
#include "game/EventDefine.h"
#include "game/ui/UICtrl.h"
#include "game/ui/tabs/CostumePanel.h"
#include "game/ui/tabs/DailyRewardPanel.h"
#include "game/ui/tabs/HomePanel.h"
#include "game/ui/tabs/MapPanel.h"
#include "game/ui/tabs/NavigationBar.h"
#include "game/ui/tabs/TalentPanel.h"
#include "tesk/EventDispatcher.h"

using namespace engine;
using namespace Halvane::Brumalo;

namespace {

// Each name is used as a button under the bar, as a panel path and as a component type with
// "Panel" added. "Daily" thus gives UI/DailyPanel, which is not the daily reward panel at
// UI/Daily.
const char* const Tabs[] = {"Talent", "Costume", "Map", "Daily", "Shop"};

// The doubled braces are fmt's escape for the single ones of the JSON. "On" starts hidden and
// "Off" shown, the look of a tab not selected; ButtonEffect is given the paths of both, so they
// must match the children's names.
std::string TabButton(const std::string& name, float x) {
    return fmt::format(R"({{"name": "{0}", "components": [{{"type": "RectTransform", "anchoredPosition": [{1}, -800], "sizeDelta": [190, 120]}},
        {{"type": "Image"}}, {{"type": "Button"}}, {{"type": "ButtonEffect", "selecting": "UI/Bar/{0}/On", "unselect": "UI/Bar/{0}/Off"}}],
      "children": [{{"name": "On", "active": false, "components": [{{"type": "RectTransform"}}]}},
                   {{"name": "Off", "components": [{{"type": "RectTransform"}}]}}]}})",
                       name, x);
}

// Starts inactive, so that a panel seen active was opened by the test. btnMain points back to the
// panel's own tab in the bar, and btnBack to its child.
std::string Panel(const std::string& name) {
    return fmt::format(R"({{"name": "{0}Panel", "active": false, "components": [{{"type": "RectTransform", "sizeDelta": [800, 800]}},
        {{"type": "{0}Panel", "btnBack": "UI/{0}Panel/Back", "btnMain": "UI/Bar/{0}"}}],
      "children": [{{"name": "Back", "components": [{{"type": "RectTransform", "sizeDelta": [200, 100]}}, {{"type": "Image"}},
                                                     {{"type": "Button"}}, {{"type": "ButtonEffect"}}]}}]}})",
                       name);
}

class TabBar : public TestWorld {
protected:
    void SetUp() override {
        Platform::SetScreenSize(540, 960);
        Platform::SetSafeArea({0, 0, 540, 960});
        std::string bar, panels, refs;
        for (int i = 0; i < 5; ++i) {
            // The tabs stand at x = -400, -200, 0, 200 and 400, which leaves 10 between buttons
            // 190 wide. Bar and frame entries take a comma between them only, while each panel
            // brings one in front, because the panels follow the bar in the same list.
            bar += (i ? "," : "") + TabButton(Tabs[i], -400.0f + 200 * i);
            panels += "," + Panel(Tabs[i]);
            refs += fmt::format(R"({}"UI/{}Panel")", i ? "," : "", Tabs[i]);
        }
        // The three pieces go in as arguments, which fmt does not scan again, so their single
        // braces stay as they are. No comma stands before {2}, since the panels' text begins with
        // one. Home is active from the start and Daily is not.
        const std::string doc = fmt::format(R"({{"name": "t", "objects": [
            {{"name": "UI", "components": [{{"type": "Canvas", "referenceResolution": [1080, 1920]}}, {{"type": "UICtrl"}}],
             "children": [
                {{"name": "Bar", "components": [{{"type": "RectTransform"}}, {{"type": "Brumalo.NavigationBar",
                    "btnTalentTree": "UI/Bar/Talent", "btnCostume": "UI/Bar/Costume", "btnMap": "UI/Bar/Map",
                    "btnDaily": "UI/Bar/Daily", "btnShop": "UI/Bar/Shop", "frames": [{0}]}}], "children": [{1}]}}
                {2},
                {{"name": "Home", "components": [{{"type": "RectTransform"}}, {{"type": "Brumalo.HomePanel", "startButton": "UI/Home/Start"}}],
                 "children": [{{"name": "Start", "components": [{{"type": "RectTransform", "anchoredPosition": [0, 600], "sizeDelta": [300, 120]}}, {{"type": "Image"}}, {{"type": "Button"}}]}}]}},
                {{"name": "Daily", "active": false, "components": [{{"type": "RectTransform"}},
                    {{"type": "DailyRewardPanel", "btnClaim": "UI/Daily/Claim", "btnExtra": "UI/Daily/Extra"}}],
                 "children": [
                    {{"name": "Claim", "components": [{{"type": "RectTransform", "anchoredPosition": [-200, 0], "sizeDelta": [200, 100]}}, {{"type": "Image"}}, {{"type": "Button"}}]}},
                    {{"name": "Extra", "components": [{{"type": "RectTransform", "anchoredPosition": [200, 0], "sizeDelta": [200, 100]}}, {{"type": "Image"}}, {{"type": "Button"}}]}}]}}
             ]}}]}})",
                                            refs, bar, panels);
        SceneFile::Build(SceneNow(), nlohmann::ordered_json::parse(doc), "tabs");
        Frames(1);
        ui = UICtrl::Instance();
    }
    float Width(const std::string& tab) { return ui::RectTransform::Of(*SceneNow().Find("UI/Bar/" + tab)).sizeDelta.x; }
    // Looks at the panel's own flag and not at its parents. The path must exist, as the result of
    // Find is used unchecked here and in Width.
    bool Open(const std::string& panel) { return SceneNow().Find("UI/" + panel)->activeSelf(); }
    // The half second lets an opening or closing animation end. A test of what happens within the
    // tap itself calls screentaps::Tap directly.
    void TapAndSettle(const std::string& path) {
        ASSERT_TRUE(screentaps::Tap(path)) << path;
        Seconds(0.5f);
    }
    UICtrl* ui = nullptr;
};

TEST_F(TabBar, ATabOpensItsPanelWideAndSelectedAndAnotherReplacesItAtOnce) {
    TapAndSettle("UI/Bar/Map");
    EXPECT_TRUE(Open("MapPanel"));
    EXPECT_EQ(Width("Map"), NavigationBar::OpenTabWidth);
    EXPECT_EQ(Width("Talent"), NavigationBar::TabWidth);
    EXPECT_TRUE(SceneNow().Find("UI/Bar/Map/On")->activeSelf()) << "selected";

    TapAndSettle("UI/Bar/Map");
    EXPECT_TRUE(Open("MapPanel")) << "the open tab's tap changes nothing";
    EXPECT_EQ(Width("Map"), NavigationBar::OpenTabWidth);

    // No time passes between this tap and the next check, so the map panel has to be gone by the
    // end of the tap, while the costume panel gets its half second to open.
    ASSERT_TRUE(screentaps::Tap("UI/Bar/Costume"));
    EXPECT_FALSE(Open("MapPanel")) << "closed at once, without animation";
    Seconds(0.5f);
    EXPECT_TRUE(Open("CostumePanel"));
    EXPECT_EQ(Width("Map"), NavigationBar::TabWidth);
    EXPECT_EQ(Width("Costume"), NavigationBar::OpenTabWidth);
    EXPECT_FALSE(SceneNow().Find("UI/Bar/Map/On")->activeSelf());
    EXPECT_EQ(ui->Top(), ui->Get<CostumePanel>()) << "only the new panel in the order";

    TapAndSettle("UI/CostumePanel/Back");
    EXPECT_FALSE(Open("CostumePanel"));
    // This also shows that the map panel was taken out of the order when it was replaced: left
    // below the costume panel, it would still count as active here.
    EXPECT_FALSE(ui->HasActiving());
    for (const char* tab : Tabs) {
        EXPECT_EQ(Width(tab), NavigationBar::TabWidth) << tab;
        EXPECT_FALSE(SceneNow().Find(std::string("UI/Bar/") + tab + "/On")->activeSelf()) << tab;
    }
}

// Counts starts, so that a second event from the same tap would show as 2.
struct PlayHeard {
    int starts = 0;
    void OnStart() { ++starts; }
};

TEST_F(TabBar, ThePageHomeScreenSlidesOutAndStartsTheInnOnce) {
    PlayHeard heard;
    // The listener is a local of this test and the dispatcher is reached through a shared
    // instance, so it is removed again at the end; otherwise the dispatcher would keep a pointer
    // to a dead object.
    Tesk::EventDispatcher::Instance()->AddListener<EventDefine::OnStartGame>(&heard, &PlayHeard::OnStart);
    ASSERT_TRUE(screentaps::Tap("UI/Home/Start"));
    // Checked before any time passes: the start event goes out with the tap and does not wait for
    // the slide to end.
    EXPECT_EQ(heard.starts, 1);
    // The slide moves the button under the page and not the page itself, so the position is read
    // here. Its x starts at 0 and must end on exactly the slide distance, not merely near it.
    auto& content = ui::RectTransform::Of(*SceneNow().Find("UI/Home/Start"));
    Seconds(0.5f);
    EXPECT_FALSE(SceneNow().Find("UI/Home")->activeSelf()) << "slid out and hidden";
    EXPECT_EQ(content.anchoredPosition.x, Tesk::Page::SlideDistance) << "to the right";
    Tesk::EventDispatcher::Instance()->RemoveListener<EventDefine::OnStartGame>(&heard, &PlayHeard::OnStart);
}

TEST_F(TabBar, TheDailyRewardPanelsButtonsOnlyCloseIt) {
    for (const char* button : {"Claim", "Extra"}) {
        SCOPED_TRACE(button);
        // No tab of the bar leads to this panel, so it is shown through the controller. The second
        // round shows the same panel again after it was closed once.
        ui->Show<DailyRewardPanel>(false, {}, true, true);
        Frames(1);
        ASSERT_TRUE(Open("Daily"));
        TapAndSettle(std::string("UI/Daily/") + button);
        EXPECT_FALSE(Open("Daily"));
        EXPECT_FALSE(ui->HasActiving());
    }
}

}  // namespace
