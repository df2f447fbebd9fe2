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

const Vector3 LightDirection = Vector3{0.35f, 1.0f, -0.55f}.Normalized();
constexpr float Ambient = 0.5f;
const Vector3 DefaultAgentSize{0.6f, 1.7f, 0.6f};

// The see-through window: shapes lower than this never hide a standing character; the window is
// this many metres across the player's middle, and opens for what stands nearer than its front.
constexpr float LowestHider = 0.6f;
constexpr float WindowRadius = 1.3f;
constexpr float PlayerMiddle = 0.9f, PlayerFront = 0.45f;

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(engine::Mathf::Clamp01(v) * 255.0f)); }

template <class F> void ForEachScene(F&& f) {
    auto& engine = engine::Engine::Instance();
    f(engine.ActiveScene());
    f(engine.PersistentScene());
}

// A stable, saturated colour for an agent that brings no shape of its own.
engine::Color AgentColor(const std::string& name) {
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
    if (std::fabs(scale.x) < 1e-6f || std::fabs(scale.y) < 1e-6f || std::fabs(scale.z) < 1e-6f) return false;
    const engine::Quaternion back = t.rotation().Inverse();
    auto local = [&](Vector3 p) {
        const Vector3 q = back * (p - t.position());
        return Vector3{q.x / scale.x, q.y / scale.y, q.z / scale.z} - shape.center;
    };
    const Vector3 a = local(from), d = local(to) - a, half = shape.size * 0.5f;
    float enter = 0, leave = 1;
    const float origin[3] = {a.x, a.y, a.z}, step[3] = {d.x, d.y, d.z}, extent[3] = {half.x, half.y, half.z};
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(step[i]) < 1e-9f) {
            if (std::fabs(origin[i]) > extent[i]) return false;
            continue;
        }
        float t0 = (-extent[i] - origin[i]) / step[i], t1 = (extent[i] - origin[i]) / step[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

// Characters (the player, guests, staff) never hide one another: only the building does.
bool PartOfACharacter(const engine::SceneObject& o) {
    for (const engine::Transform* t = &o.transform(); t; t = t->parent()) {
        const engine::SceneObject& up = t->gameObject();
        if (up.CompareTag(Tags::Player) || up.GetComponent<engine::NavAgent>() || up.GetComponent<engine::Animator>()) return true;
    }
    return false;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* r) : renderer(r), text(r), painter(r, text), ui(painter) {}

SceneRenderer::~SceneRenderer() {
    if (frame) SDL_DestroyTexture(frame);
}

uint32_t SceneRenderer::Shade(engine::Color color, Vector3 normal) {
    const float k = Ambient + (1 - Ambient) * std::max(0.0f, Vector3::Dot(normal, LightDirection));
    return (uint32_t(Byte(color.a)) << 24) | (uint32_t(Byte(color.r * k)) << 16) | (uint32_t(Byte(color.g * k)) << 8) | Byte(color.b * k);
}

void SceneRenderer::Draw(const PointerInput::StickView* stick) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    if (width <= 0 || height <= 0) return;
    // Only on a change, so that a safe area posed by whoever made the screen stays.
    if (engine::Platform::ScreenWidth() != width || engine::Platform::ScreenHeight() != height || !(insets == appliedInsets)) {
        insets.ApplyTo(width, height);
        appliedInsets = insets;
    }
    engine::ui::UiSystem::Instance().Layout();
    view = blend.Next(width, height);

    DrawWorld(width, height);
    ui.Draw(height, view, true);
    DrawOverlays();
    ui.Draw(height, view, false);
    if (stick && stick->visible) DrawStick(*stick);
    if (auto failure = Tesk::SaveFailureNotice::Current()) DrawSaveNotice(Tesk::SaveFailureNotice::Text(*failure), width, height);
    text.EndFrame();
}

