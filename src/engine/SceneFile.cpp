/*
 * Turns JSON scene and template documents into live object trees. Builder keeps a stack of nodes:
 * Node makes an object and stacks its children, TemplateNode makes a copy, and FinishTemplate
 * later lays the placement's own fields over it. References gather in refs during the walk and are
 * set by Resolve once the stack is empty, so one can point to an object built later. Whole loads,
 * background loads and template copies share this path and activate their objects after it.
 * Documents are held by pointer and must stay unchanged in memory until their build ends.
 */
#include "engine/SceneFile.h"

#include <cmath>
#include <memory>
#include <set>

#include <fmt/format.h>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/FieldBinder.h"
#include "engine/JsonNumber.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/SceneLoad.h"
#include "engine/SceneObject.h"
#include "engine/TypeName.h"

namespace engine {

using Json = nlohmann::ordered_json;

namespace {

// Templates are read once per engine and data folder; the nodes stay put as more are added.
const Json* LoadTemplate(std::string_view path) {
    auto key = std::string(path);
    auto& cache = Engine::Instance().resources().templates;
    if (auto it = cache.find(key); it != cache.end()) return &it->second;
    auto json = Resources::LoadJson(path);
    // A missing template is not remembered, so the next request for the same path asks Resources
    // again.
    if (!json) return nullptr;
    return &cache.emplace(key, std::move(*json)).first->second;
}

// One build: the objects made so far, the references to resolve, and where errors point. The
// nodes wait on a work list and are built depth first, each before its children, in the order a
// recursive walk would build them; a template placement is finished (its name, pose, overrides
// and extra components) once its whole copy is built. So a build can stop after any object and go
// on in a later frame (a background load), and nesting costs no stack.
struct Builder {
    explicit Builder(Scene& scene) : scene(scene) {}
    Scene& scene;
    // Must only grow during the walk: a placement notes the size at its start (firstRef) to tell
    // its copy's references from earlier ones.
    std::vector<PendingRef> refs;
    // Parentless objects in the order they were made. Node enters one before reading its fields,
    // so an error in those still lets Undo remove it.
    std::vector<SceneObject*> roots;
    bool ownSceneFirst = false;   // "/a/b" looks in the scene being built before the active one
    // A copy placed where its maker asks: the root node's position and rotation (Euler angles)
    // taken from here instead of from the document, as if written into it.
    const Json* placedNode = nullptr;
    Vector3 placedPosition, placedEuler;
    // A placement adds nothing itself; the objects of its copy do. Run's budget and a background
    // load's progress are both measured in this count.
    size_t made = 0;              // objects made so far

    struct Work {
        const Json* node;
        Transform* parent;
        std::string file;
        std::string parentPath;   // the placing object's path (the placement's own, when finishing one)
        // Null throughout the walk. References bound inside a template get their base from
        // FinishTemplate or Instantiate; those written in a scene file keep none and are looked up
        // from the scene's roots.
        SceneObject* base;
        int depth;                // levels of objects and templates above this node
        // A template placement to finish once its copy is built: the copy and its first reference.
        SceneObject* copy = nullptr;
        size_t firstRef = 0;
        bool finish = false;
    };
    std::vector<Work> work;

    bool Done() const { return work.empty(); }

    [[noreturn]] static void Fail(const std::string& file, const std::string& path, const std::string& problem) {
        throw ResourceError(fmt::format("{}: object '{}': {}", file, path, problem));
    }

    // An empty name gives the parent path unchanged, which is how an override on the copy's own
    // root is reported: "Lamp" and "" give "Lamp", "Lamp" and "Bulb" give "Lamp/Bulb".
    static std::string Join(const std::string& parent, const std::string& name) {
        if (name.empty()) return parent;
        return parent.empty() ? name : parent + "/" + name;
    }

