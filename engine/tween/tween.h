#pragma once

#include <functional>
#include <memory>

#include "engine/core/ref.h"
#include "engine/tween/easing.h"

namespace wb {

class Object;

enum class LoopType : std::uint8_t {
    Restart,  // every cycle runs from the start again
    Yoyo,     // cycles alternate forwards and backwards
};

// The state of one running tween; owned by the TweenSystem.
struct TweenState {
    Ref<Object> target;  // the tween dies quietly when its target does
    bool hasTarget = false;
    float duration = 0;
    float delay = 0;
    float elapsed = 0;  // seconds into the current cycle, after the delay
    float delayElapsed = 0;
    int loops = 1;      // cycles to run; -1 runs for ever
    int cycle = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool realTime = false;
    bool started = false;
    bool killed = false;
    bool paused = false;
    std::function<void()> onStart;            // captures start values after the delay
    std::function<void(float)> apply;         // eased progress, 0 to 1 (overshoot for Back/Elastic)
    std::function<void()> onComplete;
};

// A handle to a tween that configures it fluently and can end it. Holding
// one does not keep the tween alive.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenState> state) : _state(std::move(state)) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // count -1 loops for ever.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& OnComplete(std::function<void()> action);
    // Real (unscaled) time instead of game time.
    Tween& SetRealTime(bool realTime = true);
    Tween& SetPaused(bool paused);

    bool active() const;
    // Ends the tween; with complete, it first jumps to its end and calls
    // its completion callback.
    void Kill(bool complete = false);

private:
    std::weak_ptr<TweenState> _state;
};

}  // namespace wb
