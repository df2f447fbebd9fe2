#pragma once
// A screen that shows and hides itself, animated or at once, calling back when it is done.
#include <functional>

namespace Tesk {

class IFrame {
public:
    virtual ~IFrame() = default;
    virtual void Show(bool animate, std::function<void()> callback) = 0;
    virtual void Hide(bool animate, std::function<void()> callback) = 0;
};

}  // namespace Tesk
