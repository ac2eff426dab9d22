/*
 * Finds the object pool through the manager host at every call.
 */
#include "game/ui/pool_access.h"

#include "game/frame/managers.h"

namespace wb {

ObjectPoolManager* GameObjectPool() {
    Managers* host = Managers::Instance();
    return host ? host->ObjectPool() : nullptr;
}

}  // namespace wb
