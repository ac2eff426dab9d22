/*
 * Animates a hint hand through tap, drag, drag and back, and path gestures, one at a time per
 * hand. Each starts through _BeginGesture, which marks the hand pending, holds the idle timer and
 * places the hand, and then runs a sequence that closes with _FinishGesture. When the gesture
 * allows it, OnUpdate cuts it short on a touch and does the closing itself. Callers set
 * OnCallToActionFinished after taking the hand from the pool, since _Cleanup clears it.
 */
#include "game/ui/pf_ui_tutorial_call_to_action.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "engine/path/path_component.h"
#include "engine/tween/tween_system.h"
#include "game/frame/game_state.h"
#include "game/ui/pool_access.h"
#include "game/ui/ui_placement.h"

namespace wb {

// ---- idle timer -------------------------------------------------------------------

void PfUITutorialCallToAction::_HoldIdleTimer() {
    // The flag of this hand keeps it from being counted twice, however often the hold is asked
    // for.
    if (!_holdsIdleTimer) {
        _holdsIdleTimer = true;
        ++_idleTimerHolders;
    }
    GameState::PauseCallToActionTimeCounting = true;
}

void PfUITutorialCallToAction::_ReleaseIdleTimer() {
    // Finishing, cleanup, disabling and destruction can each call this for the same gesture; only
    // the first call lowers the shared count. With two hands animating, the first release leaves
    // the count at 1 and the timer stays paused.
    if (_holdsIdleTimer) {
        _holdsIdleTimer = false;
        --_idleTimerHolders;
    }
    // Another hand still animating keeps the timer held.
    if (_idleTimerHolders <= 0) {
        _idleTimerHolders = 0;
        GameState::PauseCallToActionTimeCounting = false;
    }
}

// ---- looks ---------------------------------------------------------------------

void PfUITutorialCallToAction::_ShowTouchOn() {
    if (Transform* hand = _imgHand.get()) hand->SetLocalScale(vec3(kPressedScale));
    if (Transform* on = _imgHandOn.get()) on->gameObject().SetActive(false);
}

void PfUITutorialCallToAction::_ShowTouchOff() {
    if (Transform* hand = _imgHand.get()) hand->SetLocalScale(vec3(1));
    if (Transform* on = _imgHandOn.get()) on->gameObject().SetActive(false);
}

void PfUITutorialCallToAction::_ShowHand(bool show) {
    Transform* root = _moveRoot.get();
    // The widget's own object stays on: its sequences run there.
    if (root && &root->gameObject() != &gameObject()) root->gameObject().SetActive(show);
}

void PfUITutorialCallToAction::_PlaceHand(vec2 posInScreen) {
    if (Transform* root = _moveRoot.get()) SetScreenPoint(*root, posInScreen);
}

// ---- life --------------------------------------------------------------------------

void PfUITutorialCallToAction::_Initialize() {
    if (Image* effect = _imgTouchEffect.get()) effect->gameObject().SetActive(false);
    _Cleanup();
}

// Runs on creation, on leaving the pool and on return to it, so no callback, touch rule or
// iteration count carries over from an earlier use.
void PfUITutorialCallToAction::_Cleanup() {
    _ShowHand(false);
    _pending = false;
    _ReleaseIdleTimer();
    _destroyOnTouch = false;
    _iterationCount = 2;
    OnCallToActionFinished = nullptr;
    _ShowTouchOff();
    if (Transform* root = _moveRoot.get())
        if (auto* tweens = world().GetService<TweenSystem>()) tweens->Kill(*root);
    // A sequence left running would go on moving the hand and reach _FinishGesture later.
    StopAllSequences();
}

bool PfUITutorialCallToAction::_BeginGesture(vec2 start, std::int32_t iteration, bool destroyOnTouch) {
    // Refused before anything is written, so the running gesture keeps its own count and touch
    // rule.
    if (_pending) return false;
    _pending = true;
    _HoldIdleTimer();
    _iterationCount = iteration;
    _destroyOnTouch = destroyOnTouch;
    // Shown first: an element laid out for the first time takes its template place.
    _ShowHand(true);
    _PlaceHand(start);
    return true;
}

void PfUITutorialCallToAction::_FinishGesture() {
    // A copy is called, so the function stays alive even if the callback replaces or clears the
    // member, as _Cleanup does.
    const std::function<void()> finished = OnCallToActionFinished;
    if (finished) finished();
    ReturnToGamePool(PrefabKind::PfUITutorialCallToAction, *this);
    _pending = false;
    _ReleaseIdleTimer();
}

void PfUITutorialCallToAction::OnUpdate() {
    if (!_destroyOnTouch) return;
    const auto* pointer = world().GetService<Pointer>();
    // A held pointer counts too, so a finger already down when the gesture starts ends it at the
    // next update.
    if (!pointer || !(pointer->pressedThisFrame() || pointer->held())) return;
    // Touched away: the gesture stops where it is.
    std::function<void()> finished = std::move(OnCallToActionFinished);
    // Emptied before the call, so the callback cannot be run again for this gesture.
    OnCallToActionFinished = nullptr;
    _destroyOnTouch = false;
    _pending = false;
    // Stopped before the callback runs, or the sequence could still reach _FinishGesture and end
    // the gesture a second time.
    StopAllSequences();
    _ShowHand(false);
    _ReleaseIdleTimer();
    if (finished) finished();
    ReturnToGamePool(PrefabKind::PfUITutorialCallToAction, *this);
}

// ---- gestures ------------------------------------------------------------------------

void PfUITutorialCallToAction::Touch(vec2 posInScreen, float, std::int32_t iteration, bool destroyOnTouch) {
    if (!_BeginGesture(posInScreen, iteration, destroyOnTouch)) return;
    StartSequence(_CoroutineTouch(posInScreen));
}

void PfUITutorialCallToAction::TouchAndMove(vec2 from, vec2 to, std::int32_t iteration, bool destroyOnTouch) {
    if (!_BeginGesture(from, iteration, destroyOnTouch)) return;
    StartSequence(_CoroutineTouchAndMove(from, to));
}

void PfUITutorialCallToAction::TouchAndMoveBack(vec2 from, vec2 to, std::int32_t iteration,
                                                bool destroyOnTouch) {
    if (!_BeginGesture(from, iteration, destroyOnTouch)) return;
    StartSequence(_CoroutineTouchAndMoveBack(from, to));
}

void PfUITutorialCallToAction::TouchAndMoveAlongPath(const PathComponent* path, bool destroyOnTouch) {
    if (_pending) return;
    vec3 start(0);
    if (!path || path->isDestroying()) {
        // Nothing to trace: the hint ends at once, so its caller hears of it.
        _FinishGesture();
        return;
    }
    WorldToScreen(world(), path->PointAt(0), start);
    // The path is traced once and the count is not read; passing the current value leaves it
    // unchanged.
    const std::int32_t keep = _iterationCount;
    if (!_BeginGesture(vec2(start), keep, destroyOnTouch)) return;
    StartSequence(_CoroutineTouchAndMoveAlongPath(Ref<const PathComponent>(path)));
}

// The distance over the speed; no speed jumps straight to the end.
static float MoveTime(vec2 from, vec2 to, float speed) {
    // In seconds: 400 units of screen distance at a speed of 800 take 0.5.
    return speed > 0 ? glm::distance(from, to) / speed : 0.0f;
}

// Elapsed time measured in durations and capped at `end`: 1 for a single leg, 2 for there and
// back. A duration of 0 gives `end` at once, which avoids the division and lets the loop finish in
// its first frame.
static float Progress(float elapsed, float duration, float end) {
    return duration > 0 ? std::clamp(elapsed / duration, 0.0f, end) : end;
}

// Ends with the hand still in its pressed look, so a drag can follow directly; the caller has to
// call _ShowTouchOff afterwards. It takes twice _touchTime, 1 second by default.
Sequence PfUITutorialCallToAction::_CoroutinePressAndRelease() {
    _ShowTouchOff();
    co_await WaitSeconds{_touchTime};
    _ShowTouchOn();
    co_await WaitSeconds{_touchTime};
}

Sequence PfUITutorialCallToAction::_CoroutineTouch(vec2 pos) {
    _ShowTouchOff();
    // With the default times a round lasts 0.3 + 0.5 + 0.3 = 1.1 seconds. A count of 0 or less
    // skips the loop and goes straight to the finish.
    for (std::int32_t i = 0; i < _iterationCount; ++i) {
        co_await WaitSeconds{0.3f};
        // Each round ends by hiding the hand, so it must be shown again here; the wait above makes
        // the gap between taps visible.
        _ShowHand(true);
        _PlaceHand(pos);
        _ShowTouchOn();
        co_await WaitSeconds{_touchTime};
        _ShowTouchOff();
        co_await WaitSeconds{_periodBetweenIteration};
        _ShowHand(false);
    }
    _FinishGesture();
}

Sequence PfUITutorialCallToAction::_CoroutineTouchAndMove(vec2 from, vec2 to) {
    const float duration = MoveTime(from, to, _speed);
    _ShowTouchOff();
    _PlaceHand(from);
    co_await WaitSeconds{0.2f};
    for (std::int32_t i = 0; i < _iterationCount; ++i) {
        co_await _CoroutinePressAndRelease();
        float elapsed = 0;
        for (;;) {
            co_await EndOfFrame{};
            // Read before time is added, so the first frame draws the hand at `from`. The exit
            // test comes after the placing, so the hand is drawn exactly at `to` before the loop
            // ends.
            const float t = Progress(elapsed, duration, 1);
            _PlaceHand(glm::mix(from, to, t));
            if (t >= 1) break;
            elapsed += world().time().deltaTime;
        }
        co_await WaitSeconds{0.2f};
        _ShowTouchOff();
        co_await WaitSeconds{_periodBetweenIteration};
    }
    _FinishGesture();
}

Sequence PfUITutorialCallToAction::_CoroutineTouchAndMoveBack(vec2 from, vec2 to) {
    const float duration = MoveTime(from, to, _speed);
    _ShowTouchOff();
    _PlaceHand(from);
    co_await WaitSeconds{0.2f};
    co_await _CoroutinePressAndRelease();
    for (std::int32_t i = 0; i < _iterationCount; ++i) {
        float elapsed = 0;
        for (;;) {
            co_await EndOfFrame{};
            // One duration per leg: 0 to 1 goes out and 1 to 2 comes back. With a duration of 1
            // second, 1.5 seconds gives 1.5, halfway back to `from`.
            const float f = Progress(elapsed, duration, 2);
            _PlaceHand(f <= 1 ? glm::mix(from, to, f) : glm::mix(to, from, f - 1));
            if (f >= 2) break;
            elapsed += world().time().deltaTime;
        }
    }
    _ShowTouchOff();
    _FinishGesture();
}

Sequence PfUITutorialCallToAction::_CoroutineTouchAndMoveAlongPath(Ref<const PathComponent> path) {
    co_await _CoroutinePressAndRelease();
    float elapsed = 0;
    for (;;) {
        co_await EndOfFrame{};
        // Fetched again each frame because the path may go away during a wait; the trace then
        // stops early but still finishes normally.
        const PathComponent* p = path.get();
        if (!p) break;
        elapsed += world().time().deltaTime;
        // The length serves as the duration in seconds, so _speed plays no part: a path of length
        // 3 is at its middle after 1.5 seconds.
        const float f = Progress(elapsed, p->length(), 1);
        vec3 screen;
        // Projected anew each frame, so the hand stays on the path if the camera moves. When
        // projection fails the hand keeps its place while time runs on, so the loop still ends.
        if (WorldToScreen(world(), p->PointAt(f), screen)) _PlaceHand(vec2(screen));
        if (f >= 1) break;
    }
    _ShowTouchOff();
    co_await WaitSeconds{0.1f};
    _FinishGesture();
}

}  // namespace wb
