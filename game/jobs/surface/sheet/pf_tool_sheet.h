#pragma once

#include <functional>

#include "engine/core/ref.h"
#include "game/jobs/framework/pf_tool_base.h"

namespace wb {

class InputHandlerMoveByDirection;

// The roller of the sheet job: it rides along the drag line with the drag
// progress, just behind the point the sheet has reached, and tells the job
// each progress value.
class PfToolSheet final : public PfToolBase {
    WB_COMPONENT(PfToolSheet)

public:
    // Told each drag progress, 0 to 1; set by the sheet job.
    std::function<void(float)> OnSheetApplied;

    // At the start of the line, in the same frame.
    Sequence MoveToInitialPosition() override;

    // The handler's start and end in the world; zero without a handler.
    vec3 GetMoveDirectionFrom() const;
    vec3 GetMoveDirectionTo() const;
    InputHandlerMoveByDirection* DirectionHandler() const { return _inputHandlerMoveByDirection.get(); }

    // How far the roller trails the sheet's edge along the drag.
    static constexpr float kTrail = 0.03f;

protected:
    void _MyAwake() override;

private:
    void _OnInputMoving(float percentage);
    void _SetToolPosition(float percentage);

    Ref<InputHandlerMoveByDirection> _inputHandlerMoveByDirection;
};

}  // namespace wb
