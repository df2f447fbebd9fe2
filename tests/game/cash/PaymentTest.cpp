/*
 * Runs the Upgrader payment through simulated frames and checks what reaches the point, the saved
 * cash, the sounds, the vibrations and the label. Prepare puts a priced point out of the player's
 * reach, StepOnto brings the two together, and Frames or PayOut then advance the physics while the
 * payer feeds the point step by step. FakePoint and CashWrites record along the way, and the tests
 * compare those records afterwards. Prepare has to come before StepOnto, because it attaches the
 * cash listener and empties the recorders. Tests that loop over cases repeat RestartEngine and
 * SetUp for each one.
 */
#include <string>
#include <vector>

#include "TestWorld.h"
#include "app/UserData.h"
#include "app/sound/SFX.h"
#include "engine/AudioPlayer.h"
#include "engine/Body.h"
#include "engine/BoxCollider.h"
#include "engine/Haptics.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/progression/AUpgrade.h"
#include "game/player/PlayerInputCtrl.h"
#include "game/world/Tags.h"
#include "game/player/Upgrader.h"
#include "tesk/EventDispatcher.h"

using namespace engine;
using namespace Halvane::Brumalo;
using Tesk::UserData;

namespace {

// A paid point that records what the payer asks of it; its price is set by the test, not looked up.
struct FakePoint : AUpgrade {
    std::vector<uint64_t> steps;   // every OnUpgrading, in order
    int starts = 0, ends = 0, completions = 0;

    // The empty overrides keep the base class versions from running, so the price given by the
    // test stands.
    void OnStart() override {}
    void OnEnable() override {}
    bool CheckToShow() override { return true; }
    void ResolveTarget() override {}

    // Counts the call and then hands it to the base class, so the real bookkeeping still runs
    // under the recording.
    void StartUpgrade() override {
        ++starts;
        AUpgrade::StartUpgrade();
    }
    void OnUpgrading(uint64_t step) override {
        steps.push_back(step);
        AUpgrade::OnUpgrading(step);
    }
    // The base version is not called here. Copying the remainder into cost lets a later payment go
    // on from it: a price of 300 with 30 fed leaves 270 as the next price.
    void EndUpgrade() override {
        ++ends;
        cost = remainMoney;   // nothing is owed in the inventory for a point without an id
    }
    void OnCompleted() override { ++completions; }
    // Adds up the recorded steps, to be compared with the cash that went missing: 100 steps of 3
    // make 300.
    uint64_t Fed() const {
        uint64_t sum = 0;
        for (auto s : steps) sum += s;
        return sum;
    }
};

// The saved cash at every announced write.
struct CashWrites {
    std::vector<uint64_t> values;
    // The event serves only as a signal; the amount is read back from UserData at that moment.
    void On(const UserData::OnCashChanged&) { values.push_back(UserData::CurrentCash()); }
};

// One player carrying body, trigger volume, input and payer on the same object, with the effect as
// its child. The points are not part of the fixture: each test makes its own through Prepare.
class Payment : public TestWorld {
protected:
    static constexpr float Step = 0.02f;   // one physics step per frame

    SceneObject* character = nullptr;
    PlayerInputCtrl* player = nullptr;
    Upgrader* payer = nullptr;
    SceneObject* vfx = nullptr;
    ui::Label* label = nullptr;
    CashWrites writes;

    void SetUp() override {
        Tesk::SFX::Instance();
        // The looping tests call SetUp again on the same fixture object, so the records of the
        // previous case must be dropped here.
        writes = {};
        character = Make("player");
        character->tag = Tags::Player;
        character->AddComponent<Body>()->isKinematic = true;
        character->AddComponent<BoxCollider>()->isTrigger = true;
        player = character->AddComponent<PlayerInputCtrl>();
        payer = character->AddComponent<Upgrader>();
        vfx = Make("dropMoney", character);
        // Starts hidden, so finding it active later means that the payer switched it on.
        vfx->SetActive(false);
        payer->dropMoneyVfx = vfx;
        label = Make("cashText")->AddComponent<ui::Label>();
        payer->cashText = label;
    }

    // Cash and a point with a price, not yet touching; recordings start empty.
    FakePoint* Prepare(uint64_t cash, uint64_t cost, float x = 5) {
        // The cash is set before the listener is attached below, which keeps this starting amount
        // out of the recorded writes.
        UserData::SetCash(cash, false);
        auto* o = Make("point");
        o->transform().SetLocalPosition({x, 0, 0});
        o->AddComponent<BoxCollider>()->isTrigger = true;
        auto* point = o->AddComponent<FakePoint>();
        point->cost = cost;
        point->SetUpgradeInfo(UpgradeType::ExpandRoom, cost);
        o->tag = Tags::Upgradeable;
        // One frame passes while the two are still apart, so the new point is already part of the
        // running world before contact.
        Frames(1, Step);
        Tesk::EventDispatcher::Instance()->AddListener(&writes, &CashWrites::On);
        AudioPlayer::Instance().Recorder()->Clear();
        Haptics::Instance().Recorded()->Clear();
        return point;
    }
    // Moves the point and not the player, since a moving player would not be paying.
    void StepOnto(FakePoint* point) { point->transform().SetLocalPosition(character->transform().localPosition()); }
    // Steps until the payment stops (or `limit` steps pass); answers the steps taken.
    size_t PayOut(size_t limit = 10000) {
        // The first frame runs before isPaying is looked at, because contact and the start of the
        // payment happen inside it; n begins at 1 to count it. A payment that does not stop
        // answers the limit.
        size_t n = 1;
        Frames(1, Step);
        for (; n < limit && payer->isPaying; ++n) Frames(1, Step);
        return n;
    }
    std::vector<std::string> Clips() { return AudioPlayer::Instance().Recorder()->PlayedClips(); }
    size_t Vibrations() { return Haptics::Instance().Recorded()->Total(); }
};

}  // namespace

