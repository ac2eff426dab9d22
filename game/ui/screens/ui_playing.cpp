/*
 * Shows the level and the coin balance during play and forwards three buttons to the screen
 * controller. Taps are passed on only while the controller's UI has Playing as its current mode;
 * skip also needs the game state to be Playing. Both OnStart and the setter write the level text,
 * so the number may be set before or after the start.
 */
#include "game/ui/screens/ui_playing.h"

#include <string>

#include "engine/camera/camera.h"
#include "game/frame/afx_global.h"
#include "game/frame/game_state.h"
#include "game/frame/my_helper.h"
#include "game/ui/screens/controller_ui.h"
#include "game/ui/screens/screen_controller.h"
#include "game/ui/screens/screen_support.h"

namespace wb {

void UIPlaying::DeclareUiHandlers(UiHandlerVisitor& v) {
    v("_OnButtonRetry", [this] { _OnButtonRetry(); });
    v("_OnButtonSetting", [this] { _OnButtonSetting(); });
    v("_OnButtonSkip", [this] { _OnButtonSkip(); });
}

void UIPlaying::OnCreate() {
    _GetMainCamera();
    // The position is recorded only if both texts and the button are assigned; otherwise it stays
    // at 0, 0, 0.
    if (_textLevel && _textCoin && _objSkipButton) {
        _skipButtonOriginalPosition = _objSkipButton->transform().localPosition();
        _objSkipButton->SetActive(false);
    }
}

void UIPlaying::OnStart() {
    SetTextIfAny(_textLevel, AfxGlobal::LevelNumberToLevelText(_levelNumber));
}

void UIPlaying::OnEnable() {
    SetTextIfAny(_textCoin, std::to_string(PlayerCoins()));
    // Skipping is not offered in this game; the button stays hidden.
    if (GameObject* skip = _objSkipButton.get()) skip->SetActive(false);
}

void UIPlaying::OnDisable() {
    StopAllSequences();
}

void UIPlaying::SetLevelNumber(std::int32_t levelNumber) {
    _levelNumber = levelNumber;
    SetTextIfAny(_textLevel, AfxGlobal::LevelNumberToLevelText(_levelNumber));
}

bool UIPlaying::_IsCurrentModePlaying() const {
    ScreenController* controller = AsScreenController(_controller);
    const ControllerUI* ui = controller ? controller->UI() : nullptr;
    // A missing controller or UI counts as not playing, so the buttons then do nothing further.
    return ui && ui->GetCurrentUIMode() == UIMode::Playing;
}

void UIPlaying::_OnButtonRetry() {
    if (!_IsCurrentModePlaying()) return;
    PlayButtonClick();
    if (ScreenController* controller = AsScreenController(_controller)) controller->OnButtonRetry();
}

void UIPlaying::_OnButtonSetting() {
    if (!_IsCurrentModePlaying()) return;
    PlayButtonClick();
    if (ScreenController* controller = AsScreenController(_controller)) controller->OnButtonSettingFromPlay();
}

void UIPlaying::_OnButtonSkip() {
    // Comes before the test, unlike in the other two handlers, so a refused skip still clicks.
    PlayButtonClick();
    if (!_IsCurrentModePlaying() || GameState::gameState() != GameState::State::Playing) return;
    if (ScreenController* controller = AsScreenController(_controller)) controller->OnButtonSkip();
}

Camera* UIPlaying::_GetMainCamera() {
    // A camera once found is reused; while the reference is empty, each call looks again.
    if (!_cameraMain) _cameraMain = MyHelper::GetCamera(world());
    return _cameraMain.get();
}

}  // namespace wb
