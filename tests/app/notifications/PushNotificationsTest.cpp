// Local notifications: the shipped reminders scheduled when the game goes to the background, each
// once however often it goes, dropped when it comes back; nothing before the start has ended;
// push messages re-posted at once, the push token kept without being logged.
#include <gmock/gmock.h>

#include <set>
#include <thread>

#include "TestWorld.h"
#include "ads/AdsManager.h"
#include "app/UserData.h"
#include "app/UserDataProgress.h"
#include "app/notifications/CloudMessaging.h"
#include "app/notifications/LocalNotifyData.h"
#include "app/notifications/PushNotifications.h"
#include "engine/Application.h"
#include "engine/Platform.h"
#include "engine/TempFolder.h"
#include "services/DesktopNotifications.h"
#include "services/FirebaseMessaging.h"
#include "tesk/TeskConfig.h"

using namespace Tesk::Api::Notifications;
using services::DesktopNotifications;

namespace {

// Drives the reminders and push messages through focus changes and posted messages, and reads the
// results from the snapshot of DesktopNotifications. The start of PushNotifications takes several
// frames and service threads, so tests wait with Until for `initialized` before they expect
// reminders to be scheduled. Scheduled gives the waiting titles in order, which lets a test
// compare them with the shipped list. The profile folder is temporary and is also where push
// messages are posted.
class Notifications : public TestWorld {
protected:
    void SetUp() override {
        engine::Platform::SetProfileFolder(profile.Path());
        DesktopNotifications::Instance().Record();
        Tesk::UserDataProgress::Bind();
    }
    // Two tests turn LogEnable on to read debug lines; it is static and would stay on for later
    // tests.
    void TearDown() override { TeskConfig::LogEnable = false; }
    // Steps frames, giving the service threads time, until `done` holds (at most 5 s of wall time).
    template <class F> bool Until(F&& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < end) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more after the loop, so a condition met by the last step still counts even if
        // the time has run out.
        return done();
    }
    static std::vector<std::string> Scheduled() {
        std::vector<std::string> titles;
        for (const auto& item : DesktopNotifications::Instance().Snapshot().scheduled) titles.push_back(item.title);
        return titles;
    }
    TempFolder profile;
};

}  // namespace

