#pragma once

#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "game/frame/object_pool_manager.h"
#include "game/frame/pool_policy.h"

namespace wb {

// The object pool of the manager host, or nullptr.
ObjectPoolManager* GameObjectPool();

// A pooled effect or widget giving itself back. Without a pool (a scene
// without the manager host) it leaves the screen all the same: kinds the
// pool would destroy are destroyed, the others deactivated.
template <class T>
void ReturnToGamePool(PrefabKind kind, T& pooled) {
    if (pooled.isDestroying() || pooled.gameObject().isDestroying()) return;
    if (ObjectPoolManager* pool = GameObjectPool()) {
        pool->Return<T>(kind, Ref<T>(&pooled));
        return;
    }
    const auto policy = PoolPolicyOf(kind);
    if (policy && policy->takeBack == PoolTakeBackHook::Destroy)
        pooled.world().Destroy(pooled.gameObject());
    else
        pooled.gameObject().SetActive(false);
}

}  // namespace wb
