/*
 * Draws one frame of the game: the 3D world first, then the UI and the marks that belong to world
 * positions as 2D on top. Draw fixes the camera view for the frame, and the later steps project
 * through that same view. DrawWorld gathers shapes, agents and shadows into a batch and submits it
 * once; shapes standing between the camera and the player are entered so that a window stays open
 * over the player. The points used for that test are set by OpenWindow and read by HidesPlayer, so
 * the window has to be opened before the shapes are visited.
 */
#include "frontend/desktop/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/SaveFailureNotice.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/NavAgent.h"
#include "engine/Platform.h"
#include "engine/SceneObject.h"
#include "engine/Shape.h"
#include "engine/ui/UiSystem.h"
#include "game/world/Tags.h"

namespace frontend {

using engine::Vector2;
using engine::Vector3;
namespace Tags = Halvane::Brumalo::Tags;

namespace {

const Vector3 DefaultAgentSize{0.6f, 1.7f, 0.6f};

// Contact shadows: a soft disc under each character, and under each object standing on the
// floor (its bottom within StandsBelow of it) that is no wider than LargestShadowed (not the walls),
// reaching ShadowSpread beyond the object's sides.
constexpr float CharacterShadow = 0.42f, CharacterShadowStrength = 0.45f;
constexpr float StandsBelow = 0.25f, LargestShadowed = 1.8f, ShadowSpread = 0.18f, ObjectShadow = 0.32f;

// The see-through window: shapes lower than this never hide a standing character; the window is
// this many metres across the player's middle, and opens for what stands nearer than its front.
constexpr float LowestHider = 0.6f;
constexpr float WindowRadius = 1.3f;
constexpr float PlayerMiddle = 0.9f, PlayerFront = 0.45f;

// The active scene comes before the persistent one, which decides whose player FindPlayer returns
// if both have one.
template <class F> void ForEachScene(F&& f) {
    auto& engine = engine::Engine::Instance();
    f(engine.ActiveScene());
    f(engine.PersistentScene());
}

// A stable, saturated colour for an agent that brings no shape of its own.
engine::Color AgentColor(const std::string& name) {
    // The hash picks one of 360 hues, split into six sectors of 60. In each sector one channel is
    // 0.85, one 0.3 and the third slides between them. A remainder of 90 gives hue 1.5, x = 0.5
    // and sector 1: red 0.575, green 0.85, blue 0.3.
    size_t h = std::hash<std::string>{}(name);
    float hue = static_cast<float>(h % 360) / 60.0f;
    float x = 1 - std::fabs(std::fmod(hue, 2.0f) - 1);
    engine::Color c{0.85f, 0.3f, 0.3f, 1};
    switch (static_cast<int>(hue)) {
    case 0: c = {0.85f, 0.3f + 0.55f * x, 0.3f, 1}; break;
    case 1: c = {0.3f + 0.55f * x, 0.85f, 0.3f, 1}; break;
    case 2: c = {0.3f, 0.85f, 0.3f + 0.55f * x, 1}; break;
    case 3: c = {0.3f, 0.3f + 0.55f * x, 0.85f, 1}; break;
    case 4: c = {0.3f + 0.55f * x, 0.3f, 0.85f, 1}; break;
    default: c = {0.85f, 0.3f, 0.3f + 0.55f * x, 1}; break;
    }
    return c;
}

// Whether the segment from `from` to `to` crosses the shape's box (a round solid's bounds), by
// the slab test in the shape's own frame.
bool SegmentCrosses(const engine::Shape& shape, Vector3 from, Vector3 to) {
    const engine::Transform& t = shape.transform();
    const Vector3 scale = t.lossyScale();
    // A shape flattened to nothing along an axis would mean a division by zero below; it counts as
    // not crossed.
    if (std::fabs(scale.x) < 1e-6f || std::fabs(scale.y) < 1e-6f || std::fabs(scale.z) < 1e-6f) return false;
    const engine::Quaternion back = t.rotation().Inverse();
    auto local = [&](Vector3 p) {
        // Undoes position, rotation, scale and centre in that order, so the box becomes
        // axis-aligned around the origin. Straight lines stay straight under this, so the
        // fractions along the segment remain valid.
        const Vector3 q = back * (p - t.position());
        return Vector3{q.x / scale.x, q.y / scale.y, q.z / scale.z} - shape.center;
    };
    const Vector3 a = local(from), d = local(to) - a, half = shape.size * 0.5f;
    // The part of the segment inside all slabs so far, as fractions of its length. Starting from 0
    // and 1 keeps out boxes behind the camera or beyond the target. With origin -3, step 6 and
    // extent 1, an axis narrows it to 0.33 to 0.67; if the range becomes empty, the box is missed.
    float enter = 0, leave = 1;
    const float origin[3] = {a.x, a.y, a.z}, step[3] = {d.x, d.y, d.z}, extent[3] = {half.x, half.y, half.z};
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: either outside them all the way, or not limited by this
        // axis. Handled apart to avoid dividing by almost zero.
        if (std::fabs(step[i]) < 1e-9f) {
            if (std::fabs(origin[i]) > extent[i]) return false;
            continue;
        }
        float t0 = (-extent[i] - origin[i]) / step[i], t1 = (extent[i] - origin[i]) / step[i];
        // A negative step meets the far face first.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

// Characters (the player, guests, staff) never hide one another: only the building does.
bool PartOfACharacter(const engine::SceneObject& o) {
    // Starts at the object itself and climbs to the root, so a hat or a carried item below a
    // character counts as part of it.
    for (const engine::Transform* t = &o.transform(); t; t = t->parent()) {
        const engine::SceneObject& up = t->gameObject();
        if (up.CompareTag(Tags::Player) || up.GetComponent<engine::NavAgent>() || up.GetComponent<engine::Animator>()) return true;
    }
    return false;
}

}  // namespace

SceneRenderer::SceneRenderer(GlTarget& t) : target(t), painter(text), ui(painter) {}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Draw(const PointerInput::StickView* stick) {
    const int width = target.Width(), height = target.Height();
    // A window with no area has nothing to draw, and the view and projections need a real size.
    if (width <= 0 || height <= 0) return;
    // Only on a change, so that a safe area posed by whoever made the screen stays.
    if (engine::Platform::ScreenWidth() != width || engine::Platform::ScreenHeight() != height || !(insets == appliedInsets)) {
        insets.ApplyTo(width, height);
        appliedInsets = insets;
    }
    engine::ui::UiSystem::Instance().Layout();
    // Taken once a frame, so that world, UI and overlays agree on where things are.
    view = blend.Next(width, height);

    target.Begin();
    DrawWorld(width, height);
    // Comes after the world because it turns depth testing off and sets blending for flat drawing.
    painter.Begin(width, height);
    ui.Draw(height, view, true);
    // Sits between the two UI passes: the marks cover what the first pass drew and are covered by
    // the second. The stick and the save notice follow, so they end up above both.
    DrawOverlays();
    ui.Draw(height, view, false);
    if (stick && stick->visible) DrawStick(*stick);
    if (auto failure = Tesk::SaveFailureNotice::Current()) DrawSaveNotice(Tesk::SaveFailureNotice::Text(*failure), width, height);
    // Sends the last batch while the target is still bound; after target.End it would miss the
    // frame.
    painter.End();
    target.End();
    text.EndFrame();
}

// Progress that cannot be saved: one red band across the window below the currency displays, over
// everything, for as long as it lasts.
void SceneRenderer::DrawSaveNotice(const std::string& line, int width, int height) {
    // Scales with the window but stays readable: 1080 wide gives 36 pixels, 300 wide gives 14
    // instead of 10.
    const float size = static_cast<float>(std::max(14, width / 30));
    // Laid out once just to measure it, so that the band can grow with the number of wrapped
    // lines. The width leaves a margin of one text size on each side.
    const auto block = text.Label(line, size, 1, static_cast<float>(width) - 2 * size, 0);
    if (!block.body) return;
    const float top = static_cast<float>(height / 12), bottom = top + block.body->height * block.scale + size;
    polygon = {{0, top}, {static_cast<float>(width), top}, {static_cast<float>(width), bottom}, {0, bottom}};
    painter.FillPolygon(polygon, {150 / 255.0f, 28 / 255.0f, 28 / 255.0f, 235 / 255.0f});
    UiPainter::TextBox box;
    box.text = line;
    box.x0 = size;
    box.x1 = static_cast<float>(width) - size;
    box.y0 = top;
    box.y1 = bottom;
    box.pixelSize = size;
    // The same width as in the measurement above, so the lines break at the same places.
    box.lineWidth = box.x1 - box.x0;
    box.color = {1, 1, 1, 1};
    painter.Text(box);
}

// Looks at root objects only, and the first active one with the player's tag wins. Null when there
// is none.
const engine::SceneObject* SceneRenderer::FindPlayer() const {
    const engine::SceneObject* found = nullptr;
    ForEachScene([&](engine::Scene& scene) {
        for (auto& root : scene.Roots())
            if (!found && root->activeInHierarchy() && root->CompareTag(Tags::Player)) found = root.get();
    });
    return found;
}

// Sets the points HidesPlayer aims at and the circle on screen that hiding shapes leave open.
void SceneRenderer::OpenWindow(const engine::SceneObject& player) {
    const Vector3 p = player.transform().position();
    sightTargets.clear();
    // Feet to head, and the shoulders as the camera sees them.
    const Vector3 middle = p + Vector3{0, PlayerMiddle, 0};
    // Sideways as seen from the camera and level with the floor, 0.3 to each side of the middle.
    const Vector3 across = Vector3::Cross(Vector3::Up(), view.Forward()).Normalized() * 0.3f;
    for (Vector3 target : {p + Vector3{0, 0.35f, 0}, middle, p + Vector3{0, 1.6f, 0}, middle + across, middle - across})
        sightTargets.push_back(target);
    const Vector3 c = view.ToCamera(middle);
    // Too close to the camera: the window's front depth, set below, would lie at or before the
    // near plane.
    if (c.z <= ViewCamera::NearPlane + PlayerFront) return;
    const Vector2 at = view.ProjectCamera(c);
    // The radius shrinks with distance: at a focal length of 1000 pixels and a depth of 13, 1.3
    // metres become 100 pixels. The depth passed on is 12.55, the player's front, so what lies
    // farther back is not opened.
    shapes.SetWindow(at.x, at.y, view.Focal() * WindowRadius / c.z, c.z - PlayerFront);
}

bool SceneRenderer::HidesPlayer(const engine::Shape& shape) const {
    // No targets means no player was found this frame. Floors and flat quads are never treated as
    // hiding.
    if (sightTargets.empty() || shape.walkable || shape.kind == engine::ShapeKind::Quad) return false;
    const engine::Transform& t = shape.transform();
    // Compares the world height of the middle of the shape's top face.
    if (t.TransformPoint(shape.center + Vector3{0, shape.size.y * 0.5f, 0}).y < LowestHider) return false;
    const Vector3 eye = view.Eye();
    bool crosses = false;
    // One blocked line out of the five is enough, and once one is found SegmentCrosses is not
    // called again.
    for (const Vector3& target : sightTargets) crosses = crosses || SegmentCrosses(shape, eye, target);
    // The climb through the parents is left to the end, for shapes that do cross a line.
    return crosses && !PartOfACharacter(shape.gameObject());
}

// Characters are left out here because DrawWorld gives them a round shadow of their own.
void SceneRenderer::AddShadow(const engine::Shape& shape) {
    if (shape.walkable || shape.kind == engine::ShapeKind::Quad || PartOfACharacter(shape.gameObject())) return;
    const engine::Transform& t = shape.transform();
    const Vector3 extent = Vector3::Scale(shape.size, t.lossyScale()) * 0.5f;
    const Vector3 middle = t.TransformPoint(shape.center);
    const float bottom = middle.y - std::fabs(extent.y);
    // Half the larger side, so the limit of 1.8 lets through objects up to 3.6 across.
    const float across = std::max(std::fabs(extent.x), std::fabs(extent.z));
    // The bottom may be up to 0.25 above or below floor height, and anything thinner than 0.1 gets
    // no shadow. A unit cube resting on the floor has its bottom at 0 and passes; its disc reaches
    // 0.5 + 0.18 = 0.68 from the middle.
    if (bottom > StandsBelow || bottom < -StandsBelow || across > LargestShadowed || extent.y < 0.05f) return;
    // Lifted by 0.01 so that the disc does not flicker against the floor it lies on.
    shapes.AddShadow({middle.x, bottom + 0.01f, middle.z}, std::fabs(extent.x) + ShadowSpread,
                     std::fabs(extent.z) + ShadowSpread, ObjectShadow);
}

void SceneRenderer::DrawWorld(int width, int height) {
    const engine::Color sky = Sky;
    // Dims the sky by the ambient share plus what the light gives a surface facing straight up.
    // With an ambient of 0.4 and a light height of 0.8 that would be 0.4 + 0.6 * 0.8 = 0.88.
    const float k = GlShapeBatch::Ambient + (1 - GlShapeBatch::Ambient) * std::max(0.0f, GlShapeBatch::LightDirection().y);
    glClearColor(sky.r * k, sky.g * k, sky.b * k, 1);
    glClearDepthf(1);
    // glClear leaves depth untouched while depth writes are off, so they are switched on first.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Side planes of the view, for skipping shapes wholly outside it.
    const float halfW = view.CenterX(), halfH = view.CenterY(), f = view.Focal();
    const float lw = std::hypot(f, halfW), lh = std::hypot(f, halfH);
    // Tests a sphere in camera space. Dividing by lw or lh turns each expression into a true
    // distance from the side plane. With f = 1000 and halfW = 500, a centre at x = 6, z = 10 lies
    // 1000 / 1118 = 0.89 outside: a radius of 1 still shows, 0.5 does not.
    auto outside = [&](Vector3 c, float r) {
        if (c.z + r < ViewCamera::NearPlane) return true;
        if ((f * c.x - halfW * c.z) / lw > r || (-f * c.x - halfW * c.z) / lw > r) return true;
        if ((f * c.y - halfH * c.z) / lh > r || (-f * c.y - halfH * c.z) / lh > r) return true;
        return false;
    };

    // What stands between the camera and the player is drawn with a see-through window over it.
    const engine::SceneObject* player = FindPlayer();
    // Emptied even when there is no player, so that no points from an earlier frame remain.
    sightTargets.clear();
    if (player) OpenWindow(*player);
    playerHidden = false;
    using Paint = GlShapeBatch::Paint;

    // Translucent shapes (signs over locked areas) go after every opaque one, farthest first.
    std::vector<std::pair<float, const engine::Shape*>> translucent;
    ForEachScene([&](engine::Scene& scene) {
        for (auto* shape : scene.FindObjectsOfType<engine::Shape>()) {
            if (!shape->IsActiveAndEnabled() || shape->color.a <= 0.003f) continue;
            const engine::Transform& t = shape->transform();
            const Vector3 scale = t.lossyScale();
            const Vector3 camCenter = view.ToCamera(t.TransformPoint(shape->center));
            // Half the diagonal of the scaled box, a sphere that holds it at any rotation: sides
            // 2, 2 and 1 give 1.5.
            const float radius = Vector3::Scale(shape->size, scale).Magnitude() * 0.5f;
            // Widened by the shadow's reach, since the shadow of an object just outside the view
            // can still show. The narrower test after AddShadow then drops the object itself.
            if (outside(camCenter, radius + ShadowSpread)) continue;
            if (shape->color.a < 0.997f) {
                // Set aside with their depth; these cast no shadow and are not tested for hiding
                // the player.
                translucent.push_back({camCenter.z, shape});
                continue;
            }
            AddShadow(*shape);
            if (outside(camCenter, radius)) continue;
            const bool hides = player && HidesPlayer(*shape);
            playerHidden = playerHidden || hides;
            // Rough size on screen: radius 1 at depth 10 with f = 1000 gives 200 pixels. The near
            // plane is the least depth used, as a large shape's centre can lie behind the camera.
            const float pixels = 2 * radius * f / std::max(ViewCamera::NearPlane, camCenter.z);
            shapes.Add(hides ? Paint::Occluder : Paint::Opaque, shape->kind, shape->size, shape->center, t.position(),
                       t.rotation(), scale, shape->color, camCenter.z, pixels);
            if (hides)   // again, faintly, inside the window it leaves open
                shapes.Add(Paint::Ghost, shape->kind, shape->size, shape->center, t.position(), t.rotation(), scale,
                           shape->color, camCenter.z, pixels);
        }
        for (auto* agent : scene.FindObjectsOfType<engine::NavAgent>()) {
            if (!agent->IsActiveAndEnabled()) continue;
            const engine::Transform& t = agent->transform();
            // The position is at the feet, so the full body height serves as the radius and covers
            // the whole figure.
            if (outside(view.ToCamera(t.position()), DefaultAgentSize.y)) continue;
            shapes.AddShadow(t.position() + Vector3{0, 0.01f, 0}, CharacterShadow, CharacterShadow, CharacterShadowStrength);
            // An agent with a shape of its own was drawn by the loop above and needs just the
            // shadow; the others get a coloured capsule.
            if (agent->GetComponentInChildren<engine::Shape>()) continue;
            // The centre is raised by half the height, 0.85, so that the capsule stands on the
            // agent's position.
            shapes.Add(Paint::Opaque, engine::ShapeKind::Capsule, DefaultAgentSize, {0, DefaultAgentSize.y * 0.5f, 0},
                       t.position(), t.rotation(), Vector3::One(), AgentColor(agent->gameObject().name));
        }
    });

    // The player's ring on the floor and its shadow.
    ForEachScene([&](engine::Scene& scene) {
        for (auto& root : scene.Roots()) {
            if (!root->activeInHierarchy() || !root->CompareTag(Tags::Player)) continue;
            const Vector3 p = root->transform().position();
            shapes.Add(Paint::Opaque, engine::ShapeKind::Cylinder, {1.3f, 0.02f, 1.3f}, {0, 0.03f, 0}, p,
                       engine::Quaternion::Identity(), Vector3::One(), PlayerMark);
            // A player with a NavAgent is left to the agent loop, so that two shadows do not add
            // up.
            if (!root->GetComponent<engine::NavAgent>())
                shapes.AddShadow(p + Vector3{0, 0.05f, 0}, CharacterShadow, CharacterShadow, CharacterShadowStrength);
        }
    });

    // Blending mixes with what is already there, so depth 12 has to be drawn before depth 5.
    std::sort(translucent.begin(), translucent.end(), [](auto& a, auto& b) { return a.first > b.first; });
    for (auto& [depth, shape] : translucent) {
        const engine::Transform& t = shape->transform();
        shapes.Add(Paint::Translucent, shape->kind, shape->size, shape->center, t.position(), t.rotation(), t.lossyScale(),
                   shape->color);
    }
    // Submits everything gathered above in one go; the triangle count is read afterwards.
    shapes.Draw(view, width, height);
    trianglesDrawn = shapes.TrianglesDrawn();
}

void SceneRenderer::DrawOverlays() {
    // Writes a label that ends just above a world point. The box is 800 pixels wide around the
    // point, and row 2 sets the text against its bottom edge. A point that cannot be projected
    // gets no label.
    auto labelAt = [&](Vector3 world, const std::string& s, float size, engine::Color c) {
        Vector2 px;
        if (!view.Project(world, px)) return;
        UiPainter::TextBox box;
        box.text = s;
        box.x0 = px.x - 400;
        box.x1 = px.x + 400;
        box.y0 = px.y - 2 * size;
        box.y1 = px.y;
        box.row = 2;
        box.pixelSize = size;
        box.color = c;
        box.outline = 2;
        box.outlineColor = {20 / 255.0f, 20 / 255.0f, 20 / 255.0f, 220 / 255.0f};
        painter.Text(box);
    };

    ForEachScene([&](engine::Scene& scene) {
        // With the states switched off the loop runs over an empty list, and the scene is not
        // searched.
        for (auto* animator : showStates ? scene.FindObjectsOfType<engine::Animator>() : std::vector<engine::Animator*>{}) {
            if (!animator->IsActiveAndEnabled()) continue;
            std::string state = animator->CurrentState(0);
            // The second layer follows the first after a slash; if just one of them has a state,
            // it stands alone.
            if (const std::string& upper = animator->CurrentState(1); !upper.empty())
                state += state.empty() ? upper : " / " + upper;
            if (state.empty()) continue;
            // Climbs to the tagged player or else the topmost object, as the animator may sit on a
            // child. The player's label goes higher, at 2.75, to clear the arrow, whose top is at
            // 2.5.
            auto* root = &animator->gameObject();
            while (root->transform().parent() && !root->CompareTag(Tags::Player)) root = &root->transform().parent()->gameObject();
            const float lift = root->CompareTag(Tags::Player) ? 2.75f : 2.2f;
            Vector3 base = animator->transform().position();
            labelAt(base + Vector3{0, lift, 0}, state, 15, {1, 1, 1, 1});
        }
        // The player's arrow over the head.
        for (auto& root : scene.Roots()) {
            if (!root->activeInHierarchy() || !root->CompareTag(Tags::Player)) continue;
            Vector2 tip, top;
            Vector3 p = root->transform().position();
            if (!view.Project(p + Vector3{0, 2.05f, 0}, tip) || !view.Project(p + Vector3{0, 2.5f, 0}, top)) continue;
            // Sized from the projected distance between tip and top but never under 10 pixels, so
            // it can be seen from afar. Projected 40 pixels apart, it is 40 high and reaches 28 to
            // each side.
            const float h = std::max(10.0f, tip.y - top.y), w = h * 0.7f;
            // A slightly larger dark triangle first, which remains visible as a border around the
            // coloured one.
            polygon = {{tip.x, tip.y + 2}, {tip.x - w - 2, tip.y - h - 1}, {tip.x + w + 2, tip.y - h - 1}};
            painter.FillPolygon(polygon, {40 / 255.0f, 30 / 255.0f, 0, 1});
            polygon = {{tip.x, tip.y}, {tip.x - w, tip.y - h}, {tip.x + w, tip.y - h}};
            painter.FillPolygon(polygon, PlayerMark);
        }
    });
}

// Approximates the circle by 40 points, 9 degrees apart. The outline is convex, as FillPolygon's
// fan needs.
void SceneRenderer::DrawDisc(Vector2 c, float radius, engine::Color color) {
    constexpr int Segments = 40;
    polygon.clear();
    for (int i = 0; i < Segments; ++i) {
        const float a = 2 * engine::Pi * static_cast<float>(i) / Segments;
        polygon.push_back({c.x + std::cos(a) * radius, c.y + std::sin(a) * radius});
    }
    painter.FillPolygon(polygon, color);
}

// Drawn from back to front: a faint light rim, the dark plate over it, and the knob on top. The
// sizes follow the stick's radius, so the picture matches the reach of the drag.
void SceneRenderer::DrawStick(const PointerInput::StickView& stick) {
    DrawDisc(stick.origin, stick.radius * 1.15f, {1, 1, 1, 40 / 255.0f});
    DrawDisc(stick.origin, stick.radius, {20 / 255.0f, 20 / 255.0f, 30 / 255.0f, 90 / 255.0f});
    DrawDisc(stick.knob, stick.radius * 0.45f, {1, 1, 1, 170 / 255.0f});
}

}  // namespace frontend
