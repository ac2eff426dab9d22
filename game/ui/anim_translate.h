#pragma once

#include "engine/anim/animation_curve.h"
#include "engine/core/component.h"

namespace wb {

// Moves its object to a destination along curves: the share of the way by
// `_speedVariation` and a sideways offset per axis, over progress 0 to 1,
// optionally turning its local angles on the way.
class AnimTranslate final : public Component {
    WB_COMPONENT(AnimTranslate)

    void Fields(FieldVisitor& v) override {
        v("_movePerSecond", _movePerSecond);
        v("_speedVariation", _speedVariation);
        v("_positionXVariation", _positionXVariation);
        v("_positionYVariation", _positionYVariation);
        v("_positionZVariation", _positionZVariation);
        v("translateOnce", translateOnce);
    }

    // The duration is the distance over `_movePerSecond`; returns it.
    float StartTranslation(const vec3& posDestinationInWorld, bool applyAngle = false,
                           const vec3& targetLocalEulerAngle = vec3(0));
    // With an explicit duration; returns it.
    float StartTranslation(const vec3& posDestinationInWorld, float duration, bool applyAngle,
                           const vec3& targetLocalEulerAngle);
    void StopTranslation() { _started = false; }

    bool started() const { return _started; }
    // Stops once the way is done.
    bool translateOnce = true;

protected:
    void OnUpdate() override;

private:
    float _movePerSecond = 1;
    AnimationCurve _speedVariation;
    AnimationCurve _positionXVariation;
    AnimationCurve _positionYVariation;
    AnimationCurve _positionZVariation;
    bool _started = false;
    float _totalTimeForMoving = 0.001f;
    float _timeElapsed = 0;
    vec3 _startPos{0, 0, 0};
    vec3 _endPos{0, 0, 0};
    bool _applyEulerAngle = false;
    vec3 _startEulerAngle{0, 0, 0};
    vec3 _endEulerAngle{0, 0, 0};
};

}  // namespace wb
