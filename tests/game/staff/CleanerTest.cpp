// The cleaner at work in a small area: three rooms side by side, each with three messable objects
// in a row, and a rest point south of them. The cleaner is hired through its area, as the paid
// point does, and watched frame by frame: which room it takes, which object it stands at, how
// long an object takes, where it rests.
#include <algorithm>
#include <string>
#include <vector>

#include "game/map/MapTestWorld.h"
#include "engine/Animator.h"
#include "engine/Body.h"
#include "engine/BoxCollider.h"
#include "engine/NavAgent.h"
#include "engine/Shape.h"
#include "engine/Time.h"
#include "game/staff/Cleaner.h"
#include "game/supplies/RefillByDuration.h"
#include "game/supplies/Refiller.h"

namespace MapTesting {
namespace {

using engine::Vector3;
using Indices = std::vector<int>;

// Each test follows the same course: SetUp builds the scene with the cleaner inactive, the test
// dirties rooms and brings the cleaner in, by a hire or by restoring its level, then steps the
// world. Watch turns the cleaner's state into lists of object numbers that are compared with the
// expected ones.
class CleanerWork : public MapWorld {
protected:
    static constexpr float Step = 0.02f;   // one physics step a frame
    static constexpr int RoomCount = 3, MessCount = 3;
    // The level is the index itself, so level 1 takes 1 s and level 3 takes 0.3 s. No test expects
    // entry 0, and its 9 s is far from each time that is expected.
    static constexpr float TaskTime[] = {9, 1, 0.6f, 0.3f};   // by level

    void SetUp() override {
        MapWorld::SetUp();
        SaveOwned({{"area_1", ObjectType::Area, 1, 1}});
        auto* floor = Make("Floor")->AddComponent<engine::Shape>();
        floor->size = {40, 0.1f, 30};
        // With a thickness of 0.1 and its centre at -0.05 the floor's top lies at y 0, the height
        // at which rooms, objects and cleaner are placed.
        floor->center = {0, -0.05f, 0};
        floor->walkable = true;

        auto* root = Make("Area1");
        area = root->AddComponent<Area>();
        area->region = 1;
        area->Info = {"area_1", ObjectType::Area, 1, 1};
        // Tests with several cases call SetUp again on the same fixture. Without this the list
        // would grow to six and indexes 0 to 2 would still point at rooms of the previous world.
        rooms.clear();
        for (int k = 0; k < RoomCount; ++k) {
            auto* o = Make("Room" + std::to_string(k), root);
            o->transform().SetPosition({-8.0f + 8 * k, 0, 6});
            auto* room = o->AddComponent<Room>();
            room->Info = {"room_1_" + std::to_string(k + 1), ObjectType::Room, 1, 1};
            room->area = area;
            for (int i = 0; i < MessCount; ++i) {
                auto* m = Make("Mess" + std::to_string(i), o);
                // The room's offset is part of the sum: room 0 has its objects at x -10, -8 and
                // -6, room 1 at -2, 0 and 2, room 2 at 6, 8 and 10. At 2 apart, a cleaner 0.8 wide
                // standing at one volume 1 wide does not touch the next.
                m->transform().SetPosition({-10.0f + 8 * k + 2 * i, 0, 9});
                auto* volume = m->AddComponent<engine::BoxCollider>();
                volume->isTrigger = true;
                volume->center = {0, 1, 0};
                volume->size = {1, 2, 1};
                volume->SetEnabled(false);
                room->refillableObjects.emplace_back(m->AddComponent<RefillByDuration>());
            }
            rooms.push_back(room);
            area->rooms.emplace_back(room);
        }

        auto* c = Make("Cleaner", root);
        c->SetActive(false);   // until hired
        c->transform().SetPosition({0, 0, -8});
        c->AddComponent<engine::Body>()->isKinematic = true;
        auto* box = c->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->center = {0, 0.9f, 0};
        box->size = {0.8f, 1.8f, 0.8f};
        box->SetEnabled(false);
        c->AddComponent<engine::NavAgent>();
        c->AddComponent<engine::Animator>();
        c->AddComponent<Refiller>();
        cleaner = c->AddComponent<Cleaner>();
        // Level 0 is the state before the hire, which brings it to 1.
        cleaner->Info = {"cleaner_1", ObjectType::Cleaner, 0, 1};
        cleaner->moveSpeed = 6;
        StaffData table;
        table.doTaskTime.assign(std::begin(TaskTime), std::end(TaskTime));
        cleaner->cleanerDataSO = table;
        // The rest point is where the cleaner already stands, so one hired with nothing to do has
        // no way to go. The point it looks at lies straight south of it, which gives the facing
        // direction the first test checks.
        cleaner->relaxPos = Point("Rest", root, {0, 0, -8});
        cleaner->lookAtTransform = Point("LookAt", root, {0, 0, -12});
        cleaner->myTool = Make("Tool", c);
        cleaner->myTool->SetActive(false);
        cleaner->upgradeVFX = Make("UpgradeVFX", c);
        cleaner->upgradeVFX->SetActive(false);
        area->cleaner = cleaner;
        Steps(1);
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) World().Step(Step);
    }
    void Dirty(int room) { rooms[room]->SetDirty(); }
    // What the player does, standing at every object of the room at once.
    void PlayerCleans(int room) {
        for (auto& mess : rooms[room]->refillableObjects)
            if (mess->NeedRefill()) mess->OnCompleted();
    }
    // All three conditions are needed: between two rooms it may have no current mission but others
    // queued, and after the last one it still has to walk back.
    bool Resting() const {
        return !cleaner->mission && cleaner->missions.empty() &&
               HorizontalDistance(cleaner->transform().position(), cleaner->relaxPos->position()) < Bot::ArriveDistance;
    }
    bool AnyDirty() const {
        return std::any_of(rooms.begin(), rooms.end(), [](Room* r) { return r->RefillTarget() != nullptr; });
    }
    // Room k, object i as 10·k + i; -1 for none.
    int IndexOf(const RefillByDuration* object) const {
        for (int k = 0; k < RoomCount; ++k)
            for (int i = 0; i < MessCount; ++i)
                if (rooms[k]->refillableObjects[i].Get() == object) return 10 * k + i;
        return -1;
    }

