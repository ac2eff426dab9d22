#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "game/jobs/framework/pf_tool_base.h"
#include "game/jobs/surface/glue/pf_glue.h"
#include "game/jobs/surface/paint/surface_tool_motion.h"
#include "game/ui/effect_highlight.h"
#include "game/ui/pf_ui_progress_complete.h"

namespace wb {

class GameObject;
class InputHandlerMoveOnCollider;

// The glue bottle for spreading: it follows the finger over the piece like
// the spray can and lays one blob of glue in every frame its ray meets one
// of the glue targets; the targets pulse while the finger is down and a bar
// shows the share of the blobs needed.
class PfToolGlue final : public PfToolBase {
    WB_COMPONENT(PfToolGlue)

    void Fields(FieldVisitor& v) override;

    Sequence MoveToInitialPosition() override;
    void Cleanup() override { PfToolBase::Cleanup(); }

    // (target object, hit point, completion 0..1, blob count), set by the job.
    std::function<void(GameObject*, const vec3&, float, std::int32_t)> OnGlueApplied;

    std::int32_t NeededGlueCount() const { return _neededGlueCount; }
    void SetNeededGlueCount(std::int32_t count) { _neededGlueCount = count; }
    float CurrentCompletePercentage() const { return _currentCompletePercentage; }
    const std::vector<Ref<Transform>>& GlueTargets() const { return _glueTargets; }
    const std::vector<Ref<PfGlue>>& AllGlues() const { return _allGlues; }
    PfUIProgressComplete* UIProgressComplete() const { return _uiProgressComplete.get(); }
    InputHandlerMoveOnCollider* InputHandlerOnCollider() const { return _inputHandlerOnCollider.get(); }
    bool IsWired() const { return static_cast<bool>(_inputHandlerOnCollider); }

protected:
    void _MyAwake() override;

private:
    bool _IsGlueTarget(const Transform* target) const;
    void _ShowHighlightEffect(bool bShow);
    void _OnUpdatePosition(InputHandlerMoveOnCollider& handler);
    void _OnCollisionHit(InputHandlerMoveOnCollider& handler, const vec3& hitPoint, const vec3& normal);
    void _OnMouseButtonDown();
    void _OnMouseDrag();
    void _OnMouseButtonUp();

    std::vector<Ref<Transform>> _glueTargets;
    float _relativeGlueScale = 1;
    std::int32_t _neededGlueCount = 1;
    float _currentCompletePercentage = 0;
    Ref<InputHandlerMoveOnCollider> _inputHandlerOnCollider;
    std::vector<Ref<PfGlue>> _allGlues;
    std::vector<Ref<EffectHighlightBase>> _effectTarget;
    SurfaceToolMotion _motion;
    Ref<PfUIProgressComplete> _uiProgressComplete;
};

// The share of the needed count laid, in 0..1; a need of 0 or less is met by
// the first blob.
float GlueCompletion(std::size_t count, std::int32_t needed);

}  // namespace wb