    // The fallback serves only an absent key. A key that is present must hold exactly three
    // numbers, so [1, 2] is an error and not a vector with a default z.
    static Vector3 ReadVector(const Json& node, const char* key, Vector3 fallback, const std::string& file,
                              const std::string& path) {
        auto it = node.find(key);
        if (it == node.end()) return fallback;
        if (!it->is_array() || it->size() != 3) Fail(file, path, fmt::format("field '{}': expected an array of 3 numbers", key));
        float xyz[3];
        for (size_t i = 0; i < 3; ++i) {
            std::string problem;
            auto number = JsonNumber<float>((*it)[i], problem);
            if (!number) Fail(file, path, fmt::format("field '{}': [{}]: {}", key, i, problem));
            xyz[i] = *number;
        }
        return {xyz[0], xyz[1], xyz[2]};
    }

    // A layer by its name in the project's layer list, or by number.
    static int ReadLayer(const Json& value, const std::string& file, const std::string& path) {
        if (value.is_string()) {
            int layer = Physics::Instance().Layers().IndexOf(value.get<std::string>());
            if (layer < 0)
                Fail(file, path, fmt::format("field 'layer': '{}' is not a layer of {}", value.get<std::string>(),
                                             Resources::PathOf(LayerMatrix::ProjectFile).string()));
            return layer;
        }
        // Whole numbers written as 3.0 are refused too, since they parse as floating point. An
        // unsigned value too large for int64_t turns negative in the conversion and fails the
        // lower bound.
        if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() >= LayerMatrix::Count)
            Fail(file, path, fmt::format("field 'layer': expected a layer name or a number from 0 to {}", LayerMatrix::Count - 1));
        return value.get<int>();
    }

    // Runs on a fresh object, and again on a template copy when its placement is finished. Absent
    // fields keep what the object has, so a placement giving only "position" leaves the tag,
    // layer, rotation and scale from the template.
    void ApplyObjectFields(SceneObject& o, const Json& node, const std::string& file, const std::string& path) {
        if (auto it = node.find("tag"); it != node.end()) {
            if (!it->is_string()) Fail(file, path, "field 'tag': expected a text");
            o.tag = it->get<std::string>();
        }
        if (auto it = node.find("layer"); it != node.end()) o.layer = ReadLayer(*it, file, path);
        auto& t = o.transform();
        if (&node == placedNode) {
            // Cleared at the first match, so the pose goes to one object only. The node's own
            // "position" and "rotation" are not read in this case.
            placedNode = nullptr;
            t.SetLocalPosition(placedPosition);
            t.SetLocalRotation(Quaternion::Euler(placedEuler));
        } else {
            t.SetLocalPosition(ReadVector(node, "position", t.localPosition(), file, path));
            // Guarded by contains, unlike position and scale: the fallback passed here is not the
            // object's present rotation, so an absent key would otherwise overwrite what a
            // template set.
            if (node.contains("rotation")) t.SetLocalRotation(Quaternion::Euler(ReadVector(node, "rotation", {}, file, path)));
        }
        t.SetLocalScale(ReadVector(node, "scale", t.localScale(), file, path));
        if (auto it = node.find("active"); it != node.end()) {
            if (!it->is_boolean()) Fail(file, path, "field 'active': expected true or false");
            o.SetActive(it->get<bool>());
        }
    }

    void BindComponent(Component& c, const Json& fields, const std::string& file, const std::string& path,
                       const std::string& type, SceneObject* base) {
        FieldBinder binder(fields, fmt::format("{}: object '{}', component '{}'", file, path, type), base, refs);
        c.Bind(binder);
        // Every component can be authored switched off; hooks are held back, so this only marks it.
        bool enabled = c.enabled();
        binder.Field("enabled", enabled);
        c.SetEnabled(enabled);
        binder.Finish();
    }

