/*
 * Plays a paint job in two stages: sweep the tool over the screen outline of the pieces, then tap
 * the finish button. _swept marks the change from one to the other, and _waitFrames spaces out the
 * steps after it. Each call to Step does one small piece of work and returns, so the stages spread
 * over many frames.
 */
#include "app/autoplay/paint_strategy.h"

#include "engine/camera/camera.h"
#include "engine/input/pointer.h"
#include "engine/paint/paint_sphere.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/jobs/surface/paint/job_paint.h"
#include "game/jobs/surface/paint/my_paint_from_code.h"
#include "game/jobs/surface/paint/pf_tool_paint.h"
#include "game/ui/pf_ui_button_finish.h"

namespace wb {

bool PaintStrategy::Handles(const JobBase& job) const {
    return dynamic_cast<const JobPaint*>(&job) != nullptr;
}

void PaintStrategy::Step(const JobBase& job, const Camera& camera, Pointer& pointer) {
    if (_job.get() != &job) {
        Release(pointer);
        _job = Ref<const JobBase>(&job);
    }
    const auto* paint = dynamic_cast<const JobPaint*>(&job);
    const PfToolPaint* can = paint ? paint->ToolPaint() : nullptr;
    if (!paint || !job.JobStarted()) {
        _sweep.Lift(pointer);
        return;
    }
    // Runs every frame until the sweep reports that it is complete. Without an outline there is
    // nothing to sweep, and the job goes straight on to the finish button.
    if (!_swept && can && can->gameObject().activeInHierarchy()) {
        std::vector<const GameObject*> pieces;
        if (const PfFurnitureBase* target = job.TargetFurniture()) pieces.push_back(&target->gameObject());
        if (const GameObject* piece = paint->PaintObject()) pieces.push_back(piece);
        vec2 min, max;
        if (SurfaceSweep::ScreenOutline(pieces, camera, pointer.screenSize(), min, max)) {
            const MyPaintFromCode* painter = can->Painter();
            const wb::PaintSphere* sphere = painter ? painter->PaintSphere() : nullptr;
            // The brush radius is a world length, so it is turned into a screen length at the
            // midpoint between the first and last piece; with a single piece that is its own
            // position. 0.05 stands in when there is no paint sphere.
            const float radius = SurfaceSweep::ScreenLength(
                camera,
                0.5f * (pieces.front()->transform().position() + pieces.back()->transform().position()),
                sphere ? sphere->Brush().radius : 0.05f);
            const vec2 offset = can->GetTouchSimulatedPosition(vec2(0.0f));
            _swept = _sweep.Step(min, max, radius, 1.4f * radius, offset, pointer);
            return;
        }
        _swept = true;
    }
    // Done painting: lift, then tap the finish button once it can be pressed.
    if (_sweep.fingerDown()) {
        _sweep.Lift(pointer);
        // Two frames pass without events, and the tap can come in the third frame after the lift.
        _waitFrames = 2;
        return;
    }
    if (_waitFrames > 0) {
        --_waitFrames;
        return;
    }
    const PfUIButtonFinish* finish = paint->ButtonFinish();
    const Button* button = finish ? finish->button() : nullptr;
    const RectTransform* rect = button ? button->gameObject().GetComponent<RectTransform>() : nullptr;
    if (!rect || !button->IsInteractable() || !button->gameObject().activeInHierarchy()) return;
    const vec2 centre = rect->screenRect().center();
    pointer.PushPress(centre);
    pointer.PushRelease(centre);
    // If the job is still being played after 30 idle frames, the button is tapped again.
    _waitFrames = 30;
}

// Step also calls this when the job changes, so that a new job starts with a fresh sweep.
void PaintStrategy::Release(Pointer& pointer) {
    _sweep.Lift(pointer);
    _sweep.Reset();
    _job.reset();
    _swept = false;
    _waitFrames = 0;
}

}  // namespace wb
