/*
 * Plays two kinds of glue job. GlueStrategy keeps one long press going and lets a frame counter
 * choose both the target and the point on a small circle around it. GlueDropStrategy holds still
 * over one spot and compares drop counts to know when to lift and press again. In both, a new job
 * or a tool that cannot take input lifts the finger, so play resumes with a fresh press.
 */
#include "app/autoplay/glue_strategy.h"

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/input/pointer.h"
#include "game/jobs/surface/glue/job_apply_glue.h"
#include "game/jobs/surface/glue/job_apply_glue_drop.h"
#include "game/jobs/surface/glue/pf_tool_glue.h"
#include "game/jobs/surface/glue/pf_tool_glue_drop.h"

namespace wb {
namespace {

// Frames spent rubbing one target before moving to the next.
constexpr std::int32_t kFramesPerTarget = 24;
// Frames a press may go untaken (it fell on the interface) before it is tried again.
constexpr std::int32_t kDropPressGraceFrames = 3;

// The inner max keeps the upper bound from dropping below the lower one: a screen of size 0 would
// give -1, which is raised to 1.
vec2 ClampToScreen(vec2 point, vec2 screen) {
    return glm::clamp(point, vec2(1.0f), glm::max(screen - vec2(1.0f), vec2(1.0f)));
}

}  // namespace

bool GlueStrategy::Handles(const JobBase& job) const {
    return dynamic_cast<const JobApplyGlue*>(&job) != nullptr;
}

void GlueStrategy::Step(const JobBase& job, const Camera& camera, Pointer& pointer) {
    if (_job.get() != &job) {
        Release(pointer);
        _job = Ref<const JobBase>(&job);
    }
    const auto* glueJob = dynamic_cast<const JobApplyGlue*>(&job);
    const PfToolGlue* glue = glueJob ? glueJob->ToolGlue() : nullptr;
    if (!glue || !job.JobStarted() || glueJob->IsCompleted() || !glue->GetToolUsable() ||
        glue->GlueTargets().empty()) {
        _Lift(pointer);
        return;
    }
    const auto& targets = glue->GlueTargets();
    // With three targets, frame 50 gives 50 / 24 = 2, the third target, and frame 72 wraps round
    // to the first.
    const std::size_t index = static_cast<std::size_t>(_frame / kFramesPerTarget) % targets.size();
    const Transform* target = targets[index].get();
    if (!target) {
        // The counter has to advance here too, or the index would stay on this empty entry for
        // good.
        ++_frame;
        return;
    }
    // At 0.7 radians a frame a circle takes about 9 frames, so each target gets between two and
    // three turns.
    const float angle = static_cast<float>(_frame) * 0.7f;
    const vec2 aim =
        vec2(camera.WorldToScreenPoint(target->position())) + 12.0f * vec2(std::cos(angle), std::sin(angle));
    // Subtracting the tool's offset, read for a finger at the origin, puts the working point on
    // the aim instead of the finger. An offset of (0, 80) and an aim of (300, 500) put the finger
    // at (300, 420). This relies on the offset being the same all over the screen.
    _finger = ClampToScreen(aim - glue->GetTouchSimulatedPosition(vec2(0.0f)), pointer.screenSize());
    ++_frame;
    if (!_down) {
        pointer.PushPress(_finger);
        _down = true;
        return;
    }
    pointer.PushMove(_finger);
}

void GlueStrategy::Release(Pointer& pointer) {
    _Lift(pointer);
    _job.reset();
    _frame = 0;
}

void GlueStrategy::_Lift(Pointer& pointer) {
    if (_down) pointer.PushRelease(_finger);
    _down = false;
}

bool GlueDropStrategy::Handles(const JobBase& job) const {
    return dynamic_cast<const JobApplyGlueDrop*>(&job) != nullptr;
}

void GlueDropStrategy::Step(const JobBase& job, const Camera& camera, Pointer& pointer) {
    if (_job.get() != &job) {
        Release(pointer);
        _job = Ref<const JobBase>(&job);
    }
    const auto* dropJob = dynamic_cast<const JobApplyGlueDrop*>(&job);
    const PfToolGlueDrop* dropper = dropJob ? dropJob->ToolGlue() : nullptr;
    if (!dropper || !job.JobStarted() || dropJob->IsCompleted() || !dropper->GetToolUsable() ||
        !dropper->GlueTarget()) {
        _Lift(pointer);
        return;
    }
    if (!_down) {
        // Hold over the spot itself, where a player watches the drop grow.
        _finger = ClampToScreen(vec2(camera.WorldToScreenPoint(dropper->GlueTarget()->position())),
                                pointer.screenSize());
        pointer.PushPress(_finger);
        _down = true;
        _framesDown = 0;
        // Remembered so that only a drop added during this press ends it: with 2 now, a count of 3
        // does.
        _dropsAtPress = dropper->AllGlues().size();
        return;
    }
    ++_framesDown;
    const bool dropDone = dropper->AllGlues().size() > _dropsAtPress;
    // Acts from the fourth frame after the press; the next Step then presses again.
    const bool notTaken = _framesDown > kDropPressGraceFrames && !dropper->IsTouched() && !dropDone;
    if (dropDone || notTaken) {
        _Lift(pointer);
        return;
    }
    pointer.PushMove(_finger);
}

void GlueDropStrategy::Release(Pointer& pointer) {
    _Lift(pointer);
    _job.reset();
}

void GlueDropStrategy::_Lift(Pointer& pointer) {
    if (_down) pointer.PushRelease(_finger);
    _down = false;
    _framesDown = 0;
}

}  // namespace wb
