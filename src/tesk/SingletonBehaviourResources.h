#pragma once
// Scene-component singletons made from a resource template at "{0}/{1}" (the class name twice).
// A missing template logs "[T] Wrong resources path: <path>", or T::MissingTemplateError(path)
// when the class words its own error.
#include <string>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/SceneFile.h"
#include "engine/SceneObject.h"
#include "engine/TypeName.h"
#include "tesk/Logs.h"
#include "tesk/SingletonBehaviour.h"

namespace Tesk {

template <class T>
class SingletonBehaviourResources : public SingletonComponent<T> {
public:
    static T* Instance() {
        auto& slot = SingletonSlot<T>::Get();
        if (slot.instance || slot.destroying) return slot.instance;
        if (T* found = engine::Engine::Instance().FindObjectOfType<T>()) {
            slot.instance = found;
            return found;
        }
        auto path = ResourcePath();
        engine::SceneObject* copy = engine::SceneFile::InstantiateTemplate(path, nullptr);
        T* made = copy ? copy->GetComponentInChildren<T>(true) : nullptr;
        if (!made) {
            if (copy) engine::Destroy(copy);
            if constexpr (requires { T::MissingTemplateError(path); }) Logs::LogError(T::MissingTemplateError(path));
            else Logs::LogError(fmt::format("[{}] Wrong resources path: {}", engine::ShortTypeName<T>(), path));
            return nullptr;
        }
        if (!slot.instance) slot.instance = made;
        return slot.instance;
    }
    static std::string ResourcePath() {
        auto name = engine::ShortTypeName<T>();
        return fmt::format("{0}/{1}", name, name);
    }
};

template <class T>
class SingletonBehaviourResourcesDontDestroy : public SingletonBehaviourResources<T> {
public:
    // OnCreate passes this to Claim, which marks the root object.
    bool DontDestroy() const override { return true; }
};

}  // namespace Tesk