    void AddComponents(SceneObject& o, const Json& node, const std::string& file, const std::string& path,
                       SceneObject* base) {
        auto it = node.find("components");
        if (it == node.end()) return;
        if (!it->is_array()) Fail(file, path, "field 'components': expected an array");
        for (auto& entry : *it) {
            // On a value that is not an object, find gives end(), so looking before the is_object
            // test is allowed.
            auto typeIt = entry.find("type");
            if (!entry.is_object() || typeIt == entry.end() || !typeIt->is_string())
                Fail(file, path, "component without a 'type'");
            auto type = typeIt->get<std::string>();
            auto component = ComponentRegistry::Create(type);
            if (!component) Fail(file, path, fmt::format("unknown component '{}'", type));
            Component* c = o.AddComponent(std::move(component));
            BindComponent(*c, entry, file, path, type, base);
        }
    }

    // Builds `node` and everything below it now.
    SceneObject* BuildAll(const Json& node, Transform* parent, const std::string& file) {
        // Called directly and not queued, because the caller needs the root's pointer. The call
        // has already stacked the root's children, which Run then works through.
        SceneObject* o = Node({&node, parent, file, "", nullptr, 0});
        Run(SIZE_MAX);
        return o;
    }
    // Queues a root node of a scene file.
    void Queue(const Json& node, const std::string& file) { work.push_back({&node, nullptr, file, "", nullptr, 0}); }
    // Builds until the work list is empty or `budget` more objects were made.
    void Run(size_t budget) {
        // SIZE_MAX means no limit and is kept out of the sum, which would wrap: with made at 1, 1
        // + SIZE_MAX is 0 and the loop would not run at all.
        const size_t until = budget == SIZE_MAX ? SIZE_MAX : made + budget;
        while (!work.empty() && made < until) {
            // Moved out before the handlers run: they push to work, which can move its storage, so
            // a reference to the entry inside the vector would not last.
            Work w = std::move(work.back());
            work.pop_back();
            if (w.finish) FinishTemplate(w);
            else Node(w);
        }
    }

    // Checks the node's keys before creating anything, then makes the object with its components.
    // The children are only stacked, so the returned object has none yet.
    SceneObject* Node(const Work& w) {
        const Json& node = *w.node;
        const std::string& file = w.file;
        if (!node.is_object()) Fail(file, w.parentPath, "expected an object node");
        // Placements count as levels of their own. A placement at the top of a scene is level 1,
        // the root of its copy level 2 and that root's children level 3; level 65 is refused.
        const int depth = w.depth + 1;
        if (depth > SceneFile::MaxDepth)
            Fail(file, w.parentPath, fmt::format("nested deeper than {} levels of objects and templates "
                                                 "(a template that places itself ends here too)",
                                                 SceneFile::MaxDepth));
        if (node.contains("template")) return TemplateNode(w, depth);

        static const std::set<std::string> allowed = {"name", "tag", "layer", "active", "position",
                                                      "rotation", "scale", "components", "children"};
        auto nameIt = node.find("name");
        if (nameIt == node.end() || !nameIt->is_string()) Fail(file, Join(w.parentPath, "?"), "field 'name': missing");
        std::string path = Join(w.parentPath, nameIt->get<std::string>());
        for (auto it = node.begin(); it != node.end(); ++it)
            if (!allowed.count(it.key())) Fail(file, path, fmt::format("field '{}': unknown field", it.key()));

        SceneObject* o = scene.CreateObject(nameIt->get<std::string>(), w.parent);
        ++made;
        if (!w.parent) roots.push_back(o);
        ApplyObjectFields(*o, node, file, path);

        AddComponents(*o, node, file, path, w.base);
        if (auto it = node.find("children"); it != node.end()) {
            if (!it->is_array()) Fail(file, path, "field 'children': expected an array");
            // Stacked in reverse so that the first child ends on top: a, b, c are pushed as c, b,
            // a and built as a, b, c, each with its whole subtree before the next.
            for (auto child = it->rbegin(); child != it->rend(); ++child)
                work.push_back({&*child, &o->transform(), file, path, w.base, depth});
        }
        return o;
    }

