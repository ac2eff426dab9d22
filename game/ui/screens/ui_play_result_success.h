#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace wb {

// The level-won screen: the accuracy counts up, then the player takes the
// level's coins ("_OnButtonNext", shown 2 s after the count-up) or watches a
// rewarded video for three times as many ("_OnButtonShowADAndCollect").
// Either way the coins fly to the balance and the next level follows. The
// buttons go unusable once a payment has started, so a level pays once.
class UIPlayResultSuccess final : public Component, public UiHandlers {
    WB_COMPONENT(UIPlayResultSuccess)

    static constexpr float kRevealDelay = 0.3f;
    static constexpr float kCountUpDuration = 1.5f;
    static constexpr float kNoThanksDelay = 2.0f;
    static constexpr float kNextLevelDelay = 0.7f;

    void Fields(FieldVisitor& v) override {
        v("_coinIcon", _coinIcon);
        v("_txtRetainedCoin", _txtRetainedCoin);
        v("_txtCollectedCoinsReward", _txtCollectedCoinsReward);
        v("_txtCollectedCoins", _txtCollectedCoins);
        v("_txtNextButton", _txtNextButton);
        v("_btnClaimReward", _btnClaimReward);
        v("_btnNoThanks", _btnNoThanks);
        v("_txtPercentage", _txtPercentage);
    }
    void DeclareUiHandlers(UiHandlerVisitor& v) override;

    void SetController(Component* controller) { _controller = controller; }

    std::int32_t levelNumber() const { return _levelNumber; }
    void SetLevelNumber(std::int32_t levelNumber) { _levelNumber = levelNumber; }
    // Fractions, kept within 0..1.
    float CompleteAccuracyFrom() const { return _completeAccuracyFrom; }
    void SetCompleteAccuracyFrom(float accuracy);
    float CompleteAccuracyTo() const { return _completeAccuracyTo; }
    void SetCompleteAccuracyTo(float accuracy);

    void _OnButtonShowADAndCollect();
    void _OnButtonNext();
    // The rewarded video's result: pays three times on the reward, else
    // gives the buttons back.
    void _OnRewardVideoClosed(bool bRewarded);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Sequence _CoroutineReveal();
    Sequence _CoroutineCountUp();
    Sequence _CoroutineCollectCoins(bool bShowInterstitial, std::int32_t amount);
    void _SetButtonsUsable(bool usable);
    void _RefreshRetainedCoin();

    Ref<Image> _coinIcon;
    Ref<Text> _txtRetainedCoin;
    Ref<Text> _txtCollectedCoinsReward;
    Ref<Text> _txtCollectedCoins;
    Ref<Text> _txtNextButton;
    Ref<Button> _btnClaimReward;
    Ref<Button> _btnNoThanks;
    Ref<Text> _txtPercentage;
    Ref<Component> _controller;
    std::int32_t _levelNumber = 1;
    float _completeAccuracyFrom = 0;
    float _completeAccuracyTo = 0;
    // Set when a payment path starts; a video closed early clears it again.
    bool _bPaymentStarted = false;
    // A rewarded video was asked for and has not answered yet.
    bool _bVideoPending = false;
};

}  // namespace wb
