#pragma once

#include <functional>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/path/path_component.h"
#include "game/jobs/framework/input_handler_move_by_path.h"
#include "game/jobs/framework/pf_tool_base.h"

namespace wb {

// The sewing tool: it rides the seam's path at the path handler's progress,
// facing back along the path, and reports the progress as it grows. A tool
// whose handler is not a path handler never reports.
class PfToolSew final : public PfToolBase {
    WB_COMPONENT(PfToolSew)

    // Turns to the path's current point and slides there over 0.3 s.
    Sequence MoveToInitialPosition() override;

    // The handler's path, or nullptr.
    PathComponent* GetSewPath() const;
    InputHandlerMoveByPath* PathHandler() const { return inputHandlerMoveByPath.get(); }

    std::function<void(float)> OnSewed;
    Ref<InputHandlerMoveByPath> inputHandlerMoveByPath;

protected:
    void _MyAwake() override;
    void _MyStart() override;

private:
    void _OnInputMoving();
    void _UpdatePosition();
    void _FaceBackAlongPath();
};

}  // namespace wb
