/*
 * Turns JSON scene and template documents into live object trees. A build has three phases: Node
 * walks the document depth-first, creating objects and binding component fields while references
 * collect in one list; Resolve looks them up once the whole tree exists; activation comes last,
 * after the BuildScope has closed. Node and TemplateNode call each other, so templates can place
 * templates, and TemplateNode lays the placing node's fields, overrides and extra components over
 * the template's own. Parsed templates live in the engine's resources and are shared by later
 * copies, so the build reads them through const pointers.
 */
#include "engine/SceneFile.h"

#include <memory>
#include <set>

#include <fmt/format.h>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/FieldBinder.h"
#include "engine/JsonNumber.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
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
    // A failed load leaves no cache entry, so the next request for the same path tries the file
    // again.
    auto json = Resources::LoadJson(path);
    if (!json) return nullptr;
    return &cache.emplace(key, std::move(*json)).first->second;
}

// One build: the objects made so far, the references to resolve, and where errors point.
struct Builder {
    Scene& scene;
    // Filled while components bind. An entry with a null base is waiting for its template's root,
    // or stays null in a scene file, where paths start at the scene's roots.
    std::vector<PendingRef> refs;
    std::vector<SceneObject*> roots;
    int depth = 0;  // nodes being built, one inside the other (objects and template placements)

    // Counts one level of nesting for as long as a node is being built.
    class Level {
    public:
        Level(Builder& builder, const std::string& file, const std::string& path) : builder(builder) {
            // Counts before testing, so 64 nested nodes pass and the 65th throws. A placement
            // takes two levels, one for the placing node and one for the template's own root.
            if (++builder.depth > SceneFile::MaxDepth)
                Fail(file, path, fmt::format("nested deeper than {} levels of objects and templates "
                                             "(a template that places itself ends here too)",
                                             SceneFile::MaxDepth));
        }
        ~Level() { --builder.depth; }
        Level(const Level&) = delete;
        Level& operator=(const Level&) = delete;

    private:
        Builder& builder;
    };

    [[noreturn]] static void Fail(const std::string& file, const std::string& path, const std::string& problem) {
        throw ResourceError(fmt::format("{}: object '{}': {}", file, path, problem));
    }

