/*
 * Shows the coins collected and lets one of two buttons leave the screen. Both go through
 * _BeginLeave, which pays on the first tap and turns later ones away until the next enable; then
 * the controller is told which way to go.
 */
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
    // Written here as well as in the setter, so the count may be set before or after the screen is
    // shown.
    SetTextIfAny(_txtCollectedCoins, std::to_string(_collectedCoinCount));
}

bool UIPlayResultBonus::_BeginLeave() {
    // Moving on twice would skip a level and pay twice.
    if (_bLeaving) return false;
    _bLeaving = true;
    PlayButtonClick();
    // The bonus level's coins are the player's whichever way out is taken.
    AddPlayerCoins(_collectedCoinCount);
    // True even when no controller is set: the coins are then paid, but no move follows.
    return true;
}

void UIPlayResultBonus::_OnButtonNextLevel() {
    if (!_BeginLeave()) return;
    if (ScreenController* controller = AsScreenController(_controller)) controller->OnButtonNextLevel();
}

void UIPlayResultBonus::_OnButtonMainMenu() {
    if (!_BeginLeave()) return;
    if (ScreenController* controller = AsScreenController(_controller)) controller->OnButtonMainMenu();
}

}  // namespace wb
