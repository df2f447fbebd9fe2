// The desktop's notification centre: reminders come at their time, once or on every repeat (a
// repeat missed while the machine slept is not owed), the schedule is kept in the profile for
// `brumalo notifications`, and cancelling takes everything back.
#include <gmock/gmock.h>

#include "RunBrumalo.h"
#include "TestWorld.h"
#include "engine/TempFolder.h"
#include "services/DesktopNotifications.h"

using services::DesktopNotifications;
using namespace std::chrono;

namespace {

// Drives the notification centre on a clock the test owns, so days pass without waiting. At moves
// the clock and has the centre fire what is due; Snapshot then gives what was shown and what is
// still scheduled. The centre is a single shared instance, so its schedule would carry over
// between tests, and both tests end by cancelling everything. The second test also follows the
// schedule into the profile file and out through the command line.
class Reminders : public TestWorld {
protected:
    void SetUp() override {
        centre().Record();
        // The clock reads the member on each call, so At only has to assign it before firing.
        centre().SetClock([this] { return now; });
    }
    static DesktopNotifications& centre() { return DesktopNotifications::Instance(); }
    // The time counts from start, not from the previous call: At(hours(26)) after At(hours(26) -
    // seconds(1)) moves on by one second.
    void At(seconds since) {
        now = start + since;
        centre().FireDue();
    }
    static std::vector<std::string> Shown() {
        std::vector<std::string> titles;
        for (const auto& shown : centre().Snapshot().shown) titles.push_back(shown.title);
        return titles;
    }
    DesktopNotifications::Clock::time_point start = DesktopNotifications::Clock::from_time_t(1798970400);   // a morning at 10:00
    DesktopNotifications::Clock::time_point now = start;
};

}  // namespace

TEST_F(Reminders, ComeAtTheirTimeOnceOrOnEveryRepeat) {
    // The first duration is the delay until the reminder, the second its repeat; a repeat of zero
    // means once.
    centre().Schedule("later", "in a day and two hours", "channel_id", hours(26), seconds(0));
    centre().Schedule("daily", "every day", "channel_id", hours(24), hours(24));
    At(hours(26) - seconds(1));
    EXPECT_THAT(Shown(), testing::ElementsAre("daily"));
    // A reminder is due at its exact second, not only after it: "later" was still missing one
    // second earlier.
    At(hours(26));
    EXPECT_THAT(Shown(), testing::ElementsAre("daily", "later"));
    ASSERT_EQ(centre().Snapshot().scheduled.size(), 1u) << "the one without a repeat is done";
    // The daily one fired for hour 24, so its next time is hour 48.
    EXPECT_EQ(centre().Snapshot().scheduled[0].fireAt, duration_cast<seconds>((start + hours(48)).time_since_epoch()).count());

    // This is hour 84, with hours 48 and 72 both passed. One reminder covers them, and the next
    // falls on hour 96, keeping to the original 24-hour steps instead of 84 + 24 = 108.
    At(hours(24 * 3 + 12));   // asleep for a day and a half: one reminder, the next one tomorrow
    EXPECT_THAT(Shown(), testing::ElementsAre("daily", "later", "daily"));
    EXPECT_EQ(centre().Snapshot().scheduled[0].fireAt, duration_cast<seconds>((start + hours(96)).time_since_epoch()).count());
    EXPECT_TRUE(centre().Snapshot().shown.back().recorded) << "no notification service in a test";

    centre().CancelAll();
    EXPECT_TRUE(centre().Snapshot().scheduled.empty());
    EXPECT_TRUE(centre().Snapshot().shown.empty());
}

TEST_F(Reminders, AreKeptInTheProfileWhereBrumaloNotificationsListsThem) {
    TempFolder profile;
    // Init comes before Schedule so that the reminders are written to this profile.
    centre().Init(profile.Path());
    centre().Schedule("The baths are steaming", "Come and check them in!", "channel_id", hours(2), seconds(0));
    centre().Schedule("Your inn misses you", "A new day", "channel_id", hours(24), hours(24));
    // Read takes the file alone, so this shows that Schedule has already written it without a
    // separate save.
    const auto kept = DesktopNotifications::Read(profile / DesktopNotifications::FileName);
    ASSERT_EQ(kept.scheduled.size(), 2u);
    EXPECT_EQ(kept.scheduled[1].title, "Your inn misses you");
    EXPECT_EQ(kept.scheduled[1].repeatSeconds, 86400);

    const auto listed = RunBrumalo("notifications --profile '" + profile.Path().string() + "'");
    EXPECT_EQ(listed.code, 0) << listed.out;
    EXPECT_THAT(listed.out, testing::HasSubstr("2 scheduled, 0 shown"));
    // The match starts at the comma, leaving the time printed before it unchecked; 86400 seconds
    // are listed as 1d.
    EXPECT_THAT(listed.out, testing::HasSubstr(", every 1d  Your inn misses you: A new day"));
    EXPECT_THAT(listed.out, testing::HasSubstr("The baths are steaming: Come and check them in!"));

    centre().CancelAll();
    // Cancelling must empty the file as well as the centre's memory, since the command reads the
    // profile.
    EXPECT_THAT(RunBrumalo("notifications --profile '" + profile.Path().string() + "'").out, testing::HasSubstr("0 scheduled, 0 shown"));
    EXPECT_EQ(RunBrumalo("notifications --help").code, 0);
    EXPECT_EQ(RunBrumalo("push --help").code, 0);
}
