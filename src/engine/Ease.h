#pragma once
// Easing functions: map a tween's progress 0..1 to the fraction of the way from start to end.
namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,          // overshoot past the ends
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// Progress t is clamped to 0..1; every ease gives exactly 0 at 0 and exactly 1 at 1.
float EaseValue(Ease ease, float t);

}  // namespace engine
