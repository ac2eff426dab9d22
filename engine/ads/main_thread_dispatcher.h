#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/component.h"

namespace wb {

// Actions posted from any thread, run on the main thread in the order they
// were posted. Once closed, posts are dropped.
class MainThreadQueue {
public:
    void Post(std::function<void()> action);
    // Runs what was posted before the call; returns how many ran.
    std::size_t Drain();
    void Close();
    std::size_t pending() const;

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _actions;
    bool _closed = false;
};

// Hands work from other threads (ad network events) to the main thread: the
// queue is drained in this component's every-frame hook. Posts made while
// its object is inactive wait; once it is destroyed they are dropped.
class MainThreadDispatcher final : public Component {
    WB_COMPONENT(MainThreadDispatcher)

    // Safe from any thread.
    void Post(std::function<void()> action) const { _queue->Post(std::move(action)); }
    // The queue itself, for threads that may outlive this component.
    const std::shared_ptr<MainThreadQueue>& queue() const { return _queue; }

    // A handler that, called on any thread, posts a call of `handler` with
    // copies of its arguments: SetOnClosed(dispatcher.Bind([this] { ... })).
    template <class F>
    auto Bind(F handler) const {
        return [queue = _queue, handler = std::move(handler)](const auto&... args) {
            queue->Post([handler, ... copies = args]() mutable { handler(copies...); });
        };
    }

protected:
    void OnUpdate() override { _queue->Drain(); }
    void OnDestroy() override { _queue->Close(); }

private:
    std::shared_ptr<MainThreadQueue> _queue = std::make_shared<MainThreadQueue>();
};

}  // namespace wb
