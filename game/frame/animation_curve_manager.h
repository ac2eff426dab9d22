#pragma once

#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/core/component.h"
#include "game/frame/game_manager.h"

namespace wb {

// Animation curves chosen by level, set in the host's template (three expected).
class AnimationCurveManager final : public Component, public IGameManager {
    WB_COMPONENT(AnimationCurveManager)

    void Fields(FieldVisitor& v) override { v("_curves", _curves); }

    ManagerStatus status() const override { return _status; }
    void SetStatus(ManagerStatus status) { _status = status; }
    // Every curve repeats back and forth before its first and after its last key.
    void Initialize() override;

    // Curve 0 for virtual level indices up to 5, 1 for 6 to 11, 2 from 12 on;
    // nullptr when the template has fewer curves.
    const AnimationCurve* GetAnimationCurveForLevel(int virtualLevelIndex) const;
    float GetAnimationCurveDurationForLevel(int levelVirtualIndex) const { return 1.2f; }

    const std::vector<AnimationCurve>& curves() const { return _curves; }
    void SetCurves(std::vector<AnimationCurve> curves) { _curves = std::move(curves); }

private:
    ManagerStatus _status = ManagerStatus::Shutdown;
    std::vector<AnimationCurve> _curves;
};

}  // namespace wb
