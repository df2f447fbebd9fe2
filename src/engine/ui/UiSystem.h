#pragma once
// The layout pass, the draw list and the pointer routing of every canvas.
//
// Coordinates: screen pixels with the origin at the lower-left corner and y up (as
// Platform::SafeArea); the front end flips y from a window's top-left origin before calling in.
//
// Layout() places every widget that shows on every enabled canvas and rebuilds the draw list; the
// subtrees that do not show (inactive, or under a disabled canvas) are placed by LayoutAll(), which
// the first read of one of their rectangles runs, so a panel's rectangles are right before it
// shows. Layout() runs at the start of every pointer call; call it before reading rectangles
// written since. Every frame, after the tweens
// (the engine's last system phase, so changes made in OnLateUpdate show at the next pass), the
// frame's pass runs while a front end reads the draw list every frame; otherwise (headless, where
// nobody looks) it is left pending, and the first read of the draw list or of a laid-out result
// (RectTransform) runs it then.
//
// Pointer routing: a press goes to the top raycast target under the pointer (the draw list in
// reverse, screen-space canvases only; scroll lists clip their contents). From there the press
// handler is the nearest interactable PointerHandler at or above it that handles presses, the
// drag handler the nearest one that handles drags. Any hit counts as taken, even with no handler,
// so panels swallow presses; a press on no widget is not taken and belongs to the joystick.
// Moving a pressed pointer dragThreshold pixels starts a drag if there is a drag handler: the
// press handler then gets its release at once and no click. A release over the handler that took
// the press clicks it.
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class Canvas;
class CanvasGroup;
class Graphic;
class SafeArea;
class ScrollList;
class InputField;
class RectTransform;
struct PointerEvent;

// Told of every pointer event handed to the UI, in order, before it is routed (WatchPointers): a
// recording of the run notes those a front end or a player's hands make, to hand them in again.
class PointerWatcher {
public:
    enum class Kind { Down, Drag, Up, Cancel };
    virtual ~PointerWatcher() = default;
    virtual void OnPointer(Kind kind, int pointerId, Vector2 screenPoint) = 0;
};

class UiSystem : public EngineSystem {
public:
    // One graphic to draw, in order; the references read null once their widget is gone.
    struct DrawItem {
        Ref<Graphic> graphic;
        Ref<RectTransform> rect;
        Ref<Canvas> canvas;          // the root canvas: screen or world space
        int sortingOrder = 0;        // of the layer it draws in
        float alpha = 1;             // colour alpha times the canvas groups above
        bool raycast = false;        // catches the pointer
        bool clipped = false;        // drawn and hit only inside `clip` (canvas plane)
        Rect clip;
    };

    static UiSystem& Instance();     // the current engine's

    UiSystem() = default;
    ~UiSystem() override;

    float dragThreshold = 10;        // pixels a pressed pointer moves before a drag starts
    bool layoutEverything = false;   // the frame's pass places every canvas and subtree, drawn or not (the old way, for benchmarks)

    void Layout();
    void LayoutAll();                                                   // Layout() and what does not show
    void Settle() { if (pending && !passing) Layout(); }                // runs a pending pass
    void Settle(const RectTransform& rect);                             // ... and places `rect` if the last pass did not
    bool Pending() const { return pending; }                            // the last frame's pass waits for a read
    const std::vector<DrawItem>& DrawList();                            // as of the last Layout; settles first
    Graphic* Raycast(Vector2 screenPoint);                               // lays out; the top target or null

    // Pointer events. Each returns whether the UI takes the pointer: for a press, whether it hit a
    // widget; for moves and releases, whether the press was taken.
    bool PointerDown(int pointerId, Vector2 screenPoint);
    bool PointerDrag(int pointerId, Vector2 screenPoint);
    bool PointerUp(int pointerId, Vector2 screenPoint);
    void CancelPointer(int pointerId);   // ends a press with its release, without a click
    bool IsPointerTaken(int pointerId) const { return pointers.count(pointerId) > 0; }
    void WatchPointers(PointerWatcher* watcher) { pointerWatcher = watcher; }   // one at a time; null: none

    InputField* FocusedInput() const { return focus.Get(); }   // where typed text goes

    // Internal: canvases and input fields report here.
    uint64_t AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    void SetFocus(InputField* field);
    void ClearFocus(InputField* field);

    void Step(Phase phase) override;
    void OnSceneUnloaded(Scene& scene) override;

private:
    struct Node;
    struct Layer {   // one canvas (or nested canvas sorted on its own): drawn at its order
        int sortingOrder = 0;
        uint64_t serial = 0;
        std::vector<DrawItem> items;
    };
    // The widget components of one object, as GetComponent finds them, and when they were found.
    struct Parts {
        uint64_t stamp = 0;      // the object's ComponentStamp()
        uint64_t pass = 0;       // the last pass that visited the object
        RectTransform* rect = nullptr;
        SafeArea* safeArea = nullptr;
        Canvas* canvas = nullptr;
        ScrollList* list = nullptr;
        std::vector<CanvasGroup*> groups;
        std::vector<Graphic*> graphics;
    };
    const Parts& PartsOf(SceneObject& object);
    bool IsRoot(Canvas& canvas);
    struct Pointer {
        Ref<Component> press;
        Ref<Component> drag;
        Vector2 pressPosition;
        Vector2 lastPosition;
        bool dragging = false;
        bool clickEligible = true;
    };
    void Pass(bool hidden);
    void LayoutCanvas(Canvas& canvas, size_t& used);
    size_t AddLayer(int sortingOrder, uint64_t serial, size_t& used);   // the next of the `used` layers
    void Visit(SceneObject& object, const Node& parent, Canvas& root, size_t& used);
    Graphic* Hit(Vector2 point) const;
    Component* FindHandler(Graphic& hit, bool press) const;

    std::vector<std::pair<Ref<Canvas>, uint64_t>> canvases;
    // Each visited object's parts, found again once its own components changed. Entries of objects
    // no pass visits any more are dropped when they outnumber the visited ones.
    std::unordered_map<const SceneObject*, Parts> parts;
    uint64_t passes = 0;
    size_t visited = 0;          // objects the last pass visited
    uint64_t nextSerial = 0;
    std::vector<Layer> layers;   // kept for the capacity of their item lists
    std::vector<DrawItem> drawList;
    bool pending = false;        // a frame passed since the last pass, which waits for a read
    bool passing = false;        // a pass is running
    bool complete = false;       // the running pass places what does not show too
    bool hiddenLeft = false;     // the last pass left out what does not show
    bool drawListRead = false;   // since the last frame's pass
    std::map<int, Pointer> pointers;
    Ref<InputField> focus;
    PointerWatcher* pointerWatcher = nullptr;
};

}  // namespace engine::ui
