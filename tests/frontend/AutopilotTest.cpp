// The autopilot on the shipped inn, a new game played through the joystick as `brumalo sim` plays
// it: what it chooses when it can just afford a point, and how it takes a pile it stands on.
#include <string>
#include <vector>

#include "TestWorld.h"
#include "app/UserData.h"
#include "app/UserDataProgress.h"
#include "engine/SceneFile.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "frontend/headless/Autopilot.h"
#include "game/EventDefine.h"
#include "game/progression/AUpgrade.h"
#include "game/player/PlayerInputCtrl.h"
#include "game/facilities/Reception.h"
#include "game/cash/SortMoneyInContainer.h"
#include "tesk/EventDispatcher.h"

using namespace engine;
using namespace Halvane::Brumalo;

namespace {

class AutopilotPlay : public TestWorld {
protected:
    PlayerInputCtrl* player = nullptr;
    std::unique_ptr<frontend::Autopilot> pilot;

    void SetUp() override {
        TestWorld::SetUp();
        Tesk::UserDataProgress::Bind();
        Tesk::UserData::Inventory();   // a first start seeds the inventory and the cash
        SceneFile::LoadScene("Inn");
        Frames(1);
        Tesk::EventDispatcher::Instance()->Dispatch<EventDefine::OnStartGame>();
        player = World().FindObjectOfType<PlayerInputCtrl>();
        ASSERT_TRUE(player && player->joystick);
        pilot = std::make_unique<frontend::Autopilot>(*player, *player->joystick, [](const std::string&) {});
    }
    // Plays until `done` holds or `seconds` of game time pass; whether it came to hold.
    template <class F> bool Play(F&& done, float seconds) {
        const double until = Time::time() + seconds;
        while (!done()) {
            if (Time::time() > until) return false;
            pilot->Update();
            World().Step(Time::fixedDeltaTime());
        }
        return true;
    }
    // The cheapest point shown that still owes something; null while none is shown.
    AUpgrade* CheapestShown() {
        AUpgrade* best = nullptr;
        for (auto* point : World().FindObjectsOfType<AUpgrade>())
            if (!point->Completed() && point->MoneyRemaining() > 0 &&
                (!best || point->MoneyRemaining() < best->MoneyRemaining()))
                best = point;
        return best;
    }
};

TEST_F(AutopilotPlay, PaysAPointWhenItsCashIsExactlyWhatThePointStillOwes) {
    struct Case {
        const char* name;
        int64_t shortBy;   // cash below what the point owes
        bool pays;
    };
    const Case cases[] = {{"cash equal to the price", 0, true}, {"one short of it", 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        SetUp();
        // Play while guests are checked in (taking the piles pays what the first point needs).
        Tesk::UserData::SetCash(0, false);
        ASSERT_TRUE(Play([&] { return CheapestShown() != nullptr; }, 120)) << "no point shown";
        AUpgrade* point = CheapestShown();
        const uint64_t owed = point->MoneyRemaining();
        Tesk::UserData::SetCash(owed - static_cast<uint64_t>(c.shortBy), false);
        bool offered = false;
        for (const auto& errand : pilot->Offers()) offered = offered || errand.about.Get() == &point->gameObject();
        EXPECT_EQ(offered, c.pays);
        if (!c.pays) continue;
        engine::Ref<AUpgrade> ref(point);
        EXPECT_TRUE(Play([&] { return !ref || ref->MoneyRemaining() == 0; }, 60)) << "the point stays unpaid";
        EXPECT_EQ(Tesk::UserData::CurrentCash(), 0u);
    }
}

// A pile takes its cash as the player steps onto it: fees that land while the player stands there
// wait until it steps off and on again, as a person would.
TEST_F(AutopilotPlay, StandingOnAPileWhenFeesLandItStepsOffAndOnToTakeThem) {
    auto* desk = World().FindObjectOfType<Reception>();
    ASSERT_TRUE(desk && desk->sort);
    SortMoneyInContainer* pile = desk->sort.Get();
    player->transform().SetPosition(pile->transform().position());
    Frames(3);   // on the pile: what it held is taken
    desk->canUseRoom.clear();   // nothing else to do meanwhile: no room to check a guest into
    pile->cashTotal += 5000;    // fees that landed meanwhile
    EXPECT_TRUE(Play([&] { return pile->cashTotal == 0; }, 20)) << "the pile keeps what landed";
    EXPECT_EQ(pilot->Stuck(), 0u);
}

}  // namespace