TEST_F(Payment, StandingStillPaysStepByStepAndWritesTheCashOnceAtTheEnd) {
    struct Case {
        uint64_t cash, cost;
        uint64_t perStep;      // the first step
        size_t steps;
        uint64_t cashAfter, owedAfter;
        bool done;
        size_t vibrations;
    };
    // The first step is 0.02 times a third of the smaller of cash and cost, rounded down, plus 1,
    // so it is at least 1. For a million, 0.02 x 333333 gives 6666, hence 6667; 149 such steps
    // feed 993383 and the 150th only 6617.
    const Case cases[] = {
        {1000, 300, 3, 100, 700, 0, true, 10},          // 0.02 x 100 + 1
        {100, 300, 1, 100, 0, 200, false, 10},          // the budget is the cash: 0.02 x 33 + 1
        {5, 300, 1, 5, 0, 295, false, 0},
        {300, 300, 3, 100, 0, 0, true, 10},             // exactly enough
        {1000000, 1000000, 6667, 150, 0, 0, true, 15},  // the last step is only the remainder
        {2000, 1, 1, 1, 1999, 0, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cash << " cash, cost " << c.cost);
        RestartEngine();
        SetUp();
        FakePoint* point = Prepare(c.cash, c.cost);
        StepOnto(point);
        EXPECT_EQ(PayOut(), c.steps);  // one payment step per physics step
        EXPECT_FALSE(payer->isPaying);
        ASSERT_EQ(point->steps.size(), c.steps);
        EXPECT_EQ(point->steps.front(), c.perStep);
        // What the point received must equal what the cash lost, so nothing is created or dropped
        // by rounding.
        EXPECT_EQ(point->Fed(), c.cash - c.cashAfter);
        EXPECT_EQ(point->MoneyRemaining(), c.owedAfter);
        EXPECT_EQ(point->InitMoney(), c.owedAfter);  // the remainder is kept when the payment ends
        EXPECT_EQ(UserData::CurrentCash(), c.cashAfter);
        // A single write with the final amount: the steps in between are not announced.
        EXPECT_EQ(writes.values, std::vector<uint64_t>{c.cashAfter});
        EXPECT_EQ(point->starts, 1);
        EXPECT_EQ(point->ends, 1);
        EXPECT_EQ(point->completions, c.done ? 1 : 0);
        EXPECT_EQ(Clips(), c.done ? (std::vector<std::string>{"SpendMoney", "UpgradeDone"})
                                  : (std::vector<std::string>{"SpendMoney"}));
        EXPECT_FALSE(AudioPlayer::Instance().IsPlaying(AudioChannel::Effects));  // the loop was stopped
        // The counts match one vibration per ten steps: 100 steps give 10, 150 give 15, and 5 give
        // none.
        EXPECT_EQ(Vibrations(), c.vibrations);
        EXPECT_FALSE(vfx->activeSelf());
        // Contact lasts, but either nothing is owed any more or no cash is left, so a second
        // payment must not start.
        Frames(20, Step);  // still standing there: nothing more is taken
        EXPECT_EQ(UserData::CurrentCash(), c.cashAfter);
        EXPECT_EQ(point->starts, 1);
    }
}

TEST_F(Payment, WithNoCashOrNothingOwedStandingOnAPointDoesNothing) {
    struct Case {
        uint64_t cash, cost;
    };
    for (const Case c : {Case{0, 300}, Case{500, 0}}) {
        SCOPED_TRACE(testing::Message() << c.cash << " cash, cost " << c.cost);
        RestartEngine();
        SetUp();
        FakePoint* point = Prepare(c.cash, c.cost);
        StepOnto(point);
        // Many frames in contact, so a payment that began late would show up as well.
        Frames(30, Step);
        EXPECT_EQ(point->starts, 0);
        EXPECT_TRUE(point->steps.empty());
        EXPECT_TRUE(writes.values.empty());
        EXPECT_TRUE(Clips().empty());
        EXPECT_FALSE(vfx->activeSelf());
    }
}

