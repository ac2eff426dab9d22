#include "app/autoplay/job_strategies.h"

#include <array>

#include "app/autoplay/hammer_strategy.h"

namespace wb {

JobStrategy* StrategyFor(const JobBase& job) {
    // One of each kind; a new job kind adds its strategy here.
    static HammerStrategy hammer;
    static const std::array<JobStrategy*, 1> strategies{&hammer};
    for (JobStrategy* strategy : strategies)
        if (strategy->Handles(job)) return strategy;
    return nullptr;
}

}  // namespace wb
