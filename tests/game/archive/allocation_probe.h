#pragma once

#include <cstddef>

namespace wb::test {

// Records the largest single heap request made while a probe is alive. Lets a
// test show that a damaged length is refused before anything is allocated.
class AllocationProbe {
public:
    AllocationProbe();
    ~AllocationProbe();
    AllocationProbe(const AllocationProbe&) = delete;
    AllocationProbe& operator=(const AllocationProbe&) = delete;

    std::size_t LargestRequest() const;
};

}  // namespace wb::test
