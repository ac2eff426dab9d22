#pragma once

namespace wb {

class LevelMap;
class StageBase;

// What the play-scene controller hears from the level it plays: the level
// won (after its celebration) or a stage lost. The controller component
// implements it; the level map finds it on the scene object named
// "Controller" when none was set.
class LevelOutcomeListener {
public:
    virtual void ProcessSuccess(LevelMap& level) = 0;
    virtual void ProcessFail(StageBase& stage) = 0;

protected:
    ~LevelOutcomeListener() = default;
};

}  // namespace wb
