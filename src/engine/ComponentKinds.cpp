#include "engine/ComponentKinds.h"

#include <memory>
#include <unordered_map>

namespace engine {

ComponentClass& ComponentClass::Of(const std::type_info& type) {
    // Beside the component registry: facts about classes, the same for every engine. A class whose
    // type_info comes twice (from two shared objects) merely gets two records.
    static std::unordered_map<const std::type_info*, std::unique_ptr<ComponentClass>> classes;
    auto& record = classes[&type];
    if (!record) record = std::make_unique<ComponentClass>();
    return *record;
}

}  // namespace engine