// Stand-in for the notice screens: one red band across the window below the currency displays,
// over everything, while it lasts.
void SceneRenderer::DrawSaveNotice(const std::string& line, int width, int height) {
    const int size = std::max(14, width / 30);
    auto body = text.Text(line, size, width - 2 * size);
    if (!body.texture) return;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 150, 28, 28, 235);
    SDL_Rect band{0, height / 12, width, body.height + size};
    SDL_RenderFillRect(renderer, &band);
    SDL_SetTextureColorMod(body.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(body.texture, 255);
    SDL_Rect at{(width - body.width) / 2, band.y + size / 2, body.width, body.height};
    SDL_RenderCopy(renderer, body.texture, nullptr, &at);
}

const engine::SceneObject* SceneRenderer::FindPlayer() const {
    const engine::SceneObject* found = nullptr;
    ForEachScene([&](engine::Scene& scene) {
        for (auto& root : scene.Roots())
            if (!found && root->activeInHierarchy() && root->CompareTag(Tags::Player)) found = root.get();
    });
    return found;
}

void SceneRenderer::OpenWindow(const engine::SceneObject& player) {
    const Vector3 p = player.transform().position();
    sightTargets.clear();
    // Feet to head, and the shoulders as the camera sees them.
    const Vector3 middle = p + Vector3{0, PlayerMiddle, 0};
    const Vector3 across = Vector3::Cross(Vector3::Up(), view.Forward()).Normalized() * 0.3f;
    for (Vector3 target : {p + Vector3{0, 0.35f, 0}, middle, p + Vector3{0, 1.6f, 0}, middle + across, middle - across})
        sightTargets.push_back(target);
    const Vector3 c = view.ToCamera(middle);
    if (c.z <= ViewCamera::NearPlane + PlayerFront) return;
    const Vector2 at = view.ProjectCamera(c);
    raster.SetWindow(at.x, at.y, view.Focal() * WindowRadius / c.z, c.z - PlayerFront);
}

bool SceneRenderer::HidesPlayer(const engine::Shape& shape) const {
    if (sightTargets.empty() || shape.walkable || shape.kind == engine::ShapeKind::Quad) return false;
    const engine::Transform& t = shape.transform();
    if (t.TransformPoint(shape.center + Vector3{0, shape.size.y * 0.5f, 0}).y < LowestHider) return false;
    const Vector3 eye = view.Eye();
    bool crosses = false;
    for (const Vector3& target : sightTargets) crosses = crosses || SegmentCrosses(shape, eye, target);
    return crosses && !PartOfACharacter(shape.gameObject());
}

void SceneRenderer::DrawSolids(engine::Color color, bool cull, DepthRaster::Paint paint) {
    const Vector3 eye = view.Eye();
    for (const MeshTriangle& t : triangles) {
        Vector3 n = t.normal;
        const bool facingAway = Vector3::Dot(n, t.a - eye) >= 0;
        if (facingAway) {
            if (cull && !t.twoSided) continue;
            n = -n;
        }
        raster.Triangle(view.ToCamera(t.a), view.ToCamera(t.b), view.ToCamera(t.c), Shade(color, n), paint);
        ++trianglesDrawn;
    }
    triangles.clear();
}

