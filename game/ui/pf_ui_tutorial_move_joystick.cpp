/*
 * Moves a hand along a polyline made from the path root's children. Waking turns their positions
 * into nodes and running lengths. Each update then maps elapsed real time to an eased fraction of
 * the whole length, and that distance to a point. The hand moves only once both _started and
 * _ready are set.
 */
#include "game/ui/pf_ui_tutorial_move_joystick.h"

#include "engine/core/world.h"
#include "game/ui/ui_placement.h"

namespace wb {

void PfUITutorialMoveJoystick::SetDurationOneway(float seconds) {
    if (seconds > 0) _durationOneway = seconds;
}

void PfUITutorialMoveJoystick::SetTotalDuration(float seconds) {
    if (seconds > 0) _totalDuration = seconds;
}

void PfUITutorialMoveJoystick::_MyAwake() {
    TutorialBase::_MyAwake();
    const Transform* path = _pathRoot.get();
    // Without a hand or a path _ready stays false: no sweep runs, though a touch can still finish
    // the tutorial.
    if (!_handRoot || !path) return;
    // 3t^2 - 2t^3 over each sweep, repeating.
    _curvePattern = AnimationCurve({Keyframe{0, 0, 0, 0}, Keyframe{1, 1, 0, 0}});
    _curvePattern.SetWrapModes(WrapMode::Loop, WrapMode::Loop);
    _nodes.clear();
    _accumulatedLength.clear();
    float length = 0;
    for (std::size_t i = 0; i < path->childCount(); ++i) {
        const vec2 node(path->child(i).position());
        if (!_nodes.empty()) length += glm::distance(_nodes.back(), node);
        _nodes.push_back(node);
        // Distance from the first node to this one: nodes (0,0), (3,4), (3,10) give 0, 5, 11.
        _accumulatedLength.push_back(length);
    }
    _totalLength = length;
    _ready = !_nodes.empty();
}

void PfUITutorialMoveJoystick::StartTutorial() {
    TutorialBase::StartTutorial();
    if (Transform* hand = _handRoot.get()) SetScreenPoint(*hand, vec2(0));
}

vec2 PfUITutorialMoveJoystick::PointAtDistance(float d) const {
    if (_nodes.empty()) return vec2(0);
    if (d <= 0) return _nodes.front();
    if (d >= _totalLength) return _nodes.back();
    for (std::size_t i = 0; i + 1 < _nodes.size(); ++i) {
        const float a = _accumulatedLength[i], b = _accumulatedLength[i + 1];
        // The half-open test skips segments of zero length, so coinciding nodes never cause a
        // division by zero. With lengths 0, 5, 11, d = 8 lies halfway along the second segment.
        if (a <= d && d < b) return glm::mix(_nodes[i], _nodes[i + 1], (d - a) / (b - a));
    }
    return _nodes.back();
}

void PfUITutorialMoveJoystick::_MyUpdate() {
    if (_finished) return;
    // Tested before _started, so a touch also ends a tutorial that has not begun.
    if (_destroyOnMouseTouch && _TouchedThisFrame()) {
        _Finish();
        return;
    }
    if (!_started || !_ready) return;
    // Real time: the hand moves on while the game stands still.
    _elapsed += _UnscaledDeltaTime();
    if (_totalDuration > 0 && _elapsed > _totalDuration) {
        _Finish();
        return;
    }
    Transform* hand = _handRoot.get();
    if (!hand) return;
    // With 2 s one way, 0.5 s gives phase 0.25, which eases to about 0.156 of the length.
    const float phase = _durationOneway > 0 ? _elapsed / _durationOneway : 0.0f;
    SetScreenPoint(*hand, PointAtDistance(_curvePattern.Evaluate(phase) * _totalLength));
}

void PfUITutorialMoveJoystick::_Finish() {
    // Set before the callback, so later updates return at once.
    _finished = true;
    if (OnTutorialFinished) OnTutorialFinished();
    world().Destroy(gameObject());
}

}  // namespace wb
