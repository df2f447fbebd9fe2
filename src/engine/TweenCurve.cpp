/*
 * Evaluates a smooth curve through keys kept sorted by time, holding the first and last values
 * outside their range.
 */
#include "engine/TweenCurve.h"

#include <algorithm>

namespace engine {

TweenCurve::TweenCurve(std::initializer_list<Key> k) : keys(k) { Sort(); }
TweenCurve::TweenCurve(std::vector<Key> k) : keys(std::move(k)) { Sort(); }

TweenCurve TweenCurve::Line(float time0, float value0, float time1, float value1) {
    // From (0, 0) to (2, 1) the slope is 0.5; equal times would divide by zero and get 0.
    float slope = time1 != time0 ? (value1 - value0) / (time1 - time0) : 0;
    return TweenCurve({{time0, value0, slope, slope}, {time1, value1, slope, slope}});
}

void TweenCurve::AddKey(Key key) {
    keys.push_back(key);
    Sort();
}

void TweenCurve::Sort() {
    // Stable, so keys at one time keep the order they were added in.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float TweenCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // First key strictly later than time; between the ends there is a key on both sides.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    float s = (time - a.time) / span;
    float s2 = s * s, s3 = s2 * s;
    // Hermite basis; tangents are per unit of time, so they scale with the span.
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent +
           (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * span * b.inTangent;
}

}  // namespace engine