void SceneRenderer::DrawWorld(int width, int height) {
    if (raster.Width() != width || raster.Height() != height) raster.Resize(width, height);
    raster.SetProjection(view.Focal(), view.CenterX(), view.CenterY(), ViewCamera::NearPlane);
    raster.Clear(Shade(Sky, LightDirection));
    trianglesDrawn = 0;

    // Side planes of the view, for skipping shapes wholly outside it.
    const float halfW = view.CenterX(), halfH = view.CenterY(), f = view.Focal();
    const float lw = std::hypot(f, halfW), lh = std::hypot(f, halfH);
    auto outside = [&](Vector3 c, float r) {
        if (c.z + r < ViewCamera::NearPlane) return true;
        if ((f * c.x - halfW * c.z) / lw > r || (-f * c.x - halfW * c.z) / lw > r) return true;
        if ((f * c.y - halfH * c.z) / lh > r || (-f * c.y - halfH * c.z) / lh > r) return true;
        return false;
    };

    // What stands between the camera and the player is drawn with a see-through window over it.
    const engine::SceneObject* player = FindPlayer();
    sightTargets.clear();
    if (player) OpenWindow(*player);
    std::vector<const engine::Shape*> hiders;

    // Translucent shapes (signs over locked areas) go after every opaque one, farthest first.
    std::vector<std::pair<float, const engine::Shape*>> translucent;
    ForEachScene([&](engine::Scene& scene) {
        for (auto* shape : scene.FindObjectsOfType<engine::Shape>()) {
            if (!shape->IsActiveAndEnabled() || shape->color.a <= 0.003f) continue;
            const engine::Transform& t = shape->transform();
            const Vector3 scale = t.lossyScale();
            const Vector3 camCenter = view.ToCamera(t.TransformPoint(shape->center));
            const float radius = Vector3::Scale(shape->size, scale).Magnitude() * 0.5f;
            if (outside(camCenter, radius)) continue;
            if (shape->color.a < 0.997f) {
                translucent.push_back({camCenter.z, shape});
                continue;
            }
            ShapeMesher::AppendSolid(shape->kind, shape->size, shape->center, t.position(), t.rotation(), scale, triangles);
            const bool hides = player && HidesPlayer(*shape);
            if (hides) hiders.push_back(shape);
            DrawSolids(shape->color, true, hides ? DepthRaster::Paint::Occluder : DepthRaster::Paint::Opaque);
        }
        for (auto* agent : scene.FindObjectsOfType<engine::NavAgent>()) {
            if (!agent->IsActiveAndEnabled() || agent->GetComponentInChildren<engine::Shape>()) continue;
            const engine::Transform& t = agent->transform();
            ShapeMesher::AppendSolid(engine::ShapeKind::Capsule, DefaultAgentSize, {0, DefaultAgentSize.y * 0.5f, 0},
                                     t.position(), t.rotation(), Vector3::One(), triangles);
            DrawSolids(AgentColor(agent->gameObject().name), true);
        }
    });

    // The player's ring on the floor.
    ForEachScene([&](engine::Scene& scene) {
        for (auto& root : scene.Roots()) {
            if (!root->activeInHierarchy() || !root->CompareTag(Tags::Player)) continue;
            const Vector3 p = root->transform().position();
            ShapeMesher::AppendSolid(engine::ShapeKind::Cylinder, {1.3f, 0.02f, 1.3f}, {0, 0.03f, 0}, p,
                                     engine::Quaternion::Identity(), Vector3::One(), triangles);
            DrawSolids(PlayerMark, true);
        }
    });

    // The hiding shapes again, faintly, inside the window they left open.
    playerHidden = !hiders.empty();
    for (const engine::Shape* shape : hiders) {
        const engine::Transform& t = shape->transform();
        ShapeMesher::AppendSolid(shape->kind, shape->size, shape->center, t.position(), t.rotation(), t.lossyScale(),
                                 triangles);
        DrawSolids(shape->color, true, DepthRaster::Paint::Ghost);
    }

    std::sort(translucent.begin(), translucent.end(), [](auto& a, auto& b) { return a.first > b.first; });
    for (auto& [depth, shape] : translucent) {
        const engine::Transform& t = shape->transform();
        ShapeMesher::AppendSolid(shape->kind, shape->size, shape->center, t.position(), t.rotation(), t.lossyScale(),
                                 triangles);
        DrawSolids(shape->color, true, DepthRaster::Paint::Translucent);
    }

    if (frame && (frameWidth != width || frameHeight != height)) {
        SDL_DestroyTexture(frame);
        frame = nullptr;
    }
    if (!frame) {
        frame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        frameWidth = width;
        frameHeight = height;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    if (frame) {
        SDL_UpdateTexture(frame, nullptr, raster.Pixels(), width * static_cast<int>(sizeof(uint32_t)));
        SDL_RenderCopy(renderer, frame, nullptr, nullptr);
    }
}

void SceneRenderer::DrawOverlays() {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    auto labelAt = [&](Vector3 world, const std::string& s, int size, SDL_Color c) {
        Vector2 px;
        if (!view.Project(world, px)) return;
        auto edge = text.Text(s, size, 0, 2);
        auto body = text.Text(s, size);
        if (!body.texture) return;
        if (edge.texture) {
            SDL_SetTextureColorMod(edge.texture, 20, 20, 20);
            SDL_SetTextureAlphaMod(edge.texture, 220);
            SDL_FRect d{px.x - edge.width * 0.5f, px.y - edge.height + 2, float(edge.width), float(edge.height)};
            SDL_RenderCopyF(renderer, edge.texture, nullptr, &d);
        }
        SDL_SetTextureColorMod(body.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(body.texture, c.a);
        SDL_FRect d{px.x - body.width * 0.5f, px.y - body.height, float(body.width), float(body.height)};
        SDL_RenderCopyF(renderer, body.texture, nullptr, &d);
    };

    ForEachScene([&](engine::Scene& scene) {
        for (auto* animator : showStates ? scene.FindObjectsOfType<engine::Animator>() : std::vector<engine::Animator*>{}) {
            if (!animator->IsActiveAndEnabled()) continue;
            std::string state = animator->CurrentState(0);
            if (const std::string& upper = animator->CurrentState(1); !upper.empty())
                state += state.empty() ? upper : " / " + upper;
            if (state.empty()) continue;
            auto* root = &animator->gameObject();
            while (root->transform().parent() && !root->CompareTag(Tags::Player)) root = &root->transform().parent()->gameObject();
            const float lift = root->CompareTag(Tags::Player) ? 2.75f : 2.2f;
            Vector3 base = animator->transform().position();
            labelAt(base + Vector3{0, lift, 0}, state, 15, {255, 255, 255, 255});
        }
        // The player's arrow over the head.
        for (auto& root : scene.Roots()) {
            if (!root->activeInHierarchy() || !root->CompareTag(Tags::Player)) continue;
            Vector2 tip, top;
            Vector3 p = root->transform().position();
            if (!view.Project(p + Vector3{0, 2.05f, 0}, tip) || !view.Project(p + Vector3{0, 2.5f, 0}, top)) continue;
            const float h = std::max(10.0f, tip.y - top.y), w = h * 0.7f;
            const SDL_Color mark = SdlUiPainter::ToSdl(PlayerMark), dark{40, 30, 0, 255};
            SDL_Vertex v[6] = {{{tip.x, tip.y + 2}, dark, {}}, {{tip.x - w - 2, tip.y - h - 1}, dark, {}},
                               {{tip.x + w + 2, tip.y - h - 1}, dark, {}}, {{tip.x, tip.y}, mark, {}},
                               {{tip.x - w, tip.y - h}, mark, {}}, {{tip.x + w, tip.y - h}, mark, {}}};
            SDL_RenderGeometry(renderer, nullptr, v, 6, nullptr, 0);
        }
    });
}

void SceneRenderer::DrawDisc(Vector2 c, float radius, SDL_Color color) {
    constexpr int Segments = 40;
    SDL_Vertex v[Segments + 1];
    int idx[Segments * 3];
    v[0] = {{c.x, c.y}, color, {}};
    for (int i = 0; i < Segments; ++i) {
        float a = 2 * engine::Pi * static_cast<float>(i) / Segments;
        v[i + 1] = {{c.x + std::cos(a) * radius, c.y + std::sin(a) * radius}, color, {}};
        idx[i * 3] = 0;
        idx[i * 3 + 1] = i + 1;
        idx[i * 3 + 2] = (i + 1) % Segments + 1;
    }
    SDL_RenderGeometry(renderer, nullptr, v, Segments + 1, idx, Segments * 3);
}

void SceneRenderer::DrawStick(const PointerInput::StickView& stick) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    DrawDisc(stick.origin, stick.radius * 1.15f, {255, 255, 255, 40});
    DrawDisc(stick.origin, stick.radius, {20, 20, 30, 90});
    DrawDisc(stick.knob, stick.radius * 0.45f, {255, 255, 255, 170});
}

}  // namespace frontend