    // What the cleaner did, frame by frame.
    struct Work {
        Indices walkedTo;   // each object it set off for
        Indices stoodAt;    // each object it switched its volume on at
        Indices roomsTaken; // the room of each object it set off for, once per run
        float longestStand = 0;
    };
    // The callback runs before each step, so it sees the state the previous step left and can
    // change the world ahead of the next; returning true ends the watch. Reaching the limit is not
    // reported, so callers check for themselves that the work was finished.
    template <class F = bool (*)()> Work Watch(float limit, F&& onFrame = [] { return false; }) {
        Work work;
        int walking = -1, standing = -1;
        float standSince = 0;
        for (float t = 0; t < limit; t += Step) {
            if (onFrame()) break;
            Steps(1);
            const int target = IndexOf(cleaner->Cleaning());
            // Only a change of target counts, so an object walked to for a hundred frames is
            // listed once. If the cleaner drops it and later sets off for it again, it is listed
            // twice.
            if (target != walking && target >= 0) {
                work.walkedTo.push_back(target);
                // Targets 20, 21, 22, 0, 1 become rooms 2, 0. A room returned to after another one
                // is listed again, so a room wrongly taken twice would show.
                if (work.roomsTaken.empty() || work.roomsTaken.back() != target / 10) work.roomsTaken.push_back(target / 10);
            }
            walking = target;
            const int at = cleaner->IsInteractEnable() ? target : -1;
            if (at != standing && at >= 0) {
                work.stoodAt.push_back(at);
                standSince = static_cast<float>(engine::Time::time());
            }
            // A stand is measured when the volume goes off, from the time noted when it came on;
            // the longest one is kept.
            if (at < 0 && standing >= 0)
                work.longestStand = std::max(work.longestStand, static_cast<float>(engine::Time::time()) - standSince);
            standing = at;
            // In a clean area the cleaner rests from the first frame. The one second minimum keeps
            // the watch going long enough to see that it really stays there.
            if (!AnyDirty() && Resting() && t > 1) break;
        }
        return work;
    }

