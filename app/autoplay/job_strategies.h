#pragma once

namespace wb {

class JobBase;
class JobStrategy;

// The strategy that plays `job`, or nullptr when no strategy knows its kind.
// The strategies live as long as the program and are shared: release the
// one in use before turning to another job.
JobStrategy* StrategyFor(const JobBase& job);

}  // namespace wb
