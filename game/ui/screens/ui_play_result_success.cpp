/*
 * Reveals the level's accuracy, then pays its coins plain or multiplied and moves on to the next
 * level. Enabling fills the texts, resets the payment flags and starts the reveal. The two buttons
 * share _bPaymentStarted, so the first tap shuts out the other. The plain path pays at once, the
 * video path when a rewarded result arrives; both then run _CoroutineCollectCoins, which shows the
 * coins flying and calls the controller.
 */
#include "game/ui/screens/ui_play_result_success.h"

#include <algorithm>
#include <string>

#include "engine/core/world.h"
#include "game/archive/saturating_int.h"
#include "game/frame/define.h"
#include "game/frame/game_state.h"
#include "game/services/ad_manager.h"
#include "game/ui/pool_access.h"
#include "game/ui/screens/pf_ui_effect_coin_collected.h"
#include "game/ui/screens/screen_controller.h"
#include "game/ui/screens/screen_support.h"
#include "game/ui/screens/text_formats.h"

namespace wb {

void UIPlayResultSuccess::DeclareUiHandlers(UiHandlerVisitor& v) {
    v("_OnButtonShowADAndCollect", [this] { _OnButtonShowADAndCollect(); });
    v("_OnButtonNext", [this] { _OnButtonNext(); });
}

void UIPlayResultSuccess::SetCompleteAccuracyFrom(float accuracy) {
    _completeAccuracyFrom = std::clamp(accuracy, 0.0f, 1.0f);
}

void UIPlayResultSuccess::SetCompleteAccuracyTo(float accuracy) {
    _completeAccuracyTo = std::clamp(accuracy, 0.0f, 1.0f);
}

void UIPlayResultSuccess::OnEnable() {
    const std::int32_t collected = GameState::CollectedCoins;
    _RefreshRetainedCoin();
    SetTextIfAny(_txtCollectedCoins, std::to_string(collected));
    // The same product that _OnRewardVideoClosed pays, so the two must change together: 20 coins
    // with a factor of 3 are offered as 60.
    SetTextIfAny(_txtCollectedCoinsReward,
                 std::to_string(SaturatingMultiply(collected, Define::VideoRewardForCompleteLevel)));
    _bPaymentStarted = false;
    _bVideoPending = false;
    if (Button* claim = _btnClaimReward.get()) {
        claim->gameObject().SetActive(true);
        claim->SetInteractable(true);
    }
    if (Button* noThanks = _btnNoThanks.get()) {
        noThanks->gameObject().SetActive(false);
        noThanks->SetInteractable(true);
    }
    SetTextIfAny(_txtPercentage, AccuracyText(_completeAccuracyFrom));
    StartSequence(_CoroutineReveal());
}

void UIPlayResultSuccess::OnDisable() {
    // This also cuts off a running collect sequence: the coins are already paid by then, but its
    // call to the next level is not made.
    StopAllSequences();
}

Sequence UIPlayResultSuccess::_CoroutineReveal() {
    co_await WaitSeconds{kRevealDelay};
    // When the target is not above the start, the text keeps the starting value written by
    // OnEnable.
    if (_completeAccuracyFrom < _completeAccuracyTo) co_await _CoroutineCountUp();
    co_await WaitSeconds{kNoThanksDelay};
    // Comes about 0.3 + 1.5 + 2 = 3.8 seconds after enabling, or 2.3 without the count-up.
    if (Button* noThanks = _btnNoThanks.get()) noThanks->gameObject().SetActive(true);
}

Sequence UIPlayResultSuccess::_CoroutineCountUp() {
    float elapsed = 0;
    for (;;) {
        co_await EndOfFrame{};
        elapsed += world().time().deltaTime;
        // The clamp makes the last step land on the target. From 0.2 to 0.6, 0.75 s gives t = 0.5
        // and a value of 0.4; at 1.52 s t is held at 1 and the loop ends.
        const float t = std::clamp(elapsed / kCountUpDuration, 0.0f, 1.0f);
        const float value = _completeAccuracyFrom + (_completeAccuracyTo - _completeAccuracyFrom) * t;
        SetTextIfAny(_txtPercentage, AccuracyText(value));
        if (t >= 1) break;
    }
}

void UIPlayResultSuccess::_SetButtonsUsable(bool usable) {
    if (Button* claim = _btnClaimReward.get()) claim->SetInteractable(usable);
    if (Button* noThanks = _btnNoThanks.get()) noThanks->SetInteractable(usable);
}

void UIPlayResultSuccess::_RefreshRetainedCoin() {
    SetTextIfAny(_txtRetainedCoin, std::to_string(PlayerCoins()));
}

void UIPlayResultSuccess::_OnButtonNext() {
    // A tap that lands in the same frame as another (or reaches the handler
    // by code) must not pay again.
    if (_bPaymentStarted) return;
    _bPaymentStarted = true;
    PlayButtonClick();
    const std::int32_t amount = GameState::CollectedCoins;
    // Paid before the effect starts, so hiding the screen in mid-flight loses no coins. The
    // balance text waits until the flight is over.
    AddPlayerCoins(amount);
    _SetButtonsUsable(false);
    StartSequence(_CoroutineCollectCoins(true, amount));
}

void UIPlayResultSuccess::_OnButtonShowADAndCollect() {
    if (_bPaymentStarted) return;
    _bPaymentStarted = true;
    PlayButtonClick();
    _SetButtonsUsable(false);
    ADManager* ads = ScreenAds();
    if (!ads) {
        // No ad service: nothing to watch, the player may take the plain reward.
        _bPaymentStarted = false;
        _SetButtonsUsable(true);
        return;
    }
    _bVideoPending = true;
    // The answer may come after this screen is gone, so the callbacks hold a Ref and test it
    // instead of capturing this.
    Ref<UIPlayResultSuccess> self(this);
    ads->ShowFullVideoAds(
        [self](bool bRewarded) {
            if (UIPlayResultSuccess* screen = self.get()) screen->_OnRewardVideoClosed(bRewarded);
        },
        [self] {
            UIPlayResultSuccess* screen = self.get();
            // Once a result has been handled the pending flag is down; giving the buttons back
            // after a payment would let the level pay twice.
            if (!screen || !screen->_bVideoPending) return;
            screen->_bVideoPending = false;
            screen->_bPaymentStarted = false;
            screen->_SetButtonsUsable(true);
        });
}

void UIPlayResultSuccess::_OnRewardVideoClosed(bool bRewarded) {
    // Only the video this screen asked for may pay, and only while shown.
    if (!_bVideoPending || !isActiveAndEnabled()) return;
    // Lowered before anything is paid, so a repeated result is turned away above.
    _bVideoPending = false;
    if (!bRewarded) {
        _bPaymentStarted = false;
        _SetButtonsUsable(true);
        return;
    }
    const std::int32_t amount =
        SaturatingMultiply(GameState::CollectedCoins, Define::VideoRewardForCompleteLevel);
    AddPlayerCoins(amount);
    _RefreshRetainedCoin();
    StartSequence(_CoroutineCollectCoins(false, amount));
}

Sequence UIPlayResultSuccess::_CoroutineCollectCoins(bool bShowInterstitial, std::int32_t amount) {
    if (ObjectPoolManager* pool = GameObjectPool()) {
        // Without a pool or an effect the flight is skipped and the sequence goes straight on.
        if (auto* effect = pool->PopupUIEffectCoinCollected(&gameObject())) {
            std::optional<vec3> destination;
            if (Image* icon = _coinIcon.get()) destination = icon->transform().position();
            const SequenceHandle run = effect->ShowEffect(destination, true, amount);
            // A named awaiter: a lambda temporary inside the co_await
            // expression is not safe with every compiler.
            WaitWhile flying{[run] { return run.running(); }};
            co_await flying;
        }
    }
    _RefreshRetainedCoin();
    // True from the plain path only, so a player who has just watched a reward video is not shown
    // an interstitial too.
    if (bShowInterstitial)
        if (ADManager* ads = ScreenAds()) ads->ShowInterstitialAdsIfPossible();
    co_await WaitSeconds{kNextLevelDelay};
    if (ScreenController* controller = AsScreenController(_controller)) controller->OnButtonNextLevel();
}

}  // namespace wb
