/*
 * Replaces the program's plain operator new and delete so that an AllocationProbe can report the
 * largest single request made during its life. Both forms of new go through Allocate, which raises
 * gLargest only while gProbing is set, and memory comes from malloc and goes back through free.
 */
#include "tests/game/archive/allocation_probe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> gProbing{false};
std::atomic<std::size_t> gLargest{0};

void* Allocate(std::size_t size) {
    if (gProbing.load(std::memory_order_relaxed)) {
        std::size_t largest = gLargest.load(std::memory_order_relaxed);
        // A failed exchange reloads largest, so the loop ends once this size or a bigger one is
        // stored.
        while (size > largest && !gLargest.compare_exchange_weak(largest, size)) {
        }
    }
    // malloc(0) may return null, which would be taken for a lack of memory.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

}  // namespace

// The test program's own allocation functions, so the probe sees every request.
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace wb::test {

AllocationProbe::AllocationProbe() {
    // The record is global, so only one probe may be alive at a time.
    gLargest = 0;
    gProbing = true;
}

AllocationProbe::~AllocationProbe() {
    gProbing = false;
}

std::size_t AllocationProbe::LargestRequest() const {
    return gLargest.load();
}

}  // namespace wb::test
