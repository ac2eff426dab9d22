/*
 * Shares one loop at a time between the caller and the helper threads. ForEach publishes the job
 * under the mutex and raises the generation, which helpers watch first by spinning and then by
 * sleeping on _wake. Caller and helpers alike take chunks in _Drain, and the caller leaves only
 * when _chunksLeft is zero, so work may live on its stack.
 */
#include "engine/deform/worker_pool.h"

#include <algorithm>
#include <chrono>

namespace wb {

namespace {

constexpr auto kStayAwake = std::chrono::microseconds(100);

inline void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

}  // namespace

WorkerPool::WorkerPool(int helpers) {
    for (int i = 0; i < helpers; ++i) _threads.emplace_back([this] { _Loop(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (std::thread& t : _threads) t.join();
}

int WorkerPool::DefaultHelpers() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // An unknown core count is reported as 0 and gives no helpers; 8 cores give 3.
    return std::clamp(cores - 1, 0, 3);
}

void WorkerPool::ForEach(std::size_t count, std::size_t grain,
                         const std::function<void(std::size_t, std::size_t)>& work) {
    if (count == 0) return;
    grain = std::max<std::size_t>(grain, 1);
    if (_threads.empty() || count <= grain) {
        work(0, count);
        return;
    }
    {
        std::lock_guard lock(_mutex);
        _work = &work;
        _count = count;
        _grain = grain;
        _next = 0;
        // Rounded up: 10,000 items at a grain of 1,024 make 10 chunks, the last with 784. It is
        // set before the lock is released, so no helper can count down too early.
        _chunksLeft.store((count + grain - 1) / grain, std::memory_order_relaxed);
        ++_generation;
        _generation_seen.store(_generation, std::memory_order_release);
    }
    _wake.notify_all();
    _Drain();
    while (_chunksLeft.load(std::memory_order_acquire) != 0) Pause();
    std::lock_guard lock(_mutex);
    _work = nullptr;
}

void WorkerPool::_Drain() {
    for (;;) {
        std::size_t begin, end;
        const std::function<void(std::size_t, std::size_t)>* work;
        {
            std::lock_guard lock(_mutex);
            if (!_work || _next >= _count) return;
            begin = _next;
            end = std::min(_count, _next + _grain);
            _next = end;
            work = _work;
        }
        (*work)(begin, end);
        // Pairs with the acquire load in ForEach, so the caller sees what the chunk wrote.
        _chunksLeft.fetch_sub(1, std::memory_order_release);
    }
}

void WorkerPool::_Loop() {
    std::size_t seen = 0;
    for (;;) {
        // A frame's passes come one after another: a helper that just
        // finished waits awake for a moment, so the next pass finds it
        // running instead of waiting to be woken.
        const auto until = std::chrono::steady_clock::now() + kStayAwake;
        for (int spin = 0; _generation_seen.load(std::memory_order_acquire) == seen; ++spin) {
            Pause();
            // The clock only now and then: reading it costs more than a pause.
            if (spin % 64 == 63 && std::chrono::steady_clock::now() >= until) break;
        }
        {
            std::unique_lock lock(_mutex);
            // Checking the generation under the lock catches a job published just before the wait.
            _wake.wait(lock, [&] { return _stopping || _generation != seen; });
            if (_stopping) return;
            seen = _generation;
        }
        _Drain();
    }
}

}  // namespace wb
