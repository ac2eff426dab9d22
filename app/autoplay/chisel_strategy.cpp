/*
 * Plays a chisel job as a state machine that moves one finger by at most 20 pixels a step. Idle
 * asks FreshPosition for the best place on the start line, Slide drags the chisel there and lifts,
 * and Idle then finds it close enough and passes on to Cut, which swipes until the tool leaves its
 * chiselling mode. A new job, an unusable tool or Release lifts the finger and returns to Idle.
 * _down and _finger must match the last queued event, because _Lift releases at that point.
 */
#include "app/autoplay/chisel_strategy.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/jobs/shaping/chisel/job_chisel.h"
#include "game/jobs/shaping/chisel/pf_tool_chisel.h"

namespace wb {
namespace {

constexpr float kChiselStepPixels = 20.0f;
// After more steps than this in Cut without the tool starting to chisel, the position is chosen
// again.
constexpr int kChiselFramesWithoutCut = 24;

}  // namespace

bool ChiselStrategy::Handles(const JobBase& job) const {
    return dynamic_cast<const JobChisel*>(&job) != nullptr;
}

float ChiselStrategy::FreshPosition(const PfToolChisel& chisel) {
    PhysicsWorld* physics = chisel.world().GetService<PhysicsWorld>();
    const Transform* p1 = chisel.PlanePoint1();
    const Transform* p2 = chisel.PlanePoint2();
    if (!physics || !p1 || !p2) return -1;
    const std::vector<DeformoRuntimeBend*> pieces = chisel.RemainedTargets();
    vec3 from, to, cutFrom, cutTo;
    chisel.GetToolMoveRange(from, to, cutFrom, cutTo);
    const vec3 here = chisel.transform().position();
    const vec3 up = chisel.transform().up();
    const vec3 forward = chisel.transform().forward();
    float best = -1;
    float bestDistance = 0;
    int bestHits = 0;
    // Tries 41 positions, 0.025 apart, with both ends of the range included.
    for (int step = 0; step <= 40; ++step) {
        const float f = static_cast<float>(step) / 40.0f;
        // Where the planes would stand with the chisel at f.
        const vec3 shift = glm::mix(from, to, f) - here;
        // The rays cover the line between the plane points from 10 to 90 percent, shifted as if
        // the chisel stood at f. The chisel itself is not moved.
        const vec3 a = glm::mix(p1->position(), p2->position(), 0.1f) + shift;
        const vec3 z = glm::mix(p1->position(), p2->position(), 0.9f) + shift;
        int hits = 0;
        for (int i = 0; i < 10; ++i) {
            RaycastHit hit;
            const vec3 s = glm::mix(a, z, static_cast<float>(i) / 9.0f) + up + forward;
            if (!physics->Raycast(Ray{s, -up}, hit) || !hit.collider) continue;
            // Only pieces on the chisel's remaining list count; a ray that hits another object
            // adds nothing.
            for (const DeformoRuntimeBend* piece : pieces)
                if (&piece->gameObject() == &hit.collider->gameObject()) ++hits;
        }
        // The most fresh material under the line, then the shortest slide.
        const float distance = std::abs(f - chisel.CurrentStartLineFactor());
        // With 7 hits at both 0.2 and 0.6 and the chisel at 0.5, 0.6 wins by its distance of 0.1
        // against 0.3. A position with 8 hits would beat both.
        if (hits > 0 && (hits > bestHits || (hits == bestHits && distance < bestDistance))) {
            best = f;
            bestDistance = distance;
            bestHits = hits;
        }
    }
    return best;
}

void ChiselStrategy::Step(const JobBase& job, const Camera& camera, Pointer& pointer) {
    if (_job.get() != &job) {
        _Lift(pointer);
        _phase = Phase::Idle;
        _job = Ref<const JobBase>(&job);
    }
    const auto* chiselJob = dynamic_cast<const JobChisel*>(&job);
    const PfToolChisel* chisel = chiselJob ? chiselJob->Chisel() : nullptr;
    const InputHandlerMoveByDirection* handler = chisel ? chisel->DirectionHandler() : nullptr;
    if (!handler || !job.JobStarted() || !chisel->GetToolUsable() ||
        !chisel->gameObject().activeInHierarchy()) {
        _Lift(pointer);
        _phase = Phase::Idle;
        return;
    }
    const vec2 screen = pointer.screenSize();
    const bool horizontal = chisel->InputDragMode() == PfToolChisel::DragMode::DragHorizontal;
    // Presses start behind the screen's middle against the cut, so a push
    // has most of the screen ahead of it and a slide along either axis fits.
    vec2 direction(0.0f, 1.0f);
    // Without a direction on screen, assume the cut runs across the slide axis.
    if (!handler->DirectionOnScreen(direction)) direction = horizontal ? vec2(0, 1) : vec2(1, 0);
    // On a 1000 by 2000 screen with direction (0, 1) this is (500, 400), which leaves 1600 pixels
    // ahead of the push.
    const vec2 start = screen * 0.5f - direction * screen * 0.3f;
    ++_frames;
    switch (_phase) {
        case Phase::Idle: {
            // The tool is already chiselling, so no slide is made. _cutStarted is set at once, so
            // that leaving this mode counts as the end of the cut.
            if (chisel->MoveMode() == PfToolChisel::ChiselMoveMode::MoveForChisel) {
                _phase = Phase::Cut;
                _cutStarted = true;
                _frames = 0;
                return;
            }
            const float goal = FreshPosition(*chisel);
            if (goal < 0) return;
            // Turns a share of the start line into a drag length: from 0.5 to 0.75 with a
            // MaxDragDistance of 800 is 200 pixels.
            const float delta = (goal - chisel->BaseStartLine()) * chisel->MaxDragDistance();
            _frames = 0;
            _cutStarted = false;
            // Without this tolerance a tiny remainder could send Idle and Slide round and round.
            if (std::abs(goal - chisel->BaseStartLine()) < 0.005f) {
                _phase = Phase::Cut;
                return;
            }
            // One drag covers at most 0.4 of the screen. Slide ends in Idle, which measures again,
            // so a longer way takes several drags.
            const float limit = (horizontal ? screen.x : screen.y) * 0.4f;
            const float move = std::clamp(delta, -limit, limit);
            _finger = start;
            _goal = start + (horizontal ? vec2(move, 0) : vec2(0, move));
            pointer.PushPress(_finger);
            _down = true;
            _phase = Phase::Slide;
            return;
        }
        case Phase::Slide: {
            const vec2 way = _goal - _finger;
            const float length = glm::length(way);
            // The last move lands exactly on the goal. This branch also catches a length of zero,
            // which the division below could not take.
            if (length <= kChiselStepPixels) {
                _finger = _goal;
                pointer.PushMove(_finger);
                _Lift(pointer);
                _phase = Phase::Idle;
                return;
            }
            _finger += way / length * kChiselStepPixels;
            pointer.PushMove(_finger);
            return;
        }
        case Phase::Cut: {
            const bool cutting = chisel->MoveMode() == PfToolChisel::ChiselMoveMode::MoveForChisel;
            if (cutting) _cutStarted = true;
            // Both tests are needed: the tool is not chiselling at first either, and only the
            // change back marks the end.
            if (_cutStarted && !cutting) {
                // The slab flew off.
                _Lift(pointer);
                _phase = Phase::Idle;
                return;
            }
            if (!_cutStarted && _frames > kChiselFramesWithoutCut) {
                _Lift(pointer);
                _phase = Phase::Idle;
                return;
            }
            if (!handler->DirectionOnScreen(direction)) return;
            if (!_down) {
                _finger = start;
                pointer.PushPress(_finger);
                _down = true;
                return;
            }
            const vec2 next = _finger + direction * kChiselStepPixels;
            // At the screen's edge the finger lifts but the phase stays Cut, so the next step
            // presses at the start again and the swipe goes on.
            if (next.x < 1 || next.y < 1 || next.x > screen.x - 1 || next.y > screen.y - 1) {
                _Lift(pointer);
                return;
            }
            _finger = next;
            pointer.PushMove(_finger);
            return;
        }
    }
}

// Queues a release only for a finger that is down, so it can be called from any state.
void ChiselStrategy::_Lift(Pointer& pointer) {
    if (_down) pointer.PushRelease(_finger);
    _down = false;
}

// Forgetting the job makes the next Step begin afresh, even with the same one.
void ChiselStrategy::Release(Pointer& pointer) {
    _Lift(pointer);
    _phase = Phase::Idle;
    _job.reset();
}

}  // namespace wb
