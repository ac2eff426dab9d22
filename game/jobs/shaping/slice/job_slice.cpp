#include "game/jobs/shaping/slice/job_slice.h"

#include <typeinfo>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderable_mesh.h"
#include "game/frame/my_helper.h"
#include "game/geometry/my_shatter_tool.h"
#include "game/jobs/shaping/slice/pf_tool_slice.h"
#include "game/ui/pf_ui_tutorial_call_to_action.h"
#include "game/ui/pool_access.h"

namespace wb {

void JobSlice::Fields(FieldVisitor& v) {
    JobBase::Fields(v);
    v("_rootSlicingTarget", _rootSlicingTarget);
    v("_sliceDestroy", _sliceDestroy);
    v("_clonedPieceAddForce", _clonedPieceAddForce);
}

// Replaces the base version: the furniture being cut stays visible.
void JobSlice::_MyAwake() {
    PfToolBase* tool = Tool();
    if (!_rootSlicingTarget || !tool || typeid(*tool) != typeid(PfToolSlice)) return;
    auto* knife = static_cast<PfToolSlice*>(tool);
    _toolSlice = Ref<PfToolSlice>(knife);
    const Ref<JobSlice> self(this);
    knife->OnSlicing = [self](float percentage) {
        if (self) self->_OnSlicing(percentage);
    };
}

Sequence JobSlice::CoroutineAfterPrepareJob() {
    const Ref<JobSlice> self(this);
    co_await JobBase::CoroutineAfterPrepareJob();
    if (!self) co_return;
    if (PfToolSlice* knife = _toolSlice.get()) co_await knife->MoveToInitialPosition();
}

void JobSlice::_OnSlicing(float percentage) {
    _ResetCallToActionTutorialTime();
    PfToolSlice* knife = _toolSlice.get();
    if (!knife || !(percentage >= 1.0f) || _IsJobCompleted()) return;
    // A knife whose points make no plane cuts nothing; the job still ends,
    // since the drag is all the player can do.
    const std::vector<ShatterPlane> planes = knife->GetSlicingPlane();
    if (!planes.empty()) _SliceTargets(planes);
    SetCompleteAccuracy(1.0f);
    _InvokeOnJobCompleteEvent(true, knife->transform().position(), 0);
}

std::vector<Ref<MyShatterTool>> JobSlice::_FindAllSliceTarget() const {
    std::vector<Ref<MyShatterTool>> targets;
    const Transform* root = _rootSlicingTarget.get();
    if (!root) return targets;
    for (std::size_t i = 0; i < root->childCount(); ++i)
        if (MyShatterTool* target = root->child(i).gameObject().GetComponent<MyShatterTool>())
            targets.emplace_back(target);
    return targets;
}

vec3 JobSlice::_SizeOfSlice(const GameObject& slice) {
    const MeshFilter* filter = slice.GetComponent<MeshFilter>();
    vec3 meshMin, meshMax, meshSize;
    MyHelper::CalculateMeshBounds(filter ? filter->sharedMesh().get() : nullptr, meshMin, meshMax, meshSize);
    return meshSize;
}

void JobSlice::_SliceTargets(std::span<const ShatterPlane> planes) {
    // A snapshot: each split adds its copies under the same root, and the
    // removed piece moves away from it.
    const std::vector<Ref<MyShatterTool>> targets = _FindAllSliceTarget();
    for (const Ref<MyShatterTool>& target : targets) {
        MyShatterTool* tool = target.get();
        if (!tool) continue;
        const std::vector<GameObject*> pieces = tool->Split(planes);
        if (pieces.size() != 2) continue;
        const vec3 sizeA = _SizeOfSlice(*pieces[0]);
        const vec3 sizeB = _SizeOfSlice(*pieces[1]);
        const float a = sizeA.x * sizeA.y * sizeA.z;
        const float b = sizeB.x * sizeB.y * sizeB.z;
        // Equal volumes: piece 1 goes with DestroySmall, piece 0 with DestroyBig.
        GameObject* removed = nullptr;
        if (_sliceDestroy == SlicingTargetDestroyType::DestroyBig)
            removed = a < b ? pieces[1] : pieces[0];
        else
            removed = a < b ? pieces[0] : pieces[1];
        _RemovePiece(*removed);
    }
}

void JobSlice::_RemovePiece(GameObject& piece) {
    const Transform* root = _rootSlicingTarget.get();
    piece.transform().SetParent(root ? root->parent() : nullptr, true);

    _GiveConvexCollider(piece);
    // The piece is a copy of a part that usually has a body already.
    Rigidbody* body = piece.GetComponent<Rigidbody>();
    if (!body) body = &piece.AddComponent<Rigidbody>();
    body->SetKinematic(false);
    body->SetUseGravity(true);
    body->AddForce(_clonedPieceAddForce, ForceMode::Force);

    _removedPieces.emplace_back(&piece);
    world().Destroy(piece, kRemovedPieceLifetime);
}

void JobSlice::_GiveConvexCollider(GameObject& piece) {
    // A moving body needs a convex shape. The hull of a detailed piece costs
    // a frame's hitch to build and to collide (some 150 ms for half of a
    // 5,000-triangle ball), so the piece, gone in two seconds, flies as the
    // box of its mesh instead of its mesh.
    bool convexLeft = false;
    for (Collider* collider : piece.GetComponents<Collider>()) {
        if (dynamic_cast<MeshCollider*>(collider))
            collider->SetEnabled(false);
        else if (collider->enabled())
            convexLeft = true;
    }
    if (convexLeft) return;
    const MeshFilter* filter = piece.GetComponent<MeshFilter>();
    vec3 meshMin, meshMax, meshSize;
    MyHelper::CalculateMeshBounds(filter ? filter->sharedMesh().get() : nullptr, meshMin, meshMax, meshSize);
    BoxCollider& box = piece.AddComponent<BoxCollider>();
    box.SetCenter((meshMin + meshMax) * 0.5f);
    box.SetSize(glm::max(meshSize, vec3(1e-3f)));
}

void JobSlice::ShowCallToActionTutorial(bool bStartUpCTA) {
    const PfToolSlice* knife = _toolSlice.get();
    const Camera* camera = MyHelper::GetCamera(world());
    if (!knife || _IsJobCompleted() || !camera) return;
    ObjectPoolManager* pool = GameObjectPool();
    PfUITutorialCallToAction* hint = pool ? pool->PopupUITutorialCallToAction(nullptr) : nullptr;
    if (!hint) return;
    hint->TouchAndMove(vec2(camera->WorldToScreenPoint(knife->GetSliceFrom())),
                       vec2(camera->WorldToScreenPoint(knife->GetSliceTo())), 1, true);
}

}  // namespace wb
