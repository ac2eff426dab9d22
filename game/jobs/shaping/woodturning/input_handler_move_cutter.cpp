/*
 * Turns a held pointer's movement into chisel movement, with one cut attempt after each step.
 * _MyUpdate filters the input and _MoveTowards shifts this object's transform, then calls Cut. Cut
 * leaves behind the drag ratio by which the next step is divided, so a successful cut slows the
 * following step and not its own. The depth limit depends on the chisel's reach, which _MyStart
 * fetches.
 */
#include "game/jobs/shaping/woodturning/input_handler_move_cutter.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "game/frame/my_helper.h"
#include "game/frame/tag_name.h"
#include "game/geometry/wt_wood.h"
#include "game/jobs/shaping/woodturning/pf_woodturning_chisel.h"

namespace wb {

void InputHandlerMoveCutter::Fields(FieldVisitor& v) {
    InputHandlerBase::Fields(v);
    v("_planeType", _planeType);
    v("_cutter", _cutter);
    v("_wood", _wood);
    v("_woodRemainDepth", _woodRemainDepth);
    v("_inputDragRatioNormal", _inputDragRatioNormal);
    v("_inputDragRatioCutting", _inputDragRatioCutting);
    v("_inputCutterMove", _inputCutterMove);
}

void InputHandlerMoveCutter::_MyAwake() {
    if (!_cutter || !_wood) return;
    const vec2 screen = MyHelper::ScreenSize(world());
    _screenMaxValue = std::max(screen.x, screen.y);
    _currentInputDragRatio = _inputDragRatioNormal;
}

void InputHandlerMoveCutter::_MyStart() {
    if (const PfWoodturningChisel* cutter = _cutter.get()) _MaxY = cutter->GetMaxY();
}

bool InputHandlerMoveCutter::HasUI(vec2 pos) {
    return MyHelper::PointOverGui(pos, TagName::TagIgnorePointOnGUI);
}

float InputHandlerMoveCutter::DepthLimit() const {
    const WTWood* wood = _wood.get();
    const vec3 bar = wood ? wood->transform().position() : vec3(0.0f);
    const float axis = _planeType == PlaneType::PlaneXY ? bar.y : bar.z;
    // With the bar's axis at 5, a reach of 1 and a remaining depth of 0.5 the chisel's position
    // may go up to 3.5.
    return axis - _MaxY - _woodRemainDepth;
}

void InputHandlerMoveCutter::_MyUpdate() {
    if (!GetEnabled() || !_wood || !_cutter) return;
    const Pointer* pointer = world().GetService<Pointer>();
    if (!pointer || !pointer->held()) {
        if (pointer && pointer->releasedThisFrame()) _touched = false;
        return;
    }
    const vec2 position = pointer->position();
    // Over the interface nothing moves, and the last position before it is kept.
    if (HasUI(position)) return;
    if (pointer->pressedThisFrame()) {
        _touched = true;
        _previouseTouchPosition = vec3(position, 0.0f);
        return;
    }
    // A press that landed on the interface starts no drag.
    if (!_touched) return;
    if (!MyHelper::IsValidMouseInput(position, MyHelper::ScreenSize(world()))) return;
    _MoveTowards(position);
}

void InputHandlerMoveCutter::_MoveTowards(vec2 pointer) {
    const vec2 d = pointer - vec2(_previouseTouchPosition);
    const float length = glm::length(d);
    // A finger held still has no direction: nothing moves and nothing is cut
    // (normalising it would make the chisel's position not a number for good).
    if (!(length > 0)) return;
    const Camera* camera = MyHelper::GetCamera(world());
    if (!camera) return;
    const vec2 n = d / length;
    const Transform& eye = camera->transform();
    // The screen direction is laid on the camera's right and up axes, so the chisel follows the
    // finger as seen on the screen.
    const vec3 w = eye.up() * n.y + eye.right() * n.x;
    if (!(glm::length(w) > 0)) return;
    Transform& own = transform();
    const vec3 from = own.position();
    // The target is one unit ahead and is then pulled into the working plane and under the limit.
    // At the limit only the part of the drag along the bar is left, so the chisel slides instead
    // of sticking.
    vec3 target = from + glm::normalize(w);
    const vec3 bar = _wood->transform().position();
    const float limit = DepthLimit();
    if (_planeType == PlaneType::PlaneXY) {
        // The chisel works below the bar, pushing up.
        target.z = bar.z;
        target.y = std::min(target.y, limit);
    } else {
        target.y = bar.y;
        target.z = std::min(target.z, limit);
    }
    // With the default ratios and a longer side of 1920, a drag of 96 pixels gives 96 * 2 / (1.5 *
    // 1920), about 0.067 units; right after a cut the ratio is 5 and the same drag gives 0.02.
    const float step = length * _inputCutterMove / (_currentInputDragRatio * _screenMaxValue);
    const vec3 toTarget = target - from;
    const float distance = glm::length(toTarget);
    // A step never passes the target, and a distance of zero takes the first branch, which keeps
    // it out of the division.
    own.SetPosition(distance <= step || !(distance > 0) ? target : from + toTarget * (step / distance));
    Cut();
    _previouseTouchPosition = vec3(pointer, 0.0f);
}

void InputHandlerMoveCutter::Cut() {
    // Reset before anything can return, so an attempt that removes no wood brings back the normal
    // speed.
    _currentInputDragRatio = _inputDragRatioNormal;
    WTWood* wood = _wood.get();
    PfWoodturningChisel* cutter = _cutter.get();
    if (!wood || !cutter) return;
    std::vector<vec2> outline = cutter->GetAllContour();
    const bool cut = wood->CutContour(outline);
    if (cut) _currentInputDragRatio = _inputDragRatioCutting;
    // The listener is copied before the call, so it may replace or clear OnCutting while it runs.
    if (auto listener = OnCutting) listener(cut ? cutter : nullptr);
}

}  // namespace wb
