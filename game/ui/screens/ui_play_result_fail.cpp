/*
 * Slows the scene while shown and counts down to the main menu unless a button leaves first.
 * Enabling resets the timer, its bar and the leave flag, and updates drain the timer. Both exits
 * pass through _BeginLeave, which pays the coins and asks for an interstitial before the
 * controller is called.
 */
#include "game/ui/screens/ui_play_result_fail.h"

#include <algorithm>
#include <string>

#include "engine/core/world.h"
#include "game/frame/afx_global.h"
#include "game/frame/define.h"
#include "game/frame/game_state.h"
#include "game/services/ad_manager.h"
#include "game/ui/screens/screen_controller.h"
#include "game/ui/screens/screen_support.h"
#include "game/ui/screens/text_formats.h"

namespace wb {

void UIPlayResultFail::DeclareUiHandlers(UiHandlerVisitor& v) {
    v("_OnButtonRetry", [this] { _OnButtonRetry(); });
    v("_OnButtonGotoMainMenu", [this] { _OnButtonGotoMainMenu(); });
}

void UIPlayResultFail::SetLevelNumber(std::int32_t levelNumber) {
    _levelNumber = levelNumber;
    _RefreshTexts();
}

void UIPlayResultFail::SetCollectedCoin(std::int32_t coins) {
    _collectedCoin = coins;
    _RefreshTexts();
}

void UIPlayResultFail::_RefreshTexts() {
    SetTextIfAny(_txtLevel, AfxGlobal::LevelNumberToLevelText(_levelNumber));
    SetTextIfAny(_txtCollectedCoins, std::to_string(_collectedCoin));
}

void UIPlayResultFail::OnStart() {
    _RefreshTexts();
}

void UIPlayResultFail::OnEnable() {
    world().SetTimeScale(kSlowMotionTimeScale);
    _remainedTimeForContinue = Define::TotalWaitingTimeForResumePlay;
    _bLeaving = false;
    if (Image* image = _imageRemainedTime.get()) image->SetFillAmount(1);
    SetTextIfAny(_textRemainedTime, std::to_string(CountdownSeconds(_remainedTimeForContinue)));
}

void UIPlayResultFail::OnUpdate() {
    if (_bLeaving) return;
    const Time& time = world().time();
    // Unscaled time goes on while the scene is stopped or a reward video is showing, so without
    // this test the countdown could run out behind them.
    if (time.timeScale <= 0 || GameState::RewardVideoOnShowing) return;
    // The scene runs slowed down; the countdown runs in real time.
    _remainedTimeForContinue = std::max(0.0f, _remainedTimeForContinue - time.unscaledDeltaTime);
    // The bar shows the share of the wait that is left: with 4 of 10 seconds to go it is filled to
    // 0.4.
    if (Image* image = _imageRemainedTime.get())
        image->SetFillAmount(_remainedTimeForContinue / Define::TotalWaitingTimeForResumePlay);
    SetTextIfAny(_textRemainedTime, std::to_string(CountdownSeconds(_remainedTimeForContinue)));
    // Running out takes the same route as the button, coins and interstitial included; the leave
    // flag it sets ends the updates.
    if (_remainedTimeForContinue <= 0) _OnButtonGotoMainMenu();
}

void UIPlayResultFail::OnDisable() {
    // Goes to normal speed, not to whatever scale was in force when the screen was enabled.
    world().SetTimeScale(1);
}

bool UIPlayResultFail::_BeginLeave() {
    // The countdown and both buttons lead out; only the first one counts.
    if (_bLeaving) return false;
    _bLeaving = true;
    PlayButtonClick();
    AddPlayerCoins(_collectedCoin);
    if (ADManager* ads = ScreenAds()) ads->ShowInterstitialAdsIfPossible();
    return true;
}

void UIPlayResultFail::_OnButtonRetry() {
    if (!_BeginLeave()) return;
    if (ScreenController* controller = AsScreenController(_controller)) controller->OnButtonRetry();
}

void UIPlayResultFail::_OnButtonGotoMainMenu() {
    if (!_BeginLeave()) return;
    if (ScreenController* controller = AsScreenController(_controller)) controller->OnButtonMainMenu();
}

}  // namespace wb
