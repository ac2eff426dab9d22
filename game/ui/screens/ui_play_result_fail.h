#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace wb {

// The level-lost screen: the scene behind runs at 0.3 speed while a
// ten-second countdown (in real time) runs out; then, or on a button
// ("_OnButtonRetry", "_OnButtonGotoMainMenu"), the level's coins are paid and
// the screen leaves, once.
class UIPlayResultFail final : public Component, public UiHandlers {
    WB_COMPONENT(UIPlayResultFail)

    static constexpr float kSlowMotionTimeScale = 0.3f;

    void Fields(FieldVisitor& v) override {
        v("_txtLevel", _txtLevel);
        v("_txtCollectedCoins", _txtCollectedCoins);
        v("_imageRemainedTime", _imageRemainedTime);
        v("_textRemainedTime", _textRemainedTime);
    }
    void DeclareUiHandlers(UiHandlerVisitor& v) override;

    void SetController(Component* controller) { _controller = controller; }

    // Both refresh their texts.
    std::int32_t levelNumber() const { return _levelNumber; }
    void SetLevelNumber(std::int32_t levelNumber);
    std::int32_t CollectedCoin() const { return _collectedCoin; }
    void SetCollectedCoin(std::int32_t coins);

    float remainedTimeForContinue() const { return _remainedTimeForContinue; }
    // True once a way out was taken while shown.
    bool leaving() const { return _bLeaving; }

    void _OnButtonRetry();
    void _OnButtonGotoMainMenu();

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    // Pays the level's coins and offers an interstitial; false when the
    // screen already left.
    bool _BeginLeave();
    void _RefreshTexts();

    Ref<Text> _txtLevel;
    Ref<Text> _txtCollectedCoins;
    Ref<Image> _imageRemainedTime;
    Ref<Text> _textRemainedTime;
    Ref<Component> _controller;
    float _remainedTimeForContinue = 0;
    std::int32_t _levelNumber = 1;
    std::int32_t _collectedCoin = 0;
    bool _bLeaving = false;
};

}  // namespace wb
