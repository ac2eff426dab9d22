/*
 * Creates components through the factory stored under their type name, with nullptr for unknown
 * names; the ordered map makes Names come out sorted.
 */
#include "engine/core/component_registry.h"

#include "engine/core/component.h"

namespace wb {

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
    auto it = _factories.find(name);
    return it == _factories.end() ? nullptr : it->second();
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, factory] : _factories) names.push_back(name);
    return names;
}

}  // namespace wb
