#pragma once

namespace wb::test {

// The frame step every headless test ticks with: the game's fixed step.
inline constexpr float kStep = 1.0f / 64;

}  // namespace wb::test