    static std::string Join(const std::string& parent, const std::string& name) {
        // "a/b" and "c" give "a/b/c"; an empty name, as from an override on the copy's root, gives
        // the parent path unchanged.
        if (name.empty()) return parent;
        return parent.empty() ? name : parent + "/" + name;
    }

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
        // Checked as 64 bits before narrowing: 4294967297 read straight into an int would wrap to
        // 1 and look like a valid number.
        if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() >= LayerMatrix::Count)
            Fail(file, path, fmt::format("field 'layer': expected a layer name or a number from 0 to {}", LayerMatrix::Count - 1));
        return value.get<int>();
    }

    // Runs twice on a template's root: first with the template's own node, then with the placing
    // node. Only keys present in the node change the object, so a placement that gives just
    // 'position' keeps the template's rotation, scale, tag and layer.
    void ApplyObjectFields(SceneObject& o, const Json& node, const std::string& file, const std::string& path) {
        if (auto it = node.find("tag"); it != node.end()) {
            if (!it->is_string()) Fail(file, path, "field 'tag': expected a text");
            o.tag = it->get<std::string>();
        }
        if (auto it = node.find("layer"); it != node.end()) o.layer = ReadLayer(*it, file, path);
        auto& t = o.transform();
        t.SetLocalPosition(ReadVector(node, "position", t.localPosition(), file, path));
        // Handled by presence instead of a fallback: the rotation is set as a quaternion, and
        // passing the current one through Euler angles and back could alter it slightly.
        if (node.contains("rotation")) t.SetLocalRotation(Quaternion::Euler(ReadVector(node, "rotation", {}, file, path)));
        t.SetLocalScale(ReadVector(node, "scale", t.localScale(), file, path));
        if (auto it = node.find("active"); it != node.end()) {
            if (!it->is_boolean()) Fail(file, path, "field 'active': expected true or false");
            o.SetActive(it->get<bool>());
        }
    }

    // Runs a second time on a component when a placement overrides it, with the override's fields
    // alone. References found here go into refs and are set later by Resolve, so Bind must not
    // expect their targets yet.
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
            auto typeIt = entry.find("type");
            if (!entry.is_object() || typeIt == entry.end() || !typeIt->is_string())
                Fail(file, path, "component without a 'type'");
            auto type = typeIt->get<std::string>();
            auto component = ComponentRegistry::Create(type);
            if (!component) Fail(file, path, fmt::format("unknown component '{}'", type));
            // Attached first, since attaching sets the owner and Bind may then reach the object;
            // the raw pointer stays valid because the object keeps the component on the heap.
            Component* c = o.AddComponent(std::move(component));
            BindComponent(*c, entry, file, path, type, base);
        }
    }

    SceneObject* Node(const Json& node, Transform* parent, const std::string& file, const std::string& parentPath,
                      SceneObject* base) {
        if (!node.is_object()) Fail(file, parentPath, "expected an object node");
        // Lives until this call returns, so the count covers the recursion into children and
        // placed templates, while siblings do not add up.
        Level level(*this, file, parentPath);
        if (node.contains("template")) return TemplateNode(node, parent, file, parentPath, base);

        static const std::set<std::string> allowed = {"name", "tag", "layer", "active", "position",
                                                      "rotation", "scale", "components", "children"};
        auto nameIt = node.find("name");
        if (nameIt == node.end() || !nameIt->is_string()) Fail(file, Join(parentPath, "?"), "field 'name': missing");
        std::string path = Join(parentPath, nameIt->get<std::string>());
        for (auto it = node.begin(); it != node.end(); ++it)
            if (!allowed.count(it.key())) Fail(file, path, fmt::format("field '{}': unknown field", it.key()));

        SceneObject* o = scene.CreateObject(nameIt->get<std::string>(), parent);
        // Children are left out: they go with their root when Undo destroys it, and Build
        // activates the roots alone.
        if (!parent) roots.push_back(o);
        ApplyObjectFields(*o, node, file, path);

        AddComponents(*o, node, file, path, base);
        if (auto it = node.find("children"); it != node.end()) {
            if (!it->is_array()) Fail(file, path, "field 'children': expected an array");
            for (auto& child : *it) Node(child, &o->transform(), file, path, base);
        }
        return o;
    }

    SceneObject* TemplateNode(const Json& node, Transform* parent, const std::string& file,
                              const std::string& parentPath, SceneObject* base) {
        // There is no 'children' here: a placement can add components and change the template's
        // objects, but new child objects are refused as an unknown field.
        static const std::set<std::string> allowed = {"template", "name", "tag", "layer", "active",
                                                      "position", "rotation", "scale", "overrides", "components"};
        auto templIt = node.find("template");
        if (!templIt->is_string()) Fail(file, Join(parentPath, "?"), "field 'template': expected a path");
        auto templPath = templIt->get<std::string>();
        const Json* templ = LoadTemplate(templPath);
        std::string shownName = node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>()
                                                                                  : templPath;
        std::string path = Join(parentPath, shownName);
        if (!templ) Fail(file, path, fmt::format("field 'template': no template '{}'", templPath));
        for (auto it = node.begin(); it != node.end(); ++it)
            if (!allowed.count(it.key())) Fail(file, path, fmt::format("field '{}': unknown field", it.key()));

        // The template's own references resolve inside the new copy.
        std::string templFile = Resources::PathOf(templPath).string();
        // Marks where this template's references start. With 5 in the list and 3 added, the loop
        // visits indices 5 to 7; those of a template nested inside already have their own copy as
        // base and are skipped.
        size_t firstRef = refs.size();
        SceneObject* o = Node(*templ, parent, templFile, "", nullptr);
        for (size_t i = firstRef; i < refs.size(); ++i)
            if (!refs[i].base) refs[i].base = o;
        if (node.contains("name")) o->name = shownName;
        ApplyObjectFields(*o, node, file, path);

        // Bound after the loop that filled in the bases, so references in an override keep the
        // placing file's base rather than this copy.
        if (auto it = node.find("overrides"); it != node.end()) {
            if (!it->is_object()) Fail(file, path, "field 'overrides': expected an object");
            for (auto ov = it->begin(); ov != it->end(); ++ov) {
                std::string key = ov.key();
                // The last slash splits the key: "Body/Arm/Shape" gives child "Body/Arm" and type
                // "Shape", while plain "Shape" means the copy's root.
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
                for (auto& c : target->Components()) {
                    const Component& candidate = *c;  // named first: typeid of `*c` reads as a side effect to clang
                    if (ShortTypeName(typeid(candidate)) == type) component = c.get();
                }
                if (!component) Fail(file, path, fmt::format("override '{}': no component '{}'", key, type));
                if (!ov->is_object()) Fail(file, path, fmt::format("override '{}': expected an object", key));
                BindComponent(*component, *ov, file, Join(path, childPath), type, base);
            }
        }
        // Extra components for this copy alone, after the overrides so those reach only the
        // template's own; their references are the placing file's.
        AddComponents(*o, node, file, path, base);
        return o;
    }

    // Needs the finished tree, so it runs after the last Node call. Entries go in list order, so a
    // reference bound again by an override is set after the template's value, though both must
    // resolve.
    void Resolve() {
        for (auto& ref : refs) {
            SceneObject* target = nullptr;
            // A scene file leaves the base null, so "." there ends as a missing reference.
            if (ref.path == ".") {
                target = ref.base;
            } else if (!ref.path.empty() && ref.path[0] == '/') {
                // "/a/b" is looked up as "a/b", in the active scene first and then in the one
                // being built, which differs when the parent belongs to another scene.
                target = Engine::Instance().ActiveScene().Find(ref.path.substr(1));
                if (!target) target = scene.Find(ref.path.substr(1));
            } else if (ref.base) {
                if (Transform* t = ref.base->transform().Find(ref.path)) target = &t->gameObject();
            } else {
                target = scene.Find(ref.path);
            }
            if (!target) throw ResourceError(fmt::format("{}: missing reference '{}'", ref.where, ref.path));
            auto problem = ref.set(target);
            if (!problem.empty()) throw ResourceError(fmt::format("{}: reference '{}': {}", ref.where, ref.path, problem));
        }
    }

    void Undo() {
        // Destroying a root takes its subtree along. Callers run this inside the BuildScope, while
        // hooks are still held back.
        for (auto* root : roots) Engine::Instance().DestroyImmediate(root);
        roots.clear();
    }
};

}  // namespace

