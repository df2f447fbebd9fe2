/*
 * Builds, searches and counts the object tree: the scene owns its roots and each parent transform
 * owns its children, so the raw pointers handed out do not own.
 */
#include "engine/Scene.h"

#include "engine/Engine.h"

namespace engine {

Scene::~Scene() { roots.clear(); }

SceneObject* Scene::CreateObject(std::string objectName, Transform* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(objectName));
    SceneObject* raw = object.get();
    if (parent) {
        // The object joins its parent's scene, which may differ from the one called.
        raw->SetSceneRecursive(parent->gameObject().ownerScene);
        raw->transform().parentTransform = parent;
        parent->children.push_back(std::move(object));
    } else {
        roots.push_back(std::move(object));
    }
    return raw;
}

SceneObject* Scene::Find(std::string_view path) const {
    auto slash = path.find('/');
    auto head = path.substr(0, slash);
    for (auto& root : roots) {
        // Names may repeat: with two roots "A", a search for "A/B" goes on to the second if the
        // first has no B.
        if (root->name != head || root->destroying) continue;
        if (slash == std::string_view::npos) return root.get();
        if (auto* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

static size_t CountBelow(const SceneObject& o) {
    // Counts the object itself, so a root with two leaf children gives 3.
    size_t n = 1;
    auto& t = o.transform();
    for (int i = 0; i < t.childCount(); ++i) n += CountBelow(t.GetChild(i)->gameObject());
    return n;
}

size_t Scene::ObjectCount() const {
    size_t n = 0;
    for (auto& root : roots) n += CountBelow(*root);
    return n;
}

}  // namespace engine
