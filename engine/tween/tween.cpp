/*
 * Lets the holder of a handle configure, query and end a tween whose state is owned elsewhere.
 * Each call locks the weak pointer first and has no effect once the state is gone.
 */
#include "engine/tween/tween.h"

namespace wb {

Tween& Tween::SetEase(Ease ease) {
    if (auto s = _state.lock()) s->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto s = _state.lock()) s->delay = seconds < 0 ? 0 : seconds;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto s = _state.lock()) {
        // Any negative count becomes -1 (endless), and 0 becomes a single cycle.
        s->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        s->loopType = type;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
    if (auto s = _state.lock()) s->onComplete = std::move(action);
    return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
    if (auto s = _state.lock()) s->realTime = realTime;
    return *this;
}

Tween& Tween::SetPaused(bool paused) {
    if (auto s = _state.lock()) s->paused = paused;
    return *this;
}

bool Tween::active() const {
    auto s = _state.lock();
    return s && !s->killed && (!s->hasTarget || s->target);
}

namespace {
float FinalProgress(const TweenState& s) {
    // With 2 Yoyo loops the last cycle runs backwards, so the tween ends at progress 0.
    const bool endsBackwards = s.loopType == LoopType::Yoyo && s.loops > 0 && s.loops % 2 == 0;
    return endsBackwards ? 0.0f : 1.0f;
}
}  // namespace

void Tween::Kill(bool complete) {
    auto s = _state.lock();
    if (!s || s->killed) return;
    // Set before the callbacks run, so a Kill from inside one returns early.
    s->killed = true;
    if (!complete || (s->hasTarget && !s->target)) return;
    // A tween ended during its delay has no start values yet, and apply may need them.
    if (!s->started && s->onStart) s->onStart();
    if (s->apply) s->apply(Evaluate(s->ease, FinalProgress(*s)));
    if (s->onComplete) s->onComplete();
}

}  // namespace wb
