/*
 * Finds the screen rectangle that objects cover and walks a held finger over such a rectangle.
 * ScreenOutline yields the rectangle and ScreenLength converts world lengths to pixels, the unit
 * Step takes for its step and row gap. Progress is kept as distances from the rectangle's edges,
 * not as a screen point, so the rectangle may shift between calls.
 */
#include "app/autoplay/surface_sweep.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/input/pointer.h"
#include "engine/render/renderable_mesh.h"

namespace wb {

bool SurfaceSweep::ScreenOutline(const std::vector<const GameObject*>& objects, const Camera& camera,
                                 vec2 screen, vec2& min, vec2& max) {
    // The box starts inverted, so if no corner is projected min stays above max and the result is
    // false.
    min = vec2(1e30f);
    max = vec2(-1e30f);
    for (const GameObject* object : objects) {
        if (!object || !object->activeInHierarchy()) continue;
        for (const MeshRenderer* renderer : object->GetComponentsInChildren<MeshRenderer>()) {
            const Bounds box = renderer->worldBounds();
            for (int corner = 0; corner < 8; ++corner) {
                // Each bit of the counter picks one axis: corner 5 (binary 101) is max x, min y,
                // max z.
                const vec3 p(corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                             corner & 4 ? box.max.z : box.min.z);
                const vec3 s = camera.WorldToScreenPoint(p);
                if (s.z <= 0) continue;
                min = glm::min(min, vec2(s));
                max = glm::max(max, vec2(s));
            }
        }
    }
    min = glm::max(min, vec2(2.0f));
    max = glm::min(max, screen - vec2(2.0f));
    return max.x > min.x && max.y > min.y;
}

float SurfaceSweep::ScreenLength(const Camera& camera, const vec3& at, float length) {
    // Measuring along the camera's right axis keeps the length from being foreshortened.
    const vec3 right = camera.transform().right();
    const vec3 a = camera.WorldToScreenPoint(at), b = camera.WorldToScreenPoint(at + right * length);
    return glm::length(vec2(b) - vec2(a));
}

bool SurfaceSweep::Step(vec2 min, vec2 max, float step, float rowGap, vec2 touchOffset, Pointer& pointer) {
    step = std::max(step, 2.0f);
    rowGap = std::max(rowGap, 2.0f);
    const vec2 screen = pointer.screenSize();
    const auto place = [&](vec2 aim) {
        return glm::clamp(aim - touchOffset, vec2(1.0f), glm::max(screen - vec2(1.0f), vec2(1.0f)));
    };
    if (!_started) {
        _started = true;
        _forward = true;
        _row = 0;
        _along = 0;
    }
    // The cap puts the last row exactly on min.y: with height 100 and gap 30 the rows lie 0, 30,
    // 60, 90 and 100 below max.y.
    const float y = max.y - std::min(_row, max.y - min.y);
    const float width = max.x - min.x;
    const vec2 aim(_forward ? min.x + _along : max.x - _along, y);
    if (!_down) {
        _finger = place(aim);
        pointer.PushPress(_finger);
        _down = true;
        return false;
    }
    _along += step;
    bool passDone = false;
    if (_along > width) {
        _along = 0;
        _forward = !_forward;
        // _row itself is not capped, so in that example it reaches 120 and the pass ends only
        // after the row at min.y has been swept.
        if (_row >= max.y - min.y) {
            _row = 0;
            _forward = true;
            passDone = true;
        } else {
            _row += rowGap;
        }
    }
    const float nextY = max.y - std::min(_row, max.y - min.y);
    _finger = place(vec2(_forward ? min.x + _along : max.x - _along, nextY));
    pointer.PushMove(_finger);
    return passDone;
}

// _row and _along are kept, so the next Step presses where the sweep left off unless Reset came
// between.
void SurfaceSweep::Lift(Pointer& pointer) {
    if (_down) pointer.PushRelease(_finger);
    _down = false;
}

}  // namespace wb
