// The header and the selection bar on a small screen: the header shows the stored amounts as
// plain digits each time it is enabled; the bar marks one button at a time, refuses indexes
// outside its buttons, and shows itself again (tapping button 2) when the game state changes.
#include <string>

#include <fmt/format.h>

#include "TestWorld.h"
#include "app/UserData.h"
#include "app/UserDataProgress.h"
#include "app/overlays/NoticeText.h"
#include "engine/Scene.h"
#include "engine/SceneFile.h"
#include "game/ui/GameState.h"
#include "game/ui/Header.h"
#include "game/ui/NavigationBar.h"
#include "tesk/EventDispatcher.h"
#include "tesk/TeskConfig.h"

using namespace engine;
using namespace Halvane::Brumalo;

namespace {

class HeaderAndBar : public TestWorld {
protected:
    void SetUp() override {
        Tesk::UserDataProgress::Bind();
        std::string buttons;
        // Creates B0 to B3, with B1 alone unavailable. The comma goes before every entry but the
        // first, which keeps the joined text a valid JSON array.
        for (int i = 0; i < 4; ++i)
            buttons += fmt::format(R"({}{{"name": "B{}", "components": [{{"type": "RectTransform"}}, {{"type": "Image"}}, {{"type": "Button"}},
                {{"type": "ButtonEffect"}}, {{"type": "NavigationButton", "isAvailable": {}}}]}})",
                                   i ? "," : "", i, i == 1 ? "false" : "true");
        // The header starts inactive, so each test decides when it is enabled, while the bar is
        // active from the start. Doubled braces are literal ones to fmt, and {0} takes the buttons
        // built above.
        const std::string doc = fmt::format(R"({{"name": "t", "objects": [
            {{"name": "UI", "components": [{{"type": "Canvas"}}, {{"type": "UICtrl"}}], "children": [
                {{"name": "Header", "active": false, "components": [{{"type": "RectTransform"}},
                    {{"type": "Header", "gemItem": "UI/Header/Gem", "cashItem": "UI/Header/Cash"}}],
                 "children": [
                    {{"name": "Gem", "components": [{{"type": "ButtonUI", "text": "UI/Header/Gem/Text"}}], "children": [{{"name": "Text", "components": [{{"type": "Label"}}]}}]}},
                    {{"name": "Cash", "components": [{{"type": "ButtonUI", "text": "UI/Header/Cash/Text"}}], "children": [{{"name": "Text", "components": [{{"type": "Label"}}]}}]}}]}},
                {{"name": "Bar", "components": [{{"type": "RectTransform"}}, {{"type": "NavigationBar"}}], "children": [{0}]}}]}}]}})",
                                            buttons);
        SceneFile::Build(SceneNow(), nlohmann::ordered_json::parse(doc), "bars");
        Frames(1);
        bar = SceneNow().Find("UI/Bar")->GetComponent<UI::NavigationBar>();
    }
    std::string Text(const std::string& path) { return SceneNow().Find(path)->GetComponent<ui::Label>()->text; }
    // Gives an empty string while there is no text element to read.
    std::string Notice() { return NoticeText::Instance()->noticeText ? NoticeText::Instance()->noticeText->text : ""; }
    UI::NavigationBar* bar = nullptr;
};

TEST_F(HeaderAndBar, TheHeaderShowsPlainDigitsEachTimeItIsEnabled) {
    // Both amounts are stored while the header is still inactive, so the digits seen later come
    // from enabling it.
    Tesk::UserData::SetGem(1234567, false);
    Tesk::UserData::SetCash(9876, false);
    SceneNow().Find("UI/Header")->SetActive(true);
    EXPECT_EQ(Text("UI/Header/Gem/Text"), "1234567") << "no separators";
    EXPECT_EQ(Text("UI/Header/Cash/Text"), "9876");
    Tesk::UserData::SetGem(5, false);
    EXPECT_EQ(Text("UI/Header/Gem/Text"), "1234567") << "until enabled again (or a display shows the change)";
    // Switching off first is what makes the next call a real enabling; the header is already
    // active at this point.
    SceneNow().Find("UI/Header")->SetActive(false);
    SceneNow().Find("UI/Header")->SetActive(true);
    EXPECT_EQ(Text("UI/Header/Gem/Text"), "5");
}

TEST_F(HeaderAndBar, TheSelectionBarMarksOneButtonAndRefusesIndexesOutsideIt) {
    ASSERT_EQ(bar->arrBtns.size(), 4u) << "every button below the bar, in order";
    // Even an available button shows a notice, but it is also marked and becomes the selection.
    bar->OnClickButton(3);
    EXPECT_EQ(bar->indexBtnSelected, 3);
    EXPECT_TRUE(bar->arrBtns[3]->isSelected);
    EXPECT_EQ(Notice(), UI::NavigationBar::ComingSoon);
    // B1 is the unavailable button: its tap shows a different notice and leaves index 3 selected.
    bar->OnClickButton(1);
    EXPECT_EQ(Notice(), UI::NavigationBar::ComingSoonUnavailable);
    EXPECT_EQ(bar->indexBtnSelected, 3) << "an unavailable button keeps the selection";
    bar->OnClickButton(0);
    EXPECT_FALSE(bar->arrBtns[3]->isSelected);
    EXPECT_TRUE(bar->arrBtns[0]->isSelected);
    // Tapping the selected button again clears its mark and sets the index to -1, which stands for
    // no selection.
    bar->OnClickButton(0);
    EXPECT_EQ(bar->indexBtnSelected, -1) << "a second tap unselects";
    EXPECT_FALSE(bar->arrBtns[0]->isSelected);

    // The flag is static and outlives the test, so it is on only around the two taps. Clearing the
    // log first leaves just their lines to compare.
    TeskConfig::LogEnable = true;
    log.Clear();
    // These are the nearest indexes outside the four buttons, one past the last and one before the
    // first. Each tap logs its line and then stops without touching the selection.
    for (int index : {4, -1}) bar->OnClickButton(index);
    TeskConfig::LogEnable = false;
    EXPECT_EQ(log.Debug(), (std::vector<std::string>{"ShowNavbar 4", "ShowNavbar -1"})) << "only the first debug line";
    EXPECT_EQ(bar->indexBtnSelected, -1);
}

TEST_F(HeaderAndBar, AChangeOfGameStateShowsAHiddenBarWithItsThirdButtonSelected) {
    // The bar is visible here, so the event must not reach the tap on the third button.
    Tesk::EventDispatcher::Instance()->Dispatch(UI::GameStateChanged{UI::GameState::Playing});
    EXPECT_EQ(bar->indexBtnSelected, -1) << "already shown: no callback";
    bar->Hide(false, {});
    Tesk::EventDispatcher::Instance()->Dispatch(UI::GameStateChanged{UI::GameState::Home});
    EXPECT_TRUE(bar->gameObject().activeSelf());
    // Index 2 is B2, which is available, and nothing was selected before, so the tap selects it.
    // Had it been selected already, a tap would have cleared it.
    EXPECT_EQ(bar->indexBtnSelected, 2);
}

}  // namespace
