#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "game/archive/random_generator.h"

namespace wb {

// List shuffling by a fixed number of random swaps.
struct UtilShuffler {
    // Repeats `shuffleCount` times: draws two positions independently and
    // uniformly and swaps their entries when they differ. Lists shorter than
    // two entries stay as they are (and draw nothing).
    template <class T>
    static void ShuffleList(std::vector<T>& list, std::int32_t shuffleCount,
                            RandomGenerator& random = RandomGenerator::Instance()) {
        if (list.size() < 2) return;
        const auto length = static_cast<std::int32_t>(list.size());
        for (std::int32_t i = 0; i < shuffleCount; ++i) {
            const std::int32_t a = random.GetRange(0, length);
            const std::int32_t b = random.GetRange(0, length);
            if (a != b) std::swap(list[static_cast<std::size_t>(a)], list[static_cast<std::size_t>(b)]);
        }
    }

    // The integers startIndex to startIndex + elementCount - 1, shuffled.
    static std::vector<std::int32_t> GetShuffledListInt(
        std::int32_t startIndex, std::int32_t elementCount, std::int32_t shuffleCount,
        RandomGenerator& random = RandomGenerator::Instance()) {
        std::vector<std::int32_t> list;
        if (elementCount > 0) list.reserve(static_cast<std::size_t>(elementCount));
        for (std::int32_t i = 0; i < elementCount; ++i) list.push_back(startIndex + i);
        ShuffleList(list, shuffleCount, random);
        return list;
    }
};

}  // namespace wb