TEST_F(Payment, WhilePayingTheEffectShowsAndTheLabelCountsDownTheCashLeft) {
    FakePoint* point = Prepare(1000, 300);
    StepOnto(point);
    Frames(10, Step);
    EXPECT_TRUE(payer->isPaying);
    EXPECT_EQ(payer->Paying(), point);
    EXPECT_TRUE(vfx->activeSelf());
    // Ten steps of 3 make 30, and the label shows 1000 - 30 although the saved cash is still 1000.
    EXPECT_EQ(label->text, "970");
    EXPECT_EQ(payer->payedMoney, 30u);
    EXPECT_EQ(UserData::CurrentCash(), 1000u);  // untouched until the payment stops
    EXPECT_TRUE(writes.values.empty());
    EXPECT_EQ(AudioPlayer::Instance().Channel(AudioChannel::Effects).clip, "SpendMoney");
    EXPECT_TRUE(AudioPlayer::Instance().Channel(AudioChannel::Effects).loop);
}

TEST_F(Payment, MovingOrLeavingMidPaymentStopsAtOnceAndKeepsWhatWasPaid) {
    enum class Interrupt { Move, Leave };
    for (Interrupt how : {Interrupt::Move, Interrupt::Leave}) {
        SCOPED_TRACE(how == Interrupt::Move ? "move" : "leave");
        RestartEngine();
        SetUp();
        FakePoint* point = Prepare(1000, 300);
        StepOnto(point);
        Frames(10, Step);
        if (how == Interrupt::Move) player->direction = {1, 0, 0};
        else point->transform().SetLocalPosition({5, 0, 0});
        Frames(1, Step);
        EXPECT_FALSE(payer->isPaying);
        // Still ten steps after the eleventh frame: the interrupting frame itself takes no money.
        EXPECT_EQ(point->steps.size(), 10u);
        EXPECT_EQ(writes.values, std::vector<uint64_t>{970});
        EXPECT_EQ(point->MoneyRemaining(), 270u);
        EXPECT_EQ(point->ends, 1);
        EXPECT_FALSE(vfx->activeSelf());
        EXPECT_FALSE(AudioPlayer::Instance().IsPlaying(AudioChannel::Effects));

        // Back and still: a new payment, its step fixed from what is owed now (0.02 x 90 + 1).
        player->direction = {0, 0, 0};
        StepOnto(point);
        Frames(2, Step);
        EXPECT_TRUE(payer->isPaying);
        EXPECT_EQ(point->starts, 2);
        EXPECT_EQ(payer->spend, 2u);
        PayOut();
        EXPECT_EQ(point->MoneyRemaining(), 0u);
        EXPECT_EQ(UserData::CurrentCash(), 700u);
        // One write per payment, 970 for the interrupted one and 700 for the one that finished.
        EXPECT_EQ(writes.values, (std::vector<uint64_t>{970, 700}));
    }
}

TEST_F(Payment, ASecondOwnVolumeOnThePointDoesNotPayTwicePerStep) {
    // A child volume without a body of its own reports through the character's body.
    auto* hand = Make("hand", character);
    // The player now touches the point with two volumes. If each contact paid, the 300 would be
    // gone in about 50 frames.
    hand->AddComponent<BoxCollider>()->isTrigger = true;
    FakePoint* point = Prepare(1000, 300);
    StepOnto(point);
    EXPECT_EQ(PayOut(), 100u);
    EXPECT_EQ(point->steps.size(), 100u);
    EXPECT_EQ(UserData::CurrentCash(), 700u);
}

TEST_F(Payment, RunningOutOfCashMidWayStopsWithTheRestOwed) {
    // The step is fixed at the start; cash spent elsewhere meanwhile ends the payment early.
    FakePoint* point = Prepare(1000, 300);
    StepOnto(point);
    Frames(10, Step);
    // The 30 already fed count against the lowered cash, so only 10 more can be paid: three steps
    // of 3 and a last one of 1.
    UserData::SetCash(40, false);
    writes.values.clear();
    PayOut();
    EXPECT_EQ(point->Fed(), 40u);
    EXPECT_EQ(point->MoneyRemaining(), 260u);
    EXPECT_EQ(UserData::CurrentCash(), 0u);
    EXPECT_EQ(writes.values, std::vector<uint64_t>{0});
}

TEST_F(Payment, CashLoweredElsewhereMidPaymentNeverWrapsToAFortune) {
    auto* point = Prepare(1000, 300);
    StepOnto(point);
    for (int i = 0; i < 10; ++i) Frames(1, Step);  // 30 fed so far
    ASSERT_TRUE(payer->isPaying);
    // 30 are already fed, more than the 10 now held. Subtracting these as unsigned 64-bit numbers
    // would give 18446744073709551596 instead of a negative amount, so the cash has to stop at 0.
    UserData::SetCash(10, false);                    // something else spends almost everything
    PayOut();
    EXPECT_FALSE(payer->isPaying);
    EXPECT_EQ(UserData::CurrentCash(), 0u);
    EXPECT_EQ(label->text.find('-'), std::string::npos);
    // An empty label counts as 0, because std::stoull throws on an empty string.
    EXPECT_LT(std::stoull(label->text.empty() ? "0" : label->text), 1000u);
}
