#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "game/jobs/surface/glue/pf_glue.h"
#include "game/jobs/surface/pf_tool_on_surface.h"
#include "game/ui/effect_highlight.h"
#include "game/ui/pf_ui_progress_complete.h"

namespace wb {

class GameObject;

// The glue bottle for spreading: it follows the finger over the piece like
// the spray can and lays one blob of glue in every frame its ray meets one
// of the glue targets; the targets pulse while the finger is down and a bar
// shows the share of the blobs needed.
class PfToolGlue final : public PfToolOnSurface {
    WB_COMPONENT(PfToolGlue)

    void Fields(FieldVisitor& v) override;

    void Cleanup() override { PfToolBase::Cleanup(); }

    // (target object, hit point, completion 0..1, blob count), set by the job.
    std::function<void(GameObject*, const vec3&, float, std::int32_t)> OnGlueApplied;

    std::int32_t NeededGlueCount() const { return _neededGlueCount; }
    void SetNeededGlueCount(std::int32_t count) { _neededGlueCount = count; }
    float CurrentCompletePercentage() const { return _currentCompletePercentage; }
    const std::vector<Ref<Transform>>& GlueTargets() const { return _glueTargets; }
    const std::vector<Ref<PfGlue>>& AllGlues() const { return _allGlues; }
    PfUIProgressComplete* UIProgressComplete() const { return _uiProgressComplete.get(); }
    bool IsWired() const { return InputHandlerOnCollider() != nullptr; }

protected:
    void _MyAwake() override;

private:
    bool _IsGlueTarget(const Transform* target) const;
    void _ShowHighlightEffect(bool bShow);
    void _OnCollisionHit(InputHandlerMoveOnCollider& handler, const vec3& hitPoint,
                         const vec3& normal) override;
    void _OnMouseButtonDown() override;
    void _OnMouseDrag() override;
    void _OnMouseButtonUp() override;

    std::vector<Ref<Transform>> _glueTargets;
    float _relativeGlueScale = 1;
    std::int32_t _neededGlueCount = 1;
    float _currentCompletePercentage = 0;
    std::vector<Ref<PfGlue>> _allGlues;
    std::vector<Ref<EffectHighlightBase>> _effectTarget;
    Ref<PfUIProgressComplete> _uiProgressComplete;
};

// The share of the needed count laid, in 0..1; a need of 0 or less is met by
// the first blob.
float GlueCompletion(std::size_t count, std::int32_t needed);

}  // namespace wb
