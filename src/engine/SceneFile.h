#pragma once
// Scene and template files: trees of objects (name, tag, layer, active, pose, components with their
// fields, children). A node may instead place a template: {"template": path, "name", pose,
// "overrides": {"[child/path/]ComponentType": {field: value}}, "components": [extra ones for this
// copy]}. Ref fields name objects by path:
// "/a/b" from the scene's roots, "." for the file's own root, else relative to the file's root
// (the scene's roots in a scene file, the instance root in a template).
// Loading is all or nothing: the first error raises ResourceError naming file, object and field,
// and the objects built so far are removed without running any hook. Nesting (children and
// templates placed in templates together) stops at MaxDepth with an error, so a deep or
// self-including file ends in a message, never in a stack overflow.
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Math.h"
#include "engine/Resources.h"

namespace engine {

class Scene;
class SceneLoad;
class SceneObject;
class Transform;

class SceneFile {
public:
    static constexpr int MaxDepth = 64;

    static std::filesystem::path ScenePath(std::string_view name);   // <data>/scenes/<name>.json

    // Builds a scene document's objects into `scene`, then runs their hooks.
    static void Build(Scene& scene, const nlohmann::ordered_json& doc, const std::string& file);
    // Replaces the active scene with data/scenes/<name>.json (at the end of the frame during Step).
    static void LoadScene(std::string_view name);
    // Loads data/scenes/<name>.json in the background, `slice` objects a frame (SceneLoad.h).
    static std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name, size_t slice = 50);

    // A copy of the template at data/resources/<path>.json under `parent`; null when the file is
    // missing. Throws ResourceError for a broken template. Each template file is read once per
    // engine and data folder.
    static SceneObject* InstantiateTemplate(std::string_view path, Transform* parent);
    static SceneObject* InstantiateTemplate(std::string_view path, Transform* parent, Vector3 position,
                                            Quaternion rotation);
};

}  // namespace engine