std::filesystem::path SceneFile::ScenePath(std::string_view name) {
    return Resources::DataFolder() / "scenes" / (std::string(name) + ".json");
}

void SceneFile::Build(Scene& scene, const Json& doc, const std::string& file) {
    Builder builder{scene, {}, {}};
    {
        Engine::BuildScope hold;
        try {
            if (!doc.is_object()) throw ResourceError(file + ": expected a scene object");
            for (auto it = doc.begin(); it != doc.end(); ++it)
                if (it.key() != "objects" && it.key() != "name")
                    throw ResourceError(fmt::format("{}: unknown field '{}'", file, it.key()));
            auto objects = doc.find("objects");
            if (objects == doc.end() || !objects->is_array())
                throw ResourceError(file + ": field 'objects': expected an array");
            for (auto& node : *objects) builder.Node(node, nullptr, file, "", nullptr);
            builder.Resolve();
        } catch (...) {
            builder.Undo();
            throw;
        }
    }
    // By now every reference is set, so a hook on the first root can follow one into the last
    // root, though that root's own hooks have not run yet.
    for (auto* root : builder.roots) Engine::Instance().Activate(root);
}

void SceneFile::LoadScene(std::string_view name) {
    auto file = ScenePath(name);
    if (!std::filesystem::is_regular_file(file)) throw ResourceError(file.string() + ": no such scene");
    // Shared ownership keeps the document alive until the callback runs, which may be after this
    // function has returned. A missing file has already thrown by now, before the current scene is
    // touched.
    auto doc = std::make_shared<Json>(Resources::ReadJsonFile(file));
    // Must come before the build, as ReadLayer looks layer names up in this list.
    Physics::Instance().LoadLayers();   // the project's, read afresh with the scene
    Engine::Instance().NewScene(std::string(name), [doc, file](Scene& scene) { Build(scene, *doc, file.string()); });
}

namespace {
// One copy of a template document under `parent`, its references resolved inside the copy.
SceneObject* Instantiate(const Json& templ, const std::string& file, Transform* parent) {
    Scene& scene = parent ? parent->gameObject().scene() : Engine::Instance().ActiveScene();
    Builder builder{scene, {}, {}};
    SceneObject* made = nullptr;
    {
        Engine::BuildScope hold;
        try {
            made = builder.Node(templ, parent, file, "", nullptr);
            if (parent) builder.roots.push_back(made);
            // The document's root is the copy itself, so a reference still without a base starts
            // from it; templates placed inside have filled in theirs.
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
    // Copied because the cached document is shared: writing the pose into it would move every
    // later copy made from this template.
    Json placed = *templ;
    Vector3 e = rotation.EulerAngles();
    // Overwrites any pose on the template's root. A braced list of three numbers becomes a JSON
    // array, the form ReadVector accepts; the angles are Euler because ApplyObjectFields reads
    // them so.
    placed["position"] = {position.x, position.y, position.z};
    placed["rotation"] = {e.x, e.y, e.z};
    SceneObject* made = Instantiate(placed, Resources::PathOf(path).string(), parent);
    if (made && parent) {
        made->transform().SetPosition(position);
        made->transform().SetRotation(rotation);
    }
    return made;
}

}  // namespace engine
