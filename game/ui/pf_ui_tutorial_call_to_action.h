#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/ui/image.h"
#include "game/frame/object_pool.h"

namespace wb {

class PathComponent;

// The idle hint: a hand on the screen that taps a point, drags from one point
// to another (and back), or traces a path, a set number of times. While a
// gesture runs, GameState::PauseCallToActionTimeCounting holds the job's idle
// timer; it is cleared when the gesture ends, is touched away or the hand is
// cleaned up. Each hand is made anew by the pool and destroyed when given back.
class PfUITutorialCallToAction final : public Component, public IObjectPool {
    WB_COMPONENT(PfUITutorialCallToAction)

    void Fields(FieldVisitor& v) override {
        v("_moveRoot", _moveRoot);
        v("_imgHand", _imgHand);
        v("_imgHandOn", _imgHandOn);
        v("_imgTouchEffect", _imgTouchEffect);
        v("_speed", _speed);
        v("_touchTime", _touchTime, FieldRange::Duration());
        v("_periodBetweenIteration", _periodBetweenIteration, FieldRange::Duration());
    }

    // ---- gestures: each is ignored while another runs ----
    // Taps the point `iteration` times; `touchTime` is not used (the
    // widget's own press time applies).
    void Touch(vec2 posInScreen, float touchTime, std::int32_t iteration, bool destroyOnTouch);
    // Presses at `from` and drags to `to`, `iteration` times.
    void TouchAndMove(vec2 posFromInScreen, vec2 posToInScreen, std::int32_t iteration, bool destroyOnTouch);
    // Presses once, then drags from `from` to `to` and back, `iteration` times.
    void TouchAndMoveBack(vec2 posFromInScreen, vec2 posToInScreen, std::int32_t iteration,
                          bool destroyOnTouch);
    // Traces the path once, from start to end, at one path length a second.
    // Without a path the hint ends at once.
    void TouchAndMoveAlongPath(const PathComponent* path, bool destroyOnTouch);

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed > 0 ? speed : 0; }

    // Called when the gesture ends or is touched away.
    std::function<void()> OnCallToActionFinished;

    void ObjectPopuped() override { _Cleanup(); }
    void ObjectReturned() override { _Cleanup(); }
    bool IsObjectUsing() override { return false; }

    bool isPending() const { return _pending; }
    std::int32_t iterationCount() const { return _iterationCount; }
    bool destroyOnTouch() const { return _destroyOnTouch; }

    static constexpr float kPressedScale = 0.85f;

protected:
    void OnCreate() override { _Initialize(); }
    void OnUpdate() override;
    // Hidden mid-gesture, the gesture cannot go on.
    void OnDisable() override {
        _pending = false;
        _ReleaseIdleTimer();
    }
    void OnDestroy() override { _ReleaseIdleTimer(); }

private:
    void _Initialize();
    void _Cleanup();
    // Sets up a gesture; false (nothing changes) while another runs.
    bool _BeginGesture(vec2 start, std::int32_t iteration, bool destroyOnTouch);
    // The end of every gesture: the callback, back to the pool, timer free.
    void _FinishGesture();
    void _ShowTouchOn();
    void _ShowTouchOff();
    void _ShowHand(bool show);
    void _PlaceHand(vec2 posInScreen);
    // The idle timer of the job is held while any hand animates.
    void _HoldIdleTimer();
    void _ReleaseIdleTimer();

    Sequence _CoroutinePressAndRelease();
    Sequence _CoroutineTouch(vec2 pos);
    Sequence _CoroutineTouchAndMove(vec2 from, vec2 to);
    Sequence _CoroutineTouchAndMoveBack(vec2 from, vec2 to);
    Sequence _CoroutineTouchAndMoveAlongPath(Ref<const PathComponent> path);

    Ref<Transform> _moveRoot;
    Ref<Transform> _imgHand;
    Ref<Transform> _imgHandOn;
    Ref<Image> _imgTouchEffect;
    float _speed = 800;
    float _touchTime = 0.5f;
    float _periodBetweenIteration = 0.3f;
    bool _pending = false;
    std::int32_t _iterationCount = 2;
    bool _destroyOnTouch = false;
    bool _holdsIdleTimer = false;

    // Hands holding the idle timer; the flag is set while there is one.
    static inline int _idleTimerHolders = 0;
};

}  // namespace wb
