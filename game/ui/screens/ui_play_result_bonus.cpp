#include "game/ui/screens/ui_play_result_bonus.h"

#include <string>

#include "game/ui/screens/screen_controller.h"
#include "game/ui/screens/screen_support.h"

namespace wb {

void UIPlayResultBonus::DeclareUiHandlers(UiHandlerVisitor& v) {
    v("_OnButtonNextLevel", [this] { _OnButtonNextLevel(); });
    v("_OnButtonMainMenu", [this] { _OnButtonMainMenu(); });
}

void UIPlayResultBonus::SetCollectedCoinCount(std::int32_t coins) {
    _collectedCoinCount = coins;
    SetTextIfAny(_txtCollectedCoins, std::to_string(_collectedCoinCount));
}

void UIPlayResultBonus::OnEnable() {
    _bLeaving = false;
    SetTextIfAny(_txtCollectedCoins, std::to_string(_collectedCoinCount));
}

void UIPlayResultBonus::_OnButtonNextLevel() {
    // Moving on twice would skip a level.
    if (_bLeaving) return;
    _bLeaving = true;
    PlayButtonClick();
    if (ScreenController* controller = AsScreenController(_controller)) controller->OnButtonNextLevel();
}

void UIPlayResultBonus::_OnButtonMainMenu() {
    if (_bLeaving) return;
    _bLeaving = true;
    PlayButtonClick();
    if (ScreenController* controller = AsScreenController(_controller)) controller->OnButtonMainMenu();
}

}  // namespace wb
