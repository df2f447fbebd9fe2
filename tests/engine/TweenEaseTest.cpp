/*
 * Checks the easing functions and the keyed curves as plain calculations, without a world or a
 * scene. Ease values are compared at both ends, in the middle and beyond the range, and the curves
 * that overshoot or bounce are sampled for their lowest and highest values. Keyed curves are
 * evaluated at, between and outside their keys.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Ease.h"
#include "engine/TweenCurve.h"

using namespace engine;

namespace {

struct EaseCase {
    const char* name;
    Ease ease;
    float half;   // value at progress 0.5
};

// The In and Out forms of a curve mirror each other, so their middle values add up to 1, for
// example 0.25 and 0.75 for Quad or -0.0877 and 1.0877 for Back. The InOut forms pass through 0.5.
const std::vector<EaseCase> Cases = {
    {"Linear", Ease::Linear, 0.5f},       {"InSine", Ease::InSine, 0.29289f},
    {"OutSine", Ease::OutSine, 0.70711f}, {"InOutSine", Ease::InOutSine, 0.5f},
    {"InQuad", Ease::InQuad, 0.25f},      {"OutQuad", Ease::OutQuad, 0.75f},
    {"InOutQuad", Ease::InOutQuad, 0.5f}, {"InCubic", Ease::InCubic, 0.125f},
    {"OutCubic", Ease::OutCubic, 0.875f}, {"InOutCubic", Ease::InOutCubic, 0.5f},
    {"InQuart", Ease::InQuart, 0.0625f},  {"OutQuart", Ease::OutQuart, 0.9375f},
    {"InOutQuart", Ease::InOutQuart, 0.5f}, {"InExpo", Ease::InExpo, 0.03125f},
    {"OutExpo", Ease::OutExpo, 0.96875f}, {"InOutExpo", Ease::InOutExpo, 0.5f},
    {"InBack", Ease::InBack, -0.08770f},  {"OutBack", Ease::OutBack, 1.08770f},
    {"InOutBack", Ease::InOutBack, 0.5f}, {"InElastic", Ease::InElastic, -0.01563f},
    {"OutElastic", Ease::OutElastic, 1.01563f}, {"InOutElastic", Ease::InOutElastic, 0.5f},
    {"InBounce", Ease::InBounce, 0.234375f}, {"OutBounce", Ease::OutBounce, 0.765625f},
    {"InOutBounce", Ease::InOutBounce, 0.5f},
};

// Samples 1001 points, both ends included. As a curve starts at 0, a result of 0 means that it
// doesn't dip below its start. The real extreme may lie between two samples.
float Lowest(Ease e) {
    float low = 1;
    for (int i = 0; i <= 1000; ++i) low = std::min(low, EaseValue(e, i / 1000.0f));
    return low;
}
float Highest(Ease e) {
    float high = 0;
    for (int i = 0; i <= 1000; ++i) high = std::max(high, EaseValue(e, i / 1000.0f));
    return high;
}

}  // namespace

TEST(Ease, EndsAreExactAndMidpointsMatchTheirCurves) {
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.name);
        // Compared without tolerance, so a curve may not miss its ends by even a rounding error.
        EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 1e-4f);
        // Progress outside 0..1 is held at the ends.
        EXPECT_EQ(EaseValue(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(c.ease, 1.5f), 1.0f);
    }
}

TEST(Ease, BackOvershootsOnItsSidesAndBounceStaysInRange) {
    EXPECT_LT(Lowest(Ease::InBack), -0.09f);
    EXPECT_GT(Highest(Ease::OutBack), 1.09f);
    EXPECT_LT(Lowest(Ease::InOutBack), -0.09f);
    EXPECT_GT(Highest(Ease::InOutBack), 1.09f);
    EXPECT_GE(Lowest(Ease::OutBack), 0.0f);   // leaves the start without going back first
    for (Ease e : {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce}) {
        EXPECT_GE(Lowest(e), 0.0f);
        EXPECT_LE(Highest(e), 1.0f);
    }
}

TEST(Ease, OutBounceTouchesTheEndAtEveryBounce) {
    // The bounces meet the end value at about 0.364, 0.727 and 0.909.
    for (float t : {1 / 2.75f, 2 / 2.75f, 2.5f / 2.75f}) EXPECT_NEAR(EaseValue(Ease::OutBounce, t), 1.0f, 1e-5f);
}

TEST(TweenCurve, FollowsItsKeysAndHoldsBeyondThem) {
    // A key is a time, a value and two tangents. With flat tangents the step follows 3t² - 2t³, so
    // 0.25 gives 0.1875 - 0.03125 = 0.15625.
    TweenCurve flat({{0, 0, 0, 0}, {1, 1, 0, 0}});   // flat tangents: a smooth step
    TweenCurve line = TweenCurve::Line(0, 0, 1, 1);
    TweenCurve rise({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});   // up and back down
    // Holds the curve by reference, so the curves above must outlive the table.
    struct Case {
        const char* name;
        const TweenCurve& curve;
        float time, value;
    } cases[] = {
        {"step start", flat, 0, 0},       {"step end", flat, 1, 1},     {"step middle", flat, 0.5f, 0.5f},
        {"step quarter", flat, 0.25f, 0.15625f}, {"before first", flat, -1, 0}, {"after last", flat, 2, 1},
        {"line quarter", line, 0.25f, 0.25f},    {"line three quarters", line, 0.75f, 0.75f},
        {"peak key", rise, 0.5f, 1},      {"back down", rise, 1, 0},    {"rising", rise, 0.25f, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-5f);
    }
}

TEST(TweenCurve, KeysAddedOutOfOrderAreSortedAndAnEmptyCurveIsZero) {
    TweenCurve curve;
    EXPECT_EQ(curve.Evaluate(0.5f), 0.0f);
    // Added with the later time first. Once sorted, the curve falls from 4 to 2, and half way
    // between the flat keys lies 3.
    curve.AddKey({1, 2, 0, 0});
    curve.AddKey({0, 4, 0, 0});
    EXPECT_EQ(curve.Keys().front().time, 0.0f);
    EXPECT_NEAR(curve.Evaluate(0.5f), 3.0f, 1e-5f);
}
