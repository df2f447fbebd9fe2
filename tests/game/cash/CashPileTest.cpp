/*
 * Checks how cash reaches the player's balance: picked up loose, paid into a pile and taken from
 * there, added by a debug button, or authored in a scene file. The shared fixture starts from a
 * balance of 1000 and records each cash announcement, played clip and vibration, so a test
 * compares whole lists and a payment made twice shows up as an extra entry. Loose cash pays when a
 * collector touches it. A fee instead gives its worth to the pile, which pays the sum when the
 * player steps on, while the emptied cash objects fly over as pictures.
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
#include "engine/SceneFile.h"
#include "engine/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Button.h"
#include "game/world/ACollector.h"
#include "game/cash/AddCurrencyButton.h"
#include "game/cash/CashObject.h"
#include "game/cash/MoneyCollector.h"
#include "game/cash/SortMoneyInContainer.h"
#include "game/world/Tags.h"
#include "game/player/Upgrader.h"
#include "tesk/EventDispatcher.h"
#include "tesk/TeskConfig.h"

using namespace engine;
using namespace Halvane::Brumalo;
using Tesk::UserData;

namespace {

// A collector with no behaviour of its own, used to show that touching cash or a pile is not
// enough to take it.
struct PlainHand : ACollector {};

// Every cash announcement: the saved cash then, and whether it asked for counting.
struct CashWrites {
    // Both lists grow together, so index i in each belongs to the same announcement.
    std::vector<uint64_t> values;
    std::vector<bool> counting;
    void On(const UserData::OnCashChanged& e) {
        // The balance is read back from UserData while the event is being handled, so these lists
        // also prove that the new amount is in place before listeners are told.
        values.push_back(UserData::CurrentCash());
        counting.push_back(e.showCounting);
    }
};

class CashWorld : public TestWorld {
protected:
    CashWrites writes;

    void SetUp() override {
        Tesk::SFX::Instance();
        // The starting balance is set before the listener is added, and the recorder is cleared
        // last, so neither this write nor any earlier sound appears in what a test compares.
        UserData::SetCash(1000, false);
        Tesk::EventDispatcher::Instance()->AddListener(&writes, &CashWrites::On);
        AudioPlayer::Instance().Recorder()->Clear();
    }

    // A character with a body and a volume at x, carrying a collector of kind T.
    template <class T>
    T* Collector(const std::string& name, float x, const std::string& tag = "Untagged") {
        auto* o = Make(name);
        o->tag = tag;
        o->transform().SetLocalPosition({x, 0, 0});
        o->AddComponent<Body>()->isKinematic = true;
        o->AddComponent<BoxCollider>()->isTrigger = true;
        return o->AddComponent<T>();
    }
    CashObject* Cash(uint64_t value, Vector3 at, SceneObject* parent = nullptr) {
        auto* o = Make("cash", parent);
        // The position is local to the parent: with a pile as parent, zero is the pile's own
        // origin, not the world's.
        o->transform().SetLocalPosition(at);
        auto* box = o->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {0.3f, 0.3f, 0.3f};
        auto* cash = o->AddComponent<CashObject>();
        cash->value = value;
        return cash;
    }
    std::vector<std::string> Clips() { return AudioPlayer::Instance().Recorder()->PlayedClips(); }
    size_t Vibrations() { return Haptics::Instance().Recorded()->Total(); }
};

class CashPickup : public CashWorld {};

}  // namespace

TEST_F(CashPickup, AMoneyCollectorPicksLooseCashUpOnceWithSoundAndVibration) {
    CashObject* tip = Cash(40, {0, 0, 0});
    Ref<CashObject> alive(tip);
    Collector<MoneyCollector>("left", -0.3f);
    Collector<MoneyCollector>("right", 0.3f);  // both touch in the same step
    // One step is enough for both collectors to meet the cash, so the single entries below show
    // that the second one gets nothing: 1000 + 40 is 1040, not 1080.
    World().Step(0.02f);
    EXPECT_EQ(UserData::CurrentCash(), 1040u);
    EXPECT_EQ(writes.values, std::vector<uint64_t>{1040});
    EXPECT_EQ(writes.counting, std::vector<bool>{true});
    EXPECT_EQ(Clips(), std::vector<std::string>{"CollectMoney"});
    EXPECT_EQ(AudioPlayer::Instance().Recorder()->Entries().back().loop, false);
    EXPECT_EQ(Vibrations(), 1u);
    ASSERT_EQ(Haptics::Instance().Recorded()->Entries().size(), 1u);
    EXPECT_EQ(Haptics::Instance().Recorded()->Entries()[0], Haptics::Kind::Light);
    // Taken cash stops being collectable at once but still exists for a while, so the raw pointer
    // may be read here; after the longer wait only the Ref can tell that it is gone.
    EXPECT_FALSE(tip->IsInteractEnable());
    Seconds(1.1f);
    EXPECT_FALSE(alive);
}

TEST_F(CashPickup, CashTouchedByAnotherCollectorStaysWhereItIs) {
    CashObject* tip = Cash(40, {0, 0, 0});
    Ref<CashObject> alive(tip);
    Collector<PlainHand>("hand", 0.2f);
    // Longer than the 1.1 seconds after which picked-up cash has vanished in the test above, so a
    // late removal would be noticed too.
    Seconds(2);
    ASSERT_TRUE(alive);
    EXPECT_TRUE(tip->IsInteractEnable());
    EXPECT_TRUE(tip->gameObject().activeSelf());
    EXPECT_EQ(tip->value, 40u);
    EXPECT_EQ(UserData::CurrentCash(), 1000u);
    EXPECT_TRUE(writes.values.empty());
    EXPECT_TRUE(Clips().empty());
    EXPECT_EQ(Vibrations(), 0u);
}

TEST_F(CashPickup, TheMoneyCollectorLeavesBoostersToTheirOwnCollector) {
    CashObject* booster = Cash(40, {0, 0, 0});
    // The tag alone marks this as a booster; the component and value are those of ordinary cash.
    booster->gameObject().tag = Tags::BoosterCollectable;
    Collector<MoneyCollector>("player", 0.2f);
    Seconds(0.5f);
    EXPECT_TRUE(booster->IsInteractEnable());
    EXPECT_EQ(UserData::CurrentCash(), 1000u);
}

TEST_F(CashPickup, MoneyCollectorAddsAndSpendsWithCounting) {
    auto* collector = Collector<MoneyCollector>("player", 0);
    // Called directly, with no cash object in the world: 1000 + 250 gives 1250, and spending 1000
    // leaves 250.
    collector->CollectMoney(250);
    collector->SpendMoney(1000);
    EXPECT_EQ(writes.values, (std::vector<uint64_t>{1250, 250}));
    EXPECT_EQ(writes.counting, (std::vector<bool>{true, true}));
}

namespace {
class CashPile : public CashWorld {
protected:
    // Both stay null until Pile() runs, and Fee() uses them unchecked, so a test must build the
    // pile first, and build it again after an engine restart.
    SceneObject* pileObject = nullptr;
    SortMoneyInContainer* pile = nullptr;

    // A pile at x = 10 whose cells are 1 apart in x, 10 in z and 100 in y, so each cell is plain.
    SortMoneyInContainer* Pile(int cols, int rows, int highs) {
        pileObject = Make("pile");
        pileObject->transform().SetLocalPosition({10, 0, 0});
        pile = pileObject->AddComponent<SortMoneyInContainer>();
        pile->colMax = cols;
        pile->rowMax = rows;
        pile->highMax = highs;
        // With these distances a position reads as a cell: {2, 100, 10} is column 2, layer 1, row
        // 1.
        pile->colDistance = 1;
        pile->rowDistance = 10;
        pile->highDistance = 100;
        return pile;
    }
    // A fee as the facilities pay it: a cash object made under the pile, then sorted.
    CashObject* Fee(uint64_t value) {
        CashObject* cash = Cash(value, {0, 0, 0}, pileObject);
        // Sorting moves the worth into the pile's cashTotal and leaves the object's value at 0, so
        // the returned cash is good for checking places, not amounts.
        pile->Sort(&cash->gameObject(), cash);
        return cash;
    }
};
}  // namespace

TEST_F(CashPile, FeesFillRowsThenColumnsThenLayersAndAFullPileStartsOver) {
    struct Case {
        int cols, rows, highs;
        std::vector<Vector3> cells;   // where each successive fee lands (pile space)
    };
    // The row moves fastest, then the column, then the layer. In the 3x2x2 pile, fee index 9 is 1
    // layer of 6, 1 column of 2 and 1 row, so it lands at {1, 100, 10}; index 12 is past the 12
    // cells and lands on the first again.
    const Case cases[] = {
        {3, 2, 2,
         {{0, 0, 0}, {0, 0, 10}, {1, 0, 0}, {1, 0, 10}, {2, 0, 0}, {2, 0, 10},
          {0, 100, 0}, {0, 100, 10}, {1, 100, 0}, {1, 100, 10}, {2, 100, 0}, {2, 100, 10},
          {0, 0, 0}}},
        {1, 3, 2, {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 100, 0}, {0, 100, 10}, {0, 100, 20}, {0, 0, 0}}},
        {2, 1, 1, {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cols << "x" << c.rows << "x" << c.highs);
        RestartEngine();
        // The test framework runs SetUp once per test, not per case, so the restarted engine needs
        // its balance and listener set by hand.
        SetUp();
        Pile(c.cols, c.rows, c.highs);
        std::vector<CashObject*> fees;
        // The fees are sorted with no frame between them, so each must get its own cell before the
        // earlier ones have settled.
        for (size_t i = 0; i < c.cells.size(); ++i) fees.push_back(Fee(10));
        Seconds(0.6f);
        for (size_t i = 0; i < c.cells.size(); ++i) {
            SCOPED_TRACE(i);
            // Local to the pile, so its place at x = 10 does not enter the expected cells.
            const Vector3 at = fees[i]->transform().localPosition();
            EXPECT_NEAR(at.x, c.cells[i].x, 1e-4f);
            EXPECT_NEAR(at.y, c.cells[i].y, 1e-4f);
            EXPECT_NEAR(at.z, c.cells[i].z, 1e-4f);
        }
    }
}

TEST_F(CashPile, ThePileHoldsTheFeesAndItsPicturesAreWorthNothing) {
    Pile(3, 2, 2);
    CashObject* a = Fee(20);
    CashObject* b = Fee(30);
    // Adds worth without any cash object: 20 + 30 + 5 makes the 55 below.
    pile->AddCash(5);
    EXPECT_EQ(pile->cashTotal, 55u);
    EXPECT_EQ(a->value, 0u);
    EXPECT_EQ(b->value, 0u);
    EXPECT_TRUE(writes.values.empty());  // nothing is paid to the player yet
    pile->Init();
    // Init sends the next fee back to the first cell; after two fees the counters would otherwise
    // be further on.
    EXPECT_EQ(pile->currentCol + pile->currentRow + pile->currentHigh, 0);
}

TEST_F(CashPile, SteppingOntoThePileTakesItAllOnceAndThePicturesFlyToThePlayer) {
    Pile(3, 2, 2);
    auto* box = pileObject->AddComponent<BoxCollider>();
    box->isTrigger = true;
    // Centred on x = 10, the volume spans x from 7 to 13. The player's centre at 7.5 is therefore
    // inside it, while the nearest picture, 0.3 wide, begins at 9.85.
    box->size = {6, 1, 30};
    std::vector<Ref<CashObject>> pictures;
    for (uint64_t fee : {20, 30, 50}) pictures.emplace_back(Fee(fee));
    auto* player = Collector<MoneyCollector>("player", 0, Tags::Player);
    Seconds(0.6f);
    EXPECT_EQ(UserData::CurrentCash(), 1000u);

    // At the pile's edge, away from the pictures: the pile is taken, the pictures come flying.
    player->transform().SetLocalPosition({7.5f, 0, 0});
    World().Step(0.02f);
    EXPECT_EQ(UserData::CurrentCash(), 1100u);
    EXPECT_EQ(pile->cashTotal, 0u);
    EXPECT_EQ(pile->currentCol + pile->currentRow + pile->currentHigh, 0);
    EXPECT_EQ(writes.values, std::vector<uint64_t>{1100});
    // The take itself is silent; the sounds come later, one for each picture that arrives.
    EXPECT_TRUE(Clips().empty());
    Seconds(0.6f);
    // A picture may already be destroyed or merely spent by now, and either will do.
    for (auto& p : pictures) EXPECT_FALSE(p && p->IsInteractEnable());
    EXPECT_EQ(Clips(), (std::vector<std::string>{"CollectMoney", "CollectMoney", "CollectMoney"}));
    EXPECT_EQ(UserData::CurrentCash(), 1100u);  // worth 0 each
    Seconds(1.1f);
    for (auto& p : pictures) EXPECT_FALSE(p);

    // Off and on again: nothing more to take.
    player->transform().SetLocalPosition({0, 0, 0});
    Seconds(0.1f);
    player->transform().SetLocalPosition({7.5f, 0, 0});
    Seconds(0.1f);
    EXPECT_EQ(UserData::CurrentCash(), 1100u);
    // The balance is announced even when nothing is added: once for the take, three times for the
    // worthless pictures, and once for stepping onto the empty pile.
    EXPECT_EQ(writes.values, (std::vector<uint64_t>{1100, 1100, 1100, 1100, 1100}));

    // A new fee after a take goes to the first cell again.
    CashObject* next = Fee(70);
    Seconds(0.6f);
    EXPECT_NEAR(next->transform().localPosition().x, 0, 1e-4f);
    EXPECT_NEAR(next->transform().localPosition().z, 0, 1e-4f);
    // The player is still standing in the volume, yet the new fee stays in the pile: stepping on
    // takes it, standing there does not.
    EXPECT_EQ(pile->cashTotal, 70u);
}

TEST_F(CashPile, OnlyThePlayerTakesThePile) {
    Pile(3, 2, 2);
    auto* box = pileObject->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {6, 1, 30};
    Fee(20);
    // At x = 8 the guest is within the pile's volume but clear of the picture at 10, and it
    // differs from the player in both tag and collector type.
    Collector<PlainHand>("guest", 8);
    Seconds(0.6f);
    EXPECT_EQ(pile->cashTotal, 20u);
    EXPECT_EQ(UserData::CurrentCash(), 1000u);
}

namespace {
class CashButton : public CashWorld {
protected:
    void TearDown() override {
        // The flag is static and would otherwise stay on for later tests in the same process.
        TeskConfig::CheatEnable = false;
        CashWorld::TearDown();
    }
};
}  // namespace

TEST_F(CashButton, TheDebugButtonAddsFiveHundredWithCountingOnlyWhileCheatsAreOn) {
    for (bool cheats : {false, true}) {
        SCOPED_TRACE(cheats);
        TeskConfig::CheatEnable = cheats;
        auto* o = Make("AddCash");
        auto* button = o->AddComponent<ui::Button>();
        o->AddComponent<AddCurrencyButton>();
        Ref<SceneObject> alive(o);
        Frames(1);
        EXPECT_EQ(bool(alive), cheats);
        // With cheats off the object is gone after one frame and the button pointer with it, so it
        // must not be clicked. That pass leaves the balance at 1000, and two clicks in the next
        // one make 2000.
        if (!alive) continue;
        button->onClick.Invoke();
        button->onClick.Invoke();
        EXPECT_EQ(UserData::CurrentCash(), 2000u);
        EXPECT_EQ(writes.counting, (std::vector<bool>{true, true}));
    }
}

namespace {
class CashSceneFile : public CashWorld {};
}  // namespace

TEST_F(CashSceneFile, AuthorsThePileThePayerAndCash) {
    engine::SceneFile::Build(SceneNow(), nlohmann::ordered_json::parse(R"({"objects": [
      {"name": "player", "tag": "Player", "components": [
         {"type": "Body", "isKinematic": true}, {"type": "BoxCollider", "isTrigger": true}, {"type": "MoneyCollector"},
         {"type": "Upgrader", "dropMoneyVfx": "player/vfx", "cashText": "label", "duration": 0.5}],
       "children": [{"name": "vfx", "active": false}]},
      {"name": "label", "components": [{"type": "Label"}]},
      {"name": "pile", "components": [
         {"type": "SortMoneyInContainer", "colMax": 3, "rowMax": 2, "highMax": 4, "colDistance": 0.5,
          "rowDistance": 0.25, "highDistance": 0.1}],
       "children": [{"name": "tip", "components": [{"type": "BoxCollider", "isTrigger": true},
                                                    {"type": "CashObject", "value": 25, "throwDistance": 3}]}]}
    ]})"), "Cash.json");
    auto* payer = SceneNow().Find("player")->GetComponent<Upgrader>();
    ASSERT_NE(payer, nullptr);
    EXPECT_EQ(payer->dropMoneyVfx.Get(), SceneNow().Find("player/vfx"));
    // The label stands after the player in the JSON, so a reference must resolve whatever the
    // order of the objects, and it yields the Label component rather than the object holding it.
    EXPECT_EQ(payer->cashText.Get(), SceneNow().Find("label")->GetComponent<ui::Label>());
    EXPECT_FLOAT_EQ(payer->duration, 0.5f);
    auto* pile = SceneNow().Find("pile")->GetComponent<SortMoneyInContainer>();
    EXPECT_EQ(pile->highMax, 4);
    EXPECT_FLOAT_EQ(pile->rowDistance, 0.25f);
    auto* tip = SceneNow().Find("pile/tip")->GetComponent<CashObject>();
    EXPECT_EQ(tip->Value(), 25u);
    EXPECT_FLOAT_EQ(tip->throwDistance, 3);
    EXPECT_NE(SceneNow().Find("player")->GetComponent<MoneyCollector>(), nullptr);
}
