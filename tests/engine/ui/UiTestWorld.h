/*
 * Tests derive from a fixture that sizes a fake screen, hangs boxes and buttons under a canvas,
 * then drives and queries the shared UiSystem. RectAt runs a layout before it reads; the other
 * readers return component state as it stands, so a test that inspects the draw list or changes
 * layout inputs calls Ui().Layout() itself. A lookup that misses records a test failure and
 * returns a fallback, so the test runs on. Button callbacks append to one string, which lets a
 * test compare the exact order of events.
 */
#pragma once
// Headless UI fixture: builds widgets in code, sends synthetic pointer events and reads widgets by
// object path ("Canvas/Panel/Ok"). Positions are screen pixels, origin bottom-left.
#include <ostream>
#include <string>

#include "TestWorld.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in Rect's own
// namespace; elsewhere a failed EXPECT_EQ would not use it.
inline void PrintTo(const Rect& r, std::ostream* out) {
    *out << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}

// Rectangles equal within `tolerance` pixels on every side and size.
inline void ExpectRect(const Rect& actual, const Rect& expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}
}  // namespace engine::ui

namespace engine {
// Kept apart from the Rect overload because Vector2 belongs to engine, and lookup goes by the
// argument's namespace.
inline void PrintTo(const Vector2& v, std::ostream* out) { *out << "(" << v.x << ", " << v.y << ")"; }
}  // namespace engine

class UiTestWorld : public TestWorld {
protected:
    engine::ui::UiSystem& Ui() { return engine::ui::UiSystem::Instance(); }

    void Screen(int width, int height) {
        engine::Platform::SetScreenSize(width, height);
        // The safe area is reset to the whole screen with each size, so no inset from earlier
        // settings shifts a layout.
        engine::Platform::SetSafeArea({0, 0, static_cast<float>(width), static_cast<float>(height)});
    }

    // A screen-space canvas whose units are screen pixels (reference = screen size).
    engine::SceneObject* PixelCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        auto* o = Make(name);
        auto* c = o->AddComponent<engine::ui::Canvas>();
        c->scaleMode = engine::ui::ScaleMode::ConstantPixelSize;
        c->sortingOrder = sortingOrder;
        return o;
    }

    // A box placed by its lower-left corner in the parent (anchors and pivot at the lower left).
    engine::SceneObject* Box(const std::string& name, engine::SceneObject* parent, engine::ui::Rect r) {
        auto* o = Make(name, parent);
        auto& rt = engine::ui::RectTransform::Of(*o);
        // With both anchors on one point, sizeDelta is the plain size and anchoredPosition the
        // offset from the parent's lower-left corner: {100, 100, 300, 200} directly under a pixel
        // canvas covers x 100..400 and y 100..300.
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = {r.x, r.y};
        rt.sizeDelta = {r.width, r.height};
        return o;
    }
    engine::ui::Image* ImageBox(const std::string& name, engine::SceneObject* parent, engine::ui::Rect r) {
        return Box(name, parent, r)->AddComponent<engine::ui::Image>();
    }
    // A button with an image, counting its events into `log` as "<name>:press/release/click".
    engine::ui::Button* ButtonBox(const std::string& name, engine::SceneObject* parent, engine::ui::Rect r) {
        auto* o = Box(name, parent, r);
        o->AddComponent<engine::ui::Image>();
        auto* b = o->AddComponent<engine::ui::Button>();
        // The name is captured by value because the argument may be a temporary that is gone when
        // the event fires. The trailing space separates entries, so expected strings must end with
        // one too.
        b->onPress.AddListener([this, name] { events += name + ":press "; });
        b->onRelease.AddListener([this, name] { events += name + ":release "; });
        b->onClick.AddListener([this, name] { events += name + ":click "; });
        return b;
    }

    // ADD_FAILURE does not stop the test, so callers must cope with the null that follows.
    engine::SceneObject* ObjectAt(const std::string& path) {
        auto* o = SceneNow().Find(path);
        if (!o) ADD_FAILURE() << "no object at " << path;
        return o;
    }
    template <class T> T* At(const std::string& path) {
        auto* o = ObjectAt(path);
        T* t = o ? o->GetComponent<T>() : nullptr;
        // Reported only when the object exists; a missing object has already been reported by
        // ObjectAt.
        if (o && !t) ADD_FAILURE() << "no such component at " << path;
        return t;
    }
    engine::ui::Rect RectAt(const std::string& path) {
        Ui().Layout();
        auto* rt = At<engine::ui::RectTransform>(path);
        return rt ? rt->ScreenRect() : engine::ui::Rect{};
    }
    std::string TextAt(const std::string& path) {
        auto* l = At<engine::ui::Label>(path);
        return l ? l->text : "";
    }
    float AlphaAt(const std::string& path) {
        auto* g = At<engine::ui::Graphic>(path);
        // The -1 fallback lies outside the alpha range, so a miss cannot pass for a transparent
        // graphic.
        return g ? g->DrawAlpha() : -1;
    }
    float FillAt(const std::string& path) {
        auto* i = At<engine::ui::Image>(path);
        return i ? i->FillAmount() : -1;
    }
    engine::Vector2 ScaleAt(const std::string& path) {
        auto* rt = At<engine::ui::RectTransform>(path);
        return rt ? rt->scale : engine::Vector2{};
    }
    bool ActiveAt(const std::string& path) {
        auto* o = ObjectAt(path);
        // A mistyped path also gives false, but ObjectAt has recorded a failure by then, so
        // EXPECT_FALSE cannot pass unnoticed.
        return o && o->activeInHierarchy();
    }

    // One gesture must keep the same id from press through drag to release.
    bool Press(float x, float y, int id = 0) { return Ui().PointerDown(id, {x, y}); }
    bool DragTo(float x, float y, int id = 0) { return Ui().PointerDrag(id, {x, y}); }
    bool Release(float x, float y, int id = 0) { return Ui().PointerUp(id, {x, y}); }
    bool Tap(float x, float y, int id = 0) {
        // The result is that of the press; the release's own result is dropped.
        bool taken = Press(x, y, id);
        Release(x, y, id);
        return taken;
    }

    // Grows over the whole test; clear it before a phase whose events are compared on their own.
    std::string events;
};
