/*
 * Sets the curves' wrap modes on Initialize and picks one curve by virtual level index.
 */
#include "game/frame/animation_curve_manager.h"

namespace wb {

void AnimationCurveManager::Initialize() {
    // Reaches just the curves held now; SetCurves afterwards does not set wrap modes.
    for (AnimationCurve& curve : _curves) curve.SetWrapModes(WrapMode::PingPong, WrapMode::PingPong);
    _status = ManagerStatus::Started;
}

const AnimationCurve* AnimationCurveManager::GetAnimationCurveForLevel(int virtualLevelIndex) const {
    const std::size_t index = virtualLevelIndex <= 5 ? 0 : virtualLevelIndex <= 11 ? 1 : 2;
    return index < _curves.size() ? &_curves[index] : nullptr;
}

}  // namespace wb
