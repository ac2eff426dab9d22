/*
 * Carries the knife along the segment between its handler's two ends and derives the cutting plane
 * from them. Each drag report first moves and turns the knife, then passes the progress to
 * OnSlicing, so a listener finds the knife already in place. The handler reference stored in
 * _MyAwake is the gate for the rest: while it is unset the ends read as zero, the slide-in ends at
 * once and no plane is returned.
 */
#include "game/jobs/shaping/slice/pf_tool_slice.h"

#include <typeinfo>

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "game/jobs/framework/input_handler_move_by_direction.h"

namespace wb {
namespace {

// Shorter than this the cut has no direction to face along.
constexpr float kMinCutLength = 1e-6f;
// Three points this close to one line make no plane.
constexpr float kMinPlaneArea = 1e-8f;

}  // namespace

void PfToolSlice::Fields(FieldVisitor& v) {
    PfToolBase::Fields(v);
    v("_pointForMakePlane", _pointForMakePlane);
}

void PfToolSlice::_MyAwake() {
    InputHandlerBase* handler = _inputHandler.get();
    // The exact type is compared, so a class derived from InputHandlerMoveByDirection is refused
    // as well; the static_cast below relies on this test.
    if (!_pointForMakePlane || !handler || typeid(*handler) != typeid(InputHandlerMoveByDirection)) return;
    auto* direction = static_cast<InputHandlerMoveByDirection*>(handler);
    _inputHandlerMoveByDirection = Ref<InputHandlerMoveByDirection>(direction);
    const Ref<PfToolSlice> self(this);
    direction->OnInputMoving = [self](float percentage) {
        if (self) self->_OnInputMoving(percentage);
    };
}

vec3 PfToolSlice::GetSliceFrom() const {
    const InputHandlerMoveByDirection* handler = _inputHandlerMoveByDirection.get();
    return handler ? handler->PosFrom() : vec3(0.0f);
}

vec3 PfToolSlice::GetSliceTo() const {
    const InputHandlerMoveByDirection* handler = _inputHandlerMoveByDirection.get();
    return handler ? handler->PosTo() : vec3(0.0f);
}

void PfToolSlice::_OnInputMoving(float percentage) {
    _UpdatePosition();
    const InputHandlerMoveByDirection* handler = _inputHandlerMoveByDirection.get();
    // The listener gets the handler's TimeAtPath, the same value that placed the knife, and not
    // the percentage argument.
    if (handler && OnSlicing) OnSlicing(handler->TimeAtPath());
}

void PfToolSlice::_FaceAgainstCut() {
    const vec3 cut = GetSliceTo() - GetSliceFrom();
    const float length = glm::length(cut);
    if (!(length > kMinCutLength)) return;
    Transform& t = transform();
    // The point looked at lies one unit back along the cut: at (1,0,0) on a cut from (0,0,0) to
    // (4,0,0) it is (0,0,0).
    t.LookAt(t.position() - cut / length);
}

void PfToolSlice::_UpdatePosition() {
    const InputHandlerMoveByDirection* handler = _inputHandlerMoveByDirection.get();
    if (!handler) return;
    transform().SetPosition(glm::mix(GetSliceFrom(), GetSliceTo(), handler->TimeAtPath()));
    _FaceAgainstCut();
}

Sequence PfToolSlice::MoveToInitialPosition() {
    if (!_inputHandlerMoveByDirection) co_return;
    const vec3 from = GetSliceFrom();
    Transform& t = transform();
    // Turned as it will stand at the start, then slid there.
    const vec3 at = t.position();
    t.SetPosition(from);
    _FaceAgainstCut();
    t.SetPosition(at);
    if (TweenSystem* tweens = world().GetService<TweenSystem>())
        tweens->DoMove(t, from, kSlideInDuration);
    else
        t.SetPosition(from);
    // The wait is the same when no tween service exists and the knife jumped to the start, so the
    // caller's timing does not change.
    co_await WaitSeconds{kSlideInDuration};
}

std::vector<ShatterPlane> PfToolSlice::GetSlicingPlane() const {
    std::vector<ShatterPlane> planes;
    const Transform* point = _pointForMakePlane.get();
    if (!point || !_inputHandlerMoveByDirection) return planes;
    const vec3 p = point->position();
    // The order of the ends sets the side the normal points to. With p (0,1,0), from (0,0,0) and
    // to (2,0,0) the product is (0,0,2), which gives the normal (0,0,1); swapped ends give
    // (0,0,-1).
    const vec3 normal = glm::cross(GetSliceFrom() - p, GetSliceTo() - p);
    const float area = glm::length(normal);
    if (!(area > kMinPlaneArea)) return planes;
    planes.push_back(ShatterPlane::FromPointNormal(p, normal / area));
    return planes;
}

}  // namespace wb
