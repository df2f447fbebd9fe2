#pragma once
// A full-screen screen that slides in from a side: Show(fromLeft) brings its content's anchored x
// from -1080 (fromLeft) or +1080 to 0, Hide(toLeft) takes it to -1080 or +1080 and then
// deactivates it; both with `showType` over `animTime` of real time, the backdrop fading with them.
// The stack calls these with its `animate` flag, which a page reads as the side.
#include "app/screens/Frame.h"

namespace Tesk {

class Page : public Frame {
public:
    static constexpr float SlideDistance = 1080;

    void Show(bool fromLeft, std::function<void()> callback) override;
    void Hide(bool toLeft, std::function<void()> callback) override;

protected:
    Page() = default;   // only concrete pages are screens

private:
    void Slide(float toX, std::function<void()> then);
};

}  // namespace Tesk
