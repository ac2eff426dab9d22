/*
 * Glows two image pairs in turn, starting by itself in the start step. Each frame first advances
 * the running effect, then counts the wait, and when that is over resets one side and starts the
 * other. Unscaled time keeps it moving while the base holds the time scale at 0.
 */
#include "game/ui/tutorial_move_shift.h"

#include <algorithm>

namespace wb {

void TutorialMoveShift::_MyAwake() {
    TutorialBase::_MyAwake();
    // Read from the left circle only, yet applied to both.
    if (_HasImages()) _circleOriginalScale = _leftCircle->transform().localScale();
}

void TutorialMoveShift::_MyStart() {
    TutorialBase::_MyStart();
    StartTutorial();
}

void TutorialMoveShift::_StartEffect(Image* circle, Image* glowing) {
    _currentCircle = circle;
    _currentGlowing = glowing;
    glowing->SetColor(Color::White());
    _timeForEffect = 0;
}

void TutorialMoveShift::_UpdateEffect(float dt) {
    Image* circle = _currentCircle.get();
    Image* glowing = _currentGlowing.get();
    if (!circle || !glowing) return;
    _timeForEffect += dt;
    const float a = _animCurve.Evaluate(std::clamp(_timeForEffect, 0.0f, 1.0f));
    glowing->SetColor(Color(1, 1, 1, a));
    // Below half the curve's value the circle stops shrinking, while the glow can still fade out.
    circle->transform().SetLocalScale(_circleOriginalScale * std::max(a, 0.5f));
    if (_timeForEffect > 3 * _effectDuration) {
        _currentCircle.reset();
        _currentGlowing.reset();
    }
}

void TutorialMoveShift::_MyUpdate() {
    if (!_HasImages()) return;
    const float dt = _UnscaledDeltaTime();
    _UpdateEffect(dt);
    _timeElapsed += dt;
    if (_timeElapsed < _remainedTime) return;
    if (_isLeft) {
        // With the default duration an effect would run 3 seconds but the switch comes after 2, so
        // the other side is put back to rest here.
        _rightGlowing->SetColor(Color::White());
        _rightCircle->transform().SetLocalScale(_circleOriginalScale);
        _StartEffect(_leftCircle.get(), _leftGlowing.get());
    } else {
        _leftGlowing->SetColor(Color::White());
        _leftCircle->transform().SetLocalScale(_circleOriginalScale);
        _StartEffect(_rightCircle.get(), _rightGlowing.get());
    }
    _isLeft = !_isLeft;
    _remainedTime = 2;
    _timeElapsed = 0;
}

}  // namespace wb