    SceneObject* TemplateNode(const Work& w, int depth) {
        const Json& node = *w.node;
        const std::string& file = w.file;
        // Has no "children": a placement can change the copy's objects and give its root more
        // components, but cannot add objects below it.
        static const std::set<std::string> allowed = {"template", "name", "tag", "layer", "active",
                                                      "position", "rotation", "scale", "overrides", "components"};
        auto templIt = node.find("template");
        if (!templIt->is_string()) Fail(file, Join(w.parentPath, "?"), "field 'template': expected a path");
        auto templPath = templIt->get<std::string>();
        const Json* templ = LoadTemplate(templPath);
        // Used only in messages, where a placement without a name of its own goes by its template
        // path.
        std::string shownName = node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>()
                                                                                  : templPath;
        std::string path = Join(w.parentPath, shownName);
        if (!templ) Fail(file, path, fmt::format("field 'template': no template '{}'", templPath));
        for (auto it = node.begin(); it != node.end(); ++it)
            if (!allowed.count(it.key())) Fail(file, path, fmt::format("field '{}': unknown field", it.key()));

        // The template's own references resolve inside the new copy: the placement is finished
        // below everything its copy queues.
        const size_t finishAt = work.size();
        work.push_back({&node, w.parent, file, path, w.base, depth});
        work.back().finish = true;
        work.back().firstRef = refs.size();
        // A direct call, as the copy's root is needed for the entry above. A template whose root
        // is itself a placement recurses here, bounded by the depth check. The empty parent path
        // makes errors inside the copy name the template's file and the path within it.
        SceneObject* o = Node({templ, w.parent, Resources::PathOf(templPath).string(), "", nullptr, depth});
        work[finishAt].copy = o;
        return o;
    }

    void FinishTemplate(const Work& w) {
        const Json& node = *w.node;
        const std::string& file = w.file;
        const std::string& path = w.parentPath;
        SceneObject* o = w.copy;
        // Done before the placement binds anything itself, so its overrides and extra components
        // keep the placing file's base. If 4 references existed at the start and the copy added 2,
        // entries 4 and 5 are visited; those a nested placement already claimed are left alone.
        for (size_t i = w.firstRef; i < refs.size(); ++i)
            if (!refs[i].base) refs[i].base = o;
        if (node.contains("name")) o->name = node["name"].get<std::string>();
        ApplyObjectFields(*o, node, file, path);

        if (auto it = node.find("overrides"); it != node.end()) {
            if (!it->is_object()) Fail(file, path, "field 'overrides': expected an object");
            for (auto ov = it->begin(); ov != it->end(); ++ov) {
                std::string key = ov.key();
                // Splits at the last slash: "Arm/Hand/Light" is the component Light on the child
                // "Arm/Hand", and a plain "Light" is on the copy's root.
                auto slash = key.rfind('/');
                std::string childPath = slash == std::string::npos ? "" : key.substr(0, slash);
                std::string type = slash == std::string::npos ? key : key.substr(slash + 1);
                SceneObject* target = o;
                if (!childPath.empty()) {
                    Transform* t = o->transform().Find(childPath);
                    if (!t) Fail(file, path, fmt::format("override '{}': no child '{}'", key, childPath));
                    target = &t->gameObject();
                }
                Component* component = nullptr;
                // The loop does not stop at a match, so of several components of one type the last
                // is overridden.
                for (auto& c : target->Components()) {
                    const Component& candidate = *c;  // named first: typeid of `*c` reads as a side effect to clang
                    if (ShortTypeName(typeid(candidate)) == type) component = c.get();
                }
                if (!component) Fail(file, path, fmt::format("override '{}': no component '{}'", key, type));
                if (!ov->is_object()) Fail(file, path, fmt::format("override '{}': expected an object", key));
                BindComponent(*component, *ov, file, Join(path, childPath), type, w.base);
            }
        }
        // Extra components for this copy alone, after the overrides so those reach only the
        // template's own; their references are the placing file's.
        AddComponents(*o, node, file, path, w.base);
    }

