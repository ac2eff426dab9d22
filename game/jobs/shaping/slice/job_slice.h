#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/ref.h"
#include "game/geometry/shatter_geometry.h"
#include "game/jobs/framework/job_base.h"

namespace wb {

class MyShatterTool;
class PfToolSlice;

// Draw a knife across the objects under a slicing root. When the drag is
// complete every direct child of the root that carries a MyShatterTool is
// cut by the knife's plane in the same frame; of each one cut into exactly
// two pieces the smaller (or, by setting, the bigger) is knocked away and
// removed 2 s later. The job always scores 1.
//
// Without a root or with a tool that is not exactly a knife the job is
// unwired: it gets no progress and never completes.
class JobSlice final : public JobBase {
    WB_COMPONENT(JobSlice)

public:
    enum class SlicingTargetDestroyType : std::int32_t { DestroySmall = 0, DestroyBig = 1 };

    void Fields(FieldVisitor& v) override;

    Sequence CoroutineAfterPrepareJob() override;
    // A drag from the knife's start to its end.
    void ShowCallToActionTutorial(bool bStartUpCTA) override;

    Transform* RootSlicingTarget() const { return _rootSlicingTarget.get(); }
    SlicingTargetDestroyType SliceDestroy() const { return _sliceDestroy; }
    const vec3& ClonedPieceAddForce() const { return _clonedPieceAddForce; }
    PfToolSlice* ToolSlice() const { return _toolSlice.get(); }
    // The pieces knocked away by the cut, while they last.
    const std::vector<Ref<GameObject>>& RemovedPieces() const { return _removedPieces; }

    // Seconds a knocked-away piece stays before it is destroyed.
    static constexpr float kRemovedPieceLifetime = 2.0f;

protected:
    void _MyAwake() override;

private:
    void _OnSlicing(float percentage);
    // The MyShatterTool of each direct child of the root, in child order.
    std::vector<Ref<MyShatterTool>> _FindAllSliceTarget() const;
    // The size of the local bounds of the object's mesh; zero without one.
    static vec3 _SizeOfSlice(const GameObject& slice);
    void _SliceTargets(std::span<const ShatterPlane> planes);
    void _RemovePiece(GameObject& piece);
    // Mesh colliders off; the box of the mesh unless a primitive is left.
    static void _GiveConvexCollider(GameObject& piece);

    Ref<Transform> _rootSlicingTarget;
    SlicingTargetDestroyType _sliceDestroy = SlicingTargetDestroyType::DestroySmall;
    vec3 _clonedPieceAddForce{0.0f, 100.0f, 0.0f};
    Ref<PfToolSlice> _toolSlice;
    std::vector<Ref<GameObject>> _removedPieces;
};

constexpr auto EnumEntries(JobSlice::SlicingTargetDestroyType) {
    return std::array{EnumEntry{"DestroySmall", 0}, EnumEntry{"DestroyBig", 1}};
}

}  // namespace wb
