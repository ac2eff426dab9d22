#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "game/jobs/framework/pf_tool_base.h"
#include "game/jobs/surface/glue/pf_glue.h"
#include "game/ui/pf_ui_progress_complete.h"

namespace wb {

class GameObject;

// The glue dropper: it hovers beside one target point, and while the finger
// is held a drop swells there until it is full after _timeForDropGlue;
// lifting early throws the half-grown drop away.
class PfToolGlueDrop final : public PfToolBase {
    WB_COMPONENT(PfToolGlueDrop)

    void Fields(FieldVisitor& v) override;

    // Slides to _distanceFromTarget beside the target over 0.5 s.
    Sequence MoveToInitialPosition() override;
    void Cleanup() override { PfToolBase::Cleanup(); }

    // (target object, completion = drops / needed, drop count), set by the job.
    std::function<void(GameObject*, float, std::int32_t)> OnGlueDroped;

    Transform* GlueTarget() const { return _glueTarget.get(); }
    float TimeForDropGlue() const { return _timeForDropGlue; }
    std::int32_t NeededGlueCount() const { return _neededGlueCount; }
    const std::vector<Ref<PfGlue>>& AllGlues() const { return _allGlues; }
    PfGlue* CurrentGlue() const { return _currentGlue.get(); }
    PfUIProgressComplete* UIProgressComplete() const { return _uiProgressComplete.get(); }
    bool IsTouched() const { return _touched; }
    bool IsWired() const { return _wired; }

    // Where the dropper hovers for a tool at `from`: the unit direction from
    // the target to it, times the distance; at the target itself, the target.
    static vec3 HoverPoint(const vec3& target, const vec3& from, float distance);

protected:
    void _MyAwake() override;

private:
    void _OnMouseButtonDown();
    void _OnMouseDrag();
    void _OnMouseButtonUp();

    Ref<Transform> _glueTarget;
    float _distanceFromTarget = 0.1f;
    float _relativeGlueScale = 1;
    float _timeForDropGlue = 1;
    std::int32_t _neededGlueCount = 1;
    float _currentCompletePercentage = 0;
    std::vector<Ref<PfGlue>> _allGlues;
    Ref<PfUIProgressComplete> _uiProgressComplete;
    float _elapsed = 0;
    bool _touched = false;
    bool _wired = false;
    Ref<PfGlue> _currentGlue;
};

}  // namespace wb
