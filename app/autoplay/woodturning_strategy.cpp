#include "app/autoplay/woodturning_strategy.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/input/pointer.h"
#include "engine/render/renderable_mesh.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/geometry/util_mesh.h"
#include "game/geometry/wt_wood.h"
#include "game/jobs/shaping/woodturning/input_handler_move_cutter.h"
#include "game/jobs/shaping/woodturning/job_wood_turning.h"
#include "game/jobs/shaping/woodturning/pf_tool_woodturning_chisel.h"
#include "game/jobs/shaping/woodturning/pf_ui_wood_turning_chisel_menu.h"
#include "game/jobs/shaping/woodturning/pf_woodturning_chisel.h"
#include "game/jobs/shaping/woodturning/pf_woodturning_guide.h"
#include "game/ui/pf_ui_button_finish.h"
#include "game/ui/screens/ui_image_button.h"

namespace wb {
namespace {

// The chisel moves at most this far a frame in the air, and in the wood.
constexpr float kAirStep = 0.03f;
constexpr float kWoodStep = 0.012f;
// Plunging into a bar to cut it away, so the last cut before the limit
// leaves next to nothing.
constexpr float kPlungeStep = 0.002f;
// A waypoint counts as reached this close.
constexpr float kReached = 0.003f;
// Clearance outside the bar when the chisel travels along it.
constexpr float kClearance = 0.15f;
// The finger stays in this share of the screen, away from the menu (right)
// and the finish button (bottom); leaving it, it is lifted and put back.
constexpr vec2 kSafeMin{0.12f, 0.3f};
constexpr vec2 kSafeMax{0.62f, 0.82f};
constexpr vec2 kSafeStart{0.37f, 0.56f};
// Frames to let a tap (press and release) through before the next event.
constexpr std::int32_t kTapFrames = 3;
// Frames without progress towards a waypoint before it is given up.
constexpr std::int32_t kStuckLimit = 240;

const Mesh* MeshOf(const GameObject* object) {
    const MeshFilter* filter = object ? object->GetComponent<MeshFilter>() : nullptr;
    return filter ? filter->sharedMesh().get() : nullptr;
}

// Reach of a chisel of the rack beyond its position.
float ReachOf(const PfToolWoodturningChisel& tool, WoodturningStrategy::ChiselType type) {
    const PfWoodturningChisel* chisel = tool.ChiselOf(type);
    return chisel ? PfWoodturningChisel::ReachOf(chisel->ChiselSize, chisel->contour) : 0.5f;
}

float HalfWidthOf(const PfToolWoodturningChisel& tool, WoodturningStrategy::ChiselType type) {
    const PfWoodturningChisel* chisel = tool.ChiselOf(type);
    return chisel ? chisel->ChiselSize.x : 0.1f;
}

}  // namespace

bool WoodturningStrategy::Handles(const JobBase& job) const {
    return dynamic_cast<const JobWoodTurning*>(&job) != nullptr;
}

bool WoodturningStrategy::CloseEnough(const Mesh& guide, const Mesh& turned) {
    const float ag = UtilMesh::_MeshCompareGetSurfaceAreaOfMesh(guide);
    const float ac = UtilMesh::_MeshCompareGetSurfaceAreaOfMesh(turned);
    return ag > 0 && std::abs(ag - ac) / ag <= 0.3f;
}

vec2 WoodturningStrategy::DragDirectionFor(vec2 wanted, const vec3& cameraRight, const vec3& cameraUp) {
    // n.x * right + n.y * up, taken into the plane, must lie along `wanted`.
    const vec2 r(cameraRight.x, cameraRight.z);
    const vec2 u(cameraUp.x, cameraUp.z);
    const float det = r.x * u.y - u.x * r.y;
    if (std::abs(det) < 1e-6f) return vec2(0.0f);
    const vec2 n((wanted.x * u.y - u.x * wanted.y) / det, (r.x * wanted.y - wanted.x * r.y) / det);
    const float length = glm::length(n);
    return length > 0 ? n / length : vec2(0.0f);
}

std::vector<WoodturningStrategy::Waypoint> WoodturningStrategy::Plan(const JobWoodTurning& job) {
    std::vector<Waypoint> plan;
    const WTWood* wood = job.Wood();
    const GameObject* guideObject = job.Guide();
    const PfToolWoodturningChisel* tool = job.ToolChisel();
    const auto* guide = guideObject ? guideObject->GetComponent<PfWoodturningGuide>() : nullptr;
    if (!wood || !guide || !tool) return plan;
    const std::vector<vec2>& profile = guide->Profile();
    const vec3 bar = wood->transform().position();
    const vec2 size = wood->BarSize();
    auto add = [&](ChiselType chisel, float x, float z) {
        plan.push_back({chisel, vec2(bar.x + x, bar.z + z)});
    };

    // Flats below the bar's surface, with the square chisel.
    const ChiselType square = ChiselType::Chisel1;
    const float reach = ReachOf(*tool, square);
    const float half = HalfWidthOf(*tool, square);
    const float out = -size.y - reach - kClearance;
    for (std::size_t i = 1; i + 2 < profile.size(); ++i) {
        const vec2 a = profile[i];
        const vec2 b = profile[i + 1];
        const float radius = -a.y;
        if (std::abs(a.y - b.y) > 1e-4f || radius >= size.y - 0.005f || b.x - a.x < 1e-4f) continue;
        float from = std::min(a.x + half, 0.5f * (a.x + b.x));
        float to = std::max(b.x - half, from);
        const float depth = -radius - reach;
        add(square, from, out);
        add(square, from, depth);
        add(square, to, depth);
        add(square, to, out);
    }
    // V grooves, plunged with the pointed chisel at their deepest point.
    const ChiselType point = ChiselType::Chisel3;
    const float pointReach = ReachOf(*tool, point);
    for (std::size_t i = 2; i + 2 < profile.size(); ++i) {
        const vec2 p = profile[i];
        const vec2 before = profile[i - 1];
        const vec2 after = profile[i + 1];
        if (!(p.y > before.y && p.y > after.y && before.x < p.x && p.x < after.x)) continue;
        add(point, p.x, -size.y - pointReach - kClearance);
        add(point, p.x, p.y - pointReach);
        add(point, p.x, -size.y - pointReach - kClearance);
    }
    return plan;
}

std::vector<WoodturningStrategy::Waypoint> WoodturningStrategy::CutAwayPlan(const JobWoodTurning& job) {
    const WTWood* wood = job.Wood();
    const PfToolWoodturningChisel* tool = job.ToolChisel();
    if (!wood || !tool) return {};
    const ChiselType square = ChiselType::Chisel1;
    const vec3 bar = wood->transform().position();
    const vec2 size = wood->BarSize();
    const float reach = ReachOf(*tool, square);
    // Past both ends by the chisel's width, and deeper than any lathe allows:
    // the depth limit stops the chisel where this lathe does.
    const float end = size.x + HalfWidthOf(*tool, square) + kClearance;
    const float out = -size.y - reach - kClearance;
    const float through = size.y;
    const auto at = [&](float x, float z) { return Waypoint{square, vec2(bar.x + x, bar.z + z)}; };
    // Along the bar at the limit: where the chisel passes the axis the bar
    // falls apart behind it, down to a slice at the far end that the
    // chisel's width swallows whole, which no cut takes; plunged into from
    // outside, that slice is turned down to the limit.
    return {at(-end, out),   at(-end, through),   at(end, through), at(end, out),
            at(size.x, out), at(size.x, through), at(size.x, out)};
}

void WoodturningStrategy::Step(const JobBase& job, const Camera& camera, Pointer& pointer) {
    if (_job.get() != &job) {
        _Lift(pointer);
        _job = Ref<const JobBase>(&job);
        const auto* turning = dynamic_cast<const JobWoodTurning*>(&job);
        if (!turning)
            _plan.clear();
        else
            _plan = _aim == Aim::CutAway ? CutAwayPlan(*turning) : Plan(*turning);
        _next = 0;
        _wait = 0;
        _stuckFrames = 0;
    }
    if (_wait > 0) {
        --_wait;
        return;
    }
    const auto* turning = dynamic_cast<const JobWoodTurning*>(&job);
    PfToolWoodturningChisel* tool = turning ? turning->ToolChisel() : nullptr;
    if (!turning || !tool || !job.JobStarted() || turning->FinishTapped()) {
        _Lift(pointer);
        return;
    }
    const WTWood* wood = turning->Wood();
    const Mesh* guide = MeshOf(turning->Guide());
    const Mesh* turned = wood ? MeshOf(wood->ObjectWood()) : nullptr;
    const PfUIButtonFinish* finish = turning->ButtonFinish();
    // A bar cut away takes no more cuts: the plan to cut it away is done.
    const bool planDone = _next >= _plan.size() || (_aim == Aim::CutAway && !turning->WoodIsValid());
    // The plan turns the guide's shape; the score is 1 once the areas are
    // within 30 %, and a plan that ends short of it is the best there is.
    const bool close = guide && turned && CloseEnough(*guide, *turned);
    if (finish && finish->GetEnabled() && planDone) {
        _finishedClose = close;
        if (_down) {
            _Lift(pointer);
            return;
        }
        const RectTransform* rect =
            finish->button() ? finish->button()->gameObject().GetComponent<RectTransform>() : nullptr;
        if (rect) _Tap(pointer, rect->screenRect().center());
        return;
    }
    if (planDone) {
        _Lift(pointer);
        return;
    }
    const Waypoint& target = _plan[_next];
    if (tool->CurrentChisel() != target.chisel || tool->IsSwitching()) {
        if (_down) {
            _Lift(pointer);
            return;
        }
        if (tool->IsSwitching()) return;
        const PfUIWoodTurningChiselMenu* menu = turning->MenuChisel();
        const UIImageButton* button = menu ? menu->ButtonOf(target.chisel) : nullptr;
        const RectTransform* rect = button ? button->gameObject().GetComponent<RectTransform>() : nullptr;
        if (rect && button->GetButtonEnabled()) _Tap(pointer, rect->screenRect().center());
        return;
    }
    PfWoodturningChisel* chisel = tool->CurrentChiselObject();
    if (!chisel) return;
    _Steer(*tool, *chisel, camera, pointer);
}

void WoodturningStrategy::_Steer(PfToolWoodturningChisel& tool, PfWoodturningChisel& chisel,
                                 const Camera& camera, Pointer& pointer) {
    const vec2 screen = pointer.screenSize();
    if (!_down) {
        _finger = screen * kSafeStart;
        pointer.PushPress(_finger);
        _down = true;
        return;
    }
    const vec3 at = chisel.transform().position();
    const InputHandlerMoveCutter* handler = tool.HandlerOf(tool.CurrentChisel());
    if (!handler) return;
    vec2 wanted = _plan[_next].xz - vec2(at.x, at.z);
    // A target deeper than the chisel may go is reached at its limit.
    const float limit = handler->DepthLimit();
    if (_plan[_next].xz.y > limit) wanted.y = limit - at.z;
    const float distance = glm::length(wanted);
    if (distance <= kReached || ++_stuckFrames > kStuckLimit) {
        ++_next;
        _stuckFrames = 0;
        return;
    }
    const float ratio = handler->CurrentInputDragRatio();
    const bool inWood = ratio > handler->InputDragRatioNormal();
    const bool plunging = _aim == Aim::CutAway && std::abs(wanted.y) > std::abs(wanted.x);
    const float step = std::min(distance, !inWood ? kAirStep : plunging ? kPlungeStep : kWoodStep);
    const vec2 direction =
        DragDirectionFor(wanted / distance, camera.transform().right(), camera.transform().up());
    if (glm::length(direction) == 0) return;
    const float pixels = step * ratio * handler->ScreenMaxValue() / handler->InputCutterMove();
    const vec2 next = _finger + direction * pixels;
    if (glm::any(glm::lessThan(next, screen * kSafeMin)) ||
        glm::any(glm::greaterThan(next, screen * kSafeMax))) {
        // Out of room: lift and put the finger back in the middle.
        _Lift(pointer);
        return;
    }
    _finger = next;
    pointer.PushMove(_finger);
}

bool WoodturningStrategy::_Tap(Pointer& pointer, vec2 at) {
    pointer.PushPress(at);
    pointer.PushRelease(at);
    _wait = kTapFrames;
    return true;
}

void WoodturningStrategy::Release(Pointer& pointer) {
    _Lift(pointer);
    _job.reset();
    _plan.clear();
    _next = 0;
}

void WoodturningStrategy::_Lift(Pointer& pointer) {
    if (_down) pointer.PushRelease(_finger);
    _down = false;
}

}  // namespace wb
