#include "app/autoplay/job_strategies.h"

#include <array>

#include "app/autoplay/chisel_strategy.h"
#include "app/autoplay/drag_strategy.h"
#include "app/autoplay/hammer_strategy.h"
#include "app/autoplay/needle_strategy.h"
#include "app/autoplay/sew_strategy.h"
#include "game/flow/level_map.h"
#include "game/flow/stage_base.h"
#include "game/jobs/framework/job_base.h"

namespace wb {

JobStrategy* StrategyFor(const JobBase& job) {
    // One of each kind; a new job kind adds its strategy here.
    static HammerStrategy hammer;
    static DragStrategy drag;
    static SewStrategy sew;
    static NeedleStrategy needle;
    static ChiselStrategy chisel;
    static const std::array<JobStrategy*, 5> strategies{&hammer, &drag, &sew, &needle, &chisel};
    for (JobStrategy* strategy : strategies)
        if (strategy->Handles(job)) return strategy;
    return nullptr;
}

JobBase* PlayableJob(const LevelMap& level) {
    const auto& stages = level.Stages();
    const auto s = static_cast<std::size_t>(level.CurrentStageIndex());
    if (level.CurrentStageIndex() < 0 || s >= stages.size() || !stages[s]) return nullptr;
    const StageBase& stage = *stages[s];
    const auto j = static_cast<std::size_t>(stage.CurrentJob());
    if (stage.CurrentJob() < 0 || j >= stage.JobList().size()) return nullptr;
    JobBase* job = stage.JobList()[j].get();
    return job && job->JobStarted() && !stage.IsJobFinished(job) ? job : nullptr;
}

}  // namespace wb
