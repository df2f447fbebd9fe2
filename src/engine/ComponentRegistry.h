#pragma once
// Component types by their scene-file name. A component's .cpp registers it once with
// ENGINE_REGISTER_COMPONENT(Type) at namespace scope; the file name is the short class name, and
// a name registered twice stops the program at start-up.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    static bool Register(const std::string& name) {
        Add(name, [] {
            std::unique_ptr<Component> made = std::make_unique<T>();
            made->hooks = Component::HooksOf<T>();
            made->componentClass = &ComponentClass::Of<T>();
            return made;
        });
        return true;
    }
    static void Add(const std::string& name, Factory factory);
    static std::unique_ptr<Component> Create(const std::string& name);   // null when unknown
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();
};

}  // namespace engine

#define ENGINE_REGISTER_COMPONENT(Type) \
    [[maybe_unused]] static const bool engineRegistered_##Type = ::engine::ComponentRegistry::Register<Type>(#Type)
