/*
 * Turns numbers into display text and values.
 */
#include "game/ui/screens/text_formats.h"

#include <cstdio>

namespace wb {

std::string AccuracyText(float accuracy) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f%%", static_cast<double>(accuracy) * 100.0);
    return buffer;
}

int CountdownSeconds(float secondsLeft) {
    // Truncation after adding 0.999 rounds up: 9.0 becomes 9.999, so 9.
    return static_cast<int>(secondsLeft + 0.999f);
}

}  // namespace wb