    // Needs the walk to be complete. Entries are set in list order, so a field bound by a template
    // and again by an override ends with the override's target. The first failure throws.
    void Resolve() {
        for (auto& ref : refs) {
            SceneObject* target = nullptr;
            if (ref.path == ".") {
                target = ref.base;
            } else if (!ref.path.empty() && ref.path[0] == '/') {
                // A background load builds into a scene that is not active yet. Without this first
                // look, "/a/b" could bind to an object of the same path in the scene about to be
                // replaced.
                if (ownSceneFirst) target = scene.Find(ref.path.substr(1));
                if (!target) target = Engine::Instance().ActiveScene().Find(ref.path.substr(1));
                if (!target) target = scene.Find(ref.path.substr(1));
            } else if (ref.base) {
                if (Transform* t = ref.base->transform().Find(ref.path)) target = &t->gameObject();
            } else {
                target = scene.Find(ref.path);
            }
            if (!target) throw ResourceError(fmt::format("{}: missing reference '{}'", ref.where, ref.path));
            // The setter answers with an error text, and an empty one means the target was
            // accepted.
            auto problem = ref.set(target);
            if (!problem.empty()) throw ResourceError(fmt::format("{}: reference '{}': {}", ref.where, ref.path, problem));
        }
    }

    // Clearing the list makes a second call do nothing, which matters when a failed background
    // load is later abandoned as well.
    void Undo() {
        for (auto* root : roots) Engine::Instance().DestroyImmediate(root);
        roots.clear();
    }
};

}  // namespace

std::filesystem::path SceneFile::ScenePath(std::string_view name) {
    return Resources::DataFolder() / "scenes" / (std::string(name) + ".json");
}

void SceneFile::Build(Scene& scene, const Json& doc, const std::string& file) {
    Builder builder(scene);
    {
        // Undo is called inside this scope too, so the removal after an error runs under the same
        // hold as the building.
        Engine::BuildScope hold;
        try {
            if (!doc.is_object()) throw ResourceError(file + ": expected a scene object");
            for (auto it = doc.begin(); it != doc.end(); ++it)
                if (it.key() != "objects" && it.key() != "name")
                    throw ResourceError(fmt::format("{}: unknown field '{}'", file, it.key()));
            auto objects = doc.find("objects");
            if (objects == doc.end() || !objects->is_array())
                throw ResourceError(file + ": field 'objects': expected an array");
            for (auto node = objects->rbegin(); node != objects->rend(); ++node) builder.Queue(*node, file);
            builder.Run(SIZE_MAX);
            builder.Resolve();
        } catch (...) {
            builder.Undo();
            throw;
        }
    }
    // Outside the scope and after Resolve, so a hook of the first root can already use a reference
    // to the last. The roots are in file order because the nodes were queued in reverse.
    for (auto* root : builder.roots) Engine::Instance().Activate(root);
}

void SceneFile::LoadScene(std::string_view name) {
    auto file = ScenePath(name);
    if (!std::filesystem::is_regular_file(file)) throw ResourceError(file.string() + ": no such scene");
    // Shared with the callback, which may run after this function has returned. A missing file
    // throws before NewScene is asked for anything.
    auto doc = std::make_shared<Json>(Resources::ReadJsonFile(file));
    Physics::Instance().LoadLayers();   // the project's, read afresh with the scene
    Engine::Instance().NewScene(std::string(name), [doc, file](Scene& scene) { Build(scene, *doc, file.string()); });
}

// Reads nothing itself: a wrong name shows up when the load is first stepped, not here. The caller
// has to set allowSceneActivation on the returned load, or it stays at 0.9.
std::shared_ptr<SceneLoad> SceneFile::LoadSceneAsync(std::string_view name, size_t slice) {
    auto load = std::make_shared<SceneLoad>(std::string(name), slice);
    Engine::Instance().StartBackgroundWork(load);
    return load;
}

