/*
 * Checks how a label on screen follows a stored currency. A test sets the amount through UserData,
 * the event reaches the listener component, and after some frames the label text and the recorded
 * sound clips are compared. A gain counts up, a decrease shows at once, and a display that was
 * hidden reads the store again. Tests that go through several cases restart the engine and call
 * SetUp by hand before building the next display.
 */
#include <functional>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "app/UserData.h"
#include "app/currency/CashListener.h"
#include "app/currency/GemListener.h"
#include "app/currency/TicketListener.h"
#include "app/sound/SFX.h"
#include "engine/AudioPlayer.h"
#include "engine/Prefs.h"
#include "engine/SceneFile.h"
#include "engine/SceneObject.h"
#include "engine/ui/Label.h"

using namespace engine;
using Tesk::UserData;

namespace {

class CurrencyDisplay : public TestWorld {
protected:
    ui::Label* label = nullptr;

    void SetUp() override {
        // Called for its effect of having the sound object in place before a display needs it.
        // RestartEngine is therefore followed by another SetUp in the tests.
        Tesk::SFX::Instance();
    }
    // A label showing the currency, run once.
    template <class L>
    L* Display() {
        auto* o = Make("amount");
        label = o->AddComponent<ui::Label>();
        auto* display = o->AddComponent<L>();
        // Has to be set before the first frame, in which the display writes the current amount
        // into the label.
        display->currencyText = label;
        Frames(1);
        // Drops whatever was played during setup, so Clips() holds only sounds caused by the test.
        AudioPlayer::Instance().Recorder()->Clear();
        return display;
    }
    // The label after each of `n` frames.
    std::vector<std::string> Shown(int n) {
        // The text before the first frame is not included; a test that needs it has to read the
        // label itself.
        std::vector<std::string> seen;
        for (int i = 0; i < n; ++i) {
            Frames(1);
            seen.push_back(label->text);
        }
        return seen;
    }
    // Removes the grouping commas, so "1,234" gives 1234. A text without digits makes stoull
    // throw, which fails the test.
    static uint64_t Number(const std::string& text) {
        std::string digits;
        for (char c : text)
            if (c != ',') digits.push_back(c);
        return std::stoull(digits);
    }
    std::vector<std::string> Clips() { return AudioPlayer::Instance().Recorder()->PlayedClips(); }
};

}  // namespace

TEST_F(CurrencyDisplay, EachDisplayShowsItsOwnCurrencyAtOnceAndFollowsItsOwnEvent) {
    struct Case {
        const char* name;
        std::function<Tesk::CurrencyType()> make;   // builds the display, answers its kind
        std::function<void(uint64_t, bool)> set;
        Tesk::CurrencyType type;
    };
    const Case cases[] = {
        {"cash", [this] { return Display<Tesk::CashListener>()->CurrencyType(); }, UserData::SetCash,
         Tesk::CurrencyType::Cash},
        {"gem", [this] { return Display<Tesk::GemListener>()->CurrencyType(); }, UserData::SetGem,
         Tesk::CurrencyType::Gem},
        {"ticket", [this] { return Display<Tesk::TicketListener>()->CurrencyType(); }, UserData::SetTicket,
         Tesk::CurrencyType::Ticket},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        SetUp();
        // Three different amounts, so a display that reads the wrong currency shows a wrong
        // number.
        UserData::SetCash(7, false);
        UserData::SetGem(8, false);
        UserData::SetTicket(9, false);
        // Set before the display exists, so the label can only get the amount from the store, not
        // from an event.
        c.set(1234567, false);
        EXPECT_EQ(c.make(), c.type);
        EXPECT_EQ(label->text, "1,234,567");
        c.set(1000000, true);   // a decrease: at once
        EXPECT_EQ(label->text, "1,000,000");
        // The other currencies leave it alone.
        for (const auto& other : cases)
            if (&other != &c) other.set(5, true);
        // Longer than the 18 frames of a count, so a count started by another currency's event
        // would have become visible.
        Frames(30);
        EXPECT_EQ(label->text, "1,000,000");
        EXPECT_TRUE(Clips().empty());
    }
}

