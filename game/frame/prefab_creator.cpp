/*
 * Picks the world for each call: the parent's when there is one, otherwise the template's own for
 * instantiating and the bound world for loading.
 */
#include "game/frame/prefab_creator.h"

#include "engine/core/world.h"

namespace wb {

GameObject* PrefabCreator::CreatePrefab(const GameObject* prefab, GameObject* parent) {
    if (!prefab) return nullptr;
    World& world = parent ? parent->world() : prefab->world();
    return &world.Instantiate(*prefab, parent);
}

const GameObject* PrefabCreator::LoadPrefabFor(PrefabKind kind, GameObject* parent) {
    ResourceLoader& loader = ResourceLoader::Instance();
    return parent ? loader.LoadPrefab(kind, parent->world()) : loader.LoadPrefab(kind);
}

}  // namespace wb