// The background load: a scene of its own, its document and the builder working through it.
struct SceneLoad::Build {
    explicit Build(const std::string& name) : scene(std::make_unique<Scene>(name)), builder(*scene) {
        builder.ownSceneFirst = true;
    }
    // Must stay declared before builder, which is constructed with a reference to it.
    std::unique_ptr<Scene> scene;
    Builder builder;
    // The builder's work list points into this document, so it is filled before the first node is
    // queued and not touched afterwards.
    Json doc;
    std::string file;
    size_t total = 1;   // objects the document makes, templates expanded
};

namespace {
// Objects a node makes, its templates' copies included; a nesting too deep is left to the build to report.
size_t CountObjects(const Json& node, int depth) {
    if (!node.is_object() || depth > SceneFile::MaxDepth) return 0;
    if (auto templ = node.find("template"); templ != node.end()) {
        // Also puts the templates met here into the cache, so the later building steps find them
        // there.
        const Json* copy = templ->is_string() ? LoadTemplate(templ->get<std::string>()) : nullptr;
        return copy ? CountObjects(*copy, depth + 1) : 0;
    }
    // An object with one plain child and one placement of a three-object template counts 1 + 1 + 3
    // = 5.
    size_t count = 1;
    if (auto children = node.find("children"); children != node.end() && children->is_array())
        for (auto& child : *children) count += CountObjects(child, depth + 1);
    return count;
}
}  // namespace

// A slice of 0 would give Run no budget, and the load would never advance, hence the minimum of 1.
SceneLoad::SceneLoad(std::string name, size_t slice) : name(std::move(name)), slice(slice > 0 ? slice : 1) {}

SceneLoad::~SceneLoad() {
    // Undoing goes through the engine, so it is left out when the engine no longer exists.
    if (Engine::Exists()) Abandon();
}

// Does at most one stage's work per call and returns true only once the load is done or dropped.
// The switch is a stage of its own because the new scene's callback, not this method, sets Done.
bool SceneLoad::Step() {
    switch (stage) {
    case Stage::Reading: Read(); return false;
    case Stage::Building: BuildSlice(); return false;
    case Stage::Built:
        if (allowSceneActivation) SwitchIn();
        return false;
    case Stage::Switching: return false;
    case Stage::Done:
    case Stage::Dropped: return true;
    }
    return true;
}

void SceneLoad::Read() {
    auto file = SceneFile::ScenePath(name);
    if (!std::filesystem::is_regular_file(file)) throw ResourceError(file.string() + ": no such scene");
    build = std::make_unique<Build>(name);
    build->file = file.string();
    build->doc = Resources::ReadJsonFile(file);
    const Json& doc = build->doc;
    if (!doc.is_object()) throw ResourceError(build->file + ": expected a scene object");
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects" && it.key() != "name")
            throw ResourceError(fmt::format("{}: unknown field '{}'", build->file, it.key()));
    auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array()) throw ResourceError(build->file + ": field 'objects': expected an array");
    Physics::Instance().LoadLayers();   // the project's, read afresh with the scene
    size_t total = 0;
    for (auto& node : *objects) total += CountObjects(node, 0);
    // At least 1, as BuildSlice divides by it and a scene may have no objects.
    build->total = std::max<size_t>(total, 1);
    for (auto node = objects->rbegin(); node != objects->rend(); ++node) build->builder.Queue(*node, build->file);
    stage = Stage::Building;
}

