#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_event.h"
#include "game/frame/game_state.h"

namespace wb {

// The settings panel: sound and vibration switches (sliders from 0 to 1) and
// an exit. While shown the game is paused and stands still (time scale 0);
// hidden, the game state it found comes back.
//
// The panel's controls call its handlers by name from the template:
// "_OnToggleSFX" and "_OnToggleVibration" (slider changes), "_OnButtonExit".
class PfUISetting final : public Component, public UiHandlers {
    WB_COMPONENT(PfUISetting)

    void Fields(FieldVisitor& v) override {
        v("_sliderSFX", _sliderSFX);
        v("_sliderVibration", _sliderVibration);
    }

    // Called by the exit button, after the time scale is back to 1.
    std::function<void()> OnSettingExit;

    void DeclareUiHandlers(UiHandlerVisitor& v) override;

    // The option becomes "on" exactly when the value is above 0; the
    // settings archive is saved, then the click plays (so switching the
    // sound off is silent).
    void _OnToggleSFX(float value);
    void _OnToggleVibration(float value);
    void _OnButtonExit();

    GameState::State oldState() const { return _oldState; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Sequence _CoroutineShowOptions();

    Ref<Slider> _sliderSFX;
    Ref<Slider> _sliderVibration;
    GameState::State _oldState = GameState::State::Playing;
};

}  // namespace wb