TEST_F(CurrencyDisplay, AGainCountsUpForAboutAThirdOfASecondThenShowsTheNewAmount) {
    struct Case {
        bool counting;
        std::vector<std::string> clips;
    };
    // The flag decides about the sound only: without it the number still counts up, but silently.
    for (const Case& c : {Case{true, {"CurrencyCounting"}}, Case{false, {}}}) {
        SCOPED_TRACE(c.counting);
        RestartEngine();
        SetUp();
        UserData::SetCash(0, false);
        Display<Tesk::CashListener>();
        UserData::SetCash(1000, c.counting);
        // The first step shows as soon as the amount is set, before any frame. Putting it at the
        // front makes the index equal to the frames passed since then.
        const std::string first = label->text;
        std::vector<std::string> seen = Shown(25);
        seen.insert(seen.begin(), first);
        size_t landed = 0;
        while (landed < seen.size() && seen[landed] != "1,000") ++landed;
        ASSERT_LT(landed, seen.size());
        // Counted in about 0.3 s (18 frames of 1/60 s) and still there afterwards.
        EXPECT_GE(landed, 17u);
        // 0.3 s times 60 is 18 frames; one frame either way allows for rounding in the summed
        // time.
        EXPECT_LE(landed, 19u);
        for (size_t i = landed; i < seen.size(); ++i) EXPECT_EQ(seen[i], "1,000");
        // Starting from 0 also demands that the very first text is already above 0.
        uint64_t previous = 0;
        for (size_t i = 0; i < landed; ++i) {
            const uint64_t value = Number(seen[i]);
            EXPECT_GT(value, previous) << "frame " << i;
            // With 1,000 to gain, the count reaches only about 1,000 x 0.3 = 300 before the last
            // step jumps to the full amount.
            EXPECT_LE(value, 310u) << "frame " << i;   // t is elapsed seconds, not a share of animDuration
            previous = value;
        }
        EXPECT_EQ(Clips(), c.clips);
    }
}

TEST_F(CurrencyDisplay, ASecondGainDuringACountRestartsFromTheValueShown) {
    UserData::SetCash(0, false);
    auto* display = Display<Tesk::CashListener>();
    UserData::SetCash(1000, true);
    Shown(5);
    const uint64_t before = Number(label->text);
    ASSERT_GT(before, 0u);
    UserData::SetCash(2000, true);
    // Read without a frame in between. With about 1,900 left to gain, one step of 1/60 s adds
    // roughly 32, well within the 100 allowed below.
    const uint64_t after = Number(label->text);
    EXPECT_GT(after, before);
    EXPECT_LT(after, before + 100);   // from the value shown, not from 1000 nor a jump to 2000
    Shown(25);
    EXPECT_EQ(label->text, "2,000");
    EXPECT_EQ(display->currencyCache, 2000u);
    // Each gain plays its own clip, even when it interrupts a count.
    EXPECT_EQ(Clips(), (std::vector<std::string>{"CurrencyCounting", "CurrencyCounting"}));
}

TEST_F(CurrencyDisplay, ASpendDuringACountShowsTheNewAmountAndTheCountDoesNotOverwriteIt) {
    UserData::SetCash(0, false);
    auto* display = Display<Tesk::CashListener>();
    UserData::SetCash(1000, true);
    Shown(5);
    UserData::SetCash(40, true);
    EXPECT_EQ(label->text, "40");
    EXPECT_FALSE(display->IsCounting());
    // 30 frames outlast the 18 of the interrupted count, so a count still running would have
    // written over the 40.
    for (const auto& text : Shown(30)) EXPECT_EQ(text, "40");
}

TEST_F(CurrencyDisplay, ADisplayShownAgainShowsTheAmountOfNowWithoutCounting) {
    enum class While { Idle, Counting };
    for (While when : {While::Idle, While::Counting}) {
        SCOPED_TRACE(when == While::Idle ? "hidden while idle" : "hidden while counting");
        RestartEngine();
        SetUp();
        UserData::SetCash(500, false);
        auto* display = Display<Tesk::CashListener>();
        if (when == While::Counting) {
            // Three frames are too few to finish, so the display is hidden in the middle of the
            // count.
            UserData::SetCash(900, true);
            Shown(3);
        }
        display->gameObject().SetActive(false);
        UserData::SetCash(5000, true);   // unheard while hidden
        Frames(5);
        // The gain to 900 has played its clip in the counting case; clearing leaves only what
        // showing the display again might play.
        AudioPlayer::Instance().Recorder()->Clear();
        display->gameObject().SetActive(true);
        // Checked before the next frame: activating the object is enough to bring the label up to
        // date.
        EXPECT_EQ(label->text, "5,000");
        EXPECT_EQ(display->currencyCache, 5000u);
        for (const auto& text : Shown(3)) EXPECT_EQ(text, "5,000");
        EXPECT_TRUE(Clips().empty());
        UserData::SetCash(100, true);   // heard again
        EXPECT_EQ(label->text, "100");
    }
}

TEST_F(CurrencyDisplay, SceneFilesAuthorTheLabelAndTheCountTime) {
    UserData::SetGem(4321, false);
    // "currencyText" names the object whose label is used, here the same object that carries the
    // listener. The 0.5 replaces the default count time of about 0.3 s.
    SceneFile::Build(SceneNow(), nlohmann::ordered_json::parse(R"({"objects": [
      {"name": "gems", "components": [{"type": "Label"},
                                      {"type": "GemListener", "currencyText": "gems", "animDuration": 0.5}]}
    ]})"), "Header.json");
    Frames(1);
    auto* display = SceneNow().Find("gems")->GetComponent<Tesk::GemListener>();
    ASSERT_NE(display, nullptr);
    EXPECT_FLOAT_EQ(display->animDuration, 0.5f);
    EXPECT_EQ(SceneNow().Find("gems")->GetComponent<ui::Label>()->text, "4,321");
}
