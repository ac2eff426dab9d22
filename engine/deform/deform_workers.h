#pragma once

#include "engine/core/world.h"
#include "engine/deform/worker_pool.h"

namespace wb {

// The threads the modifier stacks of one world share. A world without it
// evaluates every stack on the calling thread. Add it with the other
// services at start: services are not added while the world runs, as the
// frame walks their list.
class DeformWorkers final : public WorldService {
public:
    explicit DeformWorkers(int helpers = WorkerPool::DefaultHelpers()) : _pool(helpers) {}

    WorkerPool& pool() { return _pool; }

    // The world's pool, or nullptr when it has none.
    static WorkerPool* Find(const World& world) {
        DeformWorkers* workers = world.GetService<DeformWorkers>();
        return workers ? &workers->pool() : nullptr;
    }

private:
    WorkerPool _pool;
};

}  // namespace wb
