#pragma once

#include "engine/core/world.h"
#include "engine/deform/worker_pool.h"

namespace wb {

// The threads the modifier stacks of one world share, made when a stack
// first has a mesh large enough to split.
class DeformWorkers final : public WorldService {
public:
    explicit DeformWorkers(int helpers = WorkerPool::DefaultHelpers()) : _pool(helpers) {}

    WorkerPool& pool() { return _pool; }

    // The world's pool, made on first use.
    static WorkerPool& Of(World& world) {
        DeformWorkers* workers = world.GetService<DeformWorkers>();
        return (workers ? *workers : world.AddService<DeformWorkers>()).pool();
    }

private:
    WorkerPool _pool;
};

}  // namespace wb
