#pragma once

#include "engine/anim/animation_curve.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "game/ui/tutorial_base.h"

namespace wb {

// Two circles that glow in turn, left then right, to show the player to
// shift between the sides; in real time, first after half a second, then
// every two seconds.
class TutorialMoveShift final : public TutorialBase {
    WB_COMPONENT(TutorialMoveShift)

    void Fields(FieldVisitor& v) override {
        TutorialBase::Fields(v);
        v("_leftCircle", _leftCircle);
        v("_leftGlowing", _leftGlowing);
        v("_rightCircle", _rightCircle);
        v("_rightGlowing", _rightGlowing);
        v("_animCurve", _animCurve);
        v("_effectDuration", _effectDuration, FieldRange::Duration());
    }

    bool isLeft() const { return _isLeft; }
    Image* currentCircle() const { return _currentCircle.get(); }
    Image* currentGlowing() const { return _currentGlowing.get(); }

protected:
    void _MyAwake() override;
    void _MyStart() override;
    void _MyUpdate() override;

private:
    bool _HasImages() const { return _leftCircle && _leftGlowing && _rightCircle && _rightGlowing; }
    void _StartEffect(Image* circle, Image* glowing);
    void _UpdateEffect(float dt);

    Ref<Image> _leftCircle;
    Ref<Image> _leftGlowing;
    Ref<Image> _rightCircle;
    Ref<Image> _rightGlowing;
    AnimationCurve _animCurve;
    bool _isLeft = true;
    float _remainedTime = 0.5f;
    float _timeElapsed = 0;
    float _timeForEffect = 0;
    float _effectDuration = 1;
    Ref<Image> _currentCircle;
    Ref<Image> _currentGlowing;
    vec3 _circleOriginalScale{1, 1, 1};
};

}  // namespace wb
