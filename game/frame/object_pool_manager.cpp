/*
 * Keeps returned objects in a queue per kind: they join at the back and leave from the front.
 * Popup first asks _FrontOfPool, which drops dead entries, then either takes that object or
 * creates a new one. The queues hold references that can go dead while waiting, so readers check
 * each entry.
 */
#include "game/frame/object_pool_manager.h"

#include <algorithm>
#include <string>

#include "engine/core/world.h"
#include "game/frame/prefab_creator.h"

namespace wb {

bool ObjectPoolManager::_IsGone(const GameObject& object) const {
    return object.isDestroying();
}

// Counts entry by entry because dead ones behind a live front stay in the queue until they reach
// the front.
std::size_t ObjectPoolManager::PooledCount(PrefabKind kind) const {
    auto it = _pools.find(kind);
    if (it == _pools.end()) return 0;
    return static_cast<std::size_t>(std::count_if(it->second.begin(), it->second.end(),
                                                  [this](const auto& ref) { return ref && !_IsGone(*ref); }));
}

bool ObjectPoolManager::IsPooled(const GameObject& object) const {
    for (const auto& [kind, pool] : _pools)
        for (const auto& ref : pool)
            if (ref.get() == &object) return true;
    return false;
}

GameObject* ObjectPoolManager::_FrontOfPool(PrefabKind kind) {
    auto it = _pools.find(kind);
    if (it == _pools.end()) return nullptr;
    auto& pool = it->second;
    // Objects destroyed while they waited (their host went, a scene tore them
    // down) are simply forgotten.
    while (!pool.empty() && (!pool.front() || _IsGone(*pool.front()))) pool.pop_front();
    return pool.empty() ? nullptr : pool.front().get();
}

// Requires a live front entry, so _FrontOfPool must have returned an object for this kind just
// before.
void ObjectPoolManager::_TakeFront(PrefabKind kind, GameObject* parent) {
    auto& pool = _pools[kind];
    GameObject* object = pool.front().get();
    pool.pop_front();
    object->SetActive(true);
    object->SetParent(parent, true);
    object->transform().SetPosition(vec3(0.0f));
}

GameObject* ObjectPoolManager::_CreateInstance(PrefabKind kind, GameObject* parent) {
    const GameObject* prefab = ResourceLoader::Instance().LoadPrefab(kind, world());
    return PrefabCreator::CreatePrefab(prefab, parent);
}

void ObjectPoolManager::_ReportMissingComponent(PrefabKind kind, GameObject* stray,
                                                std::string_view componentName) {
    // Comes before the once-per-kind check, so later strays are destroyed even though they are no
    // longer logged.
    if (stray) world().Destroy(*stray);
    if (!_reported.insert(kind).second) return;
    const auto path = ResourceLoader::ResourcePathOf(kind);
    world().log().Error("object pool: the template \"" + path.value_or("?") + "\" has no " +
                        std::string(componentName) + " on its root");
}

void ObjectPoolManager::_PutBack(PrefabKind kind, GameObject& object) {
    object.SetActive(false);
    // Skipped while the pool's own object is being destroyed; the object then keeps its current
    // parent.
    if (!_IsGone(gameObject())) object.SetParent(&gameObject(), true);
    _pools[kind].push_back(Ref<GameObject>(&object));
}

}  // namespace wb
