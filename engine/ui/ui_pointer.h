#pragma once

#include "engine/core/math.h"

namespace wb {

// The primary pointer as the interface sees it in one frame: screen pixels
// with the origin at the bottom left (possibly off screen) and this frame's
// edges.
struct UiPointerFrame {
    vec2 position{0, 0};
    bool pressed = false;   // went down this frame
    bool held = false;      // is down
    bool released = false;  // went up this frame
};

}  // namespace wb
