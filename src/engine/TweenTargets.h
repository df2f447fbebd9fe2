#pragma once
// What fades and fill-amount tweens drive. UI images, labels and canvas groups implement these;
// when the implementer is also a RefTarget (a component), its tweens die with it.
namespace engine {

class IFadable {
public:
    virtual ~IFadable() = default;
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

class IFillable {
public:
    virtual ~IFillable() = default;
    virtual float FillAmount() const = 0;          // 0..1
    virtual void SetFillAmount(float amount) = 0;
};

}  // namespace engine
