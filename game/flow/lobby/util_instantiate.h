#pragma once

#include <string>

#include "game/flow/lobby/descriptor_element.h"

namespace wb {

class GameObject;
class World;

// Creates the lobby's person models from their templates.
struct UtilInstantiate {
    static constexpr std::string_view PeopleFolder = "Prefabs/People/";

    // A new instance of the type's person model as a child of parent (a root
    // of the active scene without one), loaded through parent's world or
    // else the bound world. nullptr for a type without a model, a missing
    // template or no template library.
    static GameObject* CreatePeople(DescriptorElement::PeopleType type, GameObject* parent);
    static GameObject* CreatePeople(World& world, DescriptorElement::PeopleType type, GameObject* parent);

    // "Prefabs/People/" and the model name; empty for a type without a model.
    static std::string _GetPrefabNameOfPeople(DescriptorElement::PeopleType type);
};

}  // namespace wb
