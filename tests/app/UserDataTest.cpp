/*
 * Pins down the rules for saved progress: defaults, the key and type tag of each value, the events
 * announced, and how sakura points turn into levels and cash. Tests write through the static
 * setters, then look at the getters, the raw store or the recorded events. The small catalogue
 * supplies the numbers, with thresholds of 10 and 30 points and rewards of 100 and 250. The store
 * is in memory, except in the restart tests, which open a folder so that values can outlive the
 * engine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "ProgressTestSupport.h"
#include "engine/TempFolder.h"
#include "tesk/SecureData.h"

using namespace ProgressTest;

namespace {

class UserDataTest : public ProgressFixture {
protected:
    // Where the inn stands before a test moves it: level and sakura total, written directly.
    static void StandAt(uint32_t level, uint32_t sakura) {
        // Writes the two entries without SetSakuraLevel, which would pay a reward and announce the
        // change, and so spoil the cash and the events a test is about to check.
        UserData::SetUInt(UserData::SakuraLevelKey, level);
        UserData::SetUInt(UserData::SakuraKey, sakura);
    }
    static char StoredTag(std::string_view key) {
        // A stored value begins with a one-character type tag, followed by the enciphered text. A
        // missing entry answers '\0', so it fails a comparison with an expected tag.
        auto stored = Store().GetString(UserData::EncryptedKey(key));
        return stored.empty() ? '\0' : stored[0];
    }
};

TEST_F(UserDataTest, AFreshStoreReadsEveryDefaultAndWritesNothing) {
    EXPECT_EQ(UserData::CurrentCash(), 0u);
    EXPECT_EQ(UserData::CurrentGem(), 0u);
    EXPECT_EQ(UserData::CurrentTicket(), 0u);
    EXPECT_EQ(UserData::CurrentSakura(), 0u);
    EXPECT_EQ(UserData::CurrentSakuraLevel(), 1u);
    EXPECT_EQ(UserData::PlayerName(), "Player");
    EXPECT_EQ(UserData::SkinUsingID(), "skin_0");
    EXPECT_TRUE(UserData::OwnerSkin("skin_0"));
    EXPECT_FALSE(UserData::OwnerSkin("skin_1"));
    EXPECT_EQ(UserData::GetAmountSkinAdsWatched("skin_1"), 0);
    // Before the player is asked, consent reads as given. GDPRConsentRequested tells that default
    // apart from a real answer.
    EXPECT_FALSE(UserData::GDPRConsentRequested());
    EXPECT_TRUE(UserData::GDPRConsentStatus());
    EXPECT_EQ(UserData::FCMToken(), "");
    EXPECT_EQ(UserData::CurrentLevel(), 1);
    EXPECT_EQ(UserData::PlayTimes(), 0u);
    EXPECT_FALSE(UserData::IsCompletedTutorial());
    // Getters hand out their defaults without saving them. FirstInstall and FirstSession are not
    // called in this test because they do write an entry.
    EXPECT_TRUE(Store().Keys().empty());
}

// The logical key and stored type of every value: what a saved profile holds and must keep.
TEST_F(UserDataTest, EachValueIsStoredUnderItsKeyWithItsTypeAndReadsBack) {
    using D = Tesk::Core::Data::SecureData;
    struct Case {
        const char* key;
        char tag;
        std::function<void()> write;
        std::function<bool()> readsBack;
    };
    // The cases share one store and run in order. The largest 64-bit cash shows that no digit is
    // lost, and it is checked before SetSakuraLevel(2) pays its reward into the same entry. The
    // first-run flags are read with a fallback of true, so a missing entry would fail; the same
    // goes for skin_0, which counts as owned until false is stored.
    const Case cases[] = {
        {"CurrentCash", D::ULongPrefix, [] { UserData::SetCash(std::numeric_limits<uint64_t>::max(), false); },
         [] { return UserData::CurrentCash() == std::numeric_limits<uint64_t>::max(); }},
        {"CurrentGem", D::ULongPrefix, [] { UserData::SetGem(12, false); }, [] { return UserData::CurrentGem() == 12; }},
        {"CurrentTicket", D::ULongPrefix, [] { UserData::SetTicket(3, false); }, [] { return UserData::CurrentTicket() == 3; }},
        {"Sakura", D::UIntPrefix, [] { UserData::SetSakura(4); }, [] { return UserData::CurrentSakura() == 4; }},
        {"SakuraLevel", D::UIntPrefix, [] { UserData::SetSakuraLevel(2); }, [] { return UserData::CurrentSakuraLevel() == 2; }},
        {"PlayerName", D::StringPrefix, [] { UserData::SetPlayerName("Aiko"); }, [] { return UserData::PlayerName() == "Aiko"; }},
        {"SkinUsingID", D::StringPrefix, [] { UserData::SetSkinUsingID("skin_3"); },
         [] { return UserData::SkinUsingID() == "skin_3"; }},
        {"OwnerSkin_skin_0", D::BoolPrefix, [] { UserData::SetOwnSkin("skin_0", false); },
         [] { return !UserData::OwnerSkin("skin_0"); }},
        {"OwnerSkin_skin_2", D::BoolPrefix, [] { UserData::SetOwnSkin("skin_2", true); },
         [] { return UserData::OwnerSkin("skin_2"); }},
        {"AdsWatchedForSkin_skin_2", D::IntPrefix, [] { UserData::IncreaseAmountSkinAdsWatched("skin_2", 5); },
         [] { return UserData::GetAmountSkinAdsWatched("skin_2") == 5; }},
        {"GDPR", D::BoolPrefix, [] { UserData::SetGDPRConsentStatus(false); },
         [] { return UserData::GDPRConsentRequested() && !UserData::GDPRConsentStatus(); }},
        {"FCMToken", D::StringPrefix, [] { UserData::SetFCMToken("tok"); }, [] { return UserData::FCMToken() == "tok"; }},
        {"FirstInstall", D::BoolPrefix, [] { UserData::FirstInstall(); }, [] { return !UserData::GetBool("FirstInstall", true); }},
        {"FirstSession", D::BoolPrefix, [] { UserData::FirstSession(); }, [] { return !UserData::GetBool("FirstSession", true); }},
        {"CurrentLevel", D::IntPrefix, [] { UserData::IncreaseCurrentLevel(); }, [] { return UserData::CurrentLevel() == 2; }},
        {"PlayTimes", D::ULongPrefix, [] { UserData::IncreasePlayTimes(); }, [] { return UserData::PlayTimes() == 1; }},
        {"CompletedTutorial", D::BoolPrefix, [] { UserData::SetCompletedTutorial(true); },
         [] { return UserData::IsCompletedTutorial(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        c.write();
        EXPECT_EQ(StoredTag(c.key), c.tag);
        EXPECT_TRUE(c.readsBack());
    }
}

TEST_F(UserDataTest, CurrencySettersStoreTheValueAndAnnounceEvenAnUnchangedOne) {
    // The setters and getters are static, so plain function pointers are enough to run the three
    // currencies through the same steps.
    struct Case {
        const char* name;
        void (*set)(uint64_t, bool);
        uint64_t (*read)();
    };
    const Case cases[] = {
        {"Cash", UserData::SetCash, UserData::CurrentCash},
        {"Gem", UserData::SetGem, UserData::CurrentGem},
        {"Ticket", UserData::SetTicket, UserData::CurrentTicket},
    };
    events.Listen();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.seen.clear();
        // The second call stores the same 40 again and must still announce it, now as a jump.
        // Listeners cannot take an event as proof that the amount changed.
        c.set(40, true);
        c.set(40, false);
        EXPECT_EQ(c.read(), 40u);
        std::string name = c.name;
        EXPECT_EQ(events.seen, (std::vector<std::string>{name + "(counting)", name + "(jump)"}));
    }
}

TEST_F(UserDataTest, ReachingTheNextThresholdRaisesOneLevelAndPaysItsRewardInOrder) {
    struct Case {
        const char* name;
        uint32_t add;
    };
    // From 9 points, adding 1 gives 10, exactly the threshold of level 2. Adding 100 gives 109,
    // past the 30 of level 3 too, yet one call raises one level and pays only the 100 of level 2:
    // 5 + 100 = 105.
    const Case cases[] = {{"exactly the threshold", 1}, {"far past two thresholds", 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StandAt(1, 9);
        UserData::SetCash(5, false);
        // Runs again in the second pass with the same log object. The expected list still holds
        // each event once, so a repeated registration must not deliver twice.
        events.Listen();
        events.seen.clear();
        UserData::AddSakura(c.add);
        EXPECT_EQ(UserData::CurrentSakura(), 9 + c.add);  // not reduced by the level gain
        EXPECT_EQ(UserData::CurrentSakuraLevel(), 2u);
        EXPECT_EQ(UserData::CurrentCash(), 105u);
        // The reward is already in the cash when UpLevel is announced, so a listener to that event
        // sees the final amount.
        EXPECT_EQ(events.seen, (std::vector<std::string>{"Sakura", "Cash(counting)", "UpLevel"}));
    }
}

TEST_F(UserDataTest, BelowTheThresholdOnlyTheSakuraChangeIsAnnounced) {
    StandAt(2, 10);
    events.Listen();
    // 10 + 19 = 29, one point short of level 3.
    UserData::AddSakura(19);
    EXPECT_EQ(UserData::CurrentSakura(), 29u);
    EXPECT_EQ(UserData::CurrentSakuraLevel(), 2u);
    EXPECT_EQ(UserData::CurrentCash(), 0u);
    EXPECT_EQ(events.seen, std::vector<std::string>{"Sakura"});
}

// Past the table's last row the level stays: no rise on every change, no reward, no error line.
TEST_F(UserDataTest, PastTheLastLevelOfTheTableTheLevelStays) {
    struct Case {
        const char* name;
        uint32_t level;
        uint32_t sakura;
    };
    // Level 3 is the last row and level 7 has none. For the largest level, adding 1 would wrap to
    // 0, which must not be taken for a level to rise to.
    const Case cases[] = {
        {"at the last row", 3, 5000},
        {"beyond the table", 7, 5000},
        {"at the top of the number range", std::numeric_limits<uint32_t>::max(), 5000},
        {"sakura at the top of its range", 3, std::numeric_limits<uint32_t>::max()},
    };
    events.Listen();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StandAt(c.level, c.sakura);
        events.seen.clear();
        log.Clear();
        // Three changes instead of one, because a level that rose on every change would show up as
        // repeated UpLevel events and rewards.
        for (int i = 0; i < 3; ++i) UserData::AddSakura(1);
        EXPECT_EQ(UserData::CurrentSakuraLevel(), c.level);
        // Holds across all cases because StandAt pays nothing; a single wrong reward would stay
        // visible from then on.
        EXPECT_EQ(UserData::CurrentCash(), 0u);
        EXPECT_EQ(events.seen, (std::vector<std::string>{"Sakura", "Sakura", "Sakura"}));
        EXPECT_TRUE(log.Errors().empty());
    }
    // Checks the last case, the only one whose total is still stored. Three wrapping additions
    // would go from the maximum to 0, 1 and 2.
    EXPECT_EQ(UserData::CurrentSakura(), std::numeric_limits<uint32_t>::max());  // does not wrap to 2
}

TEST_F(UserDataTest, SettingTheLevelPaysThatLevelsRewardOnTopOfTheCash) {
    // Only 50 below the maximum, so the 250 reward of level 3 does not fit. Wrapping would leave
    // the player with 199.
    UserData::SetCash(std::numeric_limits<uint64_t>::max() - 50, false);
    events.Listen();
    UserData::SetSakuraLevel(3);
    EXPECT_EQ(UserData::CurrentSakuraLevel(), 3u);
    EXPECT_EQ(UserData::CurrentCash(), std::numeric_limits<uint64_t>::max());  // saturates, never wraps
    EXPECT_EQ(events.seen, (std::vector<std::string>{"Cash(counting)", "UpLevel"}));
}

// An empty text is ignored, not stored and not replaced by the default.
TEST_F(UserDataTest, EmptyNameOrSkinKeepsThePreviousValue) {
    UserData::SetPlayerName("Aiko");
    UserData::SetSkinUsingID("skin_2");
    UserData::SetPlayerName("");
    UserData::SetSkinUsingID("");
    EXPECT_EQ(UserData::PlayerName(), "Aiko");
    EXPECT_EQ(UserData::SkinUsingID(), "skin_2");
}

TEST_F(UserDataTest, CountersAnswerTheirNewValue) {
    EXPECT_EQ(UserData::IncreaseAmountSkinAdsWatched("skin_4", 1), 1);
    // The counter answers the total after adding, so a caller needs no second read.
    EXPECT_EQ(UserData::IncreaseAmountSkinAdsWatched("skin_4", 1), 2);
    EXPECT_EQ(UserData::GetAmountSkinAdsWatched("skin_5"), 0);  // counted per skin
    UserData::SetLevel(7);
    UserData::IncreaseCurrentLevel();
    EXPECT_EQ(UserData::CurrentLevel(), 8);
    UserData::SetPlayTimes(41);
    UserData::IncreasePlayTimes();
    EXPECT_EQ(UserData::PlayTimes(), 42u);
}

// The two flags differ within a run: FirstSession is true for the first call only, while
// FirstInstall stays true until the engine restarts. Asking one does not use up the other.
TEST_F(UserDataTest, FirstRunFlagsWithinOneRun) {
    EXPECT_TRUE(UserData::FirstSession());
    EXPECT_FALSE(UserData::FirstSession());
    EXPECT_TRUE(UserData::FirstInstall());
    EXPECT_TRUE(UserData::FirstInstall());
    EXPECT_FALSE(UserData::FirstSession());
}

// A file-backed profile, reopened as a new process would: a new engine, same folder.
class UserDataRestartTest : public ProgressFixture {
protected:
    // SetUp does not run again here, so the profile and the catalogue have to be put back by hand,
    // after the old engine is gone.
    void Restart() {
        RestartEngine();  // closes the store and forgets the in-memory first-run flag
        engine::Prefs::OpenProfile(folder.Path());
        GameData::SetInstance(SmallCatalogue());
    }
    // Belongs to the fixture and not to the engine, so the same files are there after Restart.
    TempFolder folder;
};

TEST_F(UserDataRestartTest, ValuesAndFlagsSurviveARestart) {
    engine::Prefs::OpenProfile(folder.Path());
    EXPECT_TRUE(UserData::FirstInstall());
    EXPECT_TRUE(UserData::FirstSession());
    auto inventory = UserData::Inventory();  // seeds first: the seeding sets the cash
    UserData::SetCash(1234, false);
    // 12 points pass the threshold of 10, which raises the level to 2 and adds 100 to the 1234
    // just set.
    UserData::AddSakura(12);
    UserData::SetPlayerName("Aiko");
    inventory.SaveRoomIndex(2, 3);
    inventory.SaveItem({"onsen_1", ObjectType::Onsen, 1, 2}, true);

    Restart();
    EXPECT_FALSE(UserData::FirstInstall());
    EXPECT_FALSE(UserData::FirstSession());
    EXPECT_EQ(UserData::CurrentCash(), 1234u + 100u);  // the level-2 reward stays paid
    EXPECT_EQ(UserData::CurrentSakura(), 12u);
    EXPECT_EQ(UserData::CurrentSakuraLevel(), 2u);
    EXPECT_EQ(UserData::PlayerName(), "Aiko");
    // The local `inventory` lived through the restart with its two changes. Equality shows that
    // SaveRoomIndex and SaveItem wrote them to the store without a separate save.
    EXPECT_EQ(UserData::Inventory(), inventory);  // and not seeded again
}

}  // namespace
