/*
 * Builds tweens and forwards control of them to TweenRunner. A factory wraps a getter and a setter
 * in a ValueTween, adds the key that Kill matches and the target's life block where there is a
 * target, and passes it to Start, which hands it to the runner. Capture reads the start value and
 * Apply writes a blend of start and end. The handle holds only a weak reference, so settings and
 * Kill do nothing once the state is gone.
 */
#include "engine/Tween.h"

#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/TweenRunner.h"

namespace engine {

namespace {

// Not clamped: from 0 to 10, an easing that returns 1.1 gives 11.
float Interpolate(float a, float b, float f) { return a + (b - a) * f; }
Vector2 Interpolate(Vector2 a, Vector2 b, float f) { return a + (b - a) * f; }
Vector3 Interpolate(Vector3 a, Vector3 b, float f) { return a + (b - a) * f; }

// Unlike Quaternion::Slerp this does not clamp, so overshooting eases overshoot the angle too.
Quaternion Interpolate(Quaternion a, Quaternion b, float f) {
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negation are the same rotation; flipping b when the dot product is
    // negative picks the shorter way.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // At small angles the sine below nears zero and the division loses precision, so nearly equal
    // rotations are blended linearly.
    if (d > 0.9995f)
        return Quaternion{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f, a.w + (b.w - a.w) * f}
            .Normalized();
    float theta = std::acos(std::min(d, 1.0f)), s = std::sin(theta);
    // For a theta of 60 degrees at f 0.5 both weights are sin 30 / sin 60, about 0.577; at f 1.1
    // wa turns negative and the result passes b.
    float wa = std::sin((1 - f) * theta) / s, wb = std::sin(f * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

template <class T>
struct ValueTween final : TweenState {
    std::function<T()> get;
    std::function<void(T)> set;
    T from{};
    T to{};

    void Capture() override { from = get(); }
    // The ends are written exactly: a + (b - a) can round away from b, and the quaternion version
    // may also flip the sign.
    void Apply(float f) override { set(f == 1 ? to : f == 0 ? from : Interpolate(from, to, f)); }
};

template <class T>
std::shared_ptr<TweenState> Make(std::function<T()> get, std::function<void(T)> set, T to) {
    auto s = std::make_shared<ValueTween<T>>();
    s->get = std::move(get);
    s->set = std::move(set);
    s->to = to;
    return s;
}

// The key is the transform's address, the same one TransformKey returns, so killing by scene
// object finds these tweens. The closures hold a plain pointer; the life block is what tells that
// the transform is gone.
template <class T>
std::shared_ptr<TweenState> OnTransform(Transform& t, std::function<T()> get, std::function<void(T)> set, T to) {
    auto s = Make<T>(std::move(get), std::move(set), to);
    s->key = &t;
    s->life = t.Block();
    return s;
}

float& Axis(Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// Rewrites only its own coordinate, so other movers of the same transform keep theirs.
std::shared_ptr<TweenState> AxisTween(Transform& t, bool local, int axis, float to) {
    Transform* p = &t;
    return OnTransform<float>(
        t,
        [p, local, axis] {
            Vector3 v = local ? p->localPosition() : p->position();
            return Axis(v, axis);
        },
        [p, local, axis](float value) {
            Vector3 v = local ? p->localPosition() : p->position();
            Axis(v, axis) = value;
            // Under a rotated parent a write along one world axis can change all three local
            // coordinates.
            if (local) p->SetLocalPosition(v);
            else p->SetPosition(v);
        },
        to);
}

}  // namespace

Tween::Tween(std::shared_ptr<TweenState> s) : state(s) {}

// The state is handed to the runner before the caller chains any settings; these still reach it
// through the returned handle. Negative durations become 0.
Tween Tween::Start(std::shared_ptr<TweenState> s, float duration) {
    s->duration = std::max(0.0f, duration);
    TweenRunner::Instance().Add(s);
    return Tween(std::move(s));
}

Tween Tween::MoveX(Transform& t, float to, float d) { return Start(AxisTween(t, false, 0, to), d); }
Tween Tween::MoveY(Transform& t, float to, float d) { return Start(AxisTween(t, false, 1, to), d); }
Tween Tween::MoveZ(Transform& t, float to, float d) { return Start(AxisTween(t, false, 2, to), d); }
Tween Tween::MoveLocalX(Transform& t, float to, float d) { return Start(AxisTween(t, true, 0, to), d); }
Tween Tween::MoveLocalY(Transform& t, float to, float d) { return Start(AxisTween(t, true, 1, to), d); }
Tween Tween::MoveLocalZ(Transform& t, float to, float d) { return Start(AxisTween(t, true, 2, to), d); }

Tween Tween::Move(Transform& t, Vector3 to, float duration) {
    Transform* p = &t;
    return Start(OnTransform<Vector3>(
        t, [p] { return p->position(); }, [p](Vector3 v) { p->SetPosition(v); }, to), duration);
}

Tween Tween::MoveLocal(Transform& t, Vector3 to, float duration) {
    Transform* p = &t;
    return Start(OnTransform<Vector3>(
        t, [p] { return p->localPosition(); }, [p](Vector3 v) { p->SetLocalPosition(v); }, to), duration);
}

Tween Tween::Rotate(Transform& t, Quaternion to, float duration) {
    Transform* p = &t;
    return Start(OnTransform<Quaternion>(
        t, [p] { return p->rotation(); }, [p](Quaternion q) { p->SetRotation(q); }, to), duration);
}

// Through quaternions the number of turns is lost: from 0, a target of 350 degrees turns 10
// degrees backwards.
Tween Tween::Rotate(Transform& t, Vector3 eulerTo, float duration) {
    return Rotate(t, Quaternion::Euler(eulerTo), duration);
}

Tween Tween::RotateLocal(Transform& t, Quaternion to, float duration) {
    Transform* p = &t;
    return Start(OnTransform<Quaternion>(
        t, [p] { return p->localRotation(); }, [p](Quaternion q) { p->SetLocalRotation(q); }, to), duration);
}

Tween Tween::RotateLocal(Transform& t, Vector3 eulerTo, float duration) {
    return RotateLocal(t, Quaternion::Euler(eulerTo), duration);
}

Tween Tween::Scale(Transform& t, Vector3 to, float duration) {
    Transform* p = &t;
    return Start(OnTransform<Vector3>(
        t, [p] { return p->localScale(); }, [p](Vector3 v) { p->SetLocalScale(v); }, to), duration);
}

Tween Tween::Scale(Transform& t, float to, float duration) { return Scale(t, Vector3{to, to, to}, duration); }

Tween Tween::Fade(IFadable& target, float to, float duration) {
    IFadable* p = &target;
    auto s = Make<float>([p] { return p->Alpha(); }, [p](float v) { p->SetAlpha(v); }, to);
    s->key = Key(p);
    // Null when the target is not a RefTarget. Its destruction is then not tracked, so the tween
    // must end or be killed before the target goes.
    s->life = LifeOf(p);
    return Start(std::move(s), duration);
}

Tween Tween::Fill(IFillable& target, float to, float duration) {
    IFillable* p = &target;
    auto s = Make<float>([p] { return p->FillAmount(); }, [p](float v) { p->SetFillAmount(v); }, to);
    s->key = Key(p);
    s->life = LifeOf(p);
    return Start(std::move(s), duration);
}

// No key and no life: whatever the two functions capture must stay valid until the tween ends,
// unless SetTarget ties it to a target's life.
Tween Tween::Float(std::function<float()> get, std::function<void(float)> set, float to, float duration) {
    return Start(Make<float>(std::move(get), std::move(set), to), duration);
}

Tween Tween::To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to, float duration) {
    return Start(Make<Vector2>(std::move(get), std::move(set), to), duration);
}

Tween Tween::To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to, float duration) {
    return Start(Make<Vector3>(std::move(get), std::move(set), to), duration);
}

Tween& Tween::SetEase(Ease ease) {
    if (auto s = state.lock()) {
        s->ease = ease;
        // A custom curve set earlier would otherwise remain beside the new ease.
        s->customEase = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(std::function<float(float)> curve) {
    if (auto s = state.lock()) s->customEase = std::move(curve);
    return *this;
}

Tween& Tween::SetEase(const TweenCurve& curve) {
    return SetEase(std::function<float(float)>([curve](float t) { return curve.Evaluate(t); }));
}

Tween& Tween::SetDelay(float seconds) {
    if (auto s = state.lock()) s->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto s = state.lock()) {
        // A negative count means endless and 0 means one run: -5 becomes -1, 0 becomes 1, 3 stays
        // 3.
        s->loops = count < 0 ? -1 : std::max(1, count);
        s->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRealtime(bool realtime) {
    if (auto s = state.lock()) s->realtime = realtime;
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto s = state.lock()) s->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto s = state.lock()) s->onComplete = std::move(callback);
    return *this;
}

// Replaces both key and life, so a tween that already had a target no longer answers to the old
// one.
Tween& Tween::Bind(const void* key, std::shared_ptr<RefBlock> life) {
    if (auto s = state.lock()) {
        s->key = key;
        s->life = std::move(life);
    }
    return *this;
}

void Tween::Kill(bool complete) {
    // The locked pointer keeps the state alive while the runner works on it, even if the runner
    // drops its own.
    if (auto s = state.lock()) TweenRunner::Instance().Kill(*s, complete);
}

bool Tween::IsActive() const {
    auto s = state.lock();
    return s && !s->finished && s->Alive();
}

int Tween::KillKey(const void* key, bool complete) { return TweenRunner::Instance().Kill(key, complete); }
bool Tween::IsTweeningKey(const void* key) { return TweenRunner::Instance().IsTweening(key); }
int Tween::KillAll(bool complete) { return TweenRunner::Instance().KillAll(complete); }
int Tween::ActiveCount() { return TweenRunner::Instance().Count(); }

const void* Tween::TransformKey(const SceneObject* object) { return &object->transform(); }

}  // namespace engine
