/*
 * Chooses what the autoplay bot works on and how: PlayableJob finds the running job in a level,
 * and StrategyFor finds the strategy object that can play it. Both answer nullptr when there is
 * nothing suitable, so callers must test the result.
 */
#include "app/autoplay/job_strategies.h"

#include <array>

#include "app/autoplay/bend_strategy.h"
#include "app/autoplay/chisel_strategy.h"
#include "app/autoplay/clean_strategy.h"
#include "app/autoplay/drag_strategy.h"
#include "app/autoplay/glue_strategy.h"
#include "app/autoplay/grab_strategy.h"
#include "app/autoplay/hammer_strategy.h"
#include "app/autoplay/install_strategy.h"
#include "app/autoplay/needle_strategy.h"
#include "app/autoplay/paint_strategy.h"
#include "app/autoplay/saw_strategy.h"
#include "app/autoplay/screwdriver_strategy.h"
#include "app/autoplay/sew_strategy.h"
#include "app/autoplay/sheet_strategy.h"
#include "app/autoplay/slice_strategy.h"
#include "app/autoplay/woodturning_strategy.h"
#include "game/flow/level_map.h"
#include "game/flow/stage_base.h"
#include "game/jobs/framework/job_base.h"

namespace wb {

// Asks the strategies in array order and returns the first that accepts the job, so order matters
// if two ever accept the same one. The objects are function statics, created on the first call,
// and keep their state between calls.
JobStrategy* StrategyFor(const JobBase& job) {
    // One of each kind; a new job kind adds its strategy here.
    static HammerStrategy hammer;
    static DragStrategy drag;
    static SliceStrategy slice;
    static SheetStrategy sheet;
    static BendStrategy bend;
    static ScrewDriverStrategy screwDriver;
    static InstallStrategy install;
    static GrabStrategy grab;
    static PaintStrategy paint;
    static CleanStrategy clean;
    static GlueStrategy glue;
    static GlueDropStrategy glueDrop;
    static WoodturningStrategy woodturning;
    static SawStrategy saw;
    static SewStrategy sew;
    static NeedleStrategy needle;
    static ChiselStrategy chisel;
    // The size must match the list: a larger number would leave null entries at the end, which the
    // loop below would call through.
    static const std::array<JobStrategy*, 17> strategies{
        &hammer, &drag, &slice,    &sheet,       &bend, &screwDriver, &install, &grab,  &paint,
        &clean,  &glue, &glueDrop, &woodturning, &saw,  &sew,         &needle,  &chisel};
    for (JobStrategy* strategy : strategies)
        if (strategy->Handles(job)) return strategy;
    return nullptr;
}

JobBase* PlayableJob(const LevelMap& level) {
    const auto& stages = level.Stages();
    const auto s = static_cast<std::size_t>(level.CurrentStageIndex());
    // The signed index is tested as well as the converted one; an index of -1 means no stage and
    // gives nullptr.
    if (level.CurrentStageIndex() < 0 || s >= stages.size() || !stages[s]) return nullptr;
    const StageBase& stage = *stages[s];
    const auto j = static_cast<std::size_t>(stage.CurrentJob());
    if (stage.CurrentJob() < 0 || j >= stage.JobList().size()) return nullptr;
    JobBase* job = stage.JobList()[j].get();
    // A job that has started but is already finished for its stage is not offered again.
    return job && job->JobStarted() && !stage.IsJobFinished(job) ? job : nullptr;
}

}  // namespace wb
