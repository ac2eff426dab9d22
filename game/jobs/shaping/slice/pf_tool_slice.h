#pragma once

#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "game/geometry/shatter_geometry.h"
#include "game/jobs/framework/pf_tool_base.h"

namespace wb {

class InputHandlerMoveByDirection;

// The knife: it travels from its handler's start marker to its end marker
// with the drag progress, facing back against the cut, and cuts along the
// plane through the two markers and a third point of the template.
//
// Without the plane point or a handler that is exactly a direction handler
// it reports no progress.
class PfToolSlice final : public PfToolBase {
    WB_COMPONENT(PfToolSlice)

public:
    void Fields(FieldVisitor& v) override;

    // Told the drag progress, 0 to 1; set by the slice job.
    std::function<void(float)> OnSlicing;

    // Turns the knife at the start and slides it there over 0.3 s.
    Sequence MoveToInitialPosition() override;

    // The handler's start and end in the world; zero without a handler.
    vec3 GetSliceFrom() const;
    vec3 GetSliceTo() const;
    // The plane through the plane point and the two ends; none when there is
    // no plane point or the three points lie on one line.
    std::vector<ShatterPlane> GetSlicingPlane() const;

    Transform* PointForMakePlane() const { return _pointForMakePlane.get(); }
    InputHandlerMoveByDirection* DirectionHandler() const { return _inputHandlerMoveByDirection.get(); }

    static constexpr float kSlideInDuration = 0.3f;

protected:
    void _MyAwake() override;
    void _MyStart() override { _UpdatePosition(); }

private:
    void _OnInputMoving(float percentage);
    // At the progress's point of the cut, facing back along it.
    void _UpdatePosition();
    void _FaceAgainstCut();

    Ref<Transform> _pointForMakePlane;
    Ref<InputHandlerMoveByDirection> _inputHandlerMoveByDirection;
};

}  // namespace wb
