/*
 * Checks tweens as they run inside the engine, frame by frame. A tween is made, set up by chained
 * calls and then driven by advancing the world; the tests compare the value after a known number
 * of frames and count completions. They cover delays, loops, time scale, killing by handle or by
 * target, and what ends a tween from outside: a destroyed target, a scene change or a new engine.
 * Tests that run a table of cases restart the engine and reset the counter for each row.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"

using namespace engine;

namespace {

// Matches the step that Frames takes when none is given, so 30 frames are half a second.
constexpr float Frame = 1.0f / 60.0f;

// Stands in for a UI image: something with both an alpha and a fill amount.
struct FakeImage : Component, IFadable, IFillable {
    float alpha = 1;
    float fill = 0;
    float Alpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
    float FillAmount() const override { return fill; }
    void SetFillAmount(float f) override { fill = f; }
};

class TweenTest : public TestWorld {
protected:
    // The reference is good for as long as the object lives, so a test that restarts the engine
    // has to make a new box.
    Transform& Box(const std::string& name = "box") { return Make(name)->transform(); }

    // A linear plain-value tween on `value`, bound to nothing.
    Tween Value(float to, float duration) {
        // The start is read through the getter and not passed in, so a test sets it by setting
        // value beforehand.
        return Tween::Float([this] { return value; }, [this](float v) { value = v; }, to, duration)
            .SetEase(Ease::Linear);
    }

    // Not always a tweened value: one test uses it to count OnUpdate calls.
    float value = 0;
    int completes = 0;
};

}  // namespace

TEST_F(TweenTest, MoveEndsExactlyAtItsDurationWithOneCompletion) {
    // Frame times that do not sum exactly in floating point still end on the right frame.
    struct Case {
        float duration, dt;
        int frames;
    } cases[] = {{0.5f, Frame, 30}, {0.3f, 0.1f, 3}, {0.7f, 0.1f, 7}, {1.0f, 1 / 30.0f, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.duration << " s in steps of " << c.dt);
        RestartEngine();
        completes = 0;
        Transform& t = Box();
        t.SetPosition({1, 0, 0});
        Tween::Move(t, {3, 1, -2}, c.duration).SetEase(Ease::InOutSine).OnComplete([this] { completes++; });
        // One frame short of the end the tween must still be running, and the next frame must
        // finish it, so an end that comes a frame early or late fails.
        Frames(c.frames - 1, c.dt);
        EXPECT_EQ(completes, 0);
        EXPECT_TRUE(Tween::IsTweening(&t));
        EXPECT_LT(t.position().x, 3.0f);
        Frames(1, c.dt);
        EXPECT_EQ(completes, 1);
        // An exact comparison: the last step has to give the end value itself and not a rounded
        // one near it.
        EXPECT_EQ(t.position(), (Vector3{3, 1, -2}));
        EXPECT_FALSE(Tween::IsTweening(&t));
        Frames(10, c.dt);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, LinearMoveIsHalfWayAtHalfTime) {
    Transform& t = Box();
    Tween::MoveLocal(t, {4, 0, 0}, 1).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(t.localPosition().x, 2.0f, 1e-4f);
}

TEST_F(TweenTest, DelayHoldsTheValueAndTheStartIsReadWhenItEnds) {
    Transform& t = Box();
    // The delay lasts 30 frames. The start is read when it ends, at x = 2, so 15 frames later the
    // box is at 2 + 8 / 2 = 6; a start read at creation would have given 5.
    Tween::MoveX(t, 10, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(15);
    t.SetPosition({2, 0, 0});   // moved by someone else during the delay
    Frames(15);
    EXPECT_NEAR(t.position().x, 2.0f, 1e-4f);
    Frames(15);
    EXPECT_NEAR(t.position().x, 6.0f, 1e-3f);   // half way from where it stood when the delay ended
    Frames(15);
    EXPECT_EQ(t.position().x, 10.0f);
}

TEST_F(TweenTest, LoopsEndOnTheRightValueAfterExactlyTheirTime) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        // One pass in either direction counts as a loop, so two yoyos go out and back and end at
        // 0, while three end at 1.
        float end;
    } cases[] = {
        {"one restart", 1, LoopType::Restart, 1}, {"two restarts", 2, LoopType::Restart, 1},
        {"two yoyos", 2, LoopType::Yoyo, 0},      {"three yoyos", 3, LoopType::Yoyo, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        value = 0;
        completes = 0;
        Value(1, 0.5f).SetLoops(c.loops, c.type).OnComplete([this] { completes++; });
        Frames(30 * c.loops - 1);
        EXPECT_EQ(completes, 0);
        Frames(1);
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(value, c.end);
    }
}

TEST_F(TweenTest, RestartJumpsBackWhileYoyoRunsBack) {
    float restart = 0, yoyo = 0;
    Tween::Float([&] { return restart; }, [&](float v) { restart = v; }, 1, 1)
        .SetEase(Ease::Linear).SetLoops(2, LoopType::Restart);
    Tween::Float([&] { return yoyo; }, [&](float v) { yoyo = v; }, 1, 1)
        .SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    // 75 frames are 1.25 s: the restarted loop is at 0.25, the one running back at 1 - 0.25 =
    // 0.75.
    Frames(75);   // a quarter into the second loop
    EXPECT_NEAR(restart, 0.25f, 1e-4f);
    EXPECT_NEAR(yoyo, 0.75f, 1e-4f);
}

TEST_F(TweenTest, ALongFrameCountsEveryLoopItCovers) {
    Value(1, 0.5f).SetLoops(3, LoopType::Yoyo).OnComplete([this] { completes++; });
    // A single step passes over two whole loops of 0.5 s. The 0.2 s left over are 0.2 / 0.5 = 0.4
    // of the third.
    World().Step(1.2f);   // two loops and 0.2 s into the third, which runs forward again
    EXPECT_NEAR(value, 0.4f, 1e-4f);
    World().Step(0.3f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, AnEndlessLoopRunsUntilKilled) {
    Transform& t = Box();
    // A loop count of -1 never runs out, so 30 s, or 120 loops, bring no completion.
    Tween::Scale(t, 2, 0.25f).SetLoops(-1, LoopType::Yoyo).OnComplete([this] { completes++; });
    Seconds(30);
    EXPECT_TRUE(Tween::IsTweening(&t));
    Vector3 scale = t.localScale();
    // Without the second argument the scale stays where it was and OnComplete isn't called.
    EXPECT_EQ(Tween::Kill(&t), 1);
    EXPECT_FALSE(Tween::IsTweening(&t));
    Frames(30);
    EXPECT_EQ(t.localScale(), scale);
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndCompletes) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        float delay;
        int framesBefore;
        // The value once all loops are done, not the end of the loop in progress: two yoyos end at
        // 0 even when killed on the way out. An endless one has no last loop, so the current one
        // counts: after 70 frames of 1 s loops that is the second, which runs back to 0.
        float end;
    } cases[] = {
        {"running", 1, LoopType::Restart, 0, 10, 5},
        {"still in its delay", 1, LoopType::Restart, 1, 10, 5},
        {"two yoyos", 2, LoopType::Yoyo, 0, 10, 0},
        {"endless yoyo in a backward loop", -1, LoopType::Yoyo, 0, 70, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        completes = 0;
        Transform& t = Box();
        Tween::MoveY(t, 5, 1).SetDelay(c.delay).SetLoops(c.loops, c.type).OnComplete([this] { completes++; });
        Frames(c.framesBefore);
        EXPECT_EQ(Tween::Kill(&t, true), 1);
        EXPECT_EQ(t.position().y, c.end);
        EXPECT_EQ(completes, 1);
        // If the kill left the tween running, another second would move the box or complete it
        // twice.
        Frames(60);
        EXPECT_EQ(t.position().y, c.end);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, KillingOneHandleLeavesTheOtherTweensOfItsTarget) {
    Transform& t = Box();
    // Keeping the handle allows this one tween to be stopped; a kill by target would also end the
    // scale.
    Tween move = Tween::MoveX(t, 5, 1);
    Tween::Scale(t, 3, 1).SetEase(Ease::Linear);
    Frames(30);
    move.Kill();
    EXPECT_FALSE(move.IsActive());
    EXPECT_TRUE(Tween::IsTweening(&t));
    float x = t.position().x;
    Frames(30);
    EXPECT_EQ(t.position().x, x);
    // The scale has now had its full 60 frames, untouched by the kill of the move.
    EXPECT_EQ(t.localScale(), (Vector3{3, 3, 3}));
    move.Kill(true);   // a handle to a finished tween does nothing
    EXPECT_EQ(t.position().x, x);
}

TEST_F(TweenTest, RealTimeRunsAtTimeScaleZeroWhileGameTimeFreezes) {
    Transform& game = Box("game");
    Transform& real = Box("real");
    Tween::MoveX(game, 1, 0.5f);
    Tween::MoveX(real, 1, 0.5f).SetRealtime().OnComplete([this] { completes++; });
    // Seconds still advances the world at a time scale of 0; game time alone stands still.
    Time::SetTimeScale(0);
    Seconds(0.5f);
    EXPECT_EQ(game.position().x, 0.0f);
    EXPECT_EQ(real.position().x, 1.0f);
    EXPECT_EQ(completes, 1);
    Time::SetTimeScale(1);
    // The frozen tween used up none of its time, so it needs its full 0.5 s from here.
    Seconds(0.5f);
    EXPECT_EQ(game.position().x, 1.0f);
}

TEST_F(TweenTest, GameTimeFollowsTheTimeScale) {
    // With false the tween runs on game time. At double speed 0.25 s count as 0.5 s of its 1 s.
    Value(1, 1).SetUpdate(false);
    Time::SetTimeScale(2);
    Seconds(0.25f);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
}

TEST_F(TweenTest, DestroyingTheTargetStopsItsTweensSilently) {
    SceneObject* box = Make("box");
    SceneObject* panel = Make("panel");
    auto* image = panel->AddComponent<FakeImage>();
    // The update callback counts in value, so a tween that ran on after its target was gone would
    // show.
    Tween::Move(box->transform(), {5, 0, 0}, 1).OnUpdate([this] { value++; }).OnComplete([this] { completes++; });
    Tween fade = Tween::Fade(*image, 0, 1).OnComplete([this] { completes++; });
    Frames(10);
    Destroy(box);
    // Destroys the component alone; the panel stays, and the fade still has to end.
    Destroy(image);
    // Destruction takes effect at the end of the frame, so the count is taken after one more.
    Frames(1);
    float updates = value;
    Frames(60);
    EXPECT_EQ(value, updates);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, FloatTweenReportsEveryStepAndEndsOnItsTarget) {
    std::vector<float> seen;
    Tween::Float([this] { return value; }, [this](float v) { value = v; }, 2, 0.1f)
        .SetEase(Ease::OutQuad)
        .OnUpdate([&] { seen.push_back(value); });
    Frames(10);
    // 0.1 s at 60 frames a second is 6 steps; the remaining 4 frames report nothing.
    ASSERT_EQ(seen.size(), 6u);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
    EXPECT_EQ(seen.back(), 2.0f);
    // The third of six steps is progress 0.5, where OutQuad gives 0.75, so the value is 1.5.
    EXPECT_NEAR(seen[2], 2 * EaseValue(Ease::OutQuad, 0.5f), 1e-4f);
}

TEST_F(TweenTest, CustomEasesShapeTheWay) {
    // A keyed curve that goes out and comes back ends where the curve ends, not at the end value.
    TweenCurve there({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    // The curve scales the way from 0 to 10: it is 1 at half time, so the value is 10 there, and 0
    // at the end.
    Value(10, 1).SetEase(there);
    Frames(30);
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    Frames(30);
    EXPECT_EQ(value, 0.0f);
    float squared = 0;
    // A plain function can serve as the ease too; at half time it gives 0.5 * 0.5 = 0.25.
    Tween::Float([&] { return squared; }, [&](float v) { squared = v; }, 1, 1).SetEase([](float t) { return t * t; });
    Frames(30);
    EXPECT_NEAR(squared, 0.25f, 1e-4f);
}

TEST_F(TweenTest, RotationsEndExactlyAndTakeTheShortWay) {
    Transform& world = Box("world");
    Transform& local = Box("local");
    local.SetParent(&world);
    world.SetEulerAngles({0, 90, 0});
    Tween::Rotate(world, Vector3{0, -90, 0}, 1).SetEase(Ease::Linear);
    // The parent turns during the same second, and the child's local rotation must still end as
    // asked.
    Tween::RotateLocal(local, Quaternion::Euler(0, 0, 45), 1);
    Frames(30);
    EXPECT_NEAR(Quaternion::Angle(world.rotation(), Quaternion::Identity()), 0.0f, 0.1f);   // through 0, not 180
    Frames(30);
    EXPECT_EQ(world.rotation(), Quaternion::Euler(0, -90, 0));
    EXPECT_EQ(local.localRotation(), Quaternion::Euler(0, 0, 45));
}

TEST_F(TweenTest, SingleAxisMovesLeaveTheOtherAxesToOtherMovers) {
    Transform& parent = Box("parent");
    parent.SetPosition({0, 0, 10});
    Transform& t = Box("child");
    t.SetParent(&parent);
    t.SetPosition({1, 2, 3});
    // MoveX ends after 0.5 s while MoveZ runs on, so a mover that wrote back a whole remembered
    // position would undo the work of the others.
    Tween::MoveX(t, 4, 0.5f);
    Tween::MoveZ(t, -3, 1);
    Tween::MoveLocalY(t, 7, 0.5f);
    Seconds(1);
    EXPECT_EQ(t.position(), (Vector3{4, 7, -3}));
    // The parent stands at z = 10, so world z = -3 is local -13.
    EXPECT_EQ(t.localPosition(), (Vector3{4, 7, -13}));
}

TEST_F(TweenTest, KillByTargetCoversTheWholeObject) {
    SceneObject* panel = Make("panel");
    auto* image = panel->AddComponent<FakeImage>();
    Tween::Fade(*image, 0, 1);
    Tween::Fill(*image, 1, 1);
    Tween::Scale(panel->transform(), 2, 1);
    Frames(5);
    // Seen through IFadable and IFillable the image has two different addresses, and both must be
    // taken for the same target.
    EXPECT_TRUE(Tween::IsTweening(static_cast<IFillable*>(image)));
    EXPECT_EQ(Tween::Kill(static_cast<IFadable*>(image)), 2);   // fades and fills of one image
    EXPECT_FALSE(Tween::IsTweening(image));
    EXPECT_TRUE(Tween::IsTweening(panel));   // through its transform
    // The scale is bound to the transform and so outlived the kill by image.
    EXPECT_EQ(Tween::Kill(panel), 1);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, PlainValuesBoundToATargetFollowIt) {
    auto* image = Make("panel")->AddComponent<FakeImage>();
    // Without a target the tween would not be tied to the image and could go on after its removal.
    Value(1, 1).SetTarget(image);
    EXPECT_TRUE(Tween::IsTweening(image));
    Destroy(image);
    Frames(1);   // removed at the end of this frame
    float last = value;
    Frames(30);
    EXPECT_EQ(value, last);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, TweensMadeInACallbackStartNextFrame) {
    Transform& t = Box();
    // The first move takes 6 frames, and the follow-up is made inside the sixth. Had it been
    // stepped in that same frame, x would already be past 1.
    Tween::MoveX(t, 1, 0.1f).SetEase(Ease::Linear).OnComplete([&] {
        Tween::MoveX(t, 2, 0.1f).SetEase(Ease::Linear).OnComplete([this] { completes++; });
    });
    Frames(6);
    EXPECT_EQ(t.position().x, 1.0f);   // the follow-up has not moved it yet
    EXPECT_TRUE(Tween::IsTweening(&t));
    Frames(3);
    // Three of the follow-up's six frames, so half way from 1 to 2.
    EXPECT_NEAR(t.position().x, 1.5f, 1e-4f);
    Frames(3);
    EXPECT_EQ(t.position().x, 2.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, KillingInsideCallbacksIsSafe) {
    Transform& a = Box("a");
    Transform& b = Box("b");
    Tween::MoveX(b, 5, 1);
    // Declared before the tween so that the callback can hold it by reference; it is assigned
    // before the first frame runs the callback.
    Tween self;
    self = Tween::MoveX(a, 5, 1).OnUpdate([&] {
        Tween::Kill(&b, true);   // completes another tween from inside this one's step
        self.Kill();
    });
    // The kill comes while the scale is itself completing, so a tween that is about to finish is
    // asked to finish once more.
    Tween::Scale(a, 2, 0.5f).OnComplete([&] { Tween::Kill(&a, true); });   // its own target, itself included
    Seconds(1);
    EXPECT_EQ(b.position().x, 5.0f);
    // The move on a is killed in its first step, while b was completed by the same callback.
    EXPECT_LT(a.position().x, 5.0f);
    EXPECT_EQ(a.localScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, AFailingCallbackIsLoggedAndTheOthersGoOn) {
    // Both tweens last 0.1 s and the failing one is made first, so an exception that escaped could
    // keep the box from arriving.
    Value(1, 0.1f).OnComplete([] { throw std::runtime_error("boom"); });
    Transform& t = Box();
    Tween::MoveX(t, 1, 0.1f);
    Seconds(0.2f);
    EXPECT_TRUE(log.HasError("boom"));
    EXPECT_EQ(t.position().x, 1.0f);
}

TEST_F(TweenTest, SceneChangesEndTweensOfTheOldSceneAndKeepPersistentOnes) {
    SceneObject* kept = Make("kept");
    kept->DontDestroyOnLoad();
    Transform& gone = Box("gone");
    Tween::MoveX(kept->transform(), 1, 1);
    Tween::MoveX(gone, 1, 1);
    Value(1, 1);   // bound to nothing: may point into the old scene
    World().NewScene("Next");
    EXPECT_TRUE(Tween::IsTweening(kept));
    // What is left is the tween on the object marked with DontDestroyOnLoad; the one on the old
    // scene's box and the unbound one are dropped.
    EXPECT_EQ(Tween::ActiveCount(), 1);
    Seconds(1);
    EXPECT_EQ(kept->transform().position().x, 1.0f);
    // The unbound tween was dropped before its first step, so value never moved.
    EXPECT_EQ(value, 0.0f);
}

TEST_F(TweenTest, ANewEngineHasNoTweensAndRunsItsOwn) {
    SceneObject* kept = Make("kept");
    kept->DontDestroyOnLoad();
    // Neither this tween nor the next may survive the restart, although the object is marked to
    // outlive a scene change.
    Tween::MoveX(kept->transform(), 1, 1);
    Value(1, 1);
    RestartEngine();
    EXPECT_EQ(Tween::ActiveCount(), 0);
    Value(1, 0.5f);
    Seconds(0.5f);
    // The earlier tween on value never had a frame to run in, so the new one starts from 0 and
    // reaches its end on time.
    EXPECT_EQ(value, 1.0f);
}
