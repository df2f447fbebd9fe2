// The device's back key reads as released for exactly one frame.
#include "TestWorld.h"
#include "engine/BackKey.h"
#include "engine/SceneObject.h"

namespace {

class BackKeyWorld : public TestWorld {};

// Counts the frames in which it saw the key go up.
class BackWatcher : public engine::Component {
public:
    int seen = 0;
    void OnUpdate() override { seen += engine::BackKey::WasReleased() ? 1 : 0; }
};

TEST_F(BackKeyWorld, AReleaseIsSeenInTheNextFrameOnly) {
    auto* watcher = Make("Watcher")->AddComponent<BackWatcher>();
    Frames(2);
    engine::BackKey::Release();
    engine::BackKey::Release();   // twice before a frame reads as once
    EXPECT_FALSE(engine::BackKey::WasReleased()) << "not before its frame";
    Frames(1);
    EXPECT_EQ(watcher->seen, 1);
    Frames(3);
    EXPECT_EQ(watcher->seen, 1);
}

}  // namespace
