/*
 * Times a single press for each board so that the saw meets the guide line. With the finger up,
 * Step measures how far the line still is from the blade plane and presses when it is about a
 * frame away; with the finger down, it only counts the hold time. _sawnBoard remembers the board
 * last pressed for, so that the same one does not get a second press after the lift.
 */
#include "app/autoplay/saw_strategy.h"

#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "game/jobs/assembly/saw/job_saw_and_assembly.h"
#include "game/jobs/assembly/saw/pf_object_assembly.h"
#include "game/jobs/assembly/saw/pf_tool_table_saw.h"

namespace wb {
namespace {

// Where the finger goes down: the middle of the screen, clear of the
// interface at its edges.
constexpr vec2 kPressAt{0.5f, 0.55f};

}  // namespace

bool SawStrategy::Handles(const JobBase& job) const {
    return dynamic_cast<const JobSawAndAssembly*>(&job) != nullptr;
}

bool SawStrategy::GuideDistance(const PfToolTableSaw& saw, const PfObjectAssembly& board, float& distance) {
    vec3 line;
    if (!board.GuideLinePosition(line)) return false;
    distance = glm::dot(line - saw.SplitPoint(), saw.SplitNormal());
    return true;
}

void SawStrategy::Step(const JobBase& job, const Camera& camera, Pointer& pointer) {
    if (_job.get() != &job) {
        _Lift(pointer);
        _job = Ref<const JobBase>(&job);
        _sawnBoard.reset();
    }
    const auto* sawJob = dynamic_cast<const JobSawAndAssembly*>(&job);
    const PfToolTableSaw* saw = sawJob ? sawJob->ToolTableSaw() : nullptr;
    if (!saw || !job.JobStarted()) {
        _Lift(pointer);
        return;
    }
    // Falls back to 1/64 s when the frame time is zero, so the hold still runs out.
    const float dt = job.world().time().deltaTime > 0 ? job.world().time().deltaTime : 1.0f / 64.0f;
    if (_down) {
        _held += dt;
        // With frames of 1/64 s, 35 of them make 0.547 s and the 36th reaches 0.5625 s, which
        // lifts the finger.
        if (_held >= kHoldSeconds) _Lift(pointer);
        return;
    }
    const PfObjectAssembly* board = saw->CurrentWorkingIngredient();
    if (!board || !saw->IsMovingIngredient() || board == _sawnBoard.get()) return;
    float distance = 0;
    if (!GuideDistance(*saw, *board, distance)) return;
    // The board moves once more in the frame the press lands.
    const float travel = saw->IngredientMoveSpeed() * dt;
    // At speed 0.64 and a frame of 1/64 s the board travels 0.01, so the press comes once the
    // distance is 0.015 or less. A line already past the blade has a negative distance and also
    // passes.
    if (distance > 1.5f * travel) return;
    _finger = pointer.screenSize() * kPressAt;
    pointer.PushPress(_finger);
    _down = true;
    _held = 0;
    _sawnBoard = Ref<const PfObjectAssembly>(board);
    (void)camera;
}

void SawStrategy::Release(Pointer& pointer) {
    _Lift(pointer);
    _job.reset();
    _sawnBoard.reset();
}

void SawStrategy::_Lift(Pointer& pointer) {
    if (_down) pointer.PushRelease(_finger);
    _down = false;
    _held = 0;
}

}  // namespace wb
