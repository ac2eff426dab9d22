#pragma once

#include "engine/core/game_object.h"
#include "game/frame/resource_loader.h"

namespace wb {

class World;

// Instantiates templates and hands back the component the caller needs.
struct PrefabCreator {
    // A new instance of the template as a child of parent (a root of the
    // active scene without one); nullptr without a template.
    static GameObject* CreatePrefab(const GameObject* prefab, GameObject* parent);

    // As above, then the C component of the instance's root. nullptr when the
    // template is missing or the root has no C (the instance then stays).
    template <class C>
    static C* CreatePrefab(const GameObject* prefab, GameObject* parent) {
        GameObject* instance = CreatePrefab(prefab, parent);
        return instance ? instance->GetComponent<C>() : nullptr;
    }
    // The same with the template of a pooled kind (ResourceLoader), loaded
    // through parent's world or else the bound world.
    template <class C>
    static C* CreatePrefab(PrefabKind kind, GameObject* parent) {
        return CreatePrefab<C>(LoadPrefabFor(kind, parent), parent);
    }

    static const GameObject* LoadPrefabFor(PrefabKind kind, GameObject* parent);
};

}  // namespace wb
