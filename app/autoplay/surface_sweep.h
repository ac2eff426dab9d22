#pragma once

#include <vector>

#include "engine/core/math.h"

namespace wb {

class Camera;
class GameObject;
class Pointer;

// Sweeps a held finger over a screen rectangle in rows, back and forth, as a
// player painting or scrubbing a piece does: the tool's working point (the
// finger plus the tool's touch offset) runs along each row, one row a brush
// width below the last. Strategies of the surface tools share it.
class SurfaceSweep {
public:
    // The screen box around the drawn boxes of the objects' renderers
    // (their subtrees included), clipped to the screen; empty when none shows.
    static bool ScreenOutline(const std::vector<const GameObject*>& objects, const Camera& camera,
                              vec2 screen, vec2& min, vec2& max);
    // How many pixels a world length at a point spans on screen.
    static float ScreenLength(const Camera& camera, const vec3& at, float length);

    // Starts again at the rectangle's first row.
    void Reset() { _started = false; }
    // One frame: presses at the first row's start, then moves the finger
    // `step` pixels along the row. Returns true when the last row ended (the
    // finger stays down; the next call starts a new pass).
    bool Step(vec2 min, vec2 max, float step, float rowGap, vec2 touchOffset, Pointer& pointer);
    void Lift(Pointer& pointer);
    bool fingerDown() const { return _down; }
    vec2 finger() const { return _finger; }

private:
    bool _started = false;
    bool _down = false;
    bool _forward = true;
    float _row = 0;
    float _along = 0;
    vec2 _finger{0.0f};
};

}  // namespace wb
