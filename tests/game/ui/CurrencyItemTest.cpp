/*
 * Checks the small currency display of the header: its background, text and icon, and the click
 * report of its plus button. Most tests build an item in code through the fixture, wire its parts
 * before the first frame and then call the setters; the last one loads the same structure from
 * scene JSON. The frame matters, because the background's visibility and the button reference are
 * checked only after it has run.
 */
#include <string>
#include <vector>

#include "TestWorld.h"
#include "analytics/AnalyticsTestSupport.h"
#include "app/sound/ButtonEffect.h"
#include "engine/SceneFile.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/ButtonUI.h"
#include "game/ui/ItemUI.h"

using namespace engine;
using Halvane::Brumalo::UI::ButtonUI;
using Halvane::Brumalo::UI::ItemUI;

namespace {

// The header's item: a background, a text and an icon, each on an object of its own.
class CurrencyItem : public TestWorld {
protected:
    // T needs the part fields of ItemUI; the default builds a plain item, and ButtonUI is passed
    // where the plus button is needed. No frame runs here, so a caller can still change the parts
    // before the item's first one.
    template <class T = ItemUI>
    T* Item(const std::string& name, bool hasBackground) {
        auto* o = Make(name);
        auto* item = o->AddComponent<T>();
        item->background = Make("bg", o)->AddComponent<ui::Image>();
        item->text = Make("text", o)->AddComponent<ui::Label>();
        item->icon = Make("icon", o)->AddComponent<ui::Image>();
        item->hasBackground = hasBackground;
        return item;
    }
};

}  // namespace

TEST_F(CurrencyItem, TheBackgroundIsSeenOnlyWhenTheItemHasOne) {
    for (bool has : {true, false}) {
        SCOPED_TRACE(has);
        ItemUI* item = Item("cash", has);
        // Half transparent is neither expected result, so both 1 and 0 prove that the item itself
        // set the value.
        item->background->SetAlpha(0.5f);
        Frames(1);
        EXPECT_FLOAT_EQ(item->background->Alpha(), has ? 1.0f : 0.0f);
        item->SetBackground("gold");
        item->EnableBackGround(false);
        // With a background both calls take effect: the sprite becomes gold and the image is
        // disabled. Without one both are ignored, so the image keeps its sprite and stays enabled.
        EXPECT_EQ(item->background->sprite, has ? "gold" : "");
        EXPECT_EQ(item->background->enabled(), !has);
    }
}

TEST_F(CurrencyItem, TextAndIconAreShownExactlyWhenAsked) {
    ItemUI* item = Item("cash", true);
    Frames(1);
    item->SetText("1,000", true);
    EXPECT_EQ(item->Text()->text, "1,000");
    EXPECT_TRUE(item->Text()->gameObject().activeSelf());
    item->SetText("", false);
    EXPECT_FALSE(item->Text()->gameObject().activeSelf());
    // The last argument decides whether the icon is seen. The sprite is replaced either way, as
    // the hidden coin and the shown gem demonstrate.
    item->SetIcon("coin", true, false);
    EXPECT_EQ(item->Icon()->sprite, "coin");
    EXPECT_FALSE(item->Icon()->gameObject().activeSelf());
    item->SetIcon("gem", false, true);
    EXPECT_EQ(item->Icon()->sprite, "gem");
    EXPECT_TRUE(item->Icon()->gameObject().activeSelf());
}

TEST_F(CurrencyItem, ElementsAreReplacedOnlyByOnesGivenAndMissingOnesAreSkipped) {
    ItemUI* item = Item("cash", true);
    auto* other = Make("otherText")->AddComponent<ui::Label>();
    auto* otherIcon = Make("otherIcon")->AddComponent<ui::Image>();
    ui::Label* own = item->Text();
    // The casts pick the overloads that replace the element itself. A null must leave the current
    // element in place.
    item->SetText(static_cast<ui::Label*>(nullptr));
    item->SetIcon(static_cast<ui::Image*>(nullptr));
    EXPECT_EQ(item->Text(), own);
    EXPECT_NE(item->Icon(), nullptr);
    item->SetText(other);
    item->SetIcon(otherIcon);
    EXPECT_EQ(item->Text(), other);
    EXPECT_EQ(item->Icon(), otherIcon);

    auto* bare = Make("bare")->AddComponent<ItemUI>();
    // Set to true so that the background calls are not stopped by the flag and really meet the
    // missing image.
    bare->hasBackground = true;
    Frames(1);
    bare->SetText("5", true);
    bare->SetIcon("coin", false, true);
    bare->SetBackground("gold");
    bare->EnableBackGround(true);
    // The calls above neither fail on missing parts nor create them.
    EXPECT_EQ(bare->Text(), nullptr);
}

TEST_F(CurrencyItem, ThePlusButtonIsReportedWithTheItemsNameOnTheHeader) {
    ButtonUI* gems = Item<ButtonUI>("GemItem", false);
    auto* effect = gems->gameObject().AddComponent<Tesk::ButtonEffect>();
    gems->gameObject().AddComponent<ui::Button>();
    Frames(1);
    // The object carries both a Button and a ButtonEffect; after a frame the item refers to the
    // effect.
    EXPECT_EQ(gems->Button(), effect);
    ReadyTracking();
    gems->OnPlusButtonClick();
    // Placement and name are both the object's name plus "_plus", so GemItem gives GemItem_plus.
    // The comparison is on text, so the order of the keys counts too.
    const std::string params = R"({"placement":"GemItem_plus","screen_name":"Header","name":"GemItem_plus"})";
    EXPECT_EQ(Delivered("button_click"), (std::vector<std::string>{"firebase event button_click " + params,
                                                                   "bytebrew event button_click " + params}));
}

TEST_F(CurrencyItem, SceneFilesAuthorTheItemsParts) {
    // The parts are given as scene paths to children that appear later in the same document, so
    // they can be resolved only once those objects exist.
    SceneFile::Build(SceneNow(), nlohmann::ordered_json::parse(R"({"objects": [
      {"name": "CashItem", "components": [{"type": "ButtonUI", "background": "CashItem/bg", "text": "CashItem/text",
                                           "icon": "CashItem/icon", "hasBackground": true}],
       "children": [{"name": "bg", "components": [{"type": "Image", "color": [1, 1, 1, 0]}]},
                    {"name": "text", "components": [{"type": "Label"}]},
                    {"name": "icon", "components": [{"type": "Image"}]}]}
    ]})"), "Header.json");
    Frames(1);
    auto* item = SceneNow().Find("CashItem")->GetComponent<ButtonUI>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Text(), SceneNow().Find("CashItem/text")->GetComponent<ui::Label>());
    EXPECT_EQ(item->Icon(), SceneNow().Find("CashItem/icon")->GetComponent<ui::Image>());
    // The file gives the background an alpha of 0, so a value of 1 shows that hasBackground was
    // read and applied.
    EXPECT_FLOAT_EQ(item->background->Alpha(), 1.0f);
}
