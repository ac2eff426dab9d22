#pragma once

#include <string>

namespace wb {

// Texts the result screens show.

// An accuracy fraction as a percentage with two decimals: 0.875 -> "87.50%".
std::string AccuracyText(float accuracy);
// Whole seconds left as a countdown shows them: 9.2 -> 10, 0 -> 0.
int CountdownSeconds(float secondsLeft);

}  // namespace wb