TEST_F(Notifications, TheShippedRemindersAreWholeAndComeLater) {
    auto* data = LocalNotifyData::Instance();
    ASSERT_NE(data, nullptr);
    ASSERT_GE(data->Data().size(), 2u);
    for (const auto& info : data->Data()) {
        EXPECT_TRUE(info.IsNotNull()) << info.title;
        EXPECT_FALSE(info.contents.empty()) << info.title;
        // A wait of zero would make the reminder due at the very moment the player leaves.
        EXPECT_GT(info.waitingTime.ToTimeSpan().count(), 0) << info.title;
    }
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(Notifications, FocusLostSchedulesEachReminderOnceAndFocusBackDropsThem) {
    TeskConfig::LogEnable = true;
    // The book is opened and given an entry before PushNotifications exists, which stands for what
    // an earlier run left behind.
    DesktopNotifications::Instance().Init(profile.Path());
    DesktopNotifications::Instance().Schedule("left by the last run", "", "channel_id", std::chrono::hours(1), {});
    auto* push = PushNotifications::Instance();
    engine::Application::SetFocus(false);   // before the start has ended: nothing
    EXPECT_THAT(Scheduled(), testing::ElementsAre("left by the last run"));
    EXPECT_TRUE(AdsManager::PauseInsideApp()) << "no resume ad for leaving through the start";
    // Focus has to be back before the start ends: it is a start in front that clears the leftover
    // entry.
    engine::Application::SetFocus(true);
    ASSERT_TRUE(Until([push] { return push->initialized; }));
    EXPECT_FALSE(AdsManager::PauseInsideApp());
    EXPECT_TRUE(Scheduled().empty()) << "a start in front drops what the last run left in the background";

    std::vector<std::string> authored;
    for (const auto& info : LocalNotifyData::Instance()->Data()) authored.push_back(info.title);
    // Going round three times shows that leaving again does not pile up copies: the list must
    // equal the authored titles, in order, in each round.
    for (int round = 0; round < 3; ++round) {
        engine::Application::SetFocus(false);
        EXPECT_EQ(Scheduled(), authored) << "round " << round;
        engine::Application::SetFocus(true);
        EXPECT_TRUE(Scheduled().empty()) << "round " << round;
    }
    EXPECT_TRUE(log.HasDebug("[Notifications] Cancel all on focus."));
    // 7200 s is a wait of two hours with no repeat. The text stops at "title=", so the check does
    // not depend on the wording of the reminder.
    EXPECT_TRUE(log.HasDebug("[Notifications] Schedule after 7200s, repeat=0s, title="));
}

TEST_F(Notifications, AReminderShowsOneOfItsTextsChosenAnewEachTime) {
    NotifyInfo info;
    info.contents = {"a", "b", "c"};
    std::set<std::string> seen;
    // The choice is random, so the number of draws has to make a miss negligible. With three
    // equally likely texts, the chance that 60 draws leave one out is about 3 x (2/3)^60, less
    // than one in a thousand million.
    for (int i = 0; i < 60; ++i) seen.insert(info.GetRandomContent());
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
    struct Case {
        const char* title;
        std::vector<std::string> contents;
        bool notNull;
    };
    // A title or at least one text is enough to count as not null. The last case shows that the
    // number of texts decides, not their content: one empty text is still a text.
    for (const Case& c : {Case{"", {}, false}, Case{"t", {}, true}, Case{"", {""}, true}}) {
        NotifyInfo record;
        record.title = c.title;
        record.contents = c.contents;
        EXPECT_EQ(record.IsNotNull(), c.notNull) << "title '" << c.title << "', " << c.contents.size() << " texts";
    }
    // With no texts to choose from, the answer is an empty string, not a pick from an empty list.
    EXPECT_EQ(NotifyInfo{}.GetRandomContent(), "");
    // The fields start with days and hours: 1 day and 2 hours are 24 + 2 = 26 hours.
    EXPECT_EQ((Time{1, 2, 0, 0}.ToTimeSpan()), std::chrono::hours(26));
}

TEST_F(Notifications, APushMessageIsShownAtOnceAndTheTokenIsKeptUnlogged) {
    TeskConfig::LogEnable = true;
    // Polling every 10 ms lets messages arrive well within the 5 s that Until allows.
    services::FirebaseMessaging::SetPollSeconds(0.01);
    engine::Platform::SetDeviceIdentifier("dev-7");
    auto* push = PushNotifications::Instance();
    // Called for its effect: asking for the instance brings the messaging side into being, and the
    // token waited for below depends on it.
    Tesk::Api::TeskFirebase::CloudMessaging::Instance();
    ASSERT_TRUE(Until([push] { return push->initialized && !Tesk::UserData::FCMToken().empty(); }));
    EXPECT_EQ(Tesk::UserData::FCMToken(), "local-dev-7");
    // The token here is "local-" followed by the device identifier, so searching the debug lines
    // for it shows whether it leaked into the log.
    for (const auto& line : log.Debug()) EXPECT_THAT(line, testing::Not(testing::HasSubstr("local-dev-7")));
    EXPECT_TRUE(log.HasDebug("[FIREBASE] Received Registration Token: "));

    std::string why;
    ASSERT_TRUE(services::FirebaseMessaging::Post(profile.Path(), {"ops", false, "", ""}, why)) << why;
    ASSERT_TRUE(services::FirebaseMessaging::Post(profile.Path(), {"ops", true, "Sale", "Half price"}, why)) << why;
    auto posted = [] {
        const auto book = DesktopNotifications::Instance().Snapshot();
        // A message posted at once may still be waiting or already be shown when the snapshot is
        // taken, so both lists are counted.
        return book.scheduled.size() + book.shown.size() == 2;
    };
    ASSERT_TRUE(Until(posted));
    // An entry may have moved from one list to the other since the wait ended. Joining both lists
    // keeps the comparison independent of that.
    const auto book = DesktopNotifications::Instance().Snapshot();
    std::vector<std::pair<std::string, std::string>> got;
    for (const auto& s : book.scheduled) got.emplace_back(s.title, s.body);
    for (const auto& s : book.shown) got.emplace_back(s.title, s.body);
    // The message without title and body is posted too, as an empty notification. Order is ignored
    // because the pairs come from two lists.
    EXPECT_THAT(got, testing::UnorderedElementsAre(std::pair<std::string, std::string>{"", ""},
                                                   std::pair<std::string, std::string>{"Sale", "Half price"}));
    EXPECT_TRUE(log.HasDebug("[FIREBASE] Received a new message from: ops, title=Sale, body=Half price"));
    // The interval is set through a static call and outlasts this test, so a slower one is put
    // back.
    services::FirebaseMessaging::SetPollSeconds(0.5);
}
