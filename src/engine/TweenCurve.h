#pragma once
// An authored easing curve: keys of (time, value) with tangents, read by cubic Hermite
// interpolation. Before the first key it holds the first value, after the last the last.
#include <initializer_list>
#include <vector>

namespace engine {

class TweenCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;    // slope arriving at the key
        float outTangent = 0;   // slope leaving the key
    };

    TweenCurve() = default;
    TweenCurve(std::initializer_list<Key> keys);
    explicit TweenCurve(std::vector<Key> keys);

    // A straight line through the two keys, with matching tangents.
    static TweenCurve Line(float time0, float value0, float time1, float value1);

    void AddKey(Key key);                       // kept in time order
    const std::vector<Key>& Keys() const { return keys; }
    float Evaluate(float time) const;           // 0 with no keys

private:
    void Sort();
    std::vector<Key> keys;
};

}  // namespace engine
