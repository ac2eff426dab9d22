#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/easing.h"
#include "game/ui/screens/ui_collect_gift_result.h"
#include "game/ui/screens/ui_count_down.h"
#include "game/ui/screens/ui_main.h"
#include "game/ui/screens/ui_message_box.h"
#include "game/ui/screens/ui_mode.h"
#include "game/ui/screens/ui_play_result_bonus.h"
#include "game/ui/screens/ui_play_result_fail.h"
#include "game/ui/screens/ui_play_result_success.h"
#include "game/ui/screens/ui_playing.h"

namespace wb {

// Switches the play scene's full-screen screens by mode. At creation the
// main screen shows and the others hide, with no mode recorded yet (the
// current mode reads None until the first SetUIMode).
class ControllerUI final : public Component {
    WB_COMPONENT(ControllerUI)

    void Fields(FieldVisitor& v) override;

    UIMain* uiMain() const { return _uiMain.get(); }
    UIPlaying* uiPlaying() const { return _uiPlaying.get(); }
    UICountDown* uiCountdown() const { return _uiCountdown.get(); }
    UIPlayResultSuccess* uiPlayResultSuccess() const { return _uiPlayResultSuccess.get(); }
    UIPlayResultFail* uiPlayResultFail() const { return _uiPlayResultFail.get(); }
    UIPlayResultBonus* uiPlayResultBonus() const { return _uiPlayResultBonus.get(); }
    UIMessageBox* uiMessageBox() const { return _uiMessageBox.get(); }
    UICollectGiftResult* uiCollectGiftResult() const { return _uiCollectGiftResult.get(); }

    // Gives every screen the controller their buttons call (a component
    // that implements ScreenController).
    template <class T>
    void SetController(T* controller) {
        _SetController(static_cast<Component*>(controller));
    }

    // Hides everything shown and stacked and shows the mode's screen alone.
    // The effect arguments are accepted and ignored: the switch is immediate.
    // A mode without a screen (None) changes nothing.
    void SetUIMode(UIMode mode, bool bWithEffect = false, float duration = 0,
                   Ease easeMethod = Ease::OutBack);
    // Shows the mode's screen over what is shown; nullptr for a mode
    // without a screen.
    GameObject* PushUIMode(UIMode mode, float duration = 0);
    // Hides the screen pushed or set last.
    void PopupUIMode();
    // The mode set or pushed last; None when there is none.
    UIMode GetCurrentUIMode() const;

    // The screen object of a mode; nullptr for None or an unset screen.
    GameObject* ScreenObjectOf(UIMode mode) const;

protected:
    void OnCreate() override;

private:
    void _SetController(Component* controller);
    bool _AllScreensSet() const;

    Ref<UIMain> _uiMain;
    Ref<UIPlaying> _uiPlaying;
    Ref<UICountDown> _uiCountdown;
    Ref<UIPlayResultSuccess> _uiPlayResultSuccess;
    Ref<UIPlayResultFail> _uiPlayResultFail;
    Ref<UIPlayResultBonus> _uiPlayResultBonus;
    Ref<UIMessageBox> _uiMessageBox;
    Ref<UICollectGiftResult> _uiCollectGiftResult;

    std::vector<UIMode> _uiMode;
    std::vector<Ref<GameObject>> _currentShowing;
    std::vector<Ref<GameObject>> _stack;
};

}  // namespace wb
