#include "app/autoplay/direction_swipe.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/input/pointer.h"
#include "game/frame/my_helper.h"
#include "game/frame/tag_name.h"
#include "game/jobs/framework/input_handler_move_by_direction.h"

namespace wb {
namespace {

// Strokes keep inside this share of the screen on each side, clear of the
// screen's buttons at the top and bottom.
constexpr float kSideMargin = 0.06f;
constexpr float kBottomMargin = 0.1f;
constexpr float kTopMargin = 0.15f;
// A press on the interface is refused: the start moves on along the stroke
// in steps of this share of the screen height until it is clear of it.
constexpr float kClearOfInterfaceStep = 0.01f;
constexpr int kClearOfInterfaceSteps = 40;
// Frames after a press by which the handler must have taken it.
constexpr std::int32_t kSwipePressGraceFrames = 2;

struct SwipeBox {
    vec2 low, high;
    bool Contains(vec2 p) const { return p.x >= low.x && p.y >= low.y && p.x <= high.x && p.y <= high.y; }
};

SwipeBox SwipeSafeBox(vec2 screen) {
    return {vec2(kSideMargin * screen.x, kBottomMargin * screen.y),
            vec2((1 - kSideMargin) * screen.x, (1 - kTopMargin) * screen.y)};
}

// How far from p along unit d the box reaches (p inside it).
float RoomAlong(const SwipeBox& box, vec2 p, vec2 d) {
    float room = 1e9f;
    for (int axis = 0; axis < 2; ++axis) {
        if (d[axis] > 1e-6f) room = std::min(room, (box.high[axis] - p[axis]) / d[axis]);
        if (d[axis] < -1e-6f) room = std::min(room, (box.low[axis] - p[axis]) / d[axis]);
    }
    return std::max(room, 0.0f);
}

}  // namespace

void DirectionSwipe::Step(const InputHandlerMoveByDirection& handler, bool usable, const Camera& camera,
                          Pointer& pointer) {
    if (_handler.get() != &handler) {
        _Lift(pointer);
        _handler = Ref<const InputHandlerMoveByDirection>(&handler);
    }
    vec2 direction;
    if (!usable || !handler.GetEnabled() || handler.TimeAtPath() >= 1.0f ||
        !handler.DirectionOnScreen(direction)) {
        _Lift(pointer);
        return;
    }
    const vec2 screen = pointer.screenSize();
    if (!_down) {
        _Press(handler, camera, direction, screen, pointer);
        return;
    }
    if (++_framesDown > kSwipePressGraceFrames && (!handler.IsTouched() || !handler.IsDragAllowed())) {
        _Lift(pointer);  // the press did not count: try again next frame
        return;
    }
    const vec2 next = _start + direction * (_travelled + kPixelsPerFrame);
    // The slack beyond the right and top edges still counts, but a stroke
    // ends on the screen.
    if (!SwipeBox{vec2(1.0f), screen - vec2(1.0f)}.Contains(next)) {
        _Lift(pointer);
        return;
    }
    _travelled += kPixelsPerFrame;
    _finger = next;
    pointer.PushMove(_finger);
}

bool DirectionSwipe::_Press(const InputHandlerMoveByDirection& handler, const Camera& camera, vec2 direction,
                            vec2 screen, Pointer& pointer) {
    const SwipeBox box = SwipeSafeBox(screen);
    if (const TouchObjectForDrag* touch = handler.touchObjectForDrag()) {
        _start = vec2(camera.WorldToScreenPoint(touch->GetObjectCenterPosition()));
    } else {
        // Back from the box's centre against the direction as far as the box
        // goes: the longest stroke through the centre.
        const vec2 centre = 0.5f * (box.low + box.high);
        _start = centre - direction * RoomAlong(box, centre, -direction);
    }
    if (!std::isfinite(_start.x) || !std::isfinite(_start.y)) return false;
    _start = glm::clamp(_start, vec2(1.0f), screen - vec2(1.0f));
    // A banner along the bottom of a wide screen is taller than the margin.
    for (int i = 0;
         i < kClearOfInterfaceSteps && MyHelper::PointOverGui(_start, TagName::TagIgnorePointOnGUI); ++i)
        _start = glm::clamp(_start + direction * (kClearOfInterfaceStep * screen.y), vec2(1.0f),
                            screen - vec2(1.0f));
    _finger = _start;
    _travelled = 0;
    _framesDown = 0;
    _down = true;
    ++_strokes;
    pointer.PushPress(_finger);
    return true;
}

void DirectionSwipe::Release(Pointer& pointer) {
    _Lift(pointer);
    _handler.reset();
}

void DirectionSwipe::_Lift(Pointer& pointer) {
    if (_down) pointer.PushRelease(_finger);
    _down = false;
    _framesDown = 0;
}

}  // namespace wb
