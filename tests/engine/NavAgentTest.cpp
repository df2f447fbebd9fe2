/*
 * Checks how a NavAgent plans a path, walks it and ends it, in rooms built from boxes. SplitRoom
 * lays a floor with a wall across it, SetDestination or the destination field gives the agent its
 * goal, and Frames or Walk move the world on until the path is used up. PlanCount shows whether
 * the agent planned again or kept its path, and RemainingDistance whether that path is the short
 * or the long way. The room has to stand before the first destination is set, since planning needs
 * the mesh made from its shapes.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/NavAgent.h"
#include "engine/NavigationSystem.h"
#include "engine/SceneObject.h"
#include "engine/Shape.h"

using namespace engine;

namespace {

// A 20 x 20 m room (floor top at y = 0) split along z = 0 by a wall with a gap at its east end
// (x 6..10); a doorway at x -1..1 is closed by its own wall piece.
class NavAgents : public TestWorld {
protected:
    // Takes two opposite corners and turns them into the centre and size a Shape works with: the
    // floor from y -0.2 to 0 gets centre -0.1 and height 0.2. A box is either walkable or an
    // obstacle, never both.
    SceneObject* Box(const std::string& name, Vector3 min, Vector3 max, bool walkable) {
        auto* o = Make(name);
        o->transform().SetLocalPosition((min + max) * 0.5f);
        auto* s = o->AddComponent<Shape>();
        s->size = max - min;
        s->walkable = walkable;
        s->obstacle = !walkable;
        return o;
    }
    SceneObject* Wall(const std::string& name, float x0, float x1) {
        return Box(name, {x0, 0, -0.1f}, {x1, 2, 0.1f}, false);
    }
    // The door is a separate object, kept in a field, so that a test can take it away and open the
    // short way.
    void SplitRoom() {
        Box("Floor", {-10, -0.2f, -10}, {10, 0, 10}, true);
        Wall("WestWall", -10, -1);
        door = Wall("Door", -1, 1);
        Wall("MidWall", 1, 6);
    }
    NavAgent* Agent(const std::string& name, Vector3 at) {
        auto* o = Make(name);
        o->transform().SetLocalPosition(at);
        return o->AddComponent<NavAgent>();
    }
    // Steps frames until the agent has no path left (or the time runs out), calling `each` per frame.
    void Walk(NavAgent* agent, float seconds = 20, const std::function<void()>& each = {}) {
        // A second counts as 60 frames, so 20 seconds allow 1200. An agent without a path ends the
        // loop before its first frame, so the path has to exist before Walk is called.
        for (int i = 0; i < static_cast<int>(seconds * 60) && agent->HasPath(); ++i) {
            Frames(1);
            if (each) each();
        }
    }
    static Vector3 At(NavAgent* a) { return a->transform().position(); }
    int ErrorsWith(const std::string& part) const {
        auto errors = log.Errors();
        return static_cast<int>(std::count_if(errors.begin(), errors.end(),
                                              [&](const std::string& e) { return e.find(part) != std::string::npos; }));
    }

    SceneObject* door = nullptr;
};

// Calls SetDestination on its agent in every fixed step, as game logic does.
struct Sender : Component {
    NavAgent* agent = nullptr;
    Vector3 spot;
    void OnFixedUpdate() override { agent->SetDestination(spot); }
};

}  // namespace

TEST_F(NavAgents, WalksAroundTheWallToTheExactSpotFacingItsWayAndStaysThere) {
    SplitRoom();
    NavAgent* agent = Agent("Guest", {-3, 0, -5});
    agent->angularSpeed = 0;
    const Vector3 spot{-2.5f, 0, 4.25f};
    ASSERT_TRUE(agent->SetDestination(spot));
    const float straight = HorizontalDistance(At(agent), spot);
    // Straight it is about 9.3 m; past the wall's end at x = 6 it is at least 10.3 + 9.5 = 19.8 m.
    EXPECT_GT(agent->RemainingDistance(), straight + 10);   // the way round the east end

    float prevZ = At(agent).z, prevLeft = agent->RemainingDistance();
    Walk(agent, 20, [&] {
        Vector3 p = At(agent);
        // A change of sign in z means the wall's line was crossed in this frame, which is only
        // possible beyond x = 6.
        if ((prevZ < 0) != (p.z < 0)) {
            EXPECT_GT(p.x, 6) << "crossed the wall at x = " << p.x;
        }
        prevZ = p.z;
        // The last step may be shorter than a full one, so the frame that ends the path is left
        // out.
        if (agent->HasPath()) {
            EXPECT_NEAR(prevLeft - agent->RemainingDistance(), agent->speed / 60, 1e-4f);
            prevLeft = agent->RemainingDistance();
            Vector3 along = Vector3{agent->velocity.x, 0, agent->velocity.z}.Normalized();
            EXPECT_GT(Vector3::Dot(agent->transform().forward(), along), 0.999f);
        }
    });
    EXPECT_FALSE(agent->HasPath());
    EXPECT_LT(HorizontalDistance(At(agent), spot), 0.001f);
    EXPECT_NEAR(At(agent).y, 0, 0.026f);   // on the floor, not a voxel above it
    EXPECT_EQ(agent->RemainingDistance(), 0);
    EXPECT_EQ(agent->velocity, Vector3::Zero());

    const Vector3 arrived = At(agent);
    Frames(120);
    EXPECT_EQ(At(agent), arrived);
    EXPECT_EQ(agent->PlanCount(), 1);
}

TEST_F(NavAgents, TheSameDestinationEveryFixedStepPlansOnceAndANewOnePlansAgain) {
    SplitRoom();
    NavAgent* agent = Agent("Guest", {-3, 0, -5});
    auto* sender = Make("Logic")->AddComponent<Sender>();
    sender->agent = agent;
    sender->spot = {4, 0, -8};
    Frames(3);   // a fixed step or two
    // The frames above let Sender ask first; without a path Walk would return at once.
    Walk(agent);
    Frames(60);
    EXPECT_LT(HorizontalDistance(At(agent), sender->spot), 0.001f);
    EXPECT_EQ(agent->PlanCount(), 1);

    sender->spot = {-4, 0, -8};
    Frames(3);
    Walk(agent);
    EXPECT_EQ(agent->PlanCount(), 2);
    EXPECT_LT(HorizontalDistance(At(agent), sender->spot), 0.001f);

    // Put somewhere else, the same destination is a walk again.
    agent->Warp({0, 0, -2});
    // The agent now stands away from the spot it had reached, so Sender's unchanged request leads
    // to a third plan.
    Frames(3);
    Walk(agent);
    EXPECT_EQ(agent->PlanCount(), 3);
    EXPECT_LT(HorizontalDistance(At(agent), sender->spot), 0.001f);
}

TEST_F(NavAgents, WritingTheDestinationFieldSendsTheAgentThere) {
    SplitRoom();
    NavAgent* agent = Agent("Guest", {-3, 0, -5});
    Frames(1);
    agent->destination = {2, 0, -7};
    Frames(1);
    EXPECT_TRUE(agent->HasPath());
    Walk(agent);
    EXPECT_LT(HorizontalDistance(At(agent), {2, 0, -7}), 0.001f);
}

TEST_F(NavAgents, DestinationsOffTheMeshAreClampedAndLoggedOncePerAgent) {
    struct Case {
        const char* what;
        Vector3 spot;
    };
    // The wall spans z -0.1 to 0.1, so the third spot is just 0.1 m off its face, within the 0.3 m
    // agent radius.
    const Case cases[] = {
        {"beyond the floor's edge", {25, 0, -5}},
        {"inside the wall", {3, 0, 0.05f}},
        {"too close to the wall", {3, 0, -0.2f}},
        {"high above the floor", {-5, 6, -5}},
    };
    SplitRoom();
    NavAgent* first = Agent("First", {-3, 0, -5});
    NavAgent* second = Agent("Second", {-3, 0, -6});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vector3 clamped;
        ASSERT_TRUE(NavigationSystem::Instance().Mesh().ClosestPoint(c.spot, clamped));
        for (NavAgent* agent : {first, second}) {
            ASSERT_TRUE(agent->SetDestination(c.spot));
            Walk(agent);
            EXPECT_LT(HorizontalDistance(At(agent), clamped), 0.001f);
            EXPECT_EQ(agent->destination, c.spot);   // what was asked, not where it went
        }
    }
    // Each agent asked for four such spots but logs one line, so two agents make two.
    EXPECT_EQ(ErrorsWith("'First': destination"), 1);
    EXPECT_EQ(ErrorsWith("'Second': destination"), 1);
    EXPECT_EQ(ErrorsWith("off the navigation mesh"), 2);
}

TEST_F(NavAgents, AnUnreachableSpotEndsAtTheNearestReachablePoint) {
    Box("Floor", {-10, -0.2f, -10}, {10, 0, 10}, true);
    Box("Island", {20, -0.2f, -2}, {24, 0, 2}, true);   // no way there
    NavAgent* agent = Agent("Guest", {0, 0, 0});
    ASSERT_TRUE(agent->SetDestination({22, 0, 0}));
    // SetDestination succeeds even though 10 m of nothing lie between the floors; PathPartial is
    // what tells the difference.
    EXPECT_TRUE(agent->PathPartial());
    Walk(agent);
    EXPECT_FALSE(agent->HasPath());
    EXPECT_NEAR(At(agent).x, 10 - 0.3f, 0.11f);   // the floor's edge, one agent radius in
    EXPECT_NEAR(At(agent).z, 0, 0.2f);            // Detour's nearest polygon, not quite the nearest point
    EXPECT_EQ(ErrorsWith("cannot be reached"), 1);
}

TEST_F(NavAgents, ATimeScaleOfZeroFreezesWalkingAgents) {
    SplitRoom();
    NavAgent* agent = Agent("Guest", {-3, 0, -5});
    agent->SetDestination({-3, 0, -9});
    Frames(10);
    const Vector3 paused = At(agent);
    const float left = agent->RemainingDistance();
    Time::SetTimeScale(0);
    Frames(60);
    EXPECT_EQ(At(agent), paused);
    EXPECT_EQ(agent->RemainingDistance(), left);
    Time::SetTimeScale(2);
    Frames(10);   // twice as far per frame as before
    // Ten frames at scale 2 cover twice what the first ten did, so the pause neither lost nor
    // saved up any way.
    EXPECT_NEAR(HorizontalDistance(At(agent), paused), 2 * HorizontalDistance(paused, {-3, 0, -5}), 1e-3f);
}

TEST_F(NavAgents, IsStoppedHoldsTheAgentAndKeepsItsPath) {
    SplitRoom();
    NavAgent* agent = Agent("Guest", {-3, 0, -5});
    agent->SetDestination({-3, 0, -9});
    Frames(10);
    agent->isStopped = true;
    const Vector3 held = At(agent);
    Frames(30);
    EXPECT_EQ(At(agent), held);
    EXPECT_EQ(agent->velocity, Vector3::Zero());
    agent->isStopped = false;
    Walk(agent);
    EXPECT_LT(HorizontalDistance(At(agent), {-3, 0, -9}), 0.001f);
    // One plan in all: the agent went on along the path it held.
    EXPECT_EQ(agent->PlanCount(), 1);
}

TEST_F(NavAgents, AfterTheDoorComesDownARebuildLetsWalkingAgentsTakeTheShortWay) {
    struct Case {
        const char* how;
        std::function<void(SceneObject*)> remove;
    };
    // A destroyed object stays until the end of the frame, so at the time of Rebuild the second
    // door is still there, and must not block the way all the same.
    const Case cases[] = {
        {"hidden", [](SceneObject* o) { o->SetActive(false); }},
        {"destroyed this frame", [](SceneObject* o) { Destroy(o); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        RestartEngine();
        SplitRoom();
        NavAgent* agent = Agent("Guest", {0, 0, -5});
        const Vector3 spot{0, 0, 5};
        agent->SetDestination(spot);
        Frames(30);
        EXPECT_GT(agent->RemainingDistance(), HorizontalDistance(At(agent), spot) + 5);
        c.remove(door);
        NavigationSystem::Instance().Rebuild();
        Frames(1);
        // Nobody sets the destination again: the agent itself notices the new mesh and plans
        // within a frame.
        EXPECT_EQ(agent->PlanCount(), 2);
        EXPECT_LT(agent->RemainingDistance(), HorizontalDistance(At(agent), spot) + 0.01f);
        Walk(agent);
        EXPECT_LT(HorizontalDistance(At(agent), spot), 0.001f);
    }
}

TEST_F(NavAgents, NeighboursInAQueueKeepTheirSpotsWhileOthersWalkThroughThem) {
    SplitRoom();
    const Vector3 spots[] = {{-4, 0, -3}, {-3.6f, 0, -3}};   // closer than two agent radii
    NavAgent* queued[] = {Agent("A", {-8, 0, -8}), Agent("B", {-8, 0, -7})};
    for (int i = 0; i < 2; ++i) queued[i]->SetDestination(spots[i]);
    Walk(queued[0]);
    Walk(queued[1]);
    // Walks between the two at x = -3.8, 0.2 m from each, so the bodies overlap and any pushing
    // would move the queue.
    NavAgent* passer = Agent("Passer", {-3.8f, 0, -1});
    passer->SetDestination({-3.8f, 0, -6});
    Walk(passer);
    Frames(60);
    for (int i = 0; i < 2; ++i) {
        EXPECT_LT(HorizontalDistance(At(queued[i]), spots[i]), 0.001f);
        EXPECT_FALSE(queued[i]->HasPath());
    }
    EXPECT_LT(HorizontalDistance(At(passer), {-3.8f, 0, -6}), 0.001f);
}

TEST_F(NavAgents, AnAgentMovedByOtherCodeMidWayPlansFromWhereItIs) {
    SplitRoom();
    NavAgent* agent = Agent("Guest", {-3, 0, -5});
    agent->SetDestination({-3, 0, 5});   // round the east end
    Frames(10);
    agent->transform().SetPosition({8, 0, 3});   // already past the wall
    // The move bypasses Warp, so the agent has to notice it by itself in the next frame.
    Frames(1);
    EXPECT_EQ(agent->PlanCount(), 2);
    // Both points lie on the same side of the wall, so the way is straight; the old path would
    // still lead round the end.
    EXPECT_LT(agent->RemainingDistance(), HorizontalDistance(At(agent), {-3, 0, 5}) + 0.01f);
    Walk(agent);
    EXPECT_LT(HorizontalDistance(At(agent), {-3, 0, 5}), 0.001f);
}

TEST_F(NavAgents, WarpPlacesTheAgentOnTheMeshAndEndsItsPath) {
    SplitRoom();
    NavAgent* agent = Agent("Guest", {-3, 0, -5});
    agent->SetDestination({-3, 0, -9});
    Frames(5);
    EXPECT_TRUE(agent->Warp({2, 0.5f, 4}));
    EXPECT_FALSE(agent->HasPath());
    EXPECT_LT(HorizontalDistance(At(agent), {2, 0, 4}), 0.001f);
    EXPECT_NEAR(At(agent).y, 0, 0.026f);
    Frames(30);
    EXPECT_LT(HorizontalDistance(At(agent), {2, 0, 4}), 0.001f);
}

TEST_F(NavAgents, WithoutAnyFloorNothingIsPlannedAndNothingMoves) {
    Box("Wall", {0, 0, 0}, {1, 2, 1}, false);
    NavAgent* agent = Agent("Guest", {-3, 0, -5});
    // A wall alone gives no walkable surface, so there is no mesh to plan on and the request
    // fails.
    EXPECT_FALSE(agent->SetDestination({3, 0, 3}));
    Frames(30);
    EXPECT_EQ(At(agent), (Vector3{-3, 0, -5}));
    EXPECT_EQ(agent->RemainingDistance(), 0);
}
