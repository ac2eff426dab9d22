/*
 * Walks a hand through straight moves on screen, a little further with each update. _MyStart turns
 * the screen shares into pixel end points, and _MyUpdate blends between the pair of the current
 * move. A pause follows each move and a further one each full pass; after the last pass the object
 * switches itself off.
 */
#include "game/ui/pf_tutorial_hand.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace wb {

void PfTutorialHand::_MyStart() {
    TutorialBase::_MyStart();
    const vec2 screen = UiScreenSize(world());
    _posFrom.clear();
    _posTo.clear();
    for (const HandMovement& m : _movement) {
        _posFrom.emplace_back(m.from * screen, 0);
        _posTo.emplace_back(m.to * screen, 0);
    }
    _currentMovementIndex = 0;
    _remainedTimeForNextIteration = 0;
    _elapsedTimeForEachMovement = 0;
}

void PfTutorialHand::_MyUpdate() {
    if (_posFrom.empty() || _posFrom.size() != _posTo.size() || _iterated >= _iterationCount) return;
    const float dt = _UnscaledDeltaTime();
    if (_remainedTimeForNextIteration > 0) {
        _remainedTimeForNextIteration -= dt;
        return;
    }
    _elapsedTimeForEachMovement += dt;
    const auto index = static_cast<std::size_t>(_currentMovementIndex);
    // The clamp holds the hand at its end point during the pause: with a 1 s move, t is still 1 at
    // 1.1 s. A zero duration goes straight to the end.
    const float t = _durationForEachMovement > 0
                        ? std::clamp(_elapsedTimeForEachMovement / _durationForEachMovement, 0.0f, 1.0f)
                        : 1.0f;
    if (Transform* hand = _moveRoot.get()) {
        const vec3 p = glm::mix(_posFrom[index], _posTo[index], t);
        // Only x and y follow the path; the hand keeps its own depth.
        hand->SetPosition(vec3(vec2(p), hand->position().z));
    }
    const float step = _durationForEachMovement + _pauseTimeBetwwnEachMovement;
    if (_elapsedTimeForEachMovement > step) {
        // The excess is carried into the next move: 1.25 s against a step of 1.2 s leaves 0.05 s.
        _elapsedTimeForEachMovement -= step;
        ++_currentMovementIndex;
        if (static_cast<std::size_t>(_currentMovementIndex) >= _posFrom.size()) {
            ++_iterated;
            _currentMovementIndex = 0;
            _remainedTimeForNextIteration = _pauseTimeBetweenIteration;
            if (_iterated >= _iterationCount) gameObject().SetActive(false);
        }
    }
}

}  // namespace wb