    Area* area = nullptr;
    std::vector<Room*> rooms;
    Cleaner* cleaner = nullptr;
};

TEST_F(CleanerWork, TakesTheRoomsFirstFirstOnceEachAndDropsThoseAlreadyClean) {
    struct Case {
        const char* name;
        Indices dirtyBeforeHire;
        Indices cleanedByThePlayer;   // before the hire
        Indices dirtyWhileWorking;    // once it stands at its first object
        Indices roomsTaken;
    };
    const Case cases[] = {
        {"in the order they got dirty", {2, 0, 1}, {}, {}, {2, 0, 1}},
        {"a room announced twice is taken once", {1, 1, 0}, {}, {}, {1, 0}},
        {"a room the player cleaned before its turn is dropped", {0, 2}, {2}, {}, {0}},
        {"a room dirty while it works waits its turn", {1}, {}, {0}, {1, 0}},
        {"hired with every room clean it stays at rest", {}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework has already run SetUp once, and each case leaves a hired cleaner
        // behind. Restarting before building again gives every case clean rooms and an unhired
        // cleaner.
        RestartEngine();
        SetUp();
        // The rooms get dirty while the cleaner is still inactive, so their order has to survive
        // until the hire.
        for (int k : c.dirtyBeforeHire) Dirty(k);
        for (int k : c.cleanedByThePlayer) PlayerCleans(k);
        area->HireCleaner();
        bool added = false;
        Work work = Watch(60, [&] {
            // The flag lets the extra rooms get dirty once. Without it room 0 would be dirtied
            // again in every frame the cleaner stands there, and the watch would run to its limit.
            if (!added && cleaner->IsInteractEnable()) {
                for (int k : c.dirtyWhileWorking) Dirty(k);
                added = true;
            }
            return false;
        });
        EXPECT_EQ(work.roomsTaken, c.roomsTaken);
        EXPECT_FALSE(AnyDirty());
        EXPECT_TRUE(Resting()) << "back at its rest point";
        EXPECT_EQ(cleaner->animator->CurrentState(), Bot::IdleState);
        // A dot product above 0.99 allows about 8 degrees off due south.
        EXPECT_GT(Vector3::Dot(cleaner->transform().forward(), {0, 0, -1}), 0.99f) << "facing what it looks at";
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(CleanerWork, CleansTheObjectsInTheRoomsOrderAndLeavesOneThePlayerFinishesFirst) {
    struct Case {
        const char* name;
        Indices cleanFirst;          // objects of room 0 clean before it comes
        int finishedWhileWalking;    // the object the player finishes as the cleaner sets off for it; -1: none
        Indices stoodAt;
        bool crowded = false;        // objects 0 and 1 so close that the cleaner touches both at object 0
    };
    const Case cases[] = {
        {"in the room's order", {}, -1, {0, 1, 2}},
        {"a clean object is passed over", {1}, -1, {0, 2}},
        {"the one it walks to, finished by the player, is left at once", {}, 0, {1, 2}},
        {"the last one finished by the player: it goes back to rest", {}, 2, {0, 1}},
        {"two objects touched at once are both cleaned", {}, -1, {0, 2}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        SetUp();
        if (c.crowded) {
            // Object 1's volume, switched on first, is the one the cleaner's refiller meets first.
            auto& list = rooms[0]->refillableObjects;
            // Object 1 moves from x -8 to -9.5, half a unit from object 0, so their volumes
            // overlap and the cleaner reaches both. Object 2 at -6 stays out of reach and needs a
            // stand of its own.
            list[1]->transform().SetPosition(list[0]->transform().position() + Vector3{0.5f, 0, 0});
            list[1]->SetNeedRefill();
        }
        // This has to follow the crowded set-up, or object 1's volume would not be the first one
        // on. It also has to precede the loop below, which finishes objects of a room that is
        // already dirty.
        Dirty(0);
        for (int i : c.cleanFirst) rooms[0]->refillableObjects[i]->OnCompleted();
        area->HireCleaner();
        float closest = 1e9f;
        Work work = Watch(60, [&] {
            const int target = IndexOf(cleaner->Cleaning());
            // The volume still being off means the cleaner is on its way and not yet at work. The
            // inner NeedRefill check keeps the object from being completed again if the cleaner
            // still holds it as its target in the next frame.
            if (c.finishedWhileWalking >= 0 && target == c.finishedWhileWalking && !cleaner->IsInteractEnable()) {
                auto& object = rooms[0]->refillableObjects[c.finishedWhileWalking];
                if (object->NeedRefill()) object->OnCompleted();
            }
            if (c.finishedWhileWalking >= 0)
                closest = std::min(closest, HorizontalDistance(cleaner->transform().position(),
                                                               rooms[0]->refillableObjects[c.finishedWhileWalking]->RefillPos()));
            return false;
        });
        EXPECT_EQ(work.stoodAt, c.stoodAt);
        EXPECT_FALSE(AnyDirty());
        EXPECT_TRUE(Resting());
        // Object 1, where it goes instead, is 2 units from object 0, so a cleaner that turns at
        // once never comes within 1 unit of the object it gave up.
        if (c.finishedWhileWalking == 0) {
            EXPECT_GT(closest, 1.0f) << "turned away without reaching it";
        }
    }
}

TEST_F(CleanerWork, EachLevelCleansAnObjectInItsOwnTimeAndIsSaved) {
    area->HireCleaner();
    Steps(1);
    EXPECT_TRUE(cleaner->myTool->activeSelf());
    EXPECT_TRUE(cleaner->upgradeVFX->activeSelf());
    // At 0.02 s a step, 2 s make 100 steps; the extra one covers a fraction lost in the cast and
    // carries the clock past the end.
    Steps(static_cast<int>(Cleaner::UpgradeVFXTime / Step) + 1);
    EXPECT_FALSE(cleaner->upgradeVFX->activeSelf()) << "the hire's effect is gone after 2 s";

    for (uint32_t lv = 1; lv <= 3; ++lv) {
        SCOPED_TRACE(lv);
        // The hire has already given level 1, so upgrades start with the second pass, and each
        // pass builds on the level the one before it reached.
        if (lv > 1) area->UpgradeCleaner(lv);   // look lv
        EXPECT_EQ(cleaner->Info.lv, lv);
        EXPECT_FLOAT_EQ(cleaner->doTaskTime, TaskTime[lv]);
        // The list is kept in a local so that both iterators belong to the same container and the
        // entry found stays valid for the checks that follow.
        const auto owned = Tesk::UserData::Inventory().unlocked;
        auto saved = std::find_if(owned.begin(), owned.end(), [](const auto& o) { return o.id == "cleaner_1"; });
        ASSERT_NE(saved, owned.end());
        EXPECT_EQ(saved->lv, lv);
        EXPECT_EQ(saved->visualChosen, lv > 1 ? lv : 1u);
        EXPECT_TRUE(GameData::Instance()->GetObject("cleaner_1", lv)->unlocked);

        Dirty(1);
        Work work = Watch(30);
        EXPECT_EQ(work.stoodAt, (Indices{10, 11, 12}));
        // Its volume meets the object a step after it is switched on and is off a step after it is done.
        EXPECT_NEAR(work.longestStand, TaskTime[lv], 3 * Step) << "seconds at one object";
    }
}

TEST_F(CleanerWork, ARestoredCleanerWorksAtItsSavedLevelWithoutSavingAgain) {
    // The first argument is the level and the second the look. They differ here so that a mix-up
    // would show: the task time must follow 2 and the chosen look 3.
    cleaner->UnlockLevel(2, 3);
    Steps(1);
    EXPECT_TRUE(cleaner->gameObject().activeSelf());
    EXPECT_TRUE(cleaner->IsUnlocked());
    EXPECT_EQ(cleaner->Info.visualChosen, 3u);
    EXPECT_FLOAT_EQ(cleaner->doTaskTime, TaskTime[2]);
    for (int lv : {1, 2}) EXPECT_TRUE(GameData::Instance()->GetObject("cleaner_1", lv)->unlocked) << lv;
    // The catalogue is unlocked up to the level, not up to the look, so entry 3 stays locked
    // although look 3 is worn.
    EXPECT_FALSE(GameData::Instance()->GetObject("cleaner_1", 3)->unlocked);
    const auto owned = Tesk::UserData::Inventory().unlocked;
    // SetUp saves only the area as owned, so an entry for the cleaner could come only from the
    // restore itself.
    EXPECT_TRUE(std::none_of(owned.begin(), owned.end(), [](const auto& o) { return o.id == "cleaner_1"; }));

    Dirty(2);
    Work work = Watch(30);
    EXPECT_EQ(work.roomsTaken, (Indices{2}));
}

TEST_F(CleanerWork, ALookChangeBringsTheLooksAnimatorAndAnUnknownIdIsSaidOnce) {
    // The model has to be set before the hire, because the hire is what loads the look and
    // replaces the plain "Visual" object.
    GameData::Instance()->GetObject("cleaner_1", 1)->model3Ds = {"Staff/Cleaner_Lv1"};
    auto* look = Make("Visual", &cleaner->gameObject());
    cleaner->visualGraphic = &look->transform();
    area->HireCleaner();
    ASSERT_TRUE(cleaner->visualGraphic);
    EXPECT_EQ(cleaner->visualGraphic->gameObject().name, "Cleaner_Lv1");
    EXPECT_EQ(cleaner->visualGraphic->parent(), &cleaner->transform());
    auto* animator = cleaner->visualGraphic->GetChild(0)->gameObject().GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // The cleaner must drop the animator it was built with; otherwise its states would play on the
    // old one while the new look stood still.
    EXPECT_EQ(cleaner->animator.Get(), animator);
    Dirty(0);
    Steps(2);
    EXPECT_EQ(animator->CurrentState(), Cleaner::WalkingState) << "the new look walks";
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();

    // The id is changed only after a good look is in place, so the failed load has something to
    // keep.
    cleaner->Info.id = "cleaner_9";
    cleaner->LoadVisual(1);
    const auto errors = log.Errors();
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "Object id = cleaner_9 does not exist in GameData"), 1);
    EXPECT_EQ(cleaner->visualGraphic->gameObject().name, "Cleaner_Lv1") << "the look it had stays";
}

}  // namespace
}  // namespace MapTesting
