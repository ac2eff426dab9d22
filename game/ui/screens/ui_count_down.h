/*
 * Declares a countdown component whose user assigns the finished callback and may read the time
 * left.
 */
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace wb {

// Counts three seconds down while shown and then calls OnCountdownFinished
// once per showing.
class UICountDown final : public Component {
    WB_COMPONENT(UICountDown)

    static constexpr float COUNTDOWN_VALUE = 3;

    void Fields(FieldVisitor& v) override { v("_textCountdown", _textCountdown); }

    void SetController(Component* controller) { _controller = controller; }

    // May stay empty, as OnUpdate tests it before the call. It is kept between showings, so one
    // assignment serves them all.
    std::function<void()> OnCountdownFinished;
    float remainedTime() const { return _remainedTime; }

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    void _RefreshText();

    Ref<Text> _textCountdown;
    Ref<Component> _controller;
    // Starts full, so a reader before the first enable gets 3 and not 0.
    float _remainedTime = COUNTDOWN_VALUE;
    bool _bFinished = false;
};

}  // namespace wb
