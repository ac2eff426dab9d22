#include "engine/ads/main_thread_dispatcher.h"

namespace wb {

void MainThreadQueue::Post(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(_mutex);
    if (!_closed) _actions.push_back(std::move(action));
}

std::size_t MainThreadQueue::Drain() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(_mutex);
        due.swap(_actions);
    }
    // Run outside the lock: an action may post again (that waits for the next drain).
    for (auto& action : due) action();
    return due.size();
}

void MainThreadQueue::Close() {
    std::vector<std::function<void()>> dropped;
    std::lock_guard lock(_mutex);
    _closed = true;
    dropped.swap(_actions);
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(_mutex);
    return _actions.size();
}

}  // namespace wb