void SceneLoad::BuildSlice() {
    auto& builder = build->builder;
    {
        Engine::BuildScope hold;
        try {
            builder.Run(slice);
            // References wait for the last slice, since any of them may name an object from a
            // later one.
            if (builder.Done()) builder.Resolve();
        } catch (...) {
            builder.Undo();
            stage = Stage::Dropped;
            throw;
        }
    }
    // With 200 objects and a slice of 50, the first step shows 0.9 * 50 / 200 = 0.225. It can
    // reach 0.9 while still building: finishing a placement makes no object, so one may be left
    // over when the budget ends on its copy's last object.
    shown = 0.9f * std::min(1.0f, static_cast<float>(builder.made) / static_cast<float>(build->total));
    if (!builder.Done()) return;
    shown = 0.9f;
    stage = Stage::Built;
}

void SceneLoad::SwitchIn() {
    // Set before NewScene is called, so that it cannot overwrite the Done its callback sets.
    stage = Stage::Switching;
    // Copied for the callback, which then does not depend on the builder still being there.
    std::vector<SceneObject*> roots = build->builder.roots;
    Engine::Instance().NewScene(std::move(build->scene), [this, roots](Scene&) {
        for (auto* root : roots) Engine::Instance().Activate(root);
        stage = Stage::Done;
        shown = 1;
    });
}

void SceneLoad::Abandon() {
    // The scene is tested as well as the build, because SwitchIn moves it out; from then on its
    // objects are not this load's to remove.
    if (build && build->scene) {
        Engine::BuildScope hold;
        build->builder.Undo();
    }
    build.reset();
    // A finished load stays Done, so isDone() keeps answering true after the build is released.
    if (stage != Stage::Done) stage = Stage::Dropped;
}

namespace {
// One copy of a template document under `parent`, its references resolved inside the copy.
SceneObject* Instantiate(const Json& templ, const std::string& file, Transform* parent,
                         const Vector3* position = nullptr, const Vector3* euler = nullptr) {
    Scene& scene = parent ? parent->gameObject().scene() : Engine::Instance().ActiveScene();
    Builder builder(scene);
    if (position && euler) {
        // Matched by address. If the template's root is itself a placement, the match comes in
        // FinishTemplate, after the inner copy took its own pose, so the caller's pose still wins.
        builder.placedNode = &templ;
        builder.placedPosition = *position;
        builder.placedEuler = *euler;
    }
    SceneObject* made = nullptr;
    {
        Engine::BuildScope hold;
        try {
            made = builder.BuildAll(templ, parent, file);
            if (parent) builder.roots.push_back(made);
            // What nested placements did not claim belongs to this template's own file and is
            // looked up from the copy's root.
            for (auto& ref : builder.refs)
                if (!ref.base) ref.base = made;
            builder.Resolve();
        } catch (...) {
            builder.Undo();
            throw;
        }
    }
    Engine::Instance().Activate(made);
    return made;
}
}  // namespace

SceneObject* SceneFile::InstantiateTemplate(std::string_view path, Transform* parent) {
    const Json* templ = LoadTemplate(path);
    if (!templ) return nullptr;
    return Instantiate(*templ, Resources::PathOf(path).string(), parent);
}

SceneObject* SceneFile::InstantiateTemplate(std::string_view path, Transform* parent, Vector3 position,
                                            Quaternion rotation) {
    // Place before activation so that creation hooks see the final pose.
    const Json* templ = LoadTemplate(path);
    if (!templ) return nullptr;
    Vector3 e = rotation.EulerAngles();
    const auto finite = [](Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    SceneObject* made = nullptr;
    if (finite(position) && finite(e)) {
        // The template's document as it is, not a copy of it with the pose written in.
        made = Instantiate(*templ, Resources::PathOf(path).string(), parent, &position, &e);
    } else {
        // A pose no document can hold fails as it would when read from one.
        Json placed = *templ;
        placed["position"] = {position.x, position.y, position.z};
        placed["rotation"] = {e.x, e.y, e.z};
        made = Instantiate(placed, Resources::PathOf(path).string(), parent);
    }
    if (made && parent) {
        made->transform().SetPosition(position);
        made->transform().SetRotation(rotation);
    }
    return made;
}

}  // namespace engine
