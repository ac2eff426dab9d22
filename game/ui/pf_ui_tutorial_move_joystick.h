#pragma once

#include <functional>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/core/ref.h"
#include "game/ui/tutorial_base.h"

namespace wb {

// A hand that sweeps along a drawn path (the children of `_pathRoot`, in
// order) back and forth with an eased rhythm, in real time, and goes after
// `_totalDuration` seconds (never with 0) or at the first touch.
class PfUITutorialMoveJoystick final : public TutorialBase {
    WB_COMPONENT(PfUITutorialMoveJoystick)

    void Fields(FieldVisitor& v) override {
        TutorialBase::Fields(v);
        v("_handRoot", _handRoot);
        v("_pathRoot", _pathRoot);
        v("_durationOneway", _durationOneway, FieldRange::Duration());
        v("_totalDuration", _totalDuration, FieldRange::Duration());
    }

    float DurationOneway() const { return _durationOneway; }
    // Values of 0 or less are ignored.
    void SetDurationOneway(float seconds);
    float TotalDuration() const { return _totalDuration; }
    void SetTotalDuration(float seconds);

    // Starts, with the hand at the screen's origin.
    void StartTutorial() override;

    // The point at a distance along the path's nodes.
    vec2 PointAtDistance(float distance) const;
    float totalLength() const { return _totalLength; }
    const std::vector<vec2>& nodes() const { return _nodes; }

    // Called as it finishes, before its object is destroyed.
    std::function<void()> OnTutorialFinished;

protected:
    void _MyAwake() override;
    void _MyUpdate() override;

private:
    void _Finish();

    Ref<Transform> _handRoot;
    Ref<Transform> _pathRoot;
    float _durationOneway = 2;
    float _totalDuration = 6;
    AnimationCurve _curvePattern;
    std::vector<vec2> _nodes;
    std::vector<float> _accumulatedLength;
    float _totalLength = 0;
    float _elapsed = 0;
    bool _ready = false;
    bool _finished = false;
};

}  // namespace wb
