#pragma once
// Eased changes of a value over time: moves, rotations, scales, fades, fill amounts and plain
// values. A factory starts the tween; the returned handle sets it up fluently:
//
//   Tween::Move(t, {0, 0, 5}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f)
//       .SetLoops(2, LoopType::Yoyo).OnComplete([] { ... });
//
// Rules:
// - Tweens step in the engine's tween phase, on game time by default (frozen at time scale 0)
//   or on real time with SetRealtime(). The default ease is OutQuad.
// - The start value is read when the delay ends; the delay runs once, before the first loop.
// - On completion the value is exactly the end value (the start value after an even number of
//   yoyo loops); OnUpdate runs after every change, OnComplete once at the end.
// - A tween whose target is destroyed stops silently, without OnComplete.
// - Tweens made inside a tween callback start next frame; killing inside a callback is safe.
// - Kill(target) matches the target's whole object: an image's fades and fills alike, and for a
//   scene object its transform's tweens too.
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/TweenCurve.h"
#include "engine/TweenTargets.h"

namespace engine {

class Transform;
class SceneObject;
struct TweenState;

enum class LoopType {
    Restart,   // every loop runs from the start value to the end value
    Yoyo,      // every other loop runs back
};

class Tween {
public:
    Tween() = default;   // refers to no tween; every call on it does nothing

    // Transforms: world position unless Local; scale is always local.
    static Tween Move(Transform& target, Vector3 to, float duration);
    static Tween MoveX(Transform& target, float to, float duration);
    static Tween MoveY(Transform& target, float to, float duration);
    static Tween MoveZ(Transform& target, float to, float duration);
    static Tween MoveLocal(Transform& target, Vector3 to, float duration);
    static Tween MoveLocalX(Transform& target, float to, float duration);
    static Tween MoveLocalY(Transform& target, float to, float duration);
    static Tween MoveLocalZ(Transform& target, float to, float duration);
    // Rotations take the shorter way round; Euler angles are in degrees.
    static Tween Rotate(Transform& target, Quaternion to, float duration);
    static Tween Rotate(Transform& target, Vector3 eulerTo, float duration);
    static Tween RotateLocal(Transform& target, Quaternion to, float duration);
    static Tween RotateLocal(Transform& target, Vector3 eulerTo, float duration);
    static Tween Scale(Transform& target, Vector3 to, float duration);
    static Tween Scale(Transform& target, float to, float duration);
    static Tween Fade(IFadable& target, float to, float duration);
    static Tween Fill(IFillable& target, float to, float duration);
    // Plain values through a getter and a setter; bind them with SetTarget to make them
    // killable by target and to end them with it.
    static Tween Float(std::function<float()> get, std::function<void(float)> set, float to, float duration);
    static Tween To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to, float duration);
    static Tween To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to, float duration);

    // Settings.
    Tween& SetEase(Ease ease);
    Tween& SetEase(std::function<float(float)> curve);   // progress 0..1 to fraction of the way
    Tween& SetEase(const TweenCurve& curve);             // copied
    Tween& SetDelay(float seconds);                      // before the start value is read
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);   // count -1: for ever
    Tween& SetRealtime(bool realtime = true);            // unscaled time: runs at time scale 0
    Tween& SetUpdate(bool realtime) { return SetRealtime(realtime); }
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    template <class T> Tween& SetTarget(const T* target) {
        return Bind(Key(target), LifeOf(target));
    }

    // Control of this tween.
    void Kill(bool complete = false);   // complete: jump to the end and run OnComplete
    bool IsActive() const;              // neither completed nor killed, and its target lives

    // Control by target (a transform, scene object, component, fadable or fillable).
    template <class T> static int Kill(const T* target, bool complete = false) {
        if (!target) return 0;
        int n = KillKey(Key(target), complete);
        if constexpr (std::is_base_of_v<SceneObject, T>) n += KillKey(TransformKey(target), complete);
        return n;
    }
    template <class T> static bool IsTweening(const T* target) {
        if (!target) return false;
        if constexpr (std::is_base_of_v<SceneObject, T>)
            if (IsTweeningKey(TransformKey(target))) return true;
        return IsTweeningKey(Key(target));
    }
    static int KillAll(bool complete = false);
    static int ActiveCount();   // live tweens

private:
    explicit Tween(std::shared_ptr<TweenState> state);
    static Tween Start(std::shared_ptr<TweenState> state, float duration);
    Tween& Bind(const void* key, std::shared_ptr<RefBlock> life);
    static int KillKey(const void* key, bool complete);
    static bool IsTweeningKey(const void* key);
    static const void* TransformKey(const SceneObject* object);

    // The address of the target's whole object, so that all views of one object match.
    template <class T> static const void* Key(const T* target) {
        if constexpr (std::is_polymorphic_v<T>) return dynamic_cast<const void*>(target);
        else return target;
    }
    template <class T> static std::shared_ptr<RefBlock> LifeOf(const T* target) {
        if constexpr (std::is_polymorphic_v<T>) {
            if (auto* r = dynamic_cast<const RefTarget*>(target)) return r->Block();
        }
        return nullptr;
    }

    std::weak_ptr<TweenState> state;
};

}  // namespace engine
