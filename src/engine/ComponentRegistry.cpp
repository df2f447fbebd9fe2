/*
 * Keeps one table from type name to factory, filled by static registrations before main and read
 * when components are made by name.
 */
#include "engine/ComponentRegistry.h"

#include <cstdio>
#include <cstdlib>

#include "engine/Component.h"

namespace engine {
namespace {
// A function-local static is built on first use, so registrations from other source files work
// whatever order their static initialisers run in.
std::map<std::string, ComponentRegistry::Factory>& Table() {
    static std::map<std::string, ComponentRegistry::Factory> table;
    return table;
}
}  // namespace

void ComponentRegistry::Add(const std::string& name, Factory factory) {
    // Two types under one name would make scene files depend on start-up order: stop at once.
    if (!Table().emplace(name, std::move(factory)).second) {
        std::fprintf(stderr, "engine: two component types are registered as '%s'\n", name.c_str());
        std::abort();
    }
}

// Each call makes a new component that the caller owns.
std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(const std::string& name) { return Table().count(name) > 0; }

// The map is ordered, so the names come out sorted.
std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (auto& [name, _] : Table()) names.push_back(name);
    return names;
}

}  // namespace engine
