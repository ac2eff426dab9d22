#pragma once

#include <functional>

#include "engine/core/ref.h"
#include "game/jobs/framework/pf_tool_base.h"

namespace wb {

class InputHandlerMoveByDirection;

// The drag handle of the bend job: passes its direction handler's progress
// on. Without a handler that is exactly a direction handler nothing reaches
// the job.
class PfToolBendableObject final : public PfToolBase {
    WB_COMPONENT(PfToolBendableObject)

public:
    // Told each drag progress, 0 to 1; set by the bend job.
    std::function<void(float)> OnBendApplying;

    // The handler's start and end in the world; zero without a handler.
    vec3 BendFrom() const;
    vec3 BendTo() const;
    InputHandlerMoveByDirection* DirectionHandler() const { return _inputHandlerMoveByDirection.get(); }

protected:
    void _MyAwake() override;

private:
    void _OnInputMoving(float val);

    Ref<InputHandlerMoveByDirection> _inputHandlerMoveByDirection;
};

}  // namespace wb
