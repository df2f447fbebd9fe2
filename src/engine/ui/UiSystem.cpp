#include "engine/ui/UiSystem.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollList.h"

namespace engine::ui {

// What a widget hands down to its children during the layout pass.
struct UiSystem::Node {
    Rect rect;
    Affine2 map;
    bool visible = true;
    bool blocks = true;
    float alpha = 1;
    bool clipped = false;
    Rect clip;
    // An index, not a reference, because nested canvases append to the layers vector during the
    // walk and may make it reallocate.
    size_t layer = 0;
};

namespace {

bool Usable(const Component* c) { return c && c->IsActiveAndEnabled() && !c->gameObject().IsDestroying(); }

bool Interactable(Component* c) {
    auto* h = dynamic_cast<PointerHandler*>(c);
    return Usable(c) && h && h->IsInteractable() && CanvasGroup::InteractableAt(c->gameObject());
}

// A throwing listener is logged and the pointer's routing goes on, as hooks are in the frame.
template <class F>
void Deliver(Component* c, const char* what, F&& f) {
    // The cast is dereferenced unchecked, so c has to implement PointerHandler; FindHandler
    // returns only such components.
    try {
        f(*dynamic_cast<PointerHandler*>(c));
    } catch (const std::exception& e) {
        Log::Error(fmt::format("[UI] {} on '{}' raised: {}", what, c->name(), e.what()));
    } catch (...) {
        Log::Error(fmt::format("[UI] {} on '{}' raised an unknown error", what, c->name()));
    }
}

}  // namespace

UiSystem& UiSystem::Instance() { return Engine::Instance().uiSystem(); }

uint64_t UiSystem::AddCanvas(Canvas* canvas) {
    // Adding a canvas again replaces its entry and gives it a new serial. The removal also drops
    // entries whose canvas is gone.
    RemoveCanvas(canvas);
    canvases.emplace_back(canvas, ++nextSerial);
    return nextSerial;
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
    std::erase_if(canvases, [canvas](const auto& entry) { return !entry.first || entry.first.Get() == canvas; });
}

void UiSystem::SetFocus(InputField* field) {
    InputField* old = focus.Get();
    // Focus moves before the old field ends its edit, so a ClearFocus from that field no longer
    // matches and leaves the new focus alone.
    focus = field;
    if (old && old != field) old->EndEdit();
}

void UiSystem::ClearFocus(InputField* field) {
    if (focus.Get() == field) focus.Reset();
}

UiSystem::~UiSystem() = default;

void UiSystem::Step(Phase phase) {
    if (phase != Phase::Navigation) return;
    // A front end that draws every frame sees every canvas laid out as of this pass. Nobody else
    // needs a pass before the first read: the read runs it then.
    if (layoutEverything) LayoutAll();
    else if (drawListRead) Layout();
    else pending = true;
    drawListRead = false;
}

void UiSystem::OnSceneUnloaded(Scene&) {
    std::erase_if(canvases, [](const auto& entry) { return !entry.first; });
    std::erase_if(drawList, [](const DrawItem& item) { return !item.graphic; });
}

const std::vector<UiSystem::DrawItem>& UiSystem::DrawList() {
    Settle();
    drawListRead = true;
    return drawList;
}

void UiSystem::Layout() { Pass(false); }

void UiSystem::LayoutAll() { Pass(true); }

void UiSystem::Settle(const RectTransform& rect) {
    if (passing) return;   // the pass reads what it placed already
    if (pending || (hiddenLeft && rect.PlacedIn() != passes)) LayoutAll();
}

// Every root canvas; with `hidden`, the subtrees that do not show too.
void UiSystem::Pass(bool hidden) {
    ++passes;
    visited = 0;
    pending = false;
    passing = true;
    complete = hidden;
    size_t used = 0;
    // By index: a layout hook never enables canvases, but stay safe against it.
    for (size_t i = 0; i < canvases.size(); ++i) {
        Canvas* c = canvases[i].first.Get();
        if (!Usable(c) || !IsRoot(*c)) continue;
        LayoutCanvas(*c, used);
    }
    passing = false;
    hiddenLeft = !hidden;
    // Entries of objects gone or moved out of every canvas: dropped once they are the most.
    if (hidden && parts.size() > 2 * visited + 64)
        std::erase_if(parts, [this](const auto& entry) { return entry.second.pass != passes; });
    std::stable_sort(layers.begin(), layers.begin() + static_cast<std::ptrdiff_t>(used), [](const Layer& a, const Layer& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.serial < b.serial;
    });
    drawList.clear();
    for (size_t i = 0; i < used; ++i)
        for (auto& item : layers[i].items) drawList.push_back(std::move(item));
}

void UiSystem::LayoutCanvas(Canvas& canvas, size_t& used) {
    RectTransform* found = PartsOf(canvas.gameObject()).rect;
    auto& rt = found ? *found : RectTransform::Of(canvas.gameObject());
    Vector2 size = canvas.CanvasSize();
    // The canvas drives its own box, so that readers of its fields see what it covers.
    bool world = canvas.renderMode == RenderMode::WorldSpace;
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.pivot = world ? Vector2{0.5f, 0.5f} : Vector2{0, 0};
    rt.anchoredPosition = {0, 0};
    rt.sizeDelta = size;
    rt.scale = {1, 1};
    rt.rotation = 0;
    if (world) rt.PlaceRoot({-size.x * 0.5f, -size.y * 0.5f, size.x, size.y}, Affine2{}, &canvas, passes);
    else {
        float f = canvas.ScreenScaleFactor();
        rt.PlaceRoot({0, 0, size.x, size.y}, Affine2::Scaling({f, f}), &canvas, passes);
    }

    Node root;
    root.rect = rt.LocalRect();
    root.map = rt.LocalToScreen();
    root.layer = AddLayer(canvas.sortingOrder, canvas.EnableSerial(), used);
    Visit(canvas.gameObject(), root, canvas, used);
}

size_t UiSystem::AddLayer(int sortingOrder, uint64_t serial, size_t& used) {
    if (used == layers.size()) layers.emplace_back();
    Layer& layer = layers[used];
    layer.sortingOrder = sortingOrder;
    layer.serial = serial;
    layer.items.clear();
    return used++;
}

const UiSystem::Parts& UiSystem::PartsOf(SceneObject& o) {
    // Components come and go (also during a pass, from a list's arrangement): found again then.
    // The stamp also tells an object apart from an earlier one at the same address, whose stamp
    // is older than any component attached since. Callers up the tree are done with their parts
    // before they visit children.
    auto [it, added] = parts.try_emplace(&o);
    Parts& p = it->second;
    if (p.pass != passes) {
        p.pass = passes;
        ++visited;
    }
    if (added || p.stamp != o.ComponentStamp()) {
        p.stamp = o.ComponentStamp();
        p.rect = o.GetComponent<RectTransform>();
        p.safeArea = o.GetComponent<SafeArea>();
        p.canvas = o.GetComponent<Canvas>();
        p.list = o.GetComponent<ScrollList>();
        p.groups = o.GetComponents<CanvasGroup>();
        p.graphics = o.GetComponents<Graphic>();
    }
    return p;
}

bool UiSystem::IsRoot(Canvas& canvas) {
    // As Canvas::IsRootCanvas, through the parts found already.
    for (Transform* t = canvas.transform().parent(); t; t = t->parent())
        if (PartsOf(t->gameObject()).canvas) return false;
    return true;
}

void UiSystem::Visit(SceneObject& o, const Node& parent, Canvas& root, size_t& used) {
    if (o.IsDestroying()) return;
    bool isRoot = &o == &root.gameObject();
    Node node = parent;
    node.visible = parent.visible && o.activeSelf();
    const Parts& found = PartsOf(o);
    auto* rt = found.rect;
    if (!isRoot) {
        if (auto* safe = found.safeArea; safe && safe->enabled()) safe->Apply();
        if (rt) rt->Place(parent.rect, parent.map, &root, passes);
        if (auto* nested = found.canvas) {
            if (!nested->enabled()) node.visible = false;
            else if (nested->overrideSorting && node.visible)
                node.layer = AddLayer(nested->sortingOrder, nested->EnableSerial(), used);
        }
    }
    // What does not show waits for a pass that places everything (a read of its rectangles).
    if (!node.visible && !complete) return;
    // Objects without a box are plain containers: they pass their parent's box on.
    if (rt) {
        node.rect = rt->LocalRect();
        node.map = rt->LocalToScreen();
    }
    for (auto* g : found.groups)
        if (g->enabled()) {
            node.alpha *= g->alpha;
            node.blocks = node.blocks && g->blocksRaycasts;
        }
    if (node.visible && rt)
        for (auto* g : found.graphics)
            if (Usable(g))
                layers[node.layer].items.push_back({g, rt, &root, layers[node.layer].sortingOrder, node.alpha * g->color.a,
                                                    g->raycastTarget && node.blocks, node.clipped, node.clip});
    if (auto* list = found.list; list && list->enabled() && rt) {
        list->Arrange();
        Rect r = rt->ScreenRect();
        node.clip = node.clipped ? Rect::Intersect(node.clip, r) : r;
        node.clipped = true;
    }
    Transform& t = o.transform();
    for (int i = 0; i < t.childCount(); ++i) Visit(t.GetChild(i)->gameObject(), node, root, used);
}

Graphic* UiSystem::Hit(Vector2 p) const {
    // Walks backwards, so the graphic drawn last, on top, wins.
    for (auto it = drawList.rbegin(); it != drawList.rend(); ++it) {
        if (!it->raycast) continue;
        Canvas* c = it->canvas.Get();
        Graphic* g = it->graphic.Get();
        RectTransform* rt = it->rect.Get();
        // References can have emptied since the layout that built the list. World-space canvases
        // take no part in this screen-point test.
        if (!c || !g || !rt || c->renderMode != RenderMode::ScreenSpace) continue;
        if (it->clipped && !it->clip.Contains(p)) continue;
        if (rt->ContainsScreenPoint(p)) return g;
    }
    return nullptr;
}

Graphic* UiSystem::Raycast(Vector2 screenPoint) {
    Layout();
    return Hit(screenPoint);
}

// Starts at the hit object and climbs as far as the root canvas, whose own components are
// included. A handler that is not interactable is passed over and the search continues upwards.
// Press and drag are looked up separately, so a toggle inside a scroll list can take the press
// while the list takes the drag.
Component* UiSystem::FindHandler(Graphic& hit, bool press) const {
    Canvas* root = hit.rectTransform().canvas();
    for (Transform* t = &hit.transform(); t; t = t->parent()) {
        SceneObject& o = t->gameObject();
        for (auto& c : o.Components()) {
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (!h || !(press ? h->HandlesPress() : h->HandlesDrag())) continue;
            if (Interactable(c.get())) return c.get();
        }
        if (root && &o == &root->gameObject()) break;
    }
    return nullptr;
}

bool UiSystem::PointerDown(int id, Vector2 p) {
    CancelPointer(id);   // told to the watcher first, as its own event
    if (pointerWatcher) pointerWatcher->OnPointer(PointerWatcher::Kind::Down, id, p);
    Layout();
    Graphic* hit = Hit(p);
    Component* press = hit ? FindHandler(*hit, true) : nullptr;
    Component* drag = hit ? FindHandler(*hit, false) : nullptr;
    // A press anywhere but on the field being edited ends its editing.
    if (InputField* f = focus.Get(); f && f != press) f->EndEdit();
    if (!hit) return false;
    Pointer s;
    s.press = press;
    s.drag = drag;
    s.pressPosition = s.lastPosition = p;
    pointers[id] = s;
    if (Usable(press)) Deliver(press, "press", [&](PointerHandler& h) { h.OnPointerDown({id, p, p, {}}); });
    return true;
}

bool UiSystem::PointerDrag(int id, Vector2 p) {
    auto it = pointers.find(id);
    if (it == pointers.end()) return false;
    if (pointerWatcher) pointerWatcher->OnPointer(PointerWatcher::Kind::Drag, id, p);
    Layout();
    Pointer s = it->second;   // handlers may end this pointer while it is being handled
    Component* drag = s.drag.Get();
    if (!s.dragging && Usable(drag) && (p - s.pressPosition).Magnitude() >= dragThreshold) {
        s.dragging = true;
        s.clickEligible = false;
        Deliver(drag, "begin drag", [&](PointerHandler& h) { h.OnBeginDrag({id, p, s.pressPosition, {}}); });
        if (Component* press = s.press.Get(); press && press != drag) {
            s.press.Reset();
            if (Usable(press)) Deliver(press, "release", [&](PointerHandler& h) { h.OnPointerUp({id, p, s.pressPosition, {}}); });
        }
    }
    if (s.dragging) {
        // The first move covers the whole way from the press, so the content follows the finger.
        Vector2 delta = p - s.lastPosition;
        s.lastPosition = p;
        if (Usable(drag)) Deliver(drag, "drag", [&](PointerHandler& h) { h.OnDrag({id, p, s.pressPosition, delta}); });
    }
    if (auto again = pointers.find(id); again != pointers.end()) again->second = s;
    return true;
}

bool UiSystem::PointerUp(int id, Vector2 p) {
    auto it = pointers.find(id);
    if (it == pointers.end()) return false;
    if (pointerWatcher) pointerWatcher->OnPointer(PointerWatcher::Kind::Up, id, p);
    Pointer s = it->second;
    pointers.erase(it);
    Layout();
    PointerEvent e{id, p, s.pressPosition, p - s.lastPosition};
    if (Component* press = s.press.Get(); Usable(press)) {
        Deliver(press, "release", [&](PointerHandler& h) { h.OnPointerUp(e); });
        if (s.clickEligible && Interactable(press)) {
            Graphic* hit = Hit(p);
            if (hit && FindHandler(*hit, true) == press)
                Deliver(press, "click", [&](PointerHandler& h) { h.OnPointerClick(e); });
        }
    }
    if (Component* drag = s.drag.Get(); s.dragging && Usable(drag))
        Deliver(drag, "end drag", [&](PointerHandler& h) { h.OnEndDrag(e); });
    return true;
}

void UiSystem::CancelPointer(int id) {
    auto it = pointers.find(id);
    if (it == pointers.end()) return;
    if (pointerWatcher) pointerWatcher->OnPointer(PointerWatcher::Kind::Cancel, id, {});
    Pointer s = it->second;
    pointers.erase(it);
    PointerEvent e{id, s.lastPosition, s.pressPosition, {}};
    if (Component* press = s.press.Get(); Usable(press))
        Deliver(press, "release", [&](PointerHandler& h) { h.OnPointerUp(e); });
    if (Component* drag = s.drag.Get(); s.dragging && Usable(drag))
        Deliver(drag, "end drag", [&](PointerHandler& h) { h.OnEndDrag(e); });
}

}  // namespace engine::ui
