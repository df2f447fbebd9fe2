#pragma once
// A set of root objects. The engine holds the active scene and the persistent one.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SceneObject.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name) : name(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    std::string name;

    // A new active object under `parent` (scene root when null); its components get hooks as added.
    SceneObject* CreateObject(std::string objectName, Transform* parent = nullptr);
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots; }
    SceneObject* Find(std::string_view path) const;   // "root/child/..." inactive included

    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& root : roots)
            if (!root->destroying)
                if (auto* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (auto& root : roots)
            if (!root->destroying)
                for (auto* t : root->GetComponentsInChildren<T>(includeInactive)) found.push_back(t);
        return found;
    }
    size_t ObjectCount() const;

private:
    friend class Engine;
    friend class Transform;
    friend class SceneObject;
    std::vector<std::unique_ptr<SceneObject>> roots;
};

}  // namespace engine
