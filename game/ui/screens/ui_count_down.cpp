/*
 * Restarts the countdown on enable, then takes frame time off it and redraws it until zero, where
 * the callback runs.
 */
#include "game/ui/screens/ui_count_down.h"

#include <algorithm>
#include <string>

#include "engine/core/world.h"
#include "game/ui/screens/screen_support.h"
#include "game/ui/screens/text_formats.h"

namespace wb {

void UICountDown::OnEnable() {
    _remainedTime = COUNTDOWN_VALUE;
    _bFinished = false;
    _RefreshText();
}

void UICountDown::OnUpdate() {
    if (_bFinished) return;
    _remainedTime = std::max(0.0f, _remainedTime - world().time().deltaTime);
    _RefreshText();
    if (_remainedTime > 0) return;
    // Set before the callback, so that if the callback shows the countdown again, the flag reset
    // by OnEnable is not overwritten afterwards.
    _bFinished = true;
    if (OnCountdownFinished) OnCountdownFinished();
}

void UICountDown::_RefreshText() {
    SetTextIfAny(_textCountdown, std::to_string(CountdownSeconds(_remainedTime)));
}

}  // namespace wb
