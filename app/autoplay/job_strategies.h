#pragma once

namespace wb {

class JobBase;
class JobStrategy;
class LevelMap;

// The strategy that plays `job`, or nullptr when no strategy knows its kind.
// The strategies live as long as the program and are shared: release the
// one in use before turning to another job.
JobStrategy* StrategyFor(const JobBase& job);

// The job being played: started and not yet reported, in the level's current
// stage; nullptr between jobs.
JobBase* PlayableJob(const LevelMap& level);

}  // namespace wb
