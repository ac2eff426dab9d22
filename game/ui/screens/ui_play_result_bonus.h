#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace wb {

// The bonus-level result: the coins collected and the ways on
// ("_OnButtonNextLevel", "_OnButtonMainMenu"), taken once per showing; the
// first one taken pays the collected coins into the player's balance.
class UIPlayResultBonus final : public Component, public UiHandlers {
    WB_COMPONENT(UIPlayResultBonus)

    void Fields(FieldVisitor& v) override { v("_txtCollectedCoins", _txtCollectedCoins); }
    void DeclareUiHandlers(UiHandlerVisitor& v) override;

    void SetController(Component* controller) { _controller = controller; }

    std::int32_t CollectedCoinCount() const { return _collectedCoinCount; }
    // Also refreshes the text.
    void SetCollectedCoinCount(std::int32_t coins);

    void _OnButtonNextLevel();
    void _OnButtonMainMenu();

protected:
    void OnEnable() override;

private:
    // Clicks and pays; false when the screen is already being left.
    bool _BeginLeave();

    Ref<Text> _txtCollectedCoins;
    Ref<Component> _controller;
    std::int32_t _collectedCoinCount = 0;
    bool _bLeaving = false;
};

}  // namespace wb
