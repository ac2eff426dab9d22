#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/render/particle_system.h"
#include "game/geometry/shatter_geometry.h"
#include "game/jobs/framework/input_handler_move_by_direction.h"
#include "game/jobs/framework/pf_tool_base.h"
#include "game/jobs/surface/deformo_runtime_bend.h"

namespace wb {

struct EnumEntry;

// The chisel: a drag slides it along its start line; a drag along its
// cutting direction splits a slab off the block between two planes, curls
// the slab with its bend as the push advances and throws it off at the end.
// Only fresh material under the chisel's line can be cut.
//
// A template without block, plane points, start line or direction handler
// gives a chisel without input callbacks.
class PfToolChisel final : public PfToolBase {
    WB_COMPONENT(PfToolChisel)

public:
    enum class DragMode : std::int32_t { DragHorizontal = 0, DragVertical = 1 };
    enum class ChiselMoveMode : std::int32_t { MoveOnStartLine = 0, MoveForChisel = 1 };

    void Fields(FieldVisitor& v) override;
    Sequence MoveToInitialPosition() override;
    void Cleanup() override;

    void GetToolMoveRange(vec3& startlineFrom, vec3& startlineTo, vec3& chiselingDirectionFrom,
                          vec3& chiselingDirectionTo) const;
    ChiselMoveMode MoveMode() const { return _moveMode; }
    float CurrentStartLineFactor() const { return _currentStartLineFactor; }
    float BaseStartLine() const { return _baseStartLine; }
    float TargetPiecePercentage() const { return _targetPiecePercentage; }
    float MaxDragDistance() const { return _maxDragDistance; }
    InputHandlerMoveByDirection* DirectionHandler() const { return _inputHandlerMoveByDirection.get(); }
    DeformoRuntimeBend* CurrentChiselObject() const { return _currentChiselObject.get(); }
    std::size_t RemainedCount() const { return _remainedTarget.size(); }
    bool IsWired() const { return _wired; }
    DragMode InputDragMode() const { return _inputDragMode; }
    Transform* PlanePoint1() const { return _splitingPlanePoint1.get(); }
    Transform* PlanePoint2() const { return _splitingPlanePoint2.get(); }
    // The block's pieces still in place.
    std::vector<DeformoRuntimeBend*> RemainedTargets() const;
    // The ten-ray test: whether the chisel's line at its present place
    // crosses the target.
    bool CanChisel(const DeformoRuntimeBend& target) const;

    std::function<void(float, float)> OnPeeling;

protected:
    void _MyAwake() override;
    void _MyUpdate() override;

private:
    void _UpdatePosition(float dt);
    static vec3 _CalculateTargetSize(const DeformoRuntimeBend& target);
    bool _IsInputSimilarToChiselDirection(vec2 posDragStart, vec2 posDragEnd) const;
    float _CalculateNewBaseStartLinePosition(vec2 posDragStart, vec2 posDragEnd) const;
    void _OnMouseButtonDown();
    void _OnMouseDrag();
    void _OnMouseButtonUp();
    void _OnInputMoving(float percentage);
    void _ShowNoShatterObjectEffect();
    DeformoRuntimeBend* _FindChiselObject() const;
    DeformoRuntimeBend* _FindClosestChiselTarget(const std::vector<DeformoRuntimeBend*>& pieces) const;
    std::array<ShatterPlane, 2> _BuildCurrentSlicePlane() const;
    std::vector<DeformoRuntimeBend*> _SplitTarget(DeformoRuntimeBend& target);
    void _ThrowOff(DeformoRuntimeBend& slab);
    vec2 _Pointer() const;

    Ref<DeformoRuntimeBend> _peelingTarget;
    Ref<Transform> _splitingPlanePoint1;
    Ref<Transform> _splitingPlanePoint2;
    Ref<Transform> _toolStartlineFrom;
    Ref<Transform> _toolStartlineTo;
    float _maxDragRatio = 0.5f;
    DragMode _inputDragMode = DragMode::DragHorizontal;
    Ref<ParticleSystem> _effectChisel;
    float _maxDragDistance = 1;
    ChiselMoveMode _moveMode = ChiselMoveMode::MoveOnStartLine;
    Ref<InputHandlerMoveByDirection> _inputHandlerMoveByDirection;
    // In the order pieces were recorded.
    std::vector<std::pair<Ref<DeformoRuntimeBend>, vec3>> _remainedTarget;
    vec3 _originalTargetSize{0.0f};
    vec2 _initialTouch{0.0f};
    vec2 _previousTouch{0.0f};
    float _baseStartLine = 0.5f;
    float _currentStartLineFactor = 0.5f;
    float _currentChiselLineFactor = 0;
    float _targetPiecePercentage = 0;
    bool _touched = false;
    Ref<DeformoRuntimeBend> _currentChiselObject;
    float _dampen = 30;
    bool _effectPending = false;
    bool _wired = false;
};

template <class Entry = EnumEntry>
constexpr auto EnumEntries(PfToolChisel::DragMode) {
    return std::array<Entry, 2>{{{"DragHorizontal", 0}, {"DragVertical", 1}}};
}

}  // namespace wb
