#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace wb {

// A few threads that share the work of one loop with the thread that asks:
// ForEach splits [0, count) into chunks, runs them on every thread and
// returns when all are done. For per-vertex passes over large meshes,
// where every chunk is independent of the others.
class WorkerPool {
public:
    // helpers: threads besides the caller (0 runs everything on the caller).
    explicit WorkerPool(int helpers);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The helpers a pool for this machine gets: one less than its cores, at
    // most three (a phone's fast cores, with the caller).
    static int DefaultHelpers();

    int helpers() const { return static_cast<int>(_threads.size()); }

    // Calls work(begin, end) for chunks of at most grain items covering
    // [0, count), on the caller and the helpers at once. Chunks never
    // overlap; their order is not fixed. Without helpers, or for count
    // within one grain, work(0, count) runs once on the caller. Not
    // reentrant: work must not call ForEach of the same pool.
    void ForEach(std::size_t count, std::size_t grain,
                 const std::function<void(std::size_t, std::size_t)>& work);

private:
    void _Loop();
    // Takes chunks of the current job until none is left.
    void _Drain();

    std::vector<std::thread> _threads;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _stopping = false;
    std::size_t _generation = 0;                    // counts jobs, so a helper takes each once
    std::atomic<std::size_t> _generation_seen = 0;  // the same, read without the lock
    // The current job.
    const std::function<void(std::size_t, std::size_t)>* _work = nullptr;
    std::size_t _count = 0, _grain = 1, _next = 0;
    // Chunks not finished yet. The caller waits for them by spinning, not
    // sleeping: the rest is one chunk's work at most, and on a busy machine
    // a sleeping thread takes longer than that to be woken.
    std::atomic<std::size_t> _chunksLeft = 0;
};

}  // namespace wb
