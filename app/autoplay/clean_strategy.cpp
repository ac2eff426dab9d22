/*
 * Plays a clean job by giving SurfaceSweep, on each step, the screen outline of the pieces, the
 * brush size on screen and the tool's present touch point. While the job cannot be worked on, the
 * finger is lifted but the sweep keeps its state; a new job or Release resets it.
 */
#include "app/autoplay/clean_strategy.h"

#include "engine/camera/camera.h"
#include "engine/input/pointer.h"
#include "engine/paint/paint_sphere.h"
#include "game/jobs/surface/clean/job_clean.h"
#include "game/jobs/surface/clean/pf_tool_cleaner.h"
#include "game/jobs/surface/clean/pf_tool_grinder.h"
#include "game/jobs/surface/paint/my_paint_from_code.h"

namespace wb {

bool CleanStrategy::Handles(const JobBase& job) const {
    return dynamic_cast<const JobClean*>(&job) != nullptr;
}

void CleanStrategy::Step(const JobBase& job, const Camera& camera, Pointer& pointer) {
    if (_job.get() != &job) {
        Release(pointer);
        _job = Ref<const JobBase>(&job);
    }
    const auto* clean = dynamic_cast<const JobClean*>(&job);
    const PfToolBase* tool = job.Tool();
    const MyPaintFromCode* painter = nullptr;
    // Any tool other than a cleaner or grinder leaves the painter null, and the default radius
    // below applies.
    if (const auto* cleaner = dynamic_cast<const PfToolCleaner*>(tool)) painter = cleaner->Painter();
    if (const auto* grinder = dynamic_cast<const PfToolGrinder*>(tool)) painter = grinder->Painter();
    if (!clean || !job.JobStarted() || clean->IsCleaned() || !tool || !tool->GetToolUsable()) {
        _sweep.Lift(pointer);
        return;
    }
    std::vector<const GameObject*> pieces;
    for (const Ref<PaintableTexture>& counter : clean->ChannelCounters())
        if (counter) pieces.push_back(&counter->gameObject());
    vec2 min, max;
    // The empty test comes first, and pieces.front() below depends on it.
    if (pieces.empty() || !SurfaceSweep::ScreenOutline(pieces, camera, pointer.screenSize(), min, max)) {
        _sweep.Lift(pointer);
        return;
    }
    // The radius is converted at the first piece's position and used for the whole outline;
    // without a paint sphere 0.1 is taken.
    const wb::PaintSphere* sphere = painter ? painter->PaintSphere() : nullptr;
    const float radius = SurfaceSweep::ScreenLength(camera, pieces.front()->transform().position(),
                                                    sphere ? sphere->Brush().radius : 0.1f);
    _sweep.Step(min, max, radius, 1.2f * radius, tool->GetTouchSimulatedPosition(vec2(0.0f)), pointer);
}

void CleanStrategy::Release(Pointer& pointer) {
    _sweep.Lift(pointer);
    _sweep.Reset();
    _job.reset();
}

}  // namespace wb
