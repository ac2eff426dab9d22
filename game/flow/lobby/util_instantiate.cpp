/*
 * Builds a template path from a person type and lets the world's template library create the
 * instance, giving nullptr as soon as a step has no result.
 */
#include "game/flow/lobby/util_instantiate.h"

#include "engine/assets/template_library.h"
#include "engine/core/world.h"
#include "game/frame/game_environment.h"

namespace wb {

std::string UtilInstantiate::_GetPrefabNameOfPeople(DescriptorElement::PeopleType type) {
    const std::string_view name = DescriptorElement::PeopleModelName(type);
    // Without this the bare folder would be returned as a path, and the empty test in CreatePeople
    // would not catch it.
    if (name.empty()) return {};
    return std::string(PeopleFolder) + std::string(name);
}

GameObject* UtilInstantiate::CreatePeople(DescriptorElement::PeopleType type, GameObject* parent) {
    // The parent's world comes first, so the new child is created in the world its parent belongs
    // to.
    World* world = parent ? &parent->world() : GameEnvironment::CurrentWorld();
    return world ? CreatePeople(*world, type, parent) : nullptr;
}

GameObject* UtilInstantiate::CreatePeople(World& world, DescriptorElement::PeopleType type,
                                          GameObject* parent) {
    const std::string path = _GetPrefabNameOfPeople(type);
    if (path.empty()) return nullptr;
    auto* library = world.GetService<TemplateLibrary>();
    return library ? library->Instantiate(path, parent) : nullptr;
}

}  // namespace wb
