#pragma once

#include <cstdint>

namespace wb {

// Frame time as the game sees it. Scaled values follow timeScale; unscaled
// ones follow the clock (or the fixed step in headless runs).
struct Time {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    double time = 0;          // scaled seconds since start
    double unscaledTime = 0;  // real seconds since start
    float fixedDeltaTime = 1.0f / 50.0f;
    float maximumDeltaTime = 1.0f / 3.0f;  // long stalls are clamped to this
    std::int64_t frameCount = 0;
};

}  // namespace wb
